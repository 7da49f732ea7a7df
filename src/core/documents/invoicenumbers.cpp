/*
 * Proposes the next invoice number of a year, tells whether a customer still has uninvoiced DDTs,
 * and lists the customers for the invoice picker. Each function asks a db helper and, when that
 * helper reports a reason, turns it into the read-failed message placed in the optional error.
 */
#include "documents/invoicenumbers.h"
#include "db/likepattern.h"
#include "db/query.h"
#include "db/tables/customerstable.h"
#include "db/tables/ddttable.h"
#include "db/tables/invoicestable.h"

#include "documents/documentlookups.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::documents {

qint64 ultimaFTT(const QSqlDatabase &db, int year, QString *error)
{
    bool found = false;
    QString reason;
    const QVariant highest = db::invoices::highestNumber(db, year, &found, &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return 0;
    }
    // A year with no invoice, or a null maximum, starts at 1; otherwise the maximum plus one, so a
    // highest number of 41 proposes 42.
    return found && !highest.isNull() ? highest.toLongLong() + 1 : 1;
}

bool hasUninvoicedDdt(const QSqlDatabase &db, qint64 customerId, QString *error)
{
    QString reason;
    const bool open = db::ddts::hasOpen(db, customerId, &reason);
    // The error is filled only when the caller passed one; the boolean from hasOpen is returned
    // either way.
    if (!reason.isEmpty() && error)
        *error = db::readFailedMessage(reason);
    return open;
}

std::optional<QList<InvoiceCustomer>> invoiceCustomers(const QSqlDatabase &db, const QString &prefix, QString *error)
{
    QList<InvoiceCustomer> rows;
    // An empty prefix is passed as a null string instead of a pattern.
    QSqlQuery q = db::customers::withOpenDdts(db, prefix.isEmpty() ? QString() : db::likePrefix(prefix));
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toBool()});
    // The failure is checked after the loop, so a walk cut short by a read error yields nullopt,
    // never a shorter list.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return std::nullopt;
    }
    return rows;
}

} // namespace brevano::documents
