#pragma once
// The DDT print (stampabolla): the delivery note open in the DDT editor laid
// out on the "bolla" page form, 18 table rows a page with the page number in
// row 18, the destination and the carrier in the head, the measures column
// and the notes.
#include "reports/documentprint.h"

namespace brevano {
struct Settings;
}

namespace brevano::print {

// Prepares a fresh "bolla" form: header, caption "Bolla: N.12 del
// 01/02/2026", customer block, date, number, carrier and destination.
void prepareDdtForm(PageForm &form, const Settings &settings, const DocumentPrintInput &input,
                    const DocumentPrintLookups &lookups);

// svuotami of the DDT editor: blanks rows 0..18 of articolo, descrizione,
// quantita and prezzo (the measures column).
void blankDdtRows(PageForm &form);

// Lays the lines and the notes out on a prepared form. savePage(n) is called
// when page n is complete, its row 18 written: for every page closed on the
// way ("Pagina : n") and for the last one ("Pagina : N \ N"), which stays in
// the form. Returns the number of pages.
int layoutDdt(PageForm &form, const Settings &settings, const DocumentPrintInput &input,
              const DocumentPrintLookups &lookups, const std::function<void(int page)> &savePage);

} // namespace brevano::print
