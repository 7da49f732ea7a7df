#include "reports/receiptlistprint.h"

#include "app/dateformat.h"
#include "app/numberformat.h"

namespace brevano::print {

int layoutReceiptList(PageForm &form, const QList<documents::ReceiptRow> &rows, const QDate &today,
                      const ListSearch &search, const ListColumns &columns,
                      const std::function<void(int page)> &savePage)
{
    const QString tot = QStringLiteral("tot");
    form.setText(QStringLiteral("Label1"), QStringLiteral("Lista Ricevute:"));
    form.setText(QStringLiteral("intestazione_fat"), QStringLiteral("Ricevuta"));
    applyListColumns(form, columns);
    // The totals row carries the sum so far in plain number form, and "€ "
    // + the sum of all of them once the last row is placed; it is shown,
    // with "Totali:", on the last page.
    double sum = 0;
    form.setText(tot, 56, QStringLiteral("€ 0"));
    form.setVisible(QStringLiteral("totali"), true);
    form.setVisible(tot, 56, columns.totale);
    const int count = int(rows.size());
    auto place = [&](int item, int row) {
        const documents::ReceiptRow &r = rows.at(item);
        form.setText(QStringLiteral("fat"), row, QString::number(r.ricevuta));
        form.setText(QStringLiteral("dat"), row, plainDate(r.data));
        form.setText(tot, row, r.totaleText());
        // Summed from the amounts, never from the texts the list shows.
        sum += r.totale;
        form.setText(tot, 56, item + 1 == count ? QStringLiteral("€ ") + plainNumber(sum) : plainNumber(sum));
    };
    return layoutListRows(form, PageKind::ListaFatture, today, search, count, place, savePage);
}

} // namespace brevano::print
