/*
 * Lays out a customer's account statement. statementInvoices reads the customer's invoices for a
 * date range, statementTitle builds the heading, and layoutStatement places one invoice per row
 * over 23-row pages (rows 0..22) through PageRows. StatementPage keeps each row's total, paid and
 * residual as numbers beside the formatted texts, so the sums never depend on reading formatted
 * text back. Every later page opens with "Totale a riporto..." in row 0, holding the running
 * totals, so each page's totals row is cumulative.
 */
#include "reports/statementprint.h"

#include "app/dateformat.h"
#include "app/numberformat.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/tables/invoicestable.h"
#include "documents/duedates.h"
#include "print/pagekind.h"
#include "print/pagerows.h"

#include <algorithm>
#include <array>

namespace brevano::print {

namespace {

constexpr int kRows = 23;
const QString kAmount = QStringLiteral("###,###,##0.00");
// The column order is total, paid, residual, matching both kTotals and the order of the arrays
// passed to setRow.
const QString kColumns[3] = {QStringLiteral("totf"), QStringLiteral("pag"), QStringLiteral("res")};
const QString kTotals[3] = {QStringLiteral("totfatt"), QStringLiteral("totpag"), QStringLiteral("totres")};

QString amount(double v)
{
    return formatNumber(v, kAmount);
}

// The page's amounts as numbers beside their texts: the totals are summed
// from them, never read back from the formatted fields.
struct StatementPage {
    PageForm &form;
    // The amounts are indexed by row, start at zero, and are reset by blank().
    std::array<std::array<double, 3>, kRows> values{};

    void setRow(int row, const QString &docu, const std::array<double, 3> &v)
    {
        form.setText(QStringLiteral("docu"), row, docu);
        for (int c = 0; c < 3; ++c)
            form.setText(kColumns[c], row, amount(v[c]));
        values[size_t(row)] = v;
    }

    // The three totals over all rows; a row without amounts shows 0.
    std::array<double, 3> total()
    {
        // All 23 rows are summed, including the carried row 0. On page 2, for example, the totals
        // are the page 1 totals plus the new rows.
        std::array<double, 3> sums{};
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < 3; ++c) {
                // Empty cells, including rows not yet used, are set to "0" every time the totals
                // are recomputed.
                if (form.text(kColumns[c], r).isEmpty())
                    form.setText(kColumns[c], r, QStringLiteral("0"));
                sums[size_t(c)] += values[size_t(r)][size_t(c)];
            }
        for (int c = 0; c < 3; ++c)
            form.setText(kTotals[c], amount(sums[size_t(c)]));
        return sums;
    }

    void blank()
    {
        form.setText(QStringLiteral("Label1"), QString());
        form.setText(QStringLiteral("Label6"), QString());
        for (const QString &name :
             {QStringLiteral("stato"), QStringLiteral("docu"), kColumns[0], kColumns[1], kColumns[2]})
            form.setRowsText(name, 0, kRows - 1, QString());
        for (const QString &name : kTotals)
            form.setText(name, QString());
        // The numbers are cleared along with the texts, so the next page's sums do not count the
        // previous page twice.
        values = {};
    }
};

} // namespace

QList<StatementInvoice> statementInvoices(const QSqlDatabase &db, qint64 customerId, const QDate &from,
                                          const QDate &until, QString *error)
{
    QSqlQuery q = db::invoices::selectForStatement(db, customerId, from, until.addDays(1));
    QList<StatementInvoice> out;
    while (q.next()) {
        StatementInvoice i;
        i.number = q.value(0).toLongLong();
        i.date = db::fromDbDate(q.value(1));
        i.total = q.value(2).toDouble();
        // The residual is rounded to the cent when it is read; the total is rounded later, during
        // layout.
        i.residual = roundHalfAway(q.value(3).toDouble(), 2);
        out.append(i);
    }
    // A read failure discards any rows already read and returns an empty list, with the message
    // set only when error is given.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return {};
    }
    return out;
}

QString statementTitle(const QString &name, const QDate &from, const QDate &until)
{
    return QStringLiteral("Estratto Conto: ") + name + QStringLiteral(" dal ") + plainDate(from)
           + QStringLiteral(" al ") + plainDate(until);
}

int layoutStatement(PageForm &form, const QString &title, const QList<StatementInvoice> &invoices,
                    const std::function<void(int page)> &savePage)
{
    // With no invoices it returns 0 pages, leaves the form untouched and never calls savePage.
    if (invoices.isEmpty())
        return 0;
    StatementPage page{form};
    page.blank();
    form.setText(QStringLiteral("Label1"), title);
    std::array<double, 3> totals{};
    // A later page starts with the totals carried in its row 0.
    PageRows rows(
        kRows - 1,
        {[&](int n) { form.setText(QStringLiteral("Label6"), QStringLiteral("Pagina : ") + QString::number(n)); },
         [&] {
             page.blank();
             form.setText(QStringLiteral("Label1"), title);
             // The carry row is written through setRow, so its amounts also count in the next
             // total().
             page.setRow(0, QStringLiteral("Totale a riporto..."), totals);
         },
         savePage},
        1);
    for (const StatementInvoice &inv : invoices) {
        const int j = rows.take();
        // The amounts as shown: the total to the cent, and what was paid of it.
        const double total = roundHalfAway(inv.total, 2);
        page.setRow(j,
                    QStringLiteral("Fattura N.") + QString::number(inv.number) + QStringLiteral(" del ")
                        + formatDate(inv.date, QStringLiteral("dddd, dd mmmm yyyy")),
                    {total, total - inv.residual, inv.residual});
        // "0" marks a fully paid invoice and "1" one with money still due; a negative residual
        // leaves stato empty.
        form.setText(QStringLiteral("stato"), j,
                     inv.residual == 0  ? QStringLiteral("0")
                     : inv.residual > 0 ? QStringLiteral("1")
                                        : QString());
        // The totals are recomputed after every row, so when a page closes they already hold that
        // page's cumulative sums for the carry.
        totals = page.total();
    }
    // The current page is also the last one, so it serves as both numbers of the indicator.
    form.setText(QStringLiteral("Label6"), pageIndicatorText(rows.page(), rows.page()));
    return rows.finish();
}

} // namespace brevano::print
