/*
 * Gives the next integer for a schema column as its MAX plus one, after taking the table's number
 * lock through lockNumbers().
 */
#include "db/nextid.h"

#include "db/query.h"
#include "db/schema.h"
#include "db/writelock.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::db {

qint64 nextValue(const QSqlDatabase &db, const QString &table, const QString &column, QString *error)
{
    // Only names of the schema reach the SQL text.
    const Table *t = findTable(table);
    const Column *c = nullptr;
    if (t)
        for (const Column &col : t->columns)
            if (col.name.compare(column, Qt::CaseInsensitive) == 0 && col.type == ColumnType::Long)
                c = &col;
    if (!c) {
        if (error)
            *error = QStringLiteral("colonna sconosciuta: %1.%2").arg(table, column);
        return 0;
    }
    // A failed lock returns 0 with lockNumbers' own error.
    if (!lockNumbers(db, t->name, 0, error))
        return 0;
    QSqlQuery q(db);
    const Dialect dialect = Dialect::of(db);
    if (!q.exec(QStringLiteral("SELECT MAX(%1) FROM %2").arg(dialect.identifier(c->name), dialect.identifier(t->name)))
        || !q.next()) {
        if (error)
            *error = db::errorText(q);
        return 0;
    }
    const QVariant v = q.value(0);
    // An empty table gives Null and so 1; a highest value of 41 gives 42.
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

qint64 nextId(const QSqlDatabase &db, const QString &table, QString *error)
{
    return nextValue(db, table, QStringLiteral("Id"), error);
}

} // namespace brevano::db
