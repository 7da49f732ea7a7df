#pragma once
// Invoice numbering and the customer picker of the invoice entry window.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::documents {

// The number proposed for a new invoice: the highest number of that year + 1,
// 1 when the year has none. Other years do not count.
qint64 ultimaFTT(const QSqlDatabase &db, int year);

// Whether the customer has a DDT not invoiced yet (IdFattura 0).
bool DDTSTATO(const QSqlDatabase &db, qint64 customerId);

struct InvoiceCustomer {
    qint64 id = 0;
    QString name;        // RS
    QString pagamento;   // the customer's payment terms text
    bool openDdts = false;  // DDTSTATO
};

// Customers in stored order, optionally only those whose name starts with
// prefix (taken literally, case ignored), each with its DDTSTATO marker.
QList<InvoiceCustomer> invoiceCustomers(const QSqlDatabase &db, const QString &prefix);

} // namespace brevano::documents
