/*
 * Gathers what an invoice print needs. storedInvoiceInput loads the body rows by number, the date
 * parsed from text, and the customer. invoicePrintLookups loads the customer block, notes, due
 * dates and the customer's exemption text by number, year and customer.
 */
#include "print/invoiceprintdata.h"

#include "registry/customer.h"

namespace brevano::print {

// Patterns are tried in order: a day or month without a leading zero fails the first and matches
// the second. Text no pattern reads gives an invalid QDate.
QDate invoiceDateFromText(const QString &text)
{
    const QString t = text.trimmed();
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
    l.customerBlock = documents::clientefatt(db, customerId);
    l.notes = documents::fattnote(db, number, year);
    l.dueDates = documents::fattscad(db, number, year);
    l.exemption = registry::art9cliente(db, customerId);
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
    // The key's date comes from the text, so unreadable text leaves it invalid.
    key.date = invoiceDateFromText(date);
    key.customerId = customerId;
    input.rows = documents::invoiceBody(db, key);
    return input;
}

} // namespace brevano::print
