/*
 * Writes a stored invoice, delivery note or quote as a PDF file. The document is first looked up
 * and laid out on a page form, and each page is saved to a page file in pageFolder as the layout
 * produces it. Then the PDF is written page by page. When there are two or more pages, each one is
 * rebuilt from its page file and given the page indicator, plus the exemption text on invoices.
 * The layout and the PDF writer talk only through the saver callback and the writeFailed and
 * readFailed flags, so layout must finish before the PDF is started.
 */
#include "print/documentpdf.h"

#include "app/dateformat.h"
#include "db/query.h"
#include "db/schema.h"
#include "documents/documentheader.h"
#include "documents/documentline.h"
#include "print/ddtprint.h"
#include "print/documentprint.h"
#include "print/invoiceprint.h"
#include "print/invoiceprintdata.h"
#include "print/pagefile.h"
#include "print/pagerenderer.h"
#include "print/quoteprint.h"

#include <QDir>
#include <QSqlQuery>
#include <QVariant>
#include <functional>

namespace brevano::print {

// Puts the page indicator in row 18 of the line arrays: the article cell is cleared and the text
// goes in the description. Invoices also dash their quantity, unit price, discount and price
// cells; other kinds dash only the quantity.
void writeDocumentIndicator(PageForm &form, PageKind kind, int page, int pages)
{
    const QString text = pageIndicatorText(page, pages);
    form.setText(QStringLiteral("articolo"), 18, QString());
    form.setText(QStringLiteral("descrizione"), 18, text);
    if (kind == PageKind::Fattura) {
        for (const char *name : {"quantita", "prezzoU", "sconto", "prezzo"})
            form.setText(QString::fromLatin1(name), 18, QStringLiteral("-"));
    } else {
        form.setText(QStringLiteral("quantita"), 18, QStringLiteral("-"));
    }
}

// Appends a blank and the exemption to what row 18's description already holds, so it must run
// after writeDocumentIndicator. An empty exemption leaves the row unchanged.
void addExemptionToFooter(PageForm &form, const QString &exemption)
{
    // The exemption text is the legal reference of a non-taxable invoice:
    // the file sent to the customer keeps it on every page.
    if (exemption.isEmpty())
        return;
    const QString footer = form.text(QStringLiteral("descrizione"), 18);
    form.setText(QStringLiteral("descrizione"), 18, footer + u' ' + exemption);
}

namespace {

// A layout's result: the form as last laid, its page count, its file name and exemption. notFound
// is set only when the lookup found no row and reported no error.
struct Laid {
    PageForm form;
    int pages = 0;
    QString name;
    QString exemption;
    bool notFound = false;
    QString error;
};

using SavePage = std::function<void(int page)>;

// The invoice number must read as an integer. Only the first matching row by rowid is used, and a
// non-numeric number skips q.next() and ends as not found unless the query failed. An error in the
// input wins over one in the lookups. saver gets l.form only after it is made, because the
// returned page writer refers to that form.
Laid layStoredInvoice(const QSqlDatabase &db, const Settings &settings, const QString &number, int year,
                      const std::function<SavePage(const PageForm &)> &saver)
{
    Laid l;
    bool isNumber = false;
    const qint64 numero = number.toLongLong(&isNumber);
    QSqlQuery q = db::runQuery(db, QStringLiteral("SELECT Data, ClienteId, Metodo FROM Fatture WHERE Fattura = ? "
                                                  "AND Anno = ? ORDER BY rowid LIMIT 1"),
                               {numero, year});
    if (!isNumber || !q.next()) {
        l.error = db::failure(q);
        l.notFound = l.error.isEmpty();
        return l;
    }
    const QString date = plainDate(db::fromDbDate(q.value(0)));
    const qint64 customer = q.value(1).toLongLong();
    const InvoicePrintInput input = storedInvoiceInput(db, numero, customer, date, q.value(2).toString());
    const InvoicePrintLookups lookups = invoicePrintLookups(db, numero, year, customer);
    if (!input.error.isEmpty() || !lookups.error.isEmpty()) {
        l.error = input.error.isEmpty() ? lookups.error : input.error;
        return l;
    }
    l.form = makePageForm(PageKind::Fattura);
    prepareInvoiceForm(l.form, settings, input, lookups);
    l.pages = layoutInvoice(l.form, settings, input, lookups, InvoicePrintOrigin::Editor, saver(l.form));
    l.name = invoiceDocumentName(numero, year);
    l.exemption = lookups.exemption;
    return l;
}

// Finds a delivery note or quote by its text number and the year of its date. The document is then
// opened by number and date, and its lines are loaded by number and that date's year. The number's
// page kind picks the quote or the delivery-note layout; exemption stays empty.
Laid layStoredDocument(const QSqlDatabase &db, const Settings &settings, const QString &number, int year,
                       const std::function<SavePage(const PageForm &)> &saver)
{
    Laid l;
    QSqlQuery q = db::runQuery(db, QStringLiteral("SELECT Data FROM DDT WHERE Numero = ? AND "
                                                  "CAST(strftime('%Y', Data) AS INTEGER) = ? ORDER BY rowid LIMIT 1"),
                               {number, year});
    if (!q.next()) {
        l.error = db::failure(q);
        l.notFound = l.error.isEmpty();
        return l;
    }
    const documents::OpenedDocument opened = documents::openDocument(db, number, db::fromDbDate(q.value(0)));
    if (!opened.found) {
        l.error = opened.error;
        l.notFound = l.error.isEmpty();
        return l;
    }
    DocumentPrintInput input;
    input.number = opened.header.numero;
    input.date = opened.header.data;
    input.customerId = opened.header.idCliente;
    input.carrierId = opened.header.idVettore.toLongLong();
    QString error;
    input.lines = documents::loadLines(db, input.number, input.date.year(), &error);
    const DocumentPrintLookups lookups = documentPrintLookups(db, input);
    if (!error.isEmpty() || !lookups.error.isEmpty()) {
        l.error = error.isEmpty() ? lookups.error : error;
        return l;
    }
    const PageKind kind = documentPageKind(input.number);
    l.form = makePageForm(kind);
    if (kind == PageKind::Preventivo) {
        prepareQuoteForm(l.form, settings, input, lookups);
        l.pages = layoutQuote(l.form, settings, input, lookups, saver(l.form));
    } else {
        prepareDdtForm(l.form, settings, input, lookups);
        l.pages = layoutDdt(l.form, settings, input, lookups, saver(l.form));
    }
    l.name = documentPrintName(input.number, input.date);
    return l;
}

} // namespace

// The number is trimmed first. A quote gets the "P-" prefix when it lacks one, so "12" becomes
// "P-12". A delivery-note request for a "P-" number is answered as not found.
DocumentPdfResult writeStoredDocumentPdf(const QSqlDatabase &db, const Settings &settings, StoredDocument kind,
                                         const QString &number, int year, const QString &pdfPath,
                                         const QString &pageFolder)
{
    DocumentPdfResult result;
    QString docNumber = number.trimmed();
    if (kind == StoredDocument::Preventivo && !docNumber.startsWith(QLatin1String("P-"), Qt::CaseInsensitive))
        docNumber.prepend(QStringLiteral("P-"));
    if (kind == StoredDocument::Ddt && docNumber.startsWith(QLatin1String("P-"), Qt::CaseInsensitive)) {
        result.notFound = true;
        return result;
    }
    const PageKind pageKind = kind == StoredDocument::Fattura ? PageKind::Fattura : documentPageKind(docNumber);
    bool writeFailed = false;
    // For a given form, returns the page writer that the layout calls after each page. It saves
    // the form's texts to that page's file, and any failed write sets writeFailed, which is
    // checked only once layout is done.
    auto saver = [&](const PageForm &form) -> SavePage {
        return [&, pageKind](int page) {
            if (!writePageFile(QDir(pageFolder).filePath(pageFileName(pageKind, page)), form, pageKind))
                writeFailed = true;
        };
    };
    Laid laid = kind == StoredDocument::Fattura ? layStoredInvoice(db, settings, docNumber, year, saver)
                                                : layStoredDocument(db, settings, docNumber, year, saver);
    // Lookup errors and not found are reported before any page-write failure.
    if (!laid.error.isEmpty() || laid.notFound) {
        result.notFound = laid.notFound;
        result.error = laid.error;
        return result;
    }
    if (writeFailed) {
        result.error = kPageWriteError;
        return result;
    }
    // A layout that reports zero pages still yields one page.
    result.pages = qMax(1, laid.pages);
    // As the preview writes its file: one page as laid out, more pages each
    // read back from its page file with the indicator.
    PageForm page;
    bool readFailed = false;
    // Each page starts as a copy of the last laid form, and with two or more pages its texts are
    // replaced from the page file. The same page object is reused and returned for every page.
    const bool ok = writePageFormsPdf(pdfPath, laid.form.caption(), result.pages, [&](int i) {
        page = laid.form;
        if (result.pages >= 2) {
            if (!readPageFile(QDir(pageFolder).filePath(pageFileName(pageKind, i)), page, pageKind))
                readFailed = true;
            writeDocumentIndicator(page, pageKind, i, result.pages);
            if (pageKind == PageKind::Fattura)
                addExemptionToFooter(page, laid.exemption);
        }
        return &page;
    }, &result.error);
    // When writing succeeded but a page file could not be read, the PDF is deleted, since some
    // pages may carry the last page's texts. When writing failed, its own error is kept.
    if (readFailed && ok) {
        QFile::remove(pdfPath);
        result.error = kPageReadError;
        return result;
    }
    result.written = ok;
    return result;
}

} // namespace brevano::print
