#pragma once
// The quote print (stampapreventivo): the quote open in the DDT editor laid
// out on the "PREV" page form, 18 table rows a page, each page but the last
// carrying in row 18 the taxable amount so far, the last one the three totals.
#include "print/pagekind.h"
#include "reports/documentprint.h"

#include <QMap>

namespace brevano {
struct Settings;
}

namespace brevano::print {

// Prepares a fresh "PREV" form: header, caption "Preventivo: N.P-3 del
// 01/02/2026", customer block, date, number and payment text.
void prepareQuoteForm(PageForm &form, const Settings &settings, const DocumentPrintInput &input,
                      const DocumentPrintLookups &lookups);

// svuotamiP and the discount column: blanks rows 0..18 of articolo,
// descrizione, quantita, prezzo, prezzoU and sconto.
void svuotamiP(PageForm &form);

// The totals of the quote: the taxable amount and the VAT on the base of
// every rate above 0 % found in its lines, whatever rates are offered for new
// lines; neither rounded (they are rounded only where they are shown).
struct QuoteTotals {
    double taxable = 0;
    QMap<double, double> bases; // by rate, lowest first
    void add(double rate, double amount);
    double vat() const;
};

// Lays the lines, the notes and the totals out on a prepared form.
// savePage(n) is called when page n is complete: for every page closed on
// the way (row 18 "Pagina : n" and the amount carried) and for the last one
// ("Pagina : N \ N"), which stays in the form. Returns the number of pages.
int layoutQuote(PageForm &form, const Settings &settings, const DocumentPrintInput &input,
                const DocumentPrintLookups &lookups, const std::function<void(int page)> &savePage);

} // namespace brevano::print
