#pragma once
// The program's global state: where the database is, the shared connection
// open on it, and the settings.
#include "session/settings.h"
#include "session/userfolders.h"

#include <QSqlDatabase>
#include <QString>

namespace brevano {

class Session {
public:
    Session() = default;
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Empty: no database configured, no register can be opened.
    QString databasePath() const { return m_databasePath; }
    bool hasDatabase() const { return !m_databasePath.isEmpty(); }

    // Closes the shared connection and opens it on location (a file path or
    // a server address, see db/databaselocation.h), after SQLite's quick
    // check of the whole file. A server address is kept (databasePath) without
    // any password written into it; an unreachable server fails with its
    // reason. On failure (no file, not a database, a damaged
    // one) the path is cleared, so the program goes on without a database, and
    // error says why. A path that dati.inf cannot record (a character outside
    // Windows-1252) is refused before the current connection is touched.
    bool openDatabase(const QString &location, QString *error);
    // The last openDatabase failed on SQLite's quick check: the file opens
    // but is damaged.
    bool lastOpenDamaged() const { return m_lastOpenDamaged; }
    void closeDatabase();

    // The shared connection (invalid while no database is open). A server
    // connection that was lost is reconnected here first (see
    // db::reconnectIfLost): ask for it at the start of each action.
    QSqlDatabase sharedDatabase() const;

    Settings &settings() { return m_settings; }
    const Settings &settings() const { return m_settings; }

    // Where the settings file and new databases are resolved.
    QString workingFolder() const { return m_workingFolder; }
    void setWorkingFolder(const QString &folder) { m_workingFolder = folder; }
    QString settingsFilePath() const;

    // The folder that holds the program.
    QString applicationFolder() const { return m_applicationFolder; }
    void setApplicationFolder(const QString &folder) { m_applicationFolder = folder; }
    QString datiInfPath() const;
    QString attachmentsFolder() const; // "allegati", see attachmentsFolderFor

    // Whether dati.inf and "allegati" stay by the program (its folder is
    // writable, the default) or go to the user's data folder.
    bool applicationFolderWritable() const { return m_applicationFolderWritable; }
    void setUserFolders(bool applicationFolderWritable, const StandardLocations &locations)
    {
        m_applicationFolderWritable = applicationFolderWritable;
        m_locations = locations;
    }
    const StandardLocations &locations() const { return m_locations; }

    // What went wrong while the folders of this run were prepared ("" when
    // nothing did); the start-up shows it.
    QString folderProblem() const { return m_folderProblem; }
    void setFolderProblem(const QString &text) { m_folderProblem = text; }

    // A database named for this run only (the command line's --database):
    // the start opens it in place of the one dati.inf records, and dati.inf
    // is left as it is.
    QString databaseOverride() const { return m_databaseOverride; }
    void setDatabaseOverride(const QString &path) { m_databaseOverride = path; }

private:
    QString m_databasePath;
    QString m_workingFolder;
    QString m_applicationFolder;
    bool m_applicationFolderWritable = true;
    StandardLocations m_locations;
    QString m_folderProblem;
    QString m_connectionName;
    QString m_databaseOverride;
    Settings m_settings;
    bool m_lastOpenDamaged = false;
};

} // namespace brevano
