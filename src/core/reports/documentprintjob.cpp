/*
 * Runs the layout of one DDT or quote inside a PrintJob. The form kind comes from the document
 * number, a failed look-up stops the job, and the quote or DDT layout fills the form and stores
 * each page through pageSaver(). laid() then records the page count and the print name. layStored
 * rebuilds the input from the stored document of a year and takes the same path.
 */
#include "reports/documentprintjob.h"
#include "db/tables/ddttable.h"

#include "db/query.h"
#include "db/schema.h"
#include "documents/documentheader.h"
#include "reports/ddtprint.h"
#include "reports/documentpdf.h"
#include "reports/quoteprint.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::print {

DocumentPrintJob::DocumentPrintJob(const Settings &settings, QString pageFolder)
    : PrintJob(std::move(pageFolder)), m_settings(settings)
{}

bool DocumentPrintJob::lay(const DocumentPrintInput &input, const DocumentPrintLookups &lookups)
{
    const PageKind kind = documentPageKind(input.number);
    // The form is started before the error check, so a refused job still has its kind.
    PageForm &form = start(kind);
    if (!lookups.error.isEmpty())
        return fail(lookups.error);
    int pages = 0;
    if (kind == PageKind::Preventivo) {
        prepareQuoteForm(form, m_settings, input, lookups);
        pages = layoutQuote(form, m_settings, input, lookups, pageSaver());
    } else {
        prepareDdtForm(form, m_settings, input, lookups);
        pages = layoutDdt(form, m_settings, input, lookups, pageSaver());
    }
    return laid(pages, documentPrintName(input.number, input.date));
}

bool DocumentPrintJob::lay(const QSqlDatabase &db, const DocumentPrintInput &input)
{
    return lay(input, documentPrintLookups(db, input));
}

bool DocumentPrintJob::layStored(const QSqlDatabase &db, const QString &number, int year)
{
    start(documentPageKind(number));
    QSqlQuery q = db::ddts::selectDateInYear(db, number, year);
    if (!q.next()) {
        const QString error = db::failure(q);
        // No row and no read failure leaves the error empty; the second argument is then true,
        // marking the not-found case rather than a failure.
        return fail(error, error.isEmpty());
    }
    const documents::OpenedDocument opened = documents::openDocument(db, number, db::fromDbDate(q.value(0)));
    if (!opened.found)
        return fail(opened.error, opened.error.isEmpty());
    DocumentPrintInput input;
    input.number = opened.header.numero;
    input.date = opened.header.data;
    input.customerId = opened.header.idCliente;
    input.carrierId = opened.header.idVettore.toLongLong();
    QString error;
    input.lines = documents::loadLines(db, input.number, input.date.year(), &error);
    const DocumentPrintLookups lookups = documentPrintLookups(db, input);
    // A failure to load the lines takes precedence; otherwise lay() reports any look-up failure.
    if (!error.isEmpty())
        return fail(error);
    return lay(input, lookups);
}

void DocumentPrintJob::writeFooter(PageForm &page, int n, int pages) const
{
    writeDocumentIndicator(page, kind(), n, pages);
}

} // namespace brevano::print
