#pragma once
// The tables of our own, beside the ten of the shared layout: data that the
// ten do not hold (electronic invoice, bank, ...) lives here, so that the ten
// keep their columns and an older program still reads the file. They are
// created with a new database and added to an older one when it is opened.
#include "db/schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

// In creation order.
const QList<Table> &ownTables();

// Adds whatever of our own tables and columns the open database lacks, in one
// transaction; a database that has them all is left untouched (and may be
// read-only). False with the reason when the database refused a change.
bool ensureOwnTables(QSqlDatabase &db, QString *error = nullptr);

} // namespace brevano::db
