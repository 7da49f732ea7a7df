/*
 * Turns each invoice register row into the seven texts of a list row and lays them out on the
 * ListaFatture form through the shared list-page routine. That routine calls place with the index
 * of the item and the table row it goes to.
 */
#include "reports/invoicelistprint.h"

#include "app/dateformat.h"
#include "app/numberformat.h"
#include "documents/duedates.h"

namespace brevano::print {

QStringList invoiceListTexts(const documents::InvoiceRow &row)
{
    return {QString::number(row.fattura),
            plainDate(row.data),
            row.cliente,
            row.totaleText(),
            plainNumber(row.pagata),
            row.residuo.plainText(),
            documents::dueDateText(row.proxscad)};
}

int layoutInvoiceList(PageForm &form, const QList<documents::InvoiceRow> &rows, const QDate &today,
                      const ListSearch &search, const ListColumns &columns,
                      const std::function<void(int page)> &savePage)
{
    // In the order of invoiceListTexts: names[c] is the field for text c.
    static const QString names[] = {QStringLiteral("fat"), QStringLiteral("dat"), QStringLiteral("cli"),
                                    QStringLiteral("tot"), QStringLiteral("pag"), QStringLiteral("res"),
                                    QStringLiteral("pro")};
    applyListColumns(form, columns);
    auto place = [&](int item, int row) {
        const QStringList texts = invoiceListTexts(rows.at(item));
        for (int c = 0; c < 7; ++c)
            form.setText(names[c], row, texts.at(c));
    };
    return layoutListRows(form, PageKind::ListaFatture, today, search, int(rows.size()), place, savePage);
}

} // namespace brevano::print
