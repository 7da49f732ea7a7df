#pragma once
// The instalment plan of an invoice, made from its payment terms: one
// instalment per filled day count, sharing the invoice's gross total.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::documents {

// The invoice an instalment belongs to.
struct InvoiceRef {
    qint64 number = 0;
    int year = 0;
    qint64 customerId = 0;
};

struct PlannedInstalment {
    QDate scadenza;
    double avere = 0;
};

// The instalments for a total: nothing unless day count 1 is filled; one per
// filled day count (a third count after an empty second one makes the second
// instalment). Each share is total ÷ count to the cent, the first one taking
// the rounding remainder so that the shares add up to the total to the cent.
// A due date is the invoice date plus the count's leading numeric value in
// days, moved to its month boundary (allineascad).
QList<PlannedInstalment> planInstalments(double total, const QDate &invoiceDate, const QString &days1,
                                         const QString &days2, const QString &days3);

struct PlanResult {
    bool ok = false;
    int created = 0;
    QString message; // why nothing was written
};

// "Crea": adds the plan of the invoice (total from its lines) to the
// instalments it already has, "Pagato" or "Insoluto" by `paid`, in one
// transaction.
PlanResult creaScadenze(const QSqlDatabase &db, const InvoiceRef &invoice, const QDate &invoiceDate,
                        const QString &days1, const QString &days2, const QString &days3, bool paid);

} // namespace brevano::documents
