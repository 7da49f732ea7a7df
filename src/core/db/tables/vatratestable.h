#pragma once
// Table AliquoteIVA (ours): the VAT rates offered for new lines and articles,
// one row a rate in percent. 0 % (exempt) is always offered and is stored
// with every saved list, so that a list of 0 % alone is told apart from a
// database where nobody chose the rates yet (no rows at all).
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::db::vatrates {

// Every stored rate, lowest first; empty when none is stored. ok false (with
// error) on a failed read.
QList<double> all(const QSqlDatabase &db, bool *ok, QString *error = nullptr);

// Replaces the stored rates with these, in one transaction; false with the
// engine's reason when it could not (the old rates then stay).
bool replaceAll(const QSqlDatabase &db, const QList<double> &rates, QString *error = nullptr);

} // namespace brevano::db::vatrates
