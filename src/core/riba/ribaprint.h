#pragma once
// The print of a Ri.Ba. batch on the list page form ("ListFATT", page files
// "PaginaLF1.brv", ...): the batch in the head, one row per instalment
// (receipt number, invoice, customer with its bank, amount, due date), 55
// rows a page, the total on the last page.
#include "print/pageform.h"
#include "riba/ribabatch.h"

#include <QDate>
#include <functional>

namespace brevano::print {

// "Distinta Ri.Ba. n. 3/2026 del 10/12/2026 - scadenze dal 01/01/2027 al
// 31/01/2027 - 5 ricevute".
QString ribaBatchHeading(const riba::RibaBatch &batch);

// Lays the batch out on a fresh ListFATT form; savePage(n) stores page n
// once complete (the last one included, which stays in the form). Returns
// the number of pages.
int layoutRibaBatch(PageForm &form, const riba::RibaBatch &batch, const QList<riba::RibaBatchItem> &items,
                    const QDate &today, const std::function<void(int page)> &savePage);

} // namespace brevano::print
