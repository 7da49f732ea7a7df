/*
 * Gathers from the database only what stampDutyApplies needs for one stored invoice: the company
 * and customer electronic-invoice settings, the invoice body and the natures of its 0 % lines. It
 * stops at the first failed read and copies that read's reason into error when error is given.
 */
#include "einvoice/stampduty.h"

#include "db/tables/linenaturestable.h"
#include "einvoice/einvoicexml.h"

namespace brevano::einvoice {

QString stampDutyNotice()
{
    return QStringLiteral("Imposta di bollo assolta in modo virtuale");
}

bool invoiceCarriesStampDuty(const QSqlDatabase &db, qint64 number, int year, qint64 customerId, QString *error)
{
    EInvoiceInput input;
    bool ok = true;
    QString reason;
    input.company.einvoice = db::einvoicecompany::load(db, &ok, &reason);
    if (ok)
        input.customerEInvoice = db::einvoicecustomers::find(db, customerId, &ok, &reason);
    if (!ok) {
        if (error)
            *error = reason;
        return false;
    }
    documents::InvoiceKey key;
    key.number = number;
    // The key carries the caller's year as a date on 1 January.
    key.date = QDate(year, 1, 1);
    key.customerId = customerId;
    QString bodyError;
    input.rows = documents::invoiceBody(db, key, &bodyError);
    if (!bodyError.isEmpty()) {
        if (error)
            *error = bodyError;
        return false;
    }
    // Natures are loaded only for lines at 0 %, the only lines stampBase counts, and they are
    // keyed by line id.
    QList<qint64> ids;
    for (const documents::InvoiceBodyRow &r : input.rows)
        if (r.isLine() && r.vatRate == 0)
            ids.append(r.lineId);
    input.lineNatures = db::linenatures::ofLines(db, ids, &ok, &reason);
    if (!ok) {
        if (error)
            *error = reason;
        return false;
    }
    return stampDutyApplies(input);
}

} // namespace brevano::einvoice
