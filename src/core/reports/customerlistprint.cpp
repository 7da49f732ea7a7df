/*
 * Lays the customer register's rows out on the list page form through layoutListRows, one customer
 * to a row.
 */
#include "reports/customerlistprint.h"

namespace brevano::print {

int layoutCustomerList(PageForm &form, const QList<registry::Customer> &rows, const QDate &today,
                       const ListSearch &search, const std::function<void(int page)> &savePage)
{
    // Called by layoutListRows with the index of the customer and the form row it lands on. The
    // paging and the page saving are left to layoutListRows.
    auto place = [&](int item, int row) {
        const registry::Customer &c = rows.at(item);
        form.setText(QStringLiteral("fat"), row, c.rs);
        form.setText(QStringLiteral("dat"), row, c.pi);
        form.setText(QStringLiteral("cli"), row, c.indirizzo + u' ' + c.cap + u' ' + c.citta);
        form.setText(QStringLiteral("tot"), row, c.telefono);
        form.setText(QStringLiteral("pag"), row, c.email);
    };
    return layoutListRows(form, PageKind::ListaClienti, today, search, int(rows.size()), place, savePage);
}

} // namespace brevano::print
