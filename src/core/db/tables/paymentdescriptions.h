#pragma once
// The payment descriptions in use: the part before the first "~" of the
// invoices' Metodo and the customers' Pagamento, and the ready-made terms of
// Pagamenti, read in one statement over the three tables.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano::db::paymentdescriptions {

// Distinct, non-empty, in alphabetical order (case-insensitive); ok false
// (with error) on a failed read.
QStringList inUse(const QSqlDatabase &db, bool *ok, QString *error = nullptr);

} // namespace brevano::db::paymentdescriptions
