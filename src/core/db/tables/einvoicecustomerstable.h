#pragma once
// Table FatturaElettronicaClienti (ours): what the electronic invoice needs
// of a customer beyond Clienti, one row per customer code (IdCliente, which
// follows a change of the code and goes with the customer's deletion).
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

struct EInvoiceCustomer {
    QString codiceDestinatario; // 7 characters; "" when not known
    QString pec;
    QString provincia;
    QString nazione = QStringLiteral("IT");
    bool privato = false; // a private person: fiscal code instead of VAT number
    QString codiceFiscale;
    QString natura; // of the customer's lines at 0 % ("" none)

    bool isDefault() const;
};

namespace einvoicecustomers {

// The customer's row, or the defaults when it has none; ok false (error set) on a failed read.
EInvoiceCustomer find(const QSqlDatabase &db, qint64 customerId, bool *ok, QString *error = nullptr);
// Writes the row; a row at its defaults is removed instead.
bool save(const QSqlDatabase &db, qint64 customerId, const EInvoiceCustomer &row, QString *error = nullptr);

} // namespace einvoicecustomers
} // namespace brevano::db
