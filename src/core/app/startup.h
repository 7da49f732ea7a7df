#pragma once
// Start-up: the database path from dati.inf, the settings from
// Fatturazione.inf, the shared connection.
namespace brevano {

class Session;
class Dialogs;

struct StartupResult {
    bool settingsFilePresent = false;
    bool settingsComplete = false;
    bool databaseOpen = false;
};

// Session must carry its application and working folders. Problems are told
// through dialogs: an incomplete settings file, a database that cannot be
// opened (the program then goes on without one).
StartupResult start(Session &session, Dialogs &dialogs);

} // namespace brevano
