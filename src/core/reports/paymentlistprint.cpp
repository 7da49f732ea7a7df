/*
 * Builds the "Scadenze per Banca" payment list from the invoice register's rows.
 * paymentListLookups reads customer, payment terms and due dates for each selected invoice, giving
 * one entry per input row so that layoutPaymentList can pair them by index. Layout writes each
 * selected invoice as several rows through PaymentPage, which takes rows from PageRows so that a
 * full page is saved and a fresh one started; totals and the final page indicator go on the last
 * page.
 */
#include "reports/paymentlistprint.h"
#include "db/tables/customerstable.h"
#include "db/tables/instalmentstable.h"

#include "app/dateformat.h"
#include "app/numberformat.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/tables/invoicestable.h"
#include "documents/duedates.h"
#include "print/pagerows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::print {

namespace {

// Column order of every row: invoice, date, customer, total, paid, residual, due date; put fills
// them in this order.
const QString kColumns[7] = {QStringLiteral("fat"), QStringLiteral("dat"), QStringLiteral("cli"), QStringLiteral("tot"),
                             QStringLiteral("pag"), QStringLiteral("res"), QStringLiteral("pro")};
constexpr int kLastRow = 55;
// Rows 0 to 54 take list lines; row 56 is kept for the totals.
constexpr int kRowsPerPage = 55; // rows 0..54

// Appended to the search description in the head of each page.
QString selectionSuffix(PaymentSelection s)
{
    switch (s) {
    case PaymentSelection::Insoluto: return QStringLiteral(" - Insoluti.");
    case PaymentSelection::Pagato: return QStringLiteral(" - Pagati.");
    case PaymentSelection::Rimessa: return QStringLiteral(" - Rimessa Diretta.");
    }
    return QString();
}

// Runs a prepared statement with values; the reason of a failure, "" when it ran.
QString exec(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (q.exec())
        return QString();
    const QString reason = db::errorText(q);
    // A failure with no driver text still yields a non-empty reason, since callers treat an empty
    // one as success.
    return reason.trimmed().isEmpty() ? QStringLiteral("lettura non riuscita") : reason;
}

QString text(const QVariant &v)
{
    // A NULL column gives an empty string, so the joined customer and address texts never carry a
    // NULL's text form.
    return v.isNull() ? QString() : v.toString();
}

// The page being filled: rows are used one after another; a row asked for
// when rows 0..54 are used closes the page first.
struct PaymentPage {
    PageForm &form;
    QString printDate;
    QString search;
    PageRows *rows = nullptr;

    // Writes the print date and the current search text; called for every new page after blank.
    void head()
    {
        form.setText(QStringLiteral("datastampa"), printDate);
        form.setText(QStringLiteral("ricerca"), search);
    }

    // Clears the head and every list row, so a new page shows nothing left over from the one just
    // saved.
    void blank()
    {
        form.setText(QStringLiteral("datastampa"), QString());
        form.setText(QStringLiteral("Label9"), QString());
        form.setText(QStringLiteral("ricerca"), QString());
        for (const QString &c : kColumns)
            form.setRowsText(c, 0, kLastRow, QString());
    }

    // Fills the next row: fat, dat, cli, tot, pag, res, pro.
    void put(std::initializer_list<QString> texts)
    {
        // take may close the full page and start a new one before handing back the row index.
        const int r = rows->take();
        int c = 0;
        // Fewer texts than columns fill only the leading columns; the rest keep the empty text
        // blank left on them.
        for (const QString &t : texts)
            form.setText(kColumns[c++], r, t);
    }
};

} // namespace

bool paymentSelected(const documents::InvoiceRow &row, PaymentSelection selection)
{
    switch (selection) {
    // Rimessa takes invoices whose paid amount plus residual is not above zero, e.g. paid 0 and
    // residual 0.
    case PaymentSelection::Insoluto: return !row.residuo.isZero();
    case PaymentSelection::Pagato: return row.pagata != 0;
    case PaymentSelection::Rimessa: return !(row.pagata + row.residuo.toDouble() > 0);
    }
    return false;
}

QString paymentSelectionWord(PaymentSelection selection)
{
    switch (selection) {
    case PaymentSelection::Insoluto: return QString::fromLatin1(documents::kInsoluto);
    case PaymentSelection::Pagato: return QString::fromLatin1(documents::kPagato);
    case PaymentSelection::Rimessa: return QStringLiteral("Rimessa");
    }
    return QString();
}

QList<PaymentListInvoice> paymentListLookups(const QSqlDatabase &db, const QList<documents::InvoiceRow> &rows,
                                             PaymentSelection selection, QString *error)
{
    // Three statements prepared once and run per listed invoice.
    QSqlQuery customer(db), terms(db), dues(db);
    customer.setForwardOnly(true);
    terms.setForwardOnly(true);
    dues.setForwardOnly(true);
    db::customers::prepareHeaderLookup(customer);
    db::invoices::prepareTermsLookup(terms);
    db::instalments::prepareDueDatesLookup(db, dues);
    QList<PaymentListInvoice> out;
    out.reserve(rows.size());
    // On any failure the caller gets an empty list, and error is set only when a pointer was
    // given.
    auto failed = [&](const QString &reason) {
        if (error)
            *error = db::readFailedMessage(reason);
        return QList<PaymentListInvoice>();
    };
    for (const documents::InvoiceRow &r : rows) {
        PaymentListInvoice inv;
        // An empty entry keeps the output aligned with rows by index, which layoutPaymentList
        // relies on.
        if (!paymentSelected(r, selection)) {
            out.append(inv);
            continue;
        }
        // The invoice's own year is the key for both the terms and the due dates.
        const int year = r.data.year();
        if (QString reason = exec(customer, {r.clienteId}); !reason.isEmpty())
            return failed(reason);
        // A customer with no row leaves customer and address empty rather than failing.
        if (customer.next()) {
            inv.customer = text(customer.value(0)) + u' ' + text(customer.value(1));
            inv.address = text(customer.value(2)) + u' ' + text(customer.value(3)) + u' ' + text(customer.value(4));
        }
        // Checked after fetching so that an error raised while reading the row is not missed.
        if (QString reason = db::failure(customer); !reason.isEmpty())
            return failed(reason);
        if (QString reason = exec(terms, {r.fattura, year}); !reason.isEmpty())
            return failed(reason);
        if (terms.next())
            inv.payment = text(terms.value(0)).section(u'~', 0, 0);
        if (QString reason = db::failure(terms); !reason.isEmpty())
            return failed(reason);
        if (QString reason = exec(dues, {r.fattura, year}); !reason.isEmpty())
            return failed(reason);
        while (dues.next())
            inv.dueDates.append({db::fromDbDate(dues.value(0)), dues.value(1).toDouble(), text(dues.value(2))});
        if (QString reason = db::failure(dues); !reason.isEmpty())
            return failed(reason);
        out.append(inv);
    }
    return out;
}

int layoutPaymentList(PageForm &form, const PaymentListInput &input, const QList<PaymentListInvoice> &lookups,
                      const std::function<void(int page)> &savePage)
{
    form.setText(QStringLiteral("Label1"), QStringLiteral("Scadenze per Banca:"));
    form.setText(QStringLiteral("intestazione_pro"), QStringLiteral("Scad."));
    // Each amount column is shown or hidden on every row, totals row 56 included, as the
    // register's column choices say.
    const struct {
        const char *name;
        bool shown;
    } columns[] = {{"tot", input.columns.totale}, {"pag", input.columns.pagato}, {"res", input.columns.residuo}};
    for (const auto &c : columns)
        form.setRowsVisible(QString::fromLatin1(c.name), 0, 56, c.shown);

    PaymentPage page{form, formatDate(input.today, QStringLiteral("dddd, dd mmmm yyyy")),
                     listSearchDescription(input.search)};
    // PageRows gets three callbacks: one writes "Pagina : n" into Label9, one clears the page and
    // rewrites its head, and savePage stores it.
    PageRows rows(
        kRowsPerPage - 1,
        {[&](int n) { form.setText(QStringLiteral("Label9"), QStringLiteral("Pagina : ") + QString::number(n)); },
         [&] {
             page.blank();
             page.head();
         },
         savePage});
    // Must be set before the first put, which takes its rows through this pointer.
    page.rows = &rows;
    // The first page is prepared here; later pages are prepared through the PageRows callback.
    page.blank();
    page.head();
    const QString word = paymentSelectionWord(input.selection);
    const QString dash = QStringLiteral("-");
    double totals[3] = {0, 0, 0};
    for (qsizetype i = 0; i < input.rows.size(); ++i) {
        const documents::InvoiceRow &r = input.rows.at(i);
        if (!paymentSelected(r, input.selection))
            continue;
        // A lookups list shorter than the rows gives empty customer, address, terms and due dates
        // instead of an out-of-range read.
        const PaymentListInvoice inv = i < lookups.size() ? lookups.at(i) : PaymentListInvoice();
        // Rewritten for every listed invoice so that the heads of later pages carry the selection
        // suffix too.
        page.search = listSearchDescription(input.search) + selectionSuffix(input.selection);
        form.setText(QStringLiteral("ricerca"), page.search);

        // As the register shows them, and summed from the same numbers.
        const double total = roundHalfAway(r.totale, 2);
        // Each invoice takes one head row, one address row, one terms row, one row per matching
        // due date and a separator row.
        page.put({QString::number(r.fattura), plainDate(r.data), inv.customer, r.totaleText(), plainNumber(r.pagata),
                  r.residuo.plainText(), dash});
        totals[0] += total;
        totals[1] += r.pagata;
        totals[2] += r.residuo.toDouble();
        page.put({QString(), QString(), inv.address});
        page.put({QString(), QString(), inv.payment.left(30)});
        bool first = true;
        for (const PaymentDueDate &d : inv.dueDates) {
            if (d.state != word)
                continue;
            // Characters 30 to 59 of the terms go on the first matching due-date row only: terms
            // 45 characters long show 0 to 29 on the terms row and 30 to 44 there. With no
            // matching due date they are not printed.
            const QString part2 = inv.payment.mid(30, 30);
            page.put({dash, dash, first && !part2.isEmpty() ? part2 : dash, dash, dash, plainNumber(d.amount),
                      plainDate(d.due)});
            first = false;
        }
        const QString sep = QStringLiteral("-----");
        page.put({sep, sep, QStringLiteral("--------------------"), sep, sep, sep, sep});
    }

    const QString pattern = QStringLiteral("###,###.00");
    // Row 56 lies past the rows a page fills, so the totals never collide with list lines.
    form.setText(QStringLiteral("tot"), 56, formatNumber(totals[0], pattern));
    form.setText(QStringLiteral("pag"), 56, formatNumber(totals[1], pattern));
    form.setText(QStringLiteral("res"), 56, formatNumber(totals[2], pattern));
    form.setVisible(QStringLiteral("totali"), true);
    for (const auto &c : columns)
        form.setVisible(QString::fromLatin1(c.name), 56, c.shown);
    // The last page's indicator shows it as N of N; the pages closed before it kept their "Pagina
    // : n".
    const QString n = QString::number(rows.page());
    form.setText(QStringLiteral("Label9"), QStringLiteral("Pagina: ") + n + QStringLiteral(" \\ ") + n);
    // The last page, indicator written, is left to rows.finish(), whose result is returned as the
    // page count.
    return rows.finish();
}

} // namespace brevano::print
