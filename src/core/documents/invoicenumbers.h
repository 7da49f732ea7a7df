#pragma once
// Invoice numbering and the customer picker of the invoice entry window.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brevano::documents {

// The number proposed for a new invoice: the highest number of that year + 1,
// 1 when the year has none. Other years do not count. 0 when the database
// cannot be read, with error holding the message to show.
qint64 ultimaFTT(const QSqlDatabase &db, int year, QString *error = nullptr);

// DDTSTATO: whether the customer has a DDT not invoiced yet (IdFattura 0); false with
// error (when given) set when the database cannot be read.
bool hasUninvoicedDdt(const QSqlDatabase &db, qint64 customerId, QString *error = nullptr);

struct InvoiceCustomer {
    qint64 id = 0;
    QString name;          // RS
    QString pagamento;     // the customer's payment terms text
    bool openDdts = false; // DDTSTATO
};

// Customers in stored order, optionally only those whose name starts with
// prefix (taken literally, case ignored), each with its DDTSTATO marker.
// nullopt when the database cannot be read, with error saying why.
std::optional<QList<InvoiceCustomer>> invoiceCustomers(const QSqlDatabase &db, const QString &prefix,
                                                       QString *error = nullptr);

} // namespace brevano::documents
