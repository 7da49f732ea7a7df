#pragma once
// What the invoice print reads from the database: the look-ups of the
// printed invoice and the body of a stored invoice.
#include "reports/invoiceprint.h"

#include <QDate>
#include <QSqlDatabase>

namespace brevano::print {

// The invoice date typed as dd/mm/yyyy (or ISO); invalid when unreadable.
QDate invoiceDateFromText(const QString &text);

// clientefatt, fattnote, fattscad and art9cliente of the invoice; error set
// when one of them could not be read.
InvoicePrintLookups invoicePrintLookups(const QSqlDatabase &db, qint64 number, int year, qint64 customerId);

// The print input of a stored invoice: its body as the invoice editor lists
// it; error set when it could not be read.
InvoicePrintInput storedInvoiceInput(const QSqlDatabase &db, qint64 number, qint64 customerId, const QString &date,
                                     const QString &metodo);

} // namespace brevano::print
