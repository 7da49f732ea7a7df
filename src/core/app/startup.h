#pragma once
// Start-up: the database path from dati.inf, the settings from
// Fatturazione.inf, the shared connection.
#include <QString>

namespace brevano {

class Session;
class Dialogs;
class Clock;

struct StartupResult {
    // No dati.inf at all: the program has never had a database here.
    bool firstStart = false;
    bool settingsFilePresent = false;
    bool settingsComplete = false;
    bool databaseOpen = false;
    // The database was refused as damaged and the user had its latest copy
    // restored over it (the damaged file kept aside, renamed).
    bool restoredFromCopy = false;
};

// Session must carry its application and working folders. Problems are told
// through dialogs: an incomplete settings file, a database that cannot be
// opened (the program then goes on without one). A database refused as
// damaged names its latest copy in the backup folder and offers to restore it.
// The session's database override, when set, is opened in place of the one
// dati.inf records.
StartupResult start(Session &session, Dialogs &dialogs, const Clock &clock);
StartupResult start(Session &session, Dialogs &dialogs);

// What a button that needs a database says while none is open.
QString noDatabaseText();

} // namespace brevano
