#pragma once
// Table BancaAzienda (ours): the company's collecting bank for the Ri.Ba.
// batches, one row. Its values are kept as typed; "" stands for a Null.
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

struct CompanyBankRow {
    QString codiceSia;     // SIA code given by the bank, 5 characters
    QString abi;           // ABI of the collecting bank
    QString cab;           // CAB of the branch
    QString conto;         // the account, or the IBAN, as typed
    QString nomeBreve;     // short name for the receipts; "" takes the company's name
    QString codiceFiscale; // the company's tax code; "" takes its VAT number
};

namespace companybank {

// The row; all empty when there is none. ok false (with error) on a failed read.
CompanyBankRow read(const QSqlDatabase &db, bool *ok, QString *error = nullptr);
// Writes the row (inserted or replaced).
bool save(const QSqlDatabase &db, const CompanyBankRow &row, QString *error = nullptr);

} // namespace companybank
} // namespace brevano::db
