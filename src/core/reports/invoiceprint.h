#pragma once
// The invoice print: the invoice laid out on the "fattura" page form, 18
// table rows a page, with the footer in row 18 and the totals, notes and due
// dates on the last page.
#include "documents/invoicebody.h"
#include "print/pageform.h"

#include <QList>
#include <QString>
#include <functional>

namespace brevano {
struct Settings;
}

namespace brevano::print {

// Who prints: the invoice editor (ends in the preview, footer mark "-") or
// stampafattura (prints every page of a stored invoice, footer mark "0").
enum class InvoicePrintOrigin { Editor, Stored };

struct InvoicePrintInput {
    qint64 number = 0;
    QString date; // the invoice date as shown, dd/mm/yyyy
    qint64 customerId = 0;
    QString metodo;                        // the payment terms as stored (Fatture.Metodo)
    QList<documents::InvoiceBodyRow> rows; // the body list, in list order
    QString error;                         // the body could not be read: nothing is printed
};

// What the print looks up about the invoice.
struct InvoicePrintLookups {
    QString customerBlock; // clientefatt
    QString notes;         // fattnote
    QString dueDates;      // fattscad
    QString exemption;     // art9cliente
    QString error;         // a look-up that could not be read: nothing is printed
};

// "RB Scadenze: gg 30 - 60 - 90" from "RB~30~60~90"; a text without "~" as
// it is; with fewer than three "~" the parts that exist.
QString invoicePaymentText(const QString &metodo);

// The name of a printed invoice and of its PDF file: "Fattura-12-2026".
QString invoiceDocumentName(qint64 number, int year);

// Prepares a fresh "fattura" form: header, withholding box, column options,
// caption, customer code, customer block, date, number, payment text and the
// labels of the rate rows.
void prepareInvoiceForm(PageForm &form, const Settings &settings, const InvoicePrintInput &input,
                        const InvoicePrintLookups &lookups);

// The footer texts of row 18 (articolo empty, descrizione the text, the four
// number fields the mark).
QString invoiceFooterClosing(InvoicePrintOrigin origin, int page, const QString &exemption);
QString invoiceFooterLast(InvoicePrintOrigin origin, int pages, const QString &exemption);
QString invoiceFooterPrinting(InvoicePrintOrigin origin, int page, int pages, const QString &exemption);
void setInvoiceFooter(PageForm &form, InvoicePrintOrigin origin, const QString &text);

// Why the invoice cannot be printed: more VAT rates in its lines than the
// form has rows for (kInvoiceRateRows); "" when it can.
QString invoiceRatesRefusal(const documents::InvoiceTotals &totals);
// The taxable and VAT boxes: one row per rate, highest first, labelled with
// its rate ("Imp. 22%"; the rows left over are hidden), then filled with its
// taxable amount ("###,###,##0.00") and its VAT (plain number form).
void labelInvoiceRateRows(PageForm &form, const documents::InvoiceTotals &totals);
void fillInvoiceRateRows(PageForm &form, const documents::InvoiceTotals &totals);

// svuotami: blanks rows 0..18 in all six columns.
void svuotami(PageForm &form);

// Lays the body rows and the totals out on a prepared form. savePage(n) is
// called when page n is complete, its footer written: for every page closed
// on the way and for the last one, which stays in the form. Returns the
// number of pages.
int layoutInvoice(PageForm &form, const Settings &settings, const InvoicePrintInput &input,
                  const InvoicePrintLookups &lookups, InvoicePrintOrigin origin,
                  const std::function<void(int page)> &savePage);

} // namespace brevano::print
