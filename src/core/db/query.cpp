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

QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values, bool *found)
{
    QSqlQuery q = runQuery(db, sql, values);
    const bool ok = q.next();
    if (found)
        *found = ok;
    return ok ? q.value(0) : QVariant();
}

} // namespace brevano::db
