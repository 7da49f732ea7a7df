#pragma once
// Copies of the database: the daily copy in the "backup" folder beside it,
// a copy where the user chooses, and the way back from a copy. A database in
// use is copied through SQLite itself (VACUUM INTO), never as a file.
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
// under a temporary name beside target and renamed into place when whole.
bool copyDatabase(const QSqlDatabase &db, const QString &target, QString *error);

// "<folder of the database>/backup".
QString backupFolder(const QString &databasePath);
// "<backup folder>/<name>-YYYY-MM-DD.db".
QString dailyCopyPath(const QString &databasePath, const QDate &day);
// "<backup folder>/<name>-YYYY-MM-DD-HHMMSS.db": the copy kept before a restore.
QString safetyCopyPath(const QString &databasePath, const QDateTime &when);

struct DailyResult {
    enum Outcome { AlreadyMade, Made, Failed } outcome = AlreadyMade;
    QString path;        // today's copy
    QString error;       // why it failed (Failed)
    QStringList removed; // older daily copies removed to keep kDailyCopiesKept
};
// The first call of a day copies the open database to today's daily copy and
// removes the oldest daily copies beyond kDailyCopiesKept; later calls of the
// same day find the copy and do nothing.
DailyResult makeDailyCopy(const QSqlDatabase &db, const QString &databasePath, const QDate &today);
// "Copia di sicurezza non riuscita: <error>" for the status line.
QString dailyFailureText(const DailyResult &result);

// The newest copy of the database in its backup folder (daily or safety
// copy); "" when there is none.
QString latestCopy(const QString &databasePath);

// Opens the file and runs SQLite's quick check; false with the reason.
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
// fails.
RestoreResult restoreCopy(Session &session, const QString &copyPath, const QDateTime &now);
// The database at databasePath was refused as damaged: it is renamed aside
// (never deleted), the copy takes its place and the session opens it.
RestoreResult restoreOverDamaged(Session &session, const QString &databasePath, const QString &copyPath,
                                 const QDateTime &now);

} // namespace backup
} // namespace brevano
