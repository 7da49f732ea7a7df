#pragma once
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

// The identifier for a new row: the highest Id of the table plus 1, or 1 for an
// empty table. Gaps below the highest Id are never reused. `table` must be one
// of the schema's tables with an Id column; the result is 0 on any failure.
//
// Read inside the write transaction (db::Transaction) that inserts the row,
// it is the row's own: that transaction holds the database's write lock on
// SQLite, and on the server the table's Id lock (writelock.h), taken here
// and kept until it ends, so that another desk reads its next Id after this
// row is committed. Read outside a transaction it is only a proposal (the
// server's lock ends with the statement); every insert of the core reads
// it inside its transaction.
qint64 nextId(const QSqlDatabase &db, const QString &table, QString *error = nullptr);

// The same rule on any integer column of a schema table.
qint64 nextValue(const QSqlDatabase &db, const QString &table, const QString &column, QString *error = nullptr);

} // namespace brevano::db
