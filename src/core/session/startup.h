#pragma once
// Start-up: the database path from dati.inf, the settings from
// Fatturazione.inf, the shared connection.
#include <QString>

namespace brevano {

class Session;
class Dialogs;
class Clock;
struct StandardLocations;

// The folder the program works in (settings file, page files, new databases,
// PDFs): the folder it was started in; when that is the home folder (as
// desktop launchers start programs), the folder "Brevano" in the user's
// documents, so that the home folder stays clean.
QString workingFolderFor(const QString &startFolder, const StandardLocations &locations);

// Sets the session's folders for this run from the program's folder, the
// folder it was started in and the user's standard locations, and creates the
// per-user folders that are missing: the working folder in the documents, and
// for a program whose folder is not writable the data folder with its
// "allegati". A folder that cannot be created is recorded in the session
// (folderProblem) and the run goes on: in the start folder for the working
// folder, without attachments for "allegati".
void placeFolders(Session &session, const QString &applicationFolder, bool applicationFolderWritable,
                  const QString &startFolder, const StandardLocations &locations);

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
