#pragma once
// The invoice list: the rows the invoice register shows, in list order, on
// the ListFATT page form, in the register's own formatting.
#include "documents/invoiceregister.h"
#include "reports/registerlistpages.h"

#include <QList>
#include <QStringList>

namespace brevano::print {

// A row's texts as the register's list shows them: number, date, customer,
// total, paid, residual, next due date.
QStringList invoiceListTexts(const documents::InvoiceRow &row);

// Lays the rows out on a fresh ListFATT form; savePage(n) when page n is
// complete, the last one included, which stays in the form. The columns
// tot, pag and res follow the switches. Returns the number of pages.
int layoutInvoiceList(PageForm &form, const QList<documents::InvoiceRow> &rows, const QDate &today,
                      const ListSearch &search, const ListColumns &columns,
                      const std::function<void(int page)> &savePage);

} // namespace brevano::print
