#include "db/query.h"

#include "db/dialect.h"
#include "db/lostconnection.h"
#include "db/writelock.h"

#include <QSqlDriver>
#include <QSqlError>

namespace brevano::db {

QSqlQuery runQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    // The server's driver reads a forward-only result row by row and loses
    // it when another statement runs on the connection meanwhile (a look-up
    // inside a walk): there the result comes whole.
    const bool server = Dialect::of(db).isServer();
    q.setForwardOnly(!server);
    // The server prepares only queries and row changes: a statement without
    // values (a schema change) runs as it is.
    if (server && values.isEmpty()) {
        q.exec(sql);
        return q;
    }
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    return q;
}

namespace {

// A server connection that was lost is closed by Qt's driver, which then
// runs nothing and reports no error: such a statement must not read as "no
// rows" or as done.
bool notOpen(const QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    return driver && !driver->isOpen() && connectionLost(driver);
}

} // namespace

bool succeeded(const QSqlQuery &query)
{
    return query.lastError().type() == QSqlError::NoError && !notOpen(query);
}

QString failure(const QSqlQuery &query)
{
    const QSqlError e = query.lastError();
    if (e.type() == QSqlError::NoError)
        return notOpen(query) ? withLostConnection(query.driver(), QString()) : QString();
    return withLostConnection(query.driver(), errorText(e));
}

QString errorText(const QSqlQuery &query)
{
    // A lost link is told in libpq's words alone.
    if (connectionLost(query.driver()))
        return failure(query);
    return errorText(query.lastError(), query.lastError().text());
}

QString readFailedMessage(const QString &reason)
{
    return QStringLiteral("Lettura del database non riuscita: ") + reason;
}

QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values, bool *found, QString *error)
{
    QSqlQuery q = runQuery(db, sql, values);
    const bool ok = q.next();
    if (found)
        *found = ok;
    if (error)
        *error = failure(q);
    return ok ? q.value(0) : QVariant();
}

} // namespace brevano::db
