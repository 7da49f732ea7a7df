/*
 * Writes a stored invoice, DDT or quote to a PDF without a window. The number is first normalised
 * for its kind, then the stored document is laid out with InvoicePrintJob or DocumentPrintJob.
 * When the layout succeeds, the job prints its pages to a PdfFileSink. The two helpers write the
 * footer row 18 of those pages.
 */
#include "reports/documentpdf.h"

#include "print/printsink.h"
#include "reports/documentprintjob.h"
#include "reports/invoiceprintjob.h"

#include <memory>

namespace brevano::print {

// An invoice page dashes its four numeric columns, while a DDT or quote page dashes only the
// quantity.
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

void addExemptionToFooter(PageForm &form, const QString &exemption)
{
    // The exemption text is the legal reference of a non-taxable invoice:
    // the file sent to the customer keeps it on every page.
    if (exemption.isEmpty())
        return;
    // Appends to what row 18 already holds, so "Pagina : 2" becomes "Pagina : 2" plus a space and
    // the exemption text.
    const QString footer = form.text(QStringLiteral("descrizione"), 18);
    form.setText(QStringLiteral("descrizione"), 18, footer + u' ' + exemption);
}

DocumentPdfResult writeStoredDocumentPdf(const QSqlDatabase &db, const Settings &settings, StoredDocument kind,
                                         const QString &number, int year, const QString &pdfPath,
                                         const QString &pageFolder)
{
    DocumentPdfResult result;
    QString docNumber = number.trimmed();
    // Quote numbers carry the "P-" prefix: "3" becomes "P-3", and "p-3" is kept as it is.
    if (kind == StoredDocument::Preventivo && !docNumber.startsWith(QLatin1String("P-"), Qt::CaseInsensitive))
        docNumber.prepend(QStringLiteral("P-"));
    // A number with the "P-" prefix belongs to a quote, so the DDT is reported as not found
    // without reading the database.
    if (kind == StoredDocument::Ddt && docNumber.startsWith(QLatin1String("P-"), Qt::CaseInsensitive)) {
        result.notFound = true;
        return result;
    }
    // The pages as the preview's "PDF" writes them: the editor's footers.
    std::unique_ptr<PrintJob> job;
    bool laid = false;
    if (kind == StoredDocument::Fattura) {
        bool isNumber = false;
        // An invoice number must be a whole integer: "7" gives 7, while "7a" is reported as not
        // found.
        const qint64 numero = docNumber.toLongLong(&isNumber);
        if (!isNumber) {
            result.notFound = true;
            return result;
        }
        auto invoice = std::make_unique<InvoicePrintJob>(settings, pageFolder, InvoicePrintOrigin::Editor);
        laid = invoice->layStored(db, numero, year);
        job = std::move(invoice);
    } else {
        auto document = std::make_unique<DocumentPrintJob>(settings, pageFolder);
        laid = document->layStored(db, docNumber, year);
        job = std::move(document);
    }
    if (!laid) {
        // The job tells apart a document that is missing from a read that failed.
        result.notFound = job->notFound();
        result.error = job->error();
        return result;
    }
    // Reports at least one page even when the job counts none.
    result.pages = qMax(1, job->pages());
    const std::unique_ptr<PdfFileSink> sink = PdfFileSink::toFile(pdfPath);
    // The laid form's caption becomes the title. error receives the job's message whatever print
    // returned.
    result.written = job->print(*sink, job->form().caption());
    result.error = job->error();
    return result;
}

} // namespace brevano::print
