#pragma once
// The price list: the rows the price-list register shows, in list order, on
// the ListListino page form.
#include "registry/pricelistregister.h"
#include "reports/registerlistpages.h"

#include <QList>

namespace brevano::print {

// Lays the rows out on a fresh ListListino form: fat code, dat description,
// cli supplier, tot cost, pag price, res VAT rate, each as the register shows
// it. savePage(n) when page n is complete, the last one included. Returns
// the number of pages.
int layoutPriceList(PageForm &form, const QList<registry::PriceListRow> &rows, const QDate &today,
                    const ListSearch &search, const std::function<void(int page)> &savePage);

} // namespace brevano::print
