#pragma once
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

// The identifier for a new row: the highest Id of the table plus 1, or 1 for an
// empty table. Gaps below the highest Id are never reused. `table` must be one
// of the schema's tables with an Id column; the result is 0 on any failure.
qint64 nextId(const QSqlDatabase &db, const QString &table, QString *error = nullptr);

// The same rule on any integer column of a schema table.
qint64 nextValue(const QSqlDatabase &db, const QString &table, const QString &column, QString *error = nullptr);

} // namespace brevano::db
