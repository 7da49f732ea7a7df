/*
 * Makes and restores copies of the program's database, which is either a SQLite file or a
 * PostgreSQL server database dumped with pg_dump. Copies live in a "backup" folder: beside the
 * file, or under a chosen folder for a server. Their names carry the database's name and a date
 * for daily copies, or a date and time for safety copies, ending in ".db" or ".dump". Each copy is
 * first written under a temporary name beside its target and then renamed over it, so the target
 * holds either the old file or the complete new one. A restore first makes a safety copy of the
 * database in use, closes the Session, replaces the database, and opens it again;
 * restoreOverDamaged sets the damaged file aside instead of copying it.
 */
#include "app/backup.h"

#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/dialect.h"
#include "db/lostconnection.h"
#include "db/serverdump.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

namespace brevano {
namespace backup {

namespace {

// The name of the database in the names of its copies, and their ending.
QString baseName(const QString &databasePath)
{
    // A server address gives its database name; a file gives its complete base name, so
    // "ditta.2025.db" becomes "ditta.2025".
    if (db::isServerAddress(databasePath))
        return db::DatabaseLocation::parse(databasePath).database();
    return QFileInfo(databasePath).completeBaseName();
}

QString copySuffix(const QString &databasePath)
{
    return db::isServerAddress(databasePath) ? QStringLiteral(".dump") : QStringLiteral(".db");
}

QString sqlError(const QSqlQuery &q)
{
    // Prefers the database's own message and falls back to Qt's text when the driver gave none.
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// A name beside target that no file holds yet.
QString freeNameBeside(const QString &target)
{
    // Hidden names in the same folder, counting up until one is free: "/b/x.db" gives
    // "/b/.x.db.0.tmp", then ".x.db.1.tmp". Staying in the same folder keeps the later rename
    // within one file system.
    const QFileInfo info(target);
    for (int i = 0;; ++i) {
        const QString candidate = info.dir().filePath(QStringLiteral(".%1.%2.tmp").arg(info.fileName()).arg(i));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Renames over target (an existing target is replaced in one step).
bool replaceFile(const QString &from, const QString &target, QString *error)
{
    // std::rename rather than QFile::rename, because QFile::rename refuses to replace an existing
    // file. On failure the temporary file is removed and the target is left as it was.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = QStringLiteral("impossibile scrivere \"%1\"").arg(QDir::toNativeSeparators(target));
        QFile::remove(from);
        return false;
    }
    return true;
}

bool ensureFolder(const QString &folder, QString *error)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // A path that exists but is not a folder is an error, the same as a failed mkpath.
    if (info.exists() || !QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("impossibile creare la cartella \"%1\"").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return true;
}

// The copies of the database in its backup folder, by the time in their
// name: "<name>-YYYY-MM-DD.db" (daily) and "<name>-YYYY-MM-DD-HHMMSS.db".
struct Copy {
    QString path;
    // Fixed-length, so comparing the strings orders the copies by time; a daily copy sorts before
    // that day's safety copies.
    QString stamp; // "YYYY-MM-DD-HHMMSS", a daily copy at "000000"
    bool daily = false;
};

QList<Copy> copiesOf(const QString &databasePath, const QString &serverFolder)
{
    // Matches "ditta-2025-03-01.db" (daily, group 2 empty) and "ditta-2025-03-01-142530.db" (group
    // 2 "-142530"). The name and ending are escaped, and any other file in the folder is skipped.
    const QRegularExpression pattern(QStringLiteral("^%1-(\\d{4}-\\d{2}-\\d{2})(-\\d{6})?%2$")
                                         .arg(QRegularExpression::escape(baseName(databasePath)),
                                              QRegularExpression::escape(copySuffix(databasePath))));
    QList<Copy> copies;
    const QString folderPath = backupFolder(databasePath, serverFolder);
    // A server database with no copies folder has no copies.
    if (folderPath.isEmpty())
        return copies;
    const QDir folder(folderPath);
    for (const QString &name : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        Copy c;
        c.path = folder.filePath(name);
        c.daily = m.captured(2).isEmpty();
        c.stamp = m.captured(1) + (c.daily ? QStringLiteral("-000000") : m.captured(2));
        copies.append(c);
    }
    // Oldest first, so the last entry is the newest copy.
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) { return a.stamp < b.stamp; });
    return copies;
}

// Copies a file that no connection writes (a copy chosen for a restore) over
// target, through a temporary file beside it.
bool copyFileOver(const QString &from, const QString &target, QString *error)
{
    const QString temporary = freeNameBeside(target);
    if (!QFile::copy(from, temporary)) {
        QFile::remove(temporary);
        if (error)
            *error = QStringLiteral("impossibile copiare \"%1\" in \"%2\"")
                         .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(target));
        return false;
    }
    return replaceFile(temporary, target, error);
}

// The copy of a database file for a restore: a SQLite file that passes the
// quick check (pg_dump's archive belongs to a server).
bool checkFileCopy(const QString &path, QString *error)
{
    // A pg_dump archive can only be restored to a server, so it is rejected here before any
    // attempt to open it as SQLite.
    if (db::isServerArchive(path)) {
        if (error)
            *error = QStringLiteral("è una copia di un database su server PostgreSQL (pg_dump), "
                                    "non un file di database");
        return false;
    }
    // The connection to the copy lasts only for the quick check.
    db::ScopedConnection connection(path);
    if (!connection.isOpen()) {
        if (error)
            *error = connection.error();
        return false;
    }
    return db::quickCheck(connection.database(), error);
}

QString unusableCopyText(const QString &copyPath, const QString &problem)
{
    return QStringLiteral("la copia \"%1\" non è utilizzabile: %2").arg(QDir::toNativeSeparators(copyPath), problem);
}

QString noServerFolderText()
{
    return QStringLiteral("nessuna cartella per le copie del database su server");
}

RestoreResult restoreServerCopy(Session &session, const QString &copyPath, const QDateTime &now)
{
    RestoreResult r;
    const QString databasePath = session.databasePath();
    QString problem;
    if (!db::checkServerArchive(copyPath, &problem)) {
        r.error = unusableCopyText(copyPath, problem);
        return r;
    }
    // The safety copy is made through pg_dump into the server copies folder before anything is
    // closed. A missing folder becomes the same "nothing was restored" error.
    const QString root = serverCopiesRoot(session);
    r.safetyCopy = safetyCopyPath(databasePath, now, root);
    if (root.isEmpty())
        r.error = noServerFolderText();
    if (!r.error.isEmpty() || !ensureFolder(backupFolder(databasePath, root), &r.error)
        || !copyDatabase(session.sharedDatabase(), r.safetyCopy, &r.error)) {
        r.error = QStringLiteral("copia di sicurezza del database in uso non riuscita (%1): "
                                 "nulla è stato ripristinato")
                      .arg(r.error);
        // Cleared so the caller is not told about a safety copy that does not exist.
        r.safetyCopy.clear();
        return r;
    }
    db::DatabaseLocation location;
    QString password;
    {
        const QSqlDatabase shared = session.sharedDatabase();
        location = db::locationOf(shared);
        password = shared.password();
    }
    // The program's own connection holds nothing the restore waits for.
    session.closeDatabase();
    const bool restored = db::restoreServerDatabase(location, password, copyPath, &r.error);
    QString reopenError;
    // Reopening is tried even when the restore failed, so the session is open again either way. A
    // restore error is reported before a reopen error.
    const bool reopened = session.openDatabase(databasePath, &reopenError);
    if (!restored)
        return r;
    if (!reopened) {
        r.error = reopenError;
        return r;
    }
    r.restored = true;
    return r;
}

} // namespace

bool copyDatabase(const QSqlDatabase &db, const QString &target, QString *error)
{
    if (!db.isOpen()) {
        if (error)
            *error = db::connectionLost(db) ? db::withLostConnection(db.driver(), QString())
                                            : QStringLiteral("nessun database aperto");
        return false;
    }
    // The copy goes to a fresh temporary name, because VACUUM INTO refuses an existing file and
    // the target must not be left half-written; a rename then puts it in place.
    const QString temporary = freeNameBeside(target);
    if (db::Dialect::of(db).isServer()) {
        QString reason;
        if (!db::dumpServerDatabase(db::locationOf(db), db.password(), temporary, &reason)) {
            QFile::remove(temporary);
            if (error)
                *error = reason.startsWith(QLatin1String("pg_dump non installato"))
                             ? reason
                             : QStringLiteral("copia in \"%1\" non riuscita: %2")
                                   .arg(QDir::toNativeSeparators(target), reason);
            return false;
        }
        return replaceFile(temporary, target, error);
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(temporary);
    if (!q.exec()) {
        if (error)
            *error =
                QStringLiteral("copia in \"%1\" non riuscita: %2").arg(QDir::toNativeSeparators(target), sqlError(q));
        QFile::remove(temporary);
        return false;
    }
    return replaceFile(temporary, target, error);
}

QString serverCopiesRoot(const Session &session)
{
    // Server copies go under the application folder when it can be written to, otherwise under the
    // application-data folder.
    return session.applicationFolderWritable() ? session.applicationFolder() : session.locations().appData;
}

QString missingToolText(const QString &databasePath, bool restore)
{
    // File databases need no external tool. For a restore, pg_restore is checked only when pg_dump
    // is present, so at most one missing tool is reported.
    if (!db::isServerAddress(databasePath))
        return QString();
    QString text = db::missingToolText(QStringLiteral("pg_dump"));
    if (text.isEmpty() && restore)
        text = db::missingToolText(QStringLiteral("pg_restore"));
    return text;
}

QString backupFolder(const QString &databasePath, const QString &serverFolder)
{
    if (db::isServerAddress(databasePath))
        return serverFolder.isEmpty() ? QString() : QDir(serverFolder).filePath(QStringLiteral("backup"));
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backup"));
}

QString dailyCopyPath(const QString &databasePath, const QDate &day, const QString &serverFolder)
{
    // For example "backup/ditta-2025-03-01.db", or ".dump" for a server.
    return QDir(backupFolder(databasePath, serverFolder))
        .filePath(
            QStringLiteral("%1-%2%3").arg(baseName(databasePath), day.toString(Qt::ISODate), copySuffix(databasePath)));
}

QString safetyCopyPath(const QString &databasePath, const QDateTime &when, const QString &serverFolder)
{
    // For example "backup/ditta-2025-03-01-142530.db"; with the time in the name, two safety
    // copies made in the same second would share it.
    return QDir(backupFolder(databasePath, serverFolder))
        .filePath(QStringLiteral("%1-%2-%3%4")
                      .arg(baseName(databasePath), when.date().toString(Qt::ISODate),
                           when.time().toString(QStringLiteral("HHmmss")), copySuffix(databasePath)));
}

DailyResult makeDailyCopy(const QSqlDatabase &db, const QString &databasePath, const QDate &today,
                          const QString &serverFolder)
{
    DailyResult r;
    if (backupFolder(databasePath, serverFolder).isEmpty()) {
        r.outcome = DailyResult::Failed;
        r.error = noServerFolderText();
        return r;
    }
    r.path = dailyCopyPath(databasePath, today, serverFolder);
    // Today's copy already exists, so no second copy is made and no pruning is done that day.
    if (QFileInfo::exists(r.path))
        return r;
    if (!ensureFolder(backupFolder(databasePath, serverFolder), &r.error) || !copyDatabase(db, r.path, &r.error)) {
        r.outcome = DailyResult::Failed;
        return r;
    }
    r.outcome = DailyResult::Made;
    QList<Copy> daily = copiesOf(databasePath, serverFolder);
    daily.erase(std::remove_if(daily.begin(), daily.end(), [](const Copy &c) { return !c.daily; }), daily.end());
    // Only daily copies are pruned, oldest first, and kDailyCopiesKept of the newest stay: with
    // two more daily copies than that, indices 0 and 1 are removed. Safety copies are never
    // removed here, and a file that cannot be removed is simply not listed.
    for (int i = 0; i + kDailyCopiesKept < daily.size(); ++i) {
        if (QFile::remove(daily[i].path))
            r.removed.append(daily[i].path);
    }
    return r;
}

QString dailyFailureText(const DailyResult &result)
{
    return QStringLiteral("Copia di sicurezza non riuscita: ") + result.error;
}

QString latestCopy(const QString &databasePath, const QString &serverFolder)
{
    const QList<Copy> copies = copiesOf(databasePath, serverFolder);
    // Safety copies count as well, so the newest copy of either kind is returned.
    return copies.isEmpty() ? QString() : copies.last().path;
}

bool checkCopy(const QString &path, QString *error)
{
    if (db::isServerArchive(path))
        return db::checkServerArchive(path, error);
    return checkFileCopy(path, error);
}

QString setAside(const QString &path, const QDateTime &when, QString *error)
{
    const QFileInfo info(path);
    // For example "ditta.danneggiato-20250301-142530.db" in the same folder; an existing file of
    // that name is not overwritten, and the call fails instead.
    const QString aside =
        info.dir().filePath(QStringLiteral("%1.danneggiato-%2.db")
                                .arg(info.completeBaseName(), when.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    if (QFileInfo::exists(aside) || !QFile::rename(path, aside)) {
        if (error)
            *error = QStringLiteral("impossibile rinominare \"%1\" in \"%2\"")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside));
        return QString();
    }
    return aside;
}

RestoreResult restoreCopy(Session &session, const QString &copyPath, const QDateTime &now)
{
    RestoreResult r;
    const QString databasePath = session.databasePath();
    if (databasePath.isEmpty()) {
        r.error = QStringLiteral("nessun database aperto");
        return r;
    }
    if (db::isServerAddress(databasePath))
        return restoreServerCopy(session, copyPath, now);
    // Canonical paths compare the same file even when it is reached by different paths or links.
    if (QFileInfo(copyPath).canonicalFilePath() == QFileInfo(databasePath).canonicalFilePath()) {
        r.error = QStringLiteral("la copia scelta è il database in uso");
        return r;
    }
    QString problem;
    if (!checkFileCopy(copyPath, &problem)) {
        r.error = unusableCopyText(copyPath, problem);
        return r;
    }
    // For a file database the safety copy goes beside the file, with no server folder.
    r.safetyCopy = safetyCopyPath(databasePath, now);
    if (!ensureFolder(backupFolder(databasePath), &r.error)
        || !copyDatabase(session.sharedDatabase(), r.safetyCopy, &r.error)) {
        r.error = QStringLiteral("copia di sicurezza del database in uso non riuscita (%1): "
                                 "nulla è stato ripristinato")
                      .arg(r.error);
        r.safetyCopy.clear();
        return r;
    }
    // The connection must be closed before its file is replaced.
    session.closeDatabase();
    // The copy goes through a temporary file and a rename, so a failure leaves the database file
    // untouched.
    if (!copyFileOver(copyPath, databasePath, &r.error)) {
        // The database in use was not replaced: it opens again as it was.
        session.openDatabase(databasePath, nullptr);
        return r;
    }
    // The restored file is reopened, and a failure to open it is reported as the error.
    if (!session.openDatabase(databasePath, &r.error))
        return r;
    r.restored = true;
    return r;
}

RestoreResult restoreOverDamaged(Session &session, const QString &databasePath, const QString &copyPath,
                                 const QDateTime &now)
{
    RestoreResult r;
    QString problem;
    if (!checkFileCopy(copyPath, &problem)) {
        r.error = unusableCopyText(copyPath, problem);
        return r;
    }
    // No safety copy is made here; the damaged file itself is kept, renamed, before the copy takes
    // its place.
    session.closeDatabase();
    r.setAside = setAside(databasePath, now, &r.error);
    if (r.setAside.isEmpty())
        return r;
    if (!copyFileOver(copyPath, databasePath, &r.error))
        return r;
    if (!session.openDatabase(databasePath, &r.error))
        return r;
    r.restored = true;
    return r;
}

} // namespace backup
} // namespace brevano
