#pragma once
// The print of one DDT or quote without any window: laid out on the "bolla"
// or "PREV" form, its pages stored as page files "PaginaB1.brv"... in the
// job's folder, read back with their indicators and sent to a print sink.
// The DDT editor shows the same pages in the preview; the command line's
// PDF sends them to its file.
#include "reports/documentprint.h"
#include "reports/printjob.h"

namespace brevano {
struct Settings;
}

namespace brevano::print {

class DocumentPrintJob : public PrintJob {
public:
    DocumentPrintJob(const Settings &settings, QString pageFolder);

    // Lays the quote out when the number begins with "P-", the DDT
    // otherwise; false with error() when it cannot be.
    bool lay(const DocumentPrintInput &input, const DocumentPrintLookups &lookups);
    // The same, with the document's look-ups read from db.
    bool lay(const QSqlDatabase &db, const DocumentPrintInput &input);
    // The stored document of that number ("12", "P-3") and year, its lines
    // read from db; notFound() when there is none.
    bool layStored(const QSqlDatabase &db, const QString &number, int year);

protected:
    void writeFooter(PageForm &page, int n, int pages) const override;

private:
    const Settings &m_settings;
};

} // namespace brevano::print
