#pragma once
// The kinds of printed page, each with its page form and the prefix of its
// page files ("Pagina3.brv", "PaginaEC12.brv").
#include "print/pageform.h"

#include <QString>

namespace brevano {
struct Settings;
}

namespace brevano::print {

enum class PageKind {
    Fattura,       // invoice, "Pagina"
    Bolla,         // DDT, "PaginaB"
    Preventivo,    // quote (form PREV), "PaginaB"
    EstrattoConto, // customer statement (form EC), "PaginaEC"
    ListaFatture,  // invoice, receipt and payment lists (ListFATT), "PaginaLF"
    ListaListino,  // price list (ListListino), "PaginaLL"
    ListaClienti,  // customer list (ListClienti), "PaginaLC"
    ClientiDett,   // customer sheet: one page, no page file
};

// The form's name: "fattura", "bolla", "PREV", "EC", "ListFATT", "ListListino",
// "ListClienti", "ClientiDett".
QString pageFormName(PageKind kind);
// "" for the customer sheet.
QString pageFilePrefix(PageKind kind);
// prefix + page + ".brv", without a folder.
QString pageFileName(PageKind kind, int page);
// The last table row of a kind (18 for documents, 22 for the statement, 55
// for the lists); -1 for the customer sheet.
int lastContentRow(PageKind kind);

// DDTs and quotes share the "PaginaB" files: the open document's number tells
// them apart, "P-..." being a quote.
PageKind documentPageKind(const QString &documentNumber);

// The indicator that navigation writes: "Pagina : 2 \ 3".
QString pageIndicatorText(int page, int pages);

// A quote description longer than this many characters is shown in "Small Fonts" 7.
inline constexpr int kQuoteLongDescription = 70;

// Row r's description on the quote form in "Small Fonts" 7 when its text is
// longer than 70 characters, otherwise in the table font. The page files keep
// no fonts, so a page read back gets its fonts again from its texts.
void fitQuoteDescriptionFont(PageForm &form, int row);

// The invoice form's taxable and VAT boxes hold one row per VAT rate, up to
// this many; row i (from 0) has its label ("Imp. 22%"), its taxable amount
// ("imponibile1"...) and its VAT ("iva1"...).
inline constexpr int kInvoiceRateRows = 4;
QString invoiceRateLabel(int row);
QString invoiceTaxableField(int row);
QString invoiceVatField(int row);

// A new page form of the kind, with every element at its designed place.
PageForm makePageForm(PageKind kind);

// The company header of the document forms (fattura, bolla, PREV), drawn when
// the form loads: the logo picture or the company texts, the picture moved to
// the settings' place, and the caption labels in the document font. A picture
// that cannot be loaded leaves the element as designed.
void applyDocumentHeader(PageForm &form, PageKind kind, const Settings &settings);

} // namespace brevano::print
