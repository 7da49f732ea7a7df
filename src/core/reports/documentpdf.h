#pragma once
// A stored invoice, DDT or quote written to a PDF file without a window: the
// same layouts as the preview, the same page files and the same pages its
// "Salva PDF" writes.
#include "print/pageform.h"
#include "print/pagekind.h"

#include <QSqlDatabase>
#include <QString>

namespace brevano {
struct Settings;
}

namespace brevano::print {

// The navigation indicator of an invoice, DDT or quote page, in row 18.
void writeDocumentIndicator(PageForm &form, PageKind kind, int page, int pages);
// The exemption text added to the footer row of an invoice page of a file.
void addExemptionToFooter(PageForm &form, const QString &exemption);

enum class StoredDocument { Fattura, Ddt, Preventivo };

struct DocumentPdfResult {
    bool written = false;
    bool notFound = false; // no document of that number and year
    int pages = 0;
    QString error; // why nothing was written
};

// Lays out the stored document (number and year: "12" 2026 for a DDT, "3"
// or "P-3" for a quote, 7 for an invoice) and writes its pages to pdfPath.
// The page files of the layout are written in pageFolder.
DocumentPdfResult writeStoredDocumentPdf(const QSqlDatabase &db, const Settings &settings, StoredDocument kind,
                                         const QString &number, int year, const QString &pdfPath,
                                         const QString &pageFolder);

} // namespace brevano::print
