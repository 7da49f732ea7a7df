/*
 * Tells a dropped PostgreSQL link from an ordinary failure by reading libpq's state through the Qt
 * driver's handle, and words the resulting message. A mutex-guarded table keyed by driver pointer
 * holds why each connection's last reconnection failed; noteReconnectionFailure() fills it and
 * withLostConnection() reads it.
 */
#include "db/lostconnection.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <libpq-fe.h>

namespace brevano::db {

namespace {

QMutex reconnectionMutex;
QHash<const QSqlDriver *, QString> &reconnectionFailures()
{
    static QHash<const QSqlDriver *, QString> failures;
    return failures;
}

QString oneLine(QString text)
{
    // Newlines and tabs become spaces and simplified() collapses runs, so a multi-line libpq
    // message fits on one line.
    return text.replace(u'\n', u' ').replace(u'\t', u' ').simplified();
}

} // namespace

bool connectionLost(const QSqlDriver *driver)
{
    if (!driver)
        return false;
    const QVariant handle = driver->handle();
    // Qt names the type after libpq's struct.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return false;
    const PGconn *connection = *static_cast<PGconn *const *>(handle.constData());
    // A null handle counts as lost: the driver has closed the connection.
    return !connection || PQstatus(connection) != CONNECTION_OK;
}

bool connectionLost(const QSqlDatabase &db)
{
    return connectionLost(db.driver());
}

QString lostConnectionMessage(const QString &reason)
{
    const QString why = oneLine(reason);
    if (why.isEmpty())
        return QStringLiteral("connessione al server persa");
    return QStringLiteral("connessione al server persa (%1)").arg(why);
}

QString withLostConnection(const QSqlDriver *driver, const QString &reason)
{
    if (!connectionLost(driver))
        return reason;
    QString why;
    {
        const QMutexLocker lock(&reconnectionMutex);
        why = reconnectionFailures().value(driver);
    }
    // The reason kept from a failed reconnection comes first, then the caller's, then the driver's
    // last error.
    if (why.isEmpty())
        why = reason;
    // Qt's driver closes itself on a lost link, and then runs statements
    // without saying why they failed: its own last error does.
    if (why.trimmed().isEmpty()) {
        const QSqlError e = driver->lastError();
        why = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    }
    return lostConnectionMessage(why);
}

void noteReconnectionFailure(const QSqlDriver *driver, const QString &reason)
{
    const QMutexLocker lock(&reconnectionMutex);
    if (reason.isEmpty())
        reconnectionFailures().remove(driver);
    else
        reconnectionFailures().insert(driver, reason);
}

} // namespace brevano::db
