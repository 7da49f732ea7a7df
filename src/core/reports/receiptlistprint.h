#pragma once
// The receipt list: the rows the receipt register shows, in list order, on
// the ListFATT page form titled "Lista Ricevute:", with their total in the
// totals row.
#include "documents/receiptregister.h"
#include "reports/registerlistpages.h"

#include <QList>

namespace brevano::print {

// Lays the rows out on a fresh ListFATT form: fat number, dat date, tot the
// total as the register shows it; the total of all of them on the totals
// row, shown with "Totali:". savePage(n) when page n is complete, the last
// one included. Returns the number of pages.
int layoutReceiptList(PageForm &form, const QList<documents::ReceiptRow> &rows, const QDate &today,
                      const ListSearch &search, const ListColumns &columns,
                      const std::function<void(int page)> &savePage);

} // namespace brevano::print
