#pragma once
// Start-up: the database path from dati.inf, the settings from
// Fatturazione.inf, the shared connection.
#include <QString>

namespace brevano {

class Session;
class Dialogs;

struct StartupResult {
    // No dati.inf at all: the program has never had a database here.
    bool firstStart = false;
    bool settingsFilePresent = false;
    bool settingsComplete = false;
    bool databaseOpen = false;
};

// Session must carry its application and working folders. Problems are told
// through dialogs: an incomplete settings file, a database that cannot be
// opened (the program then goes on without one).
StartupResult start(Session &session, Dialogs &dialogs);

// What a button that needs a database says while none is open.
QString noDatabaseText();

} // namespace brevano
