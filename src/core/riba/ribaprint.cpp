/*
 * Lays a Ri.Ba. batch out on the list page form. ribaBatchHeading gives the head text, and
 * layoutRibaBatch fills the seven columns row by row through PageRows, whose callbacks set a
 * page's closing indicator, clear and reprint the head, and hand pages to savePage. The sum of the
 * printed amounts goes into row 56 of the amount column on the last page, beside the last-page
 * indicator.
 */
#include "riba/ribaprint.h"

#include "app/dateformat.h"
#include "print/pagerows.h"
#include "reports/registerlistpages.h"

namespace brevano::print {

namespace {

// The seven column names, in the same order as both the header texts and each row's texts below.
const QString kColumns[7] = {QStringLiteral("fat"), QStringLiteral("dat"), QStringLiteral("cli"), QStringLiteral("tot"),
                             QStringLiteral("pag"), QStringLiteral("res"), QStringLiteral("pro")};

} // namespace

QString ribaBatchHeading(const riba::RibaBatch &batch)
{
    return QStringLiteral("Distinta Ri.Ba. n. %1 del %2 - scadenze dal %3 al %4 - %5 ricevute")
        .arg(batch.title(), plainDate(batch.date), plainDate(batch.from), plainDate(batch.to))
        .arg(batch.count);
}

int layoutRibaBatch(PageForm &form, const riba::RibaBatch &batch, const QList<riba::RibaBatchItem> &items,
                    const QDate &today, const std::function<void(int page)> &savePage)
{
    form.setCaption(QStringLiteral("Distinta Ri.Ba.:"));
    form.setText(QStringLiteral("Label1"), QStringLiteral("Distinta Ri.Ba.:"));
    // Only five headers carry text; the two empty ones belong to the paid and residual columns
    // that are hidden next.
    const char *headers[7] = {"N.", "Fattura", "Cliente", "Importo", "", "", "Scadenza"};
    for (int c = 0; c < 7; ++c)
        form.setText(QStringLiteral("intestazione_") + kColumns[c], QString::fromUtf8(headers[c]));
    // The amount only: the paid and residual columns are not used.
    form.setRowsVisible(QStringLiteral("pag"), 0, 56, false);
    form.setRowsVisible(QStringLiteral("res"), 0, 56, false);
    const QString label9 = QStringLiteral("Label9");
    auto head = [&] {
        form.setText(QStringLiteral("datastampa"), listPrintDate(today));
        form.setText(QStringLiteral("ricerca"), ribaBatchHeading(batch));
    };
    // Clears the head and rows 0 to kListLastRow in all seven columns, so a page never shows the
    // previous page's rows.
    auto blank = [&] {
        form.setText(QStringLiteral("datastampa"), QString());
        form.setText(label9, QString());
        form.setText(QStringLiteral("ricerca"), QString());
        for (const QString &c : kColumns)
            form.setRowsText(c, 0, kListLastRow, QString());
    };
    // Each page takes kListLastRow - 1 rows; the callbacks set the closing indicator of a page,
    // clear and reprint the head, and store a page through savePage.
    PageRows rows(kListLastRow - 1,
                  {[&](int page) { form.setText(label9, listClosingIndicator(PageKind::ListaFatture, page)); },
                   [&] {
                       blank();
                       head();
                   },
                   savePage});
    blank();
    head();
    Money total;
    for (const riba::RibaBatchItem &i : items) {
        const int r = rows.take();
        const QString outcome = i.outcomeText();
        // The customer cell gains the outcome once there is one, e.g. the name followed by " -
        // Pagata"; the paid and residual cells stay empty.
        const QString texts[7] = {QString::number(i.progressive),
                                  QStringLiteral("%1/%2").arg(i.invoice).arg(i.invoiceYear),
                                  i.customerName + (outcome.isEmpty() ? QString() : QStringLiteral(" - ") + outcome),
                                  i.amount.amountText(),
                                  QString(),
                                  QString(),
                                  plainDate(i.due)};
        for (int c = 0; c < 7; ++c)
            form.setText(kColumns[c], r, texts[c]);
        total += i.amount;
    }
    // The total is summed from the printed rows: amounts of 100,00 and 50,00 print 150,00 in row
    // 56.
    form.setText(QStringLiteral("tot"), 56, total.amountText());
    form.setVisible(QStringLiteral("totali"), true);
    form.setVisible(QStringLiteral("tot"), 56, true);
    form.setText(label9, listLastIndicator(rows.page()));
    // The last page stays in the form, and the count of pages comes from rows.finish().
    return rows.finish();
}

} // namespace brevano::print
