#include "db/connection.h"

#include "db/databaselocation.h"
#include "db/lostconnection.h"
#include "db/serverpassword.h"
#include "db/transaction.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace brevano::db {

bool applyPragmas(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    // A committed change must survive a crash: rollback journal, full sync.
    for (const char *pragma : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=OFF"}) {
        if (!q.exec(QString::fromLatin1(pragma))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

namespace {

// The server's own words, on one line.
QString oneLine(QString text)
{
    return text.replace(u'\n', u' ').replace(u'\t', u' ').simplified();
}

// Opens db, set up for a server address, with the program's session
// settings; closed again on failure.
bool openServer(QSqlDatabase &db, QString *reason)
{
    bool ok = false;
    if (!db.open()) {
        const QSqlError e = db.lastError();
        *reason = QStringLiteral("server non raggiungibile (%1)")
                      .arg(oneLine(e.databaseText().isEmpty() ? e.text() : e.databaseText()));
    } else {
        // The server's notices (an IF EXISTS that found nothing) are
        // not the user's business; warnings and errors still come.
        QSqlQuery q(db);
        ok = q.exec(QStringLiteral("SET client_min_messages TO warning"));
        if (!ok)
            *reason = q.lastError().text();
    }
    if (!ok)
        db.close();
    return ok;
}

bool openServerConnection(const QString &name, const QString &address, QString *error)
{
    const DatabaseLocation location = DatabaseLocation::parse(address);
    if (!location.isValid()) {
        if (error)
            *error = location.error();
        return false;
    }
    const QString key = location.text();
    if (!location.typedPassword().isEmpty())
        rememberServerPassword(key, location.typedPassword());
    bool ok = false;
    QString reason;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!db.isValid()) {
            reason = QStringLiteral("il driver PostgreSQL di Qt non è installato (pacchetto libqt6sql6-psql)");
        } else {
            db.setHostName(location.host());
            if (location.port() > 0)
                db.setPort(location.port());
            db.setDatabaseName(location.database());
            db.setUserName(location.user());
            // Empty: libpq looks in PGPASSWORD and ~/.pgpass itself.
            db.setPassword(serverPassword(key));
            QStringList options;
            if (!location.connectOptions().isEmpty())
                options.append(location.connectOptions());
            // A server that does not answer is told within seconds.
            bool timeout = false;
            for (const auto &o : location.options())
                timeout = timeout || o.first == QLatin1String("connect_timeout");
            if (!timeout)
                options.append(QStringLiteral("connect_timeout=10"));
            db.setConnectOptions(options.join(u';'));
            ok = openServer(db, &reason);
        }
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(name);
        if (error)
            *error = reason;
    }
    return ok;
}

} // namespace

bool openConnection(const QString &name, const QString &path, QString *error)
{
    closeConnection(name);
    if (isServerAddress(path))
        return openServerConnection(name, path, error);
    const QFileInfo info(path);
    if (!info.exists()) {
        if (error)
            *error = QStringLiteral("il file non esiste");
        return false;
    }
    if (!info.isFile()) {
        if (error)
            *error = QStringLiteral("non è un file");
        return false;
    }
    bool ok = false;
    QString reason;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            reason = db.lastError().text();
        } else {
            // SQLite reads the file lazily: touching the schema tells a damaged
            // file or a file of another kind.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                reason = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
            else
                ok = applyPragmas(db, &reason);
        }
        if (!ok)
            db.close();
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(name);
        if (error)
            *error = reason;
    }
    return ok;
}

bool quickCheck(const QSqlDatabase &db, QString *problem)
{
    // A server keeps its own files whole; there is no file here to check.
    if (db.driverName() == QLatin1String("QPSQL"))
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QStringList faults;
    if (q.exec(QStringLiteral("PRAGMA quick_check(5)"))) {
        while (q.next())
            faults.append(q.value(0).toString());
    }
    // A file damaged where the check itself must read fails the statement.
    if (q.lastError().isValid()) {
        faults.append(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText());
    } else if (faults == QStringList{QStringLiteral("ok")}) {
        return true;
    }
    if (problem)
        *problem =
            QStringLiteral("il file è danneggiato (%1)").arg(faults.join(QStringLiteral("; ")).replace(u'\n', u' '));
    return false;
}

bool reconnectIfLost(const QString &name, const QString &address)
{
    if (!QSqlDatabase::contains(name))
        return true;
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!connectionLost(db))
        return true;
    // Statements of an open transaction must never go on, one by one, on a
    // new connection: its owner sees the failure and rolls back first.
    if (transactionOpen(db))
        return false;
    // Opened again on the same driver, which every copy shares. Still
    // unreachable, it stays closed, and the statements run on it fail with
    // this reason (query.h).
    QString reason;
    db.close();
    db.setPassword(serverPassword(DatabaseLocation::parse(address).text()));
    if (openServer(db, &reason))
        reason.clear();
    noteReconnectionFailure(db.driver(), reason);
    return reason.isEmpty();
}

void closeConnection(const QString &name)
{
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
        noteReconnectionFailure(db.driver(), QString());
    }
    QSqlDatabase::removeDatabase(name);
}

ScopedConnection::ScopedConnection(const QString &path)
{
    static QAtomicInteger<quint64> counter;
    m_name = QStringLiteral("brevano_op_%1").arg(counter.fetchAndAddRelaxed(1));
    m_open = openConnection(m_name, path, &m_error);
}

ScopedConnection::~ScopedConnection()
{
    closeConnection(m_name);
}

QSqlDatabase ScopedConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

} // namespace brevano::db
