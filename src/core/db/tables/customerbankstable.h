#pragma once
// Table BancheClienti (ours): the bank a customer pays its Ri.Ba. from, by
// customer code (it follows the customer's code and goes with it).
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

struct CustomerBankRow {
    qint64 idCliente = 0;
    QString abi; // "" when not known
    QString cab;
    QString banca; // the bank's name, optional
};

namespace customerbanks {

// The customer's row; empty values (found false) when it has none. On a
// failed read error holds the reason.
CustomerBankRow find(const QSqlDatabase &db, qint64 customerId, bool *found = nullptr, QString *error = nullptr);
// Inserts or replaces the row; a row with every value empty is removed.
bool save(const QSqlDatabase &db, const CustomerBankRow &row, QString *error = nullptr);

} // namespace customerbanks
} // namespace brevano::db
