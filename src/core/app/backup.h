#pragma once
// Copies of the database: the daily copy in the "backup" folder beside it,
// a copy where the user chooses, and the way back from a copy. A database in
// use is copied through SQLite itself (VACUUM INTO), never as a file; a
// database on a PostgreSQL server through pg_dump, into the server's own
// archive (serverdump.h).
//
// A file's copies are kept in the "backup" folder beside it. A server's
// database has no folder of its own: its copies ("<database>-....dump") are
// kept in the "backup" folder inside serverFolder, the program's own folder
// for data (serverCopiesRoot); the functions below take it as their last
// parameter and leave it aside for a file.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano {

class Session;

namespace backup {

inline constexpr int kDailyCopiesKept = 30;

// Writes a consistent copy of db to target, replacing it; the copy is made
// under a temporary name beside target and renamed into place when whole
// (on a server, when pg_dump ends without error).
bool copyDatabase(const QSqlDatabase &db, const QString &target, QString *error);

// The folder whose "backup" folder holds the copies of a server's database:
// the folder of "allegati" (the program's folder, or the user's data folder
// when the program's folder cannot be written).
QString serverCopiesRoot(const Session &session);

// "" when copies of the database can be made here (restore: and put back);
// for a server database without pg_dump (pg_restore) on this computer,
// "pg_dump non installato: ..." for the menu to say.
QString missingToolText(const QString &databasePath, bool restore = false);

// "<folder of the database>/backup" ("<serverFolder>/backup").
QString backupFolder(const QString &databasePath, const QString &serverFolder = QString());
// "<backup folder>/<name>-YYYY-MM-DD.db" (a server's: "<database>-YYYY-MM-DD.dump").
QString dailyCopyPath(const QString &databasePath, const QDate &day, const QString &serverFolder = QString());
// "<backup folder>/<name>-YYYY-MM-DD-HHMMSS.db": the copy kept before a restore.
QString safetyCopyPath(const QString &databasePath, const QDateTime &when, const QString &serverFolder = QString());

struct DailyResult {
    enum Outcome { AlreadyMade, Made, Failed } outcome = AlreadyMade;
    QString path;        // today's copy
    QString error;       // why it failed (Failed)
    QStringList removed; // older daily copies removed to keep kDailyCopiesKept
};
// The first call of a day copies the open database to today's daily copy and
// removes the oldest daily copies beyond kDailyCopiesKept; later calls of the
// same day find the copy and do nothing.
DailyResult makeDailyCopy(const QSqlDatabase &db, const QString &databasePath, const QDate &today,
                          const QString &serverFolder = QString());
// "Copia di sicurezza non riuscita: <error>" for the status line.
QString dailyFailureText(const DailyResult &result);

// The newest copy of the database in its backup folder (daily or safety
// copy); "" when there is none.
QString latestCopy(const QString &databasePath, const QString &serverFolder = QString());

// Opens the file and runs SQLite's quick check, or for pg_dump's archive
// reads its table of contents; false with the reason.
bool checkCopy(const QString &path, QString *error);

// Renames a damaged database to "<name>.danneggiato-YYYYMMDD-HHMMSS.db" beside
// it; the new path, or "" (error says why) when it could not be renamed.
QString setAside(const QString &path, const QDateTime &when, QString *error);

struct RestoreResult {
    bool restored = false;
    QString safetyCopy; // the copy of the database as it was before
    QString setAside;   // where a damaged database was kept
    QString error;
};
// Replaces the session's database with the copy at copyPath and reopens it.
// The copy is checked first; the database in use is copied to a safety copy
// before it is replaced. Nothing changes when a step before the replacement
// fails. On a server the copy is pg_dump's archive, put back by pg_restore in
// one transaction (a failure there changes nothing either); the safety copy
// goes to the backup folder of serverCopiesRoot(session).
RestoreResult restoreCopy(Session &session, const QString &copyPath, const QDateTime &now);
// The database at databasePath was refused as damaged: it is renamed aside
// (never deleted), the copy takes its place and the session opens it.
RestoreResult restoreOverDamaged(Session &session, const QString &databasePath, const QString &copyPath,
                                 const QDateTime &now);

} // namespace backup
} // namespace brevano
