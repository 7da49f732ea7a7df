/*
 * Reads from the database what printing an invoice needs: its look-ups (customer block, notes, due
 * dates, exemption) and, for a stored invoice, its body. invoicePrintLookups reads them in order
 * and stops at the first failure, so fields after it stay empty once error is set. Dates arrive as
 * text and go through invoiceDateFromText, which gives an invalid QDate when no pattern fits.
 */
#include "reports/invoiceprintdata.h"

#include "db/query.h"
#include "einvoice/stampduty.h"
#include "registry/customer.h"

namespace brevano::print {

QDate invoiceDateFromText(const QString &text)
{
    const QString t = text.trimmed();
    // Patterns are tried in order and the first valid date wins, so the day-first forms take
    // precedence over ISO.
    for (const char *pattern : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(t, QString::fromLatin1(pattern));
        if (date.isValid())
            return date;
    }
    return QDate();
}

InvoicePrintLookups invoicePrintLookups(const QSqlDatabase &db, qint64 number, int year, qint64 customerId)
{
    InvoicePrintLookups l;
    l.customerBlock = documents::clientefatt(db, customerId, &l.error);
    if (l.error.isEmpty())
        l.notes = documents::fattnote(db, number, year, &l.error);
    if (l.error.isEmpty())
        l.dueDates = documents::fattscad(db, number, year, &l.error);
    // One reason string serves both art9cliente and the stamp-duty check; a reason left by the
    // first becomes the error just below, which then skips the stamp-duty check.
    QString reason;
    if (l.error.isEmpty())
        l.exemption = registry::art9cliente(db, customerId, &reason);
    if (!reason.isEmpty())
        l.error = db::readFailedMessage(reason);
    // The virtual stamp duty is stated under the notes.
    if (l.error.isEmpty() && einvoice::invoiceCarriesStampDuty(db, number, year, customerId, &reason))
        l.notes += (l.notes.isEmpty() ? QString() : QStringLiteral("\r\n")) + einvoice::stampDutyNotice();
    // The error test keeps an earlier error from being overwritten by the stamp-duty check's
    // reason.
    if (l.error.isEmpty() && !reason.isEmpty())
        l.error = db::readFailedMessage(reason);
    return l;
}

InvoicePrintInput storedInvoiceInput(const QSqlDatabase &db, qint64 number, qint64 customerId, const QString &date,
                                     const QString &metodo)
{
    InvoicePrintInput input;
    input.number = number;
    input.customerId = customerId;
    input.date = date;
    input.metodo = metodo;
    documents::InvoiceKey key;
    key.number = number;
    // An unreadable date gives an invalid QDate in the key rather than a failure here; the body
    // query decides what that yields.
    key.date = invoiceDateFromText(date);
    key.customerId = customerId;
    input.rows = documents::invoiceBody(db, key, &input.error);
    return input;
}

} // namespace brevano::print
