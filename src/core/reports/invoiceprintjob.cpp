/*
 * Lays out one invoice on the "fattura" form through the PrintJob base, which stores each
 * completed page as a file and later reads pages back and sends them to a sink. Each lay overload
 * ends in the first one: the input and look-ups come either from the caller, from the database by
 * number and customer, or from the invoices table by number and year. The exemption text kept
 * during layout is later reused by writeFooter, which the base calls when it reads a page back.
 */
#include "reports/invoiceprintjob.h"

#include "app/dateformat.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/tables/invoicestable.h"
#include "reports/documentpdf.h"
#include "reports/invoiceprintdata.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::print {

InvoicePrintJob::InvoicePrintJob(const Settings &settings, QString pageFolder, InvoicePrintOrigin origin)
    : PrintJob(std::move(pageFolder)), m_settings(settings), m_origin(origin)
{}

bool InvoicePrintJob::lay(const InvoicePrintInput &input, const InvoicePrintLookups &lookups)
{
    // start comes first so that even a failed lay leaves the job reset with a fresh form of the
    // right kind.
    PageForm &form = start(PageKind::Fattura);
    if (!input.error.isEmpty())
        return fail(input.error);
    if (!lookups.error.isEmpty())
        return fail(lookups.error);
    // Nothing is laid out, so nothing is shown, printed or written.
    if (const QString refusal = invoiceRatesRefusal(documents::fatttotali(input.rows)); !refusal.isEmpty())
        return fail(refusal);
    // Stored before layout because writeFooter, called later when pages are read back, needs it.
    m_exemption = lookups.exemption;
    prepareInvoiceForm(form, m_settings, input, lookups);
    // pageSaver writes each page file as layoutInvoice completes it; a write failure is recorded
    // in the job, not in the returned page count.
    const int pages = layoutInvoice(form, m_settings, input, lookups, m_origin, pageSaver());
    return laid(pages, invoiceDocumentName(input.number, invoiceDateFromText(input.date).year()));
}

bool InvoicePrintJob::lay(const QSqlDatabase &db, const InvoicePrintInput &input)
{
    if (!input.error.isEmpty()) {
        // A fresh start is needed here too, since this path returns before the other overload
        // would call it.
        start(PageKind::Fattura);
        return fail(input.error);
    }
    return lay(input, invoicePrintLookups(db, input.number, invoiceDateFromText(input.date).year(), input.customerId));
}

bool InvoicePrintJob::layStored(const QSqlDatabase &db, qint64 number, qint64 customerId, const QString &date,
                                const QString &metodo)
{
    const InvoicePrintInput input = storedInvoiceInput(db, number, customerId, date, metodo);
    const InvoicePrintLookups lookups = invoicePrintLookups(db, number, invoiceDateFromText(date).year(), customerId);
    return lay(input, lookups);
}

bool InvoicePrintJob::layStored(const QSqlDatabase &db, qint64 number, int year)
{
    QSqlQuery q = db::invoices::selectForPrint(db, number, year);
    if (!q.next()) {
        start(PageKind::Fattura);
        const QString error = db::failure(q);
        // notFound is true only when the query ran cleanly but returned no row; a real read error
        // carries its text instead.
        return fail(error, error.isEmpty());
    }
    // The query's columns are read by position: 0 the date, 1 the customer id, 2 the payment
    // method.
    const QString date = plainDate(db::fromDbDate(q.value(0)));
    return layStored(db, number, q.value(1).toLongLong(), date, q.value(2).toString());
}

void InvoicePrintJob::writeFooter(PageForm &page, int n, int pages) const
{
    // The footer is rebuilt on every page read back, from the page number, the page count and the
    // stored exemption.
    setInvoiceFooter(page, m_origin, invoiceFooterPrinting(m_origin, n, pages, m_exemption));
    // The editor's pages keep the exemption text beside their indicator.
    if (m_origin == InvoicePrintOrigin::Editor)
        addExemptionToFooter(page, m_exemption);
}

} // namespace brevano::print
