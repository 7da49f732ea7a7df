#pragma once
// The print of one invoice without any window: laid out on the "fattura"
// form, its pages stored as page files "Pagina1.brv"... in the job's folder,
// read back with their footers and sent to a print sink. The invoice editor
// shows the same pages in the preview; stampafattura, the command line's
// PDF and batch prints send them to their sinks.
#include "reports/invoiceprint.h"
#include "reports/printjob.h"

#include <QSqlDatabase>

namespace brevano {
struct Settings;
}

namespace brevano::print {

class InvoicePrintJob : public PrintJob {
public:
    // origin chooses the footers: the editor's (and its PDF's, "Pagina : 2 \ 3"
    // with the exemption text) or stampafattura's ("Pagina: 2 \ 3 ...", mark "0").
    InvoicePrintJob(const Settings &settings, QString pageFolder, InvoicePrintOrigin origin);

    // Lays the invoice out; false with error() when it cannot be: a body or
    // a look-up that could not be read, or more VAT rates than the form shows.
    bool lay(const InvoicePrintInput &input, const InvoicePrintLookups &lookups);
    // The same, with the invoice's look-ups read from db.
    bool lay(const QSqlDatabase &db, const InvoicePrintInput &input);
    // The stored invoice: its body read from db.
    bool layStored(const QSqlDatabase &db, qint64 number, qint64 customerId, const QString &date,
                   const QString &metodo);
    // The stored invoice of that number and year; notFound() when there is none.
    bool layStored(const QSqlDatabase &db, qint64 number, int year);

    // The invoice's exemption text, in its footers.
    QString exemption() const { return m_exemption; }

protected:
    void writeFooter(PageForm &page, int n, int pages) const override;

private:
    const Settings &m_settings;
    InvoicePrintOrigin m_origin;
    QString m_exemption;
};

} // namespace brevano::print
