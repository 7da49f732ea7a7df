/*
 * Checks how the list and sheet layouts fill page forms: invoices, receipts, price list and
 * customers, then the customer detail sheet read from a database. Each layout gets one form and a
 * save callback, and returns the page count. run records the form at every save and demands that
 * pages arrive as 1, 2, 3 in turn. Cells are then read back by column name and table row from the
 * recorded pages, so a test can check every page and not only the last.
 */
#include "app/numberformat.h"
#include "fixtures.h"
#include "print/pagefile.h"
#include "reports/customerlistprint.h"
#include "reports/customersheetprint.h"
#include "reports/invoicelistprint.h"
#include "reports/pricelistprint.h"
#include "reports/receiptlistprint.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using namespace brevano::print;

namespace {

// Fixed so that the printed date heading is predictable.
const QDate kToday(2026, 12, 10); // a Thursday

// Every page as it was saved; the last one is also what the form shows.
struct Printed {
    QList<PageForm> pages;
    int count = 0;
    // page counts from 1; r is the table row within the named column.
    QString at(int page, const char *column, int r) const
    {
        return pages.at(page - 1).text(QString::fromLatin1(column), r);
    }
    // Label9 holds the page indicator text.
    QString indicator(int page) const { return pages.at(page - 1).text(QStringLiteral("Label9")); }
};

// Runs one layout on a fresh form of the given kind and records each saved page.
template <typename Layout>
Printed run(PageKind kind, Layout layout)
{
    Printed p;
    PageForm form = makePageForm(kind);
    p.count = layout(form, [&](int page) {
        // A skipped or repeated page number aborts the whole test binary through qFatal.
        if (page != p.pages.size() + 1)
            qFatal("pages saved out of order");
        p.pages.append(form);
    });
    return p;
}

// count invoices numbered 1..count and otherwise alike: total 1234.5, paid 234.5, residual 1000.
QList<documents::InvoiceRow> invoices(int count)
{
    QList<documents::InvoiceRow> rows;
    for (int n = 1; n <= count; ++n) {
        documents::InvoiceRow r;
        r.fattura = n;
        r.data = QDate(2026, 3, 1);
        r.anno = 2026;
        r.cliente = QStringLiteral("Rossi Mario");
        r.totale = 1234.5;
        r.pagata = 234.5;
        r.residuo = Money::fromDouble(1000);
        r.proxscad = QDate(2026, 4, 30);
        rows << r;
    }
    return rows;
}

// count customers with ids 1..count, named "Cliente n".
QList<registry::Customer> customers(int count)
{
    QList<registry::Customer> rows;
    for (int n = 1; n <= count; ++n) {
        registry::Customer c;
        c.id = n;
        c.rs = QStringLiteral("Cliente %1").arg(n);
        rows << c;
    }
    return rows;
}

} // namespace

class TestListPrint : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void head();
    void invoiceRowAndColumnSwitches();
    void receiptTotal();
    void priceListVat();
    void customerList();
    void customerSheet();
    void customerSheetFailures();
};

// The first page holds 56 rows on table rows 0..55, and each later page holds 55 on rows 1..55. So
// 56 rows fit one page, 57 put row 57 at row 1 of page 2, 111 = 56 + 55 fill page 2, and 112
// starts page 3. Only the last page's indicator adds the page total.
void TestListPrint::pages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("indicators"); // of every page as saved
    QTest::addColumn<int>("lastRow");            // table row of the last list row on its page, -1 none

    const int invoicesKind = int(PageKind::ListaFatture);
    const int customersKind = int(PageKind::ListaClienti);
    // An empty list still yields one page.
    QTest::newRow("empty") << invoicesKind << 0 << QStringList{QStringLiteral("Pagina: 1 \\ 1")} << -1;
    QTest::newRow("56") << invoicesKind << 56 << QStringList{QStringLiteral("Pagina: 1 \\ 1")} << 55;
    QTest::newRow("57") << invoicesKind << 57
                        << QStringList{QStringLiteral("Pagina: 1"), QStringLiteral("Pagina: 2 \\ 2")} << 1;
    QTest::newRow("111") << invoicesKind << 111
                         << QStringList{QStringLiteral("Pagina: 1"), QStringLiteral("Pagina: 2 \\ 2")} << 55;
    QTest::newRow("112") << invoicesKind << 112
                         << QStringList{QStringLiteral("Pagina: 1"), QStringLiteral("Pagina: 2"),
                                        QStringLiteral("Pagina: 3 \\ 3")}
                         << 1;
    // The customer and price lists close their pages with "Pagina : n".
    QTest::newRow("customers 112") << customersKind << 112
                                   << QStringList{QStringLiteral("Pagina : 1"), QStringLiteral("Pagina : 2"),
                                                  QStringLiteral("Pagina: 3 \\ 3")}
                                   << 1;
}

void TestListPrint::pages()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(QStringList, indicators);
    QFETCH(int, lastRow);
    // Empty search text stands for every value.
    const ListSearch search{QString(), QStringLiteral("Fattura")};
    const bool invoiceList = PageKind(kind) == PageKind::ListaFatture;
    // The customer layout takes no column switches, so it is called without them.
    const Printed p = run(PageKind(kind), [&](PageForm &form, auto save) {
        if (invoiceList)
            return layoutInvoiceList(form, invoices(rows), kToday, search, {}, save);
        return layoutCustomerList(form, customers(rows), kToday, search, save);
    });
    QCOMPARE(p.count, indicators.size());
    QCOMPARE(p.pages.size(), indicators.size());
    for (int page = 1; page <= p.count; ++page)
        QCOMPARE(p.indicator(page), indicators.at(page - 1));
    // The "fat" column holds the invoice number or the customer name.
    auto textOf = [&](int n) { return invoiceList ? QString::number(n) : QStringLiteral("Cliente %1").arg(n); };
    // The first page holds rows 1..56 on table rows 0..55; a later page
    // leaves row 0 empty.
    if (rows > 0) {
        QCOMPARE(p.at(1, "fat", 0), textOf(1));
        QCOMPARE(p.at(1, "fat", 55), textOf(qMin(rows, 56)));
    }
    for (int page = 2; page <= p.count; ++page) {
        QCOMPARE(p.at(page, "fat", 0), QString());
        // Row 1 of page p holds list row 56 + 55 × (p − 2) + 1, so page 3 gets row 112.
        QCOMPARE(p.at(page, "fat", 1), textOf(56 + 55 * (page - 2) + 1));
    }
    if (lastRow >= 0) {
        QCOMPARE(p.at(p.count, "fat", lastRow), textOf(rows));
        // One form serves every page, so the cell after the last row must be blank and not left
        // over from the page before.
        if (lastRow < 55)
            QCOMPARE(p.at(p.count, "fat", lastRow + 1), QString());
    } else {
        QCOMPARE(p.at(1, "fat", 0), QString());
    }
    // An empty list still has its head.
    QVERIFY(!p.at(p.count, "ricerca", -1).isEmpty());
}

void TestListPrint::head()
{
    const ListSearch all{QString(), QStringLiteral("Cliente")};
    const ListSearch rossi{QStringLiteral("Rossi"), QStringLiteral("Cliente")};
    QCOMPARE(listPrintDate(kToday), QStringLiteral("giovedì, 10 dicembre 2026"));
    QCOMPARE(listSearchDescription(all), QStringLiteral("Ricerca: tutti i valori in campo: Cliente"));
    QCOMPARE(listSearchDescription(rossi), QStringLiteral("Ricerca: Rossi in campo: Cliente"));
    // Every page carries the head again.
    const Printed p = run(PageKind::ListaFatture, [&](PageForm &form, auto save) {
        // 60 invoices need two pages, and both must carry the date and the search text.
        return layoutInvoiceList(form, invoices(60), kToday, rossi, {}, save);
    });
    for (int page = 1; page <= 2; ++page) {
        QCOMPARE(p.at(page, "datastampa", -1), QStringLiteral("giovedì, 10 dicembre 2026"));
        QCOMPARE(p.at(page, "ricerca", -1), QStringLiteral("Ricerca: Rossi in campo: Cliente"));
    }
}

void TestListPrint::invoiceRowAndColumnSwitches()
{
    ListColumns columns;
    columns.pagato = false;
    const Printed p = run(PageKind::ListaFatture, [&](PageForm &form, auto save) {
        return layoutInvoiceList(form, invoices(1), kToday, {}, columns, save);
    });
    // Each column formats differently. The total has two decimals and a thousands dot, paid shows
    // plain digits, and the residual prints as a whole number.
    const QStringList texts = {QStringLiteral("1"),         QStringLiteral("01/03/2026"), QStringLiteral("Rossi Mario"),
                               QStringLiteral("1.234,50"),  QStringLiteral("234,5"),      QStringLiteral("1000"),
                               QStringLiteral("30/04/2026")};
    const char *names[] = {"fat", "dat", "cli", "tot", "pag", "res", "pro"};
    for (int c = 0; c < 7; ++c)
        QCOMPARE(p.at(1, names[c], 0), texts.at(c));
    // The totals row stays empty and hidden; a cleared switch hides its column.
    const PageForm &page = p.pages.at(0);
    // Table row 56 is the totals row.
    QCOMPARE(page.text(QStringLiteral("tot"), 56), QString());
    QVERIFY(!page.isVisible(QStringLiteral("totali")));
    QVERIFY(page.isVisible(QStringLiteral("tot"), 0));
    // With pagato off, the paid column is hidden on the first and last table rows.
    QVERIFY(!page.isVisible(QStringLiteral("pag"), 0));
    QVERIFY(!page.isVisible(QStringLiteral("pag"), 55));
}

void TestListPrint::receiptTotal()
{
    QList<documents::ReceiptRow> rows;
    for (double amount : {10.5, 20.0}) {
        documents::ReceiptRow r;
        r.ricevuta = rows.size() + 1;
        r.data = QDate(2026, 5, 2);
        r.totale = amount;
        rows << r;
    }
    // Receipts are laid out on the invoice-list page kind, under their own titles.
    const Printed p = run(PageKind::ListaFatture, [&](PageForm &form, auto save) {
        return layoutReceiptList(form, rows, kToday, {QString(), QStringLiteral("Ricevuta")}, {}, save);
    });
    const PageForm &page = p.pages.at(0);
    QCOMPARE(page.text(QStringLiteral("Label1")), QStringLiteral("Lista Ricevute:"));
    QCOMPARE(page.text(QStringLiteral("intestazione_fat")), QStringLiteral("Ricevuta"));
    QCOMPARE(p.at(1, "fat", 1), QStringLiteral("2"));
    QCOMPARE(p.at(1, "dat", 1), QStringLiteral("02/05/2026"));
    QCOMPARE(p.at(1, "tot", 0), QStringLiteral("€ 10,50"));
    QCOMPARE(p.at(1, "cli", 0), QString());
    // The totals row sums 10,50 + 20 = 30,5.
    QCOMPARE(page.text(QStringLiteral("tot"), 56), QStringLiteral("€ 30,5"));
    QVERIFY(page.isVisible(QStringLiteral("totali")));
    QVERIFY(page.isVisible(QStringLiteral("tot"), 56));

    // The total survives the page file, in its single-byte code page.
    QTemporaryDir dir;
    // The page is written out and read back into a fresh form of the same kind.
    const QString file = dir.filePath(QStringLiteral("PaginaLF1.brv"));
    QVERIFY(writePageFile(file, page, PageKind::ListaFatture));
    PageForm back = makePageForm(PageKind::ListaFatture);
    QVERIFY(readPageFile(file, back, PageKind::ListaFatture));
    QCOMPARE(back.text(QStringLiteral("tot"), 56), QStringLiteral("€ 30,5"));
}

void TestListPrint::priceListVat()
{
    registry::PriceListRow row;
    row.code = QStringLiteral("A1");
    row.description = QStringLiteral("Vetro");
    row.supplier = QStringLiteral("Neri (3)");
    row.cost = 5.5;
    row.price = 9.9;
    row.stock = 77;
    row.vat = 22;
    row.note = QStringLiteral("nota");
    row.supplierId = 3;
    row.minimumValue = 0;
    row.unit = QStringLiteral("PZ");
    const Printed p = run(PageKind::ListaListino, [&](PageForm &form, auto save) {
        return layoutPriceList(form, {row}, kToday, {QString(), QStringLiteral("Descrizione")}, save);
    });
    // The first six columns carry code, description, supplier, cost, price and VAT; stock, note
    // and unit are not among them.
    const char *names[] = {"fat", "dat", "cli", "tot", "pag", "res"};
    const QStringList expected = {QStringLiteral("A1"),  QStringLiteral("Vetro"), QStringLiteral("Neri (3)"),
                                  QStringLiteral("5,5"), QStringLiteral("9,9"),   QStringLiteral("22")};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(p.at(1, names[c], 0), expected.at(c));
}

void TestListPrint::customerList()
{
    registry::Customer c;
    c.rs = QStringLiteral("Rossi Mario");
    c.pi = QStringLiteral("01234567890");
    c.indirizzo = QStringLiteral("Via Roma 3");
    c.cap = QStringLiteral("10100");
    c.citta = QStringLiteral("Torino");
    c.telefono = QStringLiteral("011 555");
    c.email = QStringLiteral("m@rossi.it");
    const Printed p = run(PageKind::ListaClienti,
                          [&](PageForm &form, auto save) { return layoutCustomerList(form, {c}, kToday, {}, save); });
    QCOMPARE(p.at(1, "fat", 0), c.rs);
    QCOMPARE(p.at(1, "dat", 0), c.pi);
    // Address, postcode and city are joined with spaces into one cell.
    QCOMPARE(p.at(1, "cli", 0), QStringLiteral("Via Roma 3 10100 Torino"));
    QCOMPARE(p.at(1, "tot", 0), c.telefono);
    QCOMPARE(p.at(1, "pag", 0), c.email);
}

void TestListPrint::customerSheet()
{
    test::TempDatabase db;
    test::addCustomer(db.db(),
                      {7, "Rossi Mario", "0123", "Via Roma 3", "10100", "Torino", "011", "m@r.it", "Bonifico~30", {}});
    db.exec(QStringLiteral("BEGIN"));
    // 20 due dates, written out of date order; the oldest two drop off.
    for (int i = 0; i < 20; ++i) {
        // Since 7 and 20 share no factor, i = 0, 1, 2, 3 give days 1, 8, 15, 2 and so on.
        const int day = (i * 7) % 20 + 1; // days 1..20, each once
        // Invoice 100 + day, amount day × 10 + 0.5, odd days unpaid, and day 20 with no
        // description.
        test::addInstalment(db.db(),
                            {i + 1, 2026, 100 + day, 7, QStringLiteral("2026-01-%1").arg(day, 2, 10, QLatin1Char('0')),
                             day * 10 + 0.5, day % 2 ? QStringLiteral("Insoluto") : QStringLiteral("Pagato"),
                             day == 20 ? QVariant() : QVariant(QStringLiteral("Rata %1").arg(day))});
    }
    // Customer 8's instalment must not reach customer 7's sheet.
    test::addInstalment(db.db(), {99, 2026, 999, 8, "2026-02-01", 1, "Insoluto"});
    // 30 articles, C10..C39, priced i + 1.25.
    for (int i = 0; i < 30; ++i)
        test::addArticle(
            db.db(),
            {QStringLiteral("C%1").arg(i + 10), QStringLiteral("Art %1").arg(i + 10), {}, {}, i + 1.25, {}, {}, 7});
    db.exec(QStringLiteral("COMMIT"));

    QString error;
    const auto sheet = readCustomerSheet(db.db(), 7, &error);
    QVERIFY2(sheet, qPrintable(error));
    PageForm form = makePageForm(PageKind::ClientiDett);
    fillCustomerSheet(form, *sheet);
    QCOMPARE(form.text(QStringLiteral("idcli")), QStringLiteral("7"));
    QCOMPARE(form.text(QStringLiteral("RS")), QStringLiteral("Rossi Mario"));
    QCOMPARE(form.text(QStringLiteral("CA")), QStringLiteral("10100"));
    QCOMPARE(form.text(QStringLiteral("PA")), QStringLiteral("Bonifico~30"));
    QCOMPARE(form.text(QStringLiteral("NO")), QString());
    // Rows 0..17: the due dates of days 3..20, in date order.
    for (int r = 0; r < 18; ++r) {
        // Row r is day r + 3, so row 0 is day 3 with invoice 103 and amount 30,5.
        const int day = r + 3;
        QCOMPARE(form.text(QStringLiteral("idsca"), r), QString::number(100 + day));
        QCOMPARE(form.text(QStringLiteral("scasca"), r),
                 QStringLiteral("%1/01/2026").arg(day, 2, 10, QLatin1Char('0')));
        const QString amount = plainNumber(day * 10 + 0.5);
        // Unpaid (odd) days fill cresca and paid (even) days fill debsca, each leaving the other
        // empty.
        QCOMPARE(form.text(QStringLiteral("cresca"), r), day % 2 ? amount : QString());
        QCOMPARE(form.text(QStringLiteral("debsca"), r), day % 2 ? QString() : amount);
    }
    QCOMPARE(form.text(QStringLiteral("descsca"), 0), QStringLiteral("Rata 3"));
    // Row 17 is day 20, stored without a description.
    QCOMPARE(form.text(QStringLiteral("descsca"), 17), QString());
    // The first 24 prices by code.
    QCOMPARE(form.text(QStringLiteral("listcod"), 0), QStringLiteral("C10"));
    // Only 24 rows: row 23 is code C33, priced 23 + 1.25 = 24,25.
    QCOMPARE(form.text(QStringLiteral("listdesc"), 23), QStringLiteral("Art 33"));
    QCOMPARE(form.text(QStringLiteral("listprez"), 23), QStringLiteral("24,25"));
}

void TestListPrint::customerSheetFailures()
{
    test::TempDatabase db;
    test::addCustomer(db.db(), 7, "Rossi Mario");
    // Enough rows to span several pages of the table.
    db.exec(QStringLiteral("BEGIN"));
    // 400 instalments with 200-character descriptions spread the table over several pages of the
    // database file.
    for (int i = 1; i <= 400; ++i)
        test::addInstalment(db.db(), {i, 2026, i, 7, "2026-01-01", 1, "Insoluto", QString(200, u'x')});
    db.exec(QStringLiteral("COMMIT"));
    QString error;
    // No such customer: nothing, and nothing to tell.
    QVERIFY(!readCustomerSheet(db.db(), 8, &error));
    // This check runs on every backend; the skip that follows stops only the damaged-file part.
    QCOMPARE(error, QString());
    // A due-date table that cannot be read is an error, not an empty sheet.
    BREVANO_SKIP_ON_SERVER("damages the SQLite file itself");
    db.damageTable(QStringLiteral("Scadenze"), true);
    QVERIFY(!readCustomerSheet(db.db(), 7, &error));
    // A failed read is reported with a fixed message prefix.
    QVERIFY2(error.startsWith(QStringLiteral("Lettura del database non riuscita: ")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestListPrint)
#include "tst_listprint.moc"
