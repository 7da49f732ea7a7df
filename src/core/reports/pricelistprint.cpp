/*
 * Lays the price-list register's rows on the ListListino form, one row per item, by mapping six
 * form columns to register columns and letting layoutListRows handle pages, heads and saving.
 */
#include "reports/pricelistprint.h"

namespace brevano::print {

int layoutPriceList(PageForm &form, const QList<registry::PriceListRow> &rows, const QDate &today,
                    const ListSearch &search, const std::function<void(int page)> &savePage)
{
    // Each form field gets the register's text of its column, so the print shows values exactly as
    // the register formats them.
    static const struct {
        const char *field;
        int column;
    } columns[] = {{"fat", registry::kPriceListCodeColumn},     {"dat", registry::kPriceListDescriptionColumn},
                   {"cli", registry::kPriceListSupplierColumn}, {"tot", registry::kPriceListCostColumn},
                   {"pag", registry::kPriceListPriceColumn},    {"res", registry::kPriceListVatColumn}};
    auto place = [&](int item, int row) {
        const registry::PriceListRow &r = rows.at(item);
        for (const auto &c : columns)
            form.setText(QString::fromLatin1(c.field), row, registry::priceListText(r, c.column));
    };
    // place is called with an item index and the form row chosen for it; item indexes follow the
    // rows list.
    return layoutListRows(form, PageKind::ListaListino, today, search, int(rows.size()), place, savePage);
}

} // namespace brevano::print
