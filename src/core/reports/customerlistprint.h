#pragma once
// The customer list: the rows the customer register shows, in list order,
// on the ListClienti page form.
#include "registry/customer.h"
#include "reports/registerlistpages.h"

#include <QList>

namespace brevano::print {

// Lays the customers out on a fresh ListClienti form: fat name, dat VAT
// number, cli address + " " + postcode + " " + city, tot telephone, pag
// e-mail. savePage(n) when page n is complete, the last one included.
// Returns the number of pages.
int layoutCustomerList(PageForm &form, const QList<registry::Customer> &rows, const QDate &today,
                       const ListSearch &search, const std::function<void(int page)> &savePage);

} // namespace brevano::print
