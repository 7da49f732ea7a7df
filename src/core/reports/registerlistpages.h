#pragma once
// What the register list prints share (invoice, receipt, customer and price
// lists): the page head, and the walk of the register's rows over the list
// page forms, 56 rows on the first page and 55 on each later one, whose
// row 0 stays empty.
#include "print/pagefile.h"
#include "print/pagekind.h"

#include <QDate>
#include <QString>
#include <functional>

namespace brevano::print {

inline constexpr int kListLastRow = 55;

// The two texts of the register's search box the head repeats.
struct ListSearch {
    QString text;  // "" stands for every value
    QString field; // the name of the field searched
};

// "giovedì, 10 dicembre 2026".
QString listPrintDate(const QDate &today);
// "Ricerca: " + text (or "tutti i valori") + " in campo: " + field.
QString listSearchDescription(const ListSearch &search);
// Writes the print date and the search description.
void writeListHead(PageForm &form, const QDate &today, const ListSearch &search);

// Lays count register rows out: place(item, row) fills table row `row` with
// register row `item`. When row 55 has just been filled and more remain, the
// page is closed: Label9 reads closingIndicator(n), savePage(n) writes it,
// the head and rows 0..55 are blanked and the head written again. At the
// end Label9 reads "Pagina: N \ N" and savePage(N) is called for the last
// page, which stays in the form. Returns N, 1 for no rows at all.
int layoutListRows(PageForm &form, PageKind kind, const QDate &today, const ListSearch &search, int count,
                   const std::function<void(int item, int row)> &place, const std::function<void(int page)> &savePage);

// The indicator of a page closed on the way: "Pagina: 3" on ListFATT,
// "Pagina : 3" on the customer and price lists.
QString listClosingIndicator(PageKind kind, int page);
// The indicator of the last page when the layout ends: "Pagina: 3 \ 3".
QString listLastIndicator(int pages);

// Shows or hides the columns tot, pag and res (rows 0..56) of a ListFATT
// form by the invoice register's switches "Totale", "Pagato", "Residuo".
void applyListColumns(PageForm &form, const ListColumns &columns);

} // namespace brevano::print
