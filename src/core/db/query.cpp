#include "db/query.h"

#include <QSqlError>

namespace brevano::db {

QSqlQuery runQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    return q;
}

bool succeeded(const QSqlQuery &query)
{
    return query.lastError().type() == QSqlError::NoError;
}

QString failure(const QSqlQuery &query)
{
    const QSqlError e = query.lastError();
    if (e.type() == QSqlError::NoError)
        return QString();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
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
