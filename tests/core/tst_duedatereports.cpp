// The customer statement, the payment list "Scadenze per Banca:" and the
// due-date printout of a month.
#include "app/numberformat.h"
#include "documents/invoiceregister.h"
#include "fixtures.h"
#include "print/pagekind.h"
#include "print/printsink.h"
#include "reports/duedatelistprint.h"
#include "reports/paymentlistprint.h"
#include "reports/statementprint.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QFile>
#include <QTest>

using namespace brevano;
using namespace brevano::print;

namespace {

// An invoice of one line worth total (no VAT), for customer 1 unless told.
void addInvoice(test::TempDatabase &d, qint64 number, const QDate &date, double total,
                const QString &metodo = QStringLiteral("RB~30~60~90"), qint64 customer = 1)
{
    // The year comes from the date. The single line has quantity 1, price total, and no discount
    // or VAT, so the invoice is worth exactly total.
    const int year = date.year();
    test::addInvoice(d.db(), {number, date.toString(Qt::ISODate), year, metodo, 0, customer});
    test::DdtLineRow line;
    // The line's id and its invoice number are both the invoice number.
    line.id = line.idFattura = number;
    line.idDdt = "0";
    line.annoFattura = line.annoDdt = year;
    line.descrizione = "riga";
    line.quantita = 1;
    line.prezzo = total;
    line.sconto = line.iva = 0;
    test::addDdtLine(d.db(), line);
}

// Adds one instalment of an invoice. Its year is the invoice's year, not the due date's year.
void addDue(test::TempDatabase &d, qint64 invoice, const QDate &invoiceDate, const QDate &due, double amount,
            const QString &state, qint64 customer = 1)
{
    // Ids come from a function-static counter, so they keep growing across calls and across slots
    // run in the same process.
    static int id = 0;
    test::addInstalment(d.db(),
                        {++id, invoiceDate.year(), invoice, customer, due.toString(Qt::ISODate), amount, state, "x"});
}

void addCustomer(test::TempDatabase &d, qint64 id, const QString &name)
{
    // The VAT number is 0123456789 followed by the customer id, so customer 1 gets the 01234567891
    // seen in the expected report lines.
    test::addCustomer(d.db(), {id, name, QStringLiteral("0123456789%1").arg(id), "Via Roma 1", "20100", "Milano"});
}

// Builds a register row by hand as input for the payment list. The date is fixed at 10/01/2026,
// and only the residual goes through Money::fromDouble.
documents::InvoiceRow row(qint64 number, double total, double paid, double residual, qint64 customer = 1)
{
    documents::InvoiceRow r;
    r.fattura = number;
    r.data = QDate(2026, 1, 10);
    r.anno = 2026;
    r.totale = total;
    r.pagata = paid;
    r.residuo = Money::fromDouble(residual);
    r.clienteId = customer;
    return r;
}

// Reads rows 0 to rows - 1 of one named field of the form.
QStringList column(const PageForm &f, const QString &name, int rows)
{
    QStringList out;
    for (int r = 0; r < rows; ++r)
        out << f.text(name, r);
    return out;
}

} // namespace

class DueDateReportsTest : public QObject {
    Q_OBJECT
private slots:
    void statementPages_data();
    void statementPages();
    void statementStatusAndEmptyRows();
    void statementWithoutInvoicesShowsNothing();
    void paymentList_data();
    void paymentList();
    void paymentListPagesOf55Rows();
    void dueDatePrintout_data();
    void dueDatePrintout();
    void dueDatePrintoutMessages();
};

// A page holds 23 invoices. The 24th pushes a "Totale a riporto..." carry row into row 0 of page 2
// and goes on row 1 itself. Page 2 then has room for 22 more, so 45 = 23 + 22 still fits on two
// pages.
void DueDateReportsTest::statementPages_data()
{
    QTest::addColumn<int>("invoices");
    QTest::addColumn<int>("pages");
    QTest::newRow("23: one page") << 23 << 1;
    QTest::newRow("24: carried to row 0, 24th on row 1") << 24 << 2;
    QTest::newRow("45: exactly two") << 45 << 2;
}

void DueDateReportsTest::statementPages()
{
    QFETCH(int, invoices);
    QFETCH(int, pages);
    test::TempDatabase d;
    addCustomer(d, 1, QStringLiteral("Rossi Mario"));
    // The invoices are dated from 02/01/2026 onward, one day apart.
    for (int i = 1; i <= invoices; ++i)
        addInvoice(d, i, QDate(2026, 1, 1).addDays(i), 10.25);
    // This invoice is dated before the period, so it must not be listed or add to any total.
    addInvoice(d, 99, QDate(2025, 12, 31), 1000); // out of the period
    QString error;
    const auto list = statementInvoices(d.db(), 1, QDate(2026, 1, 1), QDate(2026, 12, 31), &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(list.size(), invoices);

    PageForm form = makePageForm(PageKind::EstrattoConto);
    QList<PageForm> saved;
    const QString title = statementTitle(QStringLiteral("Rossi Mario"), QDate(2026, 1, 1), QDate(2026, 12, 31));
    QCOMPARE(title, QStringLiteral("Estratto Conto: Rossi Mario dal 01/01/2026 al 31/12/2026"));
    // The callback runs once for each finished page. Copying the form keeps its state at that
    // moment, before the layout clears it for the next page.
    QCOMPARE(layoutStatement(form, title, list, [&](int) { saved << form; }), pages);
    QCOMPARE(saved.size(), pages);
    for (int p = 0; p < pages; ++p) {
        QCOMPARE(saved[p].text(QStringLiteral("Label1")), title);
        // Only the last page shows pageIndicatorText(pages, pages). Earlier pages show "Pagina :
        // n".
        QCOMPARE(saved[p].text(QStringLiteral("Label6")),
                 p + 1 == pages ? pageIndicatorText(pages, pages) : QStringLiteral("Pagina : %1").arg(p + 1));
    }
    const PageForm &first = saved.first();
    // The document column spells out the date in Italian: 02/01/2026 is a Friday.
    QCOMPARE(first.text(QStringLiteral("docu"), 0), QStringLiteral("Fattura N.1 del venerdì, 02 gennaio 2026"));
    QCOMPARE(first.text(QStringLiteral("totf"), 0), QStringLiteral("10,25"));
    QCOMPARE(first.text(QStringLiteral("pag"), 0), QStringLiteral("10,25"));
    // With no instalment rows, the invoice shows as fully paid: pag equals the total and res is
    // 0,00.
    QCOMPARE(first.text(QStringLiteral("res"), 0), QStringLiteral("0,00"));
    // The first page's total covers at most 23 invoices, for example 23 × 10,25 = 235,75.
    QCOMPARE(first.text(QStringLiteral("totfatt")), formatNumber(10.25 * qMin(invoices, 23), "###,###,##0.00"));
    if (pages == 2) {
        const PageForm &second = saved.last();
        QCOMPARE(second.text(QStringLiteral("docu"), 0), QStringLiteral("Totale a riporto..."));
        // The carry row holds the 235,75 of page 1 and leaves the status column empty.
        QCOMPARE(second.text(QStringLiteral("totf"), 0), QStringLiteral("235,75"));
        QCOMPARE(second.text(QStringLiteral("stato"), 0), QString());
        // Invoice 24 is dated 01/01 + 24 days = 25/01/2026, a Sunday.
        QCOMPARE(second.text(QStringLiteral("docu"), 1), QStringLiteral("Fattura N.24 del domenica, 25 gennaio 2026"));
        // The last page's totals cover every invoice, for example 45 × 10,25 = 461,25.
        QCOMPARE(second.text(QStringLiteral("totfatt")), formatNumber(10.25 * invoices, "###,###,##0.00"));
        QCOMPARE(second.text(QStringLiteral("totpag")), second.text(QStringLiteral("totfatt")));
        QCOMPARE(second.text(QStringLiteral("totres")), QStringLiteral("0,00"));
    }
}

void DueDateReportsTest::statementStatusAndEmptyRows()
{
    test::TempDatabase d;
    addCustomer(d, 1, QStringLiteral("Rossi Mario"));
    const QDate day(2026, 3, 2);
    addInvoice(d, 1, day, 100); // paid
    addDue(d, 1, day, day.addDays(30), 100, QStringLiteral("Pagato"));
    addInvoice(d, 2, day.addDays(1), 200); // 150 open
    addDue(d, 2, day, day.addDays(30), 50, QStringLiteral("Pagato"));
    addDue(d, 2, day, day.addDays(60), 150, QStringLiteral("Insoluto"));
    addInvoice(d, 3, day.addDays(2), -10); // a credit note: a negative residual has no icon
    addDue(d, 3, day, day.addDays(30), -10, QStringLiteral("Insoluto"));
    // The period from day to day + 2 covers exactly the three invoice dates.
    const auto list = statementInvoices(d.db(), 1, day, day.addDays(2));
    PageForm form = makePageForm(PageKind::EstrattoConto);
    // With no callback the layout still reports its one page and leaves the filled form in place.
    QCOMPARE(layoutStatement(form, QStringLiteral("t"), list, {}), 1);
    // The status is "0" for a settled invoice, "1" for one with a positive residual, and empty for
    // a negative residual or an unused row.
    QCOMPARE(column(form, QStringLiteral("stato"), 4), (QStringList{"0", "1", "", ""}));
    // Used rows show formatted amounts, while unused rows keep a plain "0".
    QCOMPARE(column(form, QStringLiteral("pag"), 4), (QStringList{"100,00", "50,00", "0,00", "0"}));
    QCOMPARE(column(form, QStringLiteral("res"), 4), (QStringList{"0,00", "150,00", "-10,00", "0"}));
    // The last of the 23 rows, row 22, stays blank.
    QCOMPARE(form.text(QStringLiteral("totf"), 22), QStringLiteral("0"));
    QCOMPARE(form.text(QStringLiteral("docu"), 22), QString());
    // Totals: 100 + 200 - 10 = 290 invoiced, 100 + 50 = 150 paid, and 150 - 10 = 140 still due.
    QCOMPARE(form.text(QStringLiteral("totfatt")), QStringLiteral("290,00"));
    QCOMPARE(form.text(QStringLiteral("totpag")), QStringLiteral("150,00"));
    QCOMPARE(form.text(QStringLiteral("totres")), QStringLiteral("140,00"));
}

void DueDateReportsTest::statementWithoutInvoicesShowsNothing()
{
    test::TempDatabase d;
    addCustomer(d, 1, QStringLiteral("Rossi Mario"));
    addInvoice(d, 1, QDate(2026, 1, 5), 10);
    QString error;
    const auto list = statementInvoices(d.db(), 1, QDate(2026, 2, 1), QDate(2026, 2, 28), &error);
    QVERIFY(error.isEmpty());
    PageForm form = makePageForm(PageKind::EstrattoConto);
    int saves = 0;
    // With no invoices in the period the layout produces no page and never calls the callback.
    QCOMPARE(layoutStatement(form, QStringLiteral("t"), list, [&](int) { ++saves; }), 0);
    QCOMPARE(saves, 0);

    // A read that fails is told, not taken for a customer without invoices.
    d.exec(QStringLiteral("DROP TABLE Fatture"));
    // The same error out-parameter is reused, so it must now be filled by the failed read.
    statementInvoices(d.db(), 1, QDate(2026, 1, 1), QDate(2026, 2, 28), &error);
    QVERIFY(error.startsWith(QStringLiteral("Lettura del database non riuscita")));
}

// Each text column lists the cells of one form column, row by row. Each invoice block prints its
// VAT number and name, its address, its payment terms cut into pieces of 30 characters, and one
// row for each due date shown, then a dashed separator. Row 56 holds the totals.
void DueDateReportsTest::paymentList_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QStringList>("fat"); // the fat column of the rows used
    QTest::addColumn<QStringList>("cli");
    QTest::addColumn<QStringList>("res");
    QTest::addColumn<QStringList>("pro");
    QTest::addColumn<QStringList>("totals"); // tot, pag, res of row 56
    QTest::addColumn<QString>("search");
    const QString sep = QStringLiteral("-----");
    const QString line = QStringLiteral("--------------------");
    const QString pi = QStringLiteral("01234567891 Rossi Mario");
    const QString address = QStringLiteral("Via Roma 1 20100 Milano");
    const QString terms = QStringLiteral("Ricevuta bancaria a 30 60 90 g"); // 30 characters
    // Invoices 2 and 3 have no residual and are left out. The two unpaid due dates of invoice 1
    // come out in date order, although 30/04 was added before 31/03. The totals are those of the
    // listed invoice only: 300, 100 and 200.
    QTest::newRow("Insoluto: residual 0 left out, two open due dates of three")
        << int(PaymentSelection::Insoluto) << QStringList{"1", "", "", "-", "-", sep}
        << QStringList{pi, address, terms, "g fine mese", "-", line} << QStringList{"200", "", "", "100", "100", sep}
        << QStringList{"-", "", "", "31/03/2026", "30/04/2026", sep} << QStringList{"300,00", "100,00", "200,00"}
        << QStringLiteral("Ricerca: tutti i valori in campo: Fattura - Insoluti.");
    // Invoices 1 and 2 each have a paid due date on 28/02, so their totals are 300 + 50, 100 + 50
    // and 200 + 0.
    QTest::newRow("Pagato: the paid due date of each")
        << int(PaymentSelection::Pagato) << QStringList{"1", "", "", "-", sep, "2", "", "", "-", sep}
        << QStringList{pi, address, terms, "g fine mese", line, pi, address, "Contanti", "-", line}
        << QStringList{"200", "", "", "100", sep, "0", "", "", "50", sep}
        << QStringList{"-", "", "", "28/02/2026", sep, "-", "", "", "28/02/2026", sep}
        << QStringList{"350,00", "150,00", "200,00"}
        << QStringLiteral("Ricerca: tutti i valori in campo: Fattura - Pagati.");
    // Invoice 3 has no instalment rows, so its block has no due-date row.
    QTest::newRow("Rimessa: nothing paid nor due, no due-date rows")
        << int(PaymentSelection::Rimessa) << QStringList{"3", "", "", sep}
        << QStringList{pi, address, "Rimessa diretta", line} << QStringList{"0", "", "", sep}
        << QStringList{"-", "", "", sep} << QStringList{"12,50", ",00", ",00"}
        << QStringLiteral("Ricerca: tutti i valori in campo: Fattura - Rimessa Diretta.");
}

void DueDateReportsTest::paymentList()
{
    QFETCH(int, selection);
    QFETCH(QStringList, fat);
    QFETCH(QStringList, cli);
    QFETCH(QStringList, res);
    QFETCH(QStringList, pro);
    QFETCH(QStringList, totals);
    QFETCH(QString, search);
    test::TempDatabase d;
    addCustomer(d, 1, QStringLiteral("Rossi Mario"));
    const QDate day(2026, 1, 10);
    // Only the text before the first "~" is printed as the terms, and it is cut at 30 characters.
    addInvoice(d, 1, day, 300, QStringLiteral("Ricevuta bancaria a 30 60 90 gg fine mese~30~60~90"));
    addDue(d, 1, day, QDate(2026, 2, 28), 100, QStringLiteral("Pagato"));
    addDue(d, 1, day, QDate(2026, 4, 30), 100, QStringLiteral("Insoluto"));
    addDue(d, 1, day, QDate(2026, 3, 31), 100, QStringLiteral("Insoluto"));
    addInvoice(d, 2, day, 50, QStringLiteral("Contanti~0~0~0"));
    addDue(d, 2, day, QDate(2026, 2, 28), 50, QStringLiteral("Pagato"));
    addInvoice(d, 3, day, 12.5, QStringLiteral("Rimessa diretta"));

    PaymentListInput input;
    // The paid and residual amounts given here, not the database, decide which invoices each
    // selection keeps.
    input.rows = {row(1, 300, 100, 200), row(2, 50, 50, 0), row(3, 12.5, 0, 0)};
    input.search = {QString(), QStringLiteral("Fattura")};
    input.selection = PaymentSelection(selection);
    // A fixed today makes the print date stable: 10/12/2026 is a Thursday.
    input.today = QDate(2026, 12, 10);
    QString error;
    const auto lookups = paymentListLookups(d.db(), input.rows, input.selection, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    PageForm form = makePageForm(PageKind::ListaFatture);
    QCOMPARE(layoutPaymentList(form, input, lookups, {}), 1);
    const int used = int(fat.size());
    // One row past the used ones is read too, to show that nothing more was printed.
    QCOMPARE(column(form, QStringLiteral("fat"), used + 1), fat + QStringList{QString()});
    QCOMPARE(column(form, QStringLiteral("cli"), used), cli);
    QCOMPARE(column(form, QStringLiteral("res"), used), res);
    QCOMPARE(column(form, QStringLiteral("pro"), used), pro);
    QCOMPARE((QStringList{form.text("tot", 56), form.text("pag", 56), form.text("res", 56)}), totals);
    QVERIFY(form.isVisible(QStringLiteral("totali")) && form.isVisible(QStringLiteral("res"), 56));
    QCOMPARE(form.text(QStringLiteral("ricerca")), search);
    QCOMPARE(form.text(QStringLiteral("datastampa")), QStringLiteral("giovedì, 10 dicembre 2026"));
    QCOMPARE(form.text(QStringLiteral("Label1")), QStringLiteral("Scadenze per Banca:"));
    QCOMPARE(form.text(QStringLiteral("intestazione_pro")), QStringLiteral("Scad."));
    QCOMPARE(form.text(QStringLiteral("Label9")), QStringLiteral("Pagina: 1 \\ 1"));
}

void DueDateReportsTest::paymentListPagesOf55Rows()
{
    // Eleven invoices of five rows each fill page 1 (55 rows); the twelfth
    // goes to row 0 of page 2. Hidden columns stay hidden on every row.
    test::TempDatabase d;
    addCustomer(d, 1, QStringLiteral("Rossi Mario"));
    PaymentListInput input;
    for (int i = 1; i <= 12; ++i) {
        // Terms with no "~" print as they are, on one row, so each invoice takes five rows.
        addInvoice(d, i, QDate(2026, 1, 10), 10, QStringLiteral("RB"));
        addDue(d, i, QDate(2026, 1, 10), QDate(2026, 2, 28), 10, QStringLiteral("Insoluto"));
        input.rows << row(i, 10, 0, 10);
    }
    // Hiding the paid column must hide it on the invoice rows and on the totals row.
    input.columns.pagato = false;
    const auto lookups = paymentListLookups(d.db(), input.rows, input.selection);
    PageForm form = makePageForm(PageKind::ListaFatture);
    QList<PageForm> saved;
    QCOMPARE(layoutPaymentList(form, input, lookups, [&](int) { saved << form; }), 2);
    QCOMPARE(saved.first().text(QStringLiteral("Label9")), QStringLiteral("Pagina : 1"));
    // Row 50 is 10 × 5, the first row of invoice 11, and row 54 is its separator.
    QCOMPARE(saved.first().text(QStringLiteral("fat"), 50), QStringLiteral("11"));
    QCOMPARE(saved.first().text(QStringLiteral("fat"), 54), QStringLiteral("-----"));
    QCOMPARE(saved.first().text(QStringLiteral("fat"), 55), QString());
    QCOMPARE(form.text(QStringLiteral("fat"), 0), QStringLiteral("12"));
    QCOMPARE(form.text(QStringLiteral("fat"), 5), QString());
    // The totals on the last page cover all twelve invoices: 12 × 10 = 120,00.
    QCOMPARE(form.text(QStringLiteral("tot"), 56), QStringLiteral("120,00"));
    QVERIFY(!form.isVisible(QStringLiteral("pag"), 0) && !form.isVisible(QStringLiteral("pag"), 56));
    QVERIFY(form.isVisible(QStringLiteral("tot"), 56));
}

void DueDateReportsTest::dueDatePrintout_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("lines");
    // Each printed line is built from fixed widths: a rule of 127 dashes, the header gap of 73
    // spaces, and padded amount fields.
    const QString rule(127, u'-');
    const QString head2 = QStringLiteral(" Partita Iva Ragione Sociale") + QString(73, u' ')
                          + QStringLiteral("Scadenza") + QString(11, u' ') + QStringLiteral("Importo");
    auto head = [&](int page) {
        return QStringList{QStringLiteral(" Stampa scadenze: Ditta Srl Tel.02 123 gennaio-2026  Pagina: %1").arg(page),
                           "",
                           head2,
                           "",
                           " Indirizzo",
                           "",
                           rule,
                           ""};
    };
    // Each due date takes four lines: invoice number with date and terms, VAT number and name,
    // address padded to 99 columns followed by the due date and an amount right-justified to 15,
    // and a rule.
    auto due = [&](int n, const QString &date, const QString &amount) {
        return QStringList{QStringLiteral(" %1 del 10/01/2026 RB~30~60").arg(n), " 01234567891 Rossi Mario",
                           u' ' + QStringLiteral("Via Roma 1 20100 Milano").leftJustified(99) + u' ' + date + u' '
                               + amount.rightJustified(15),
                           rule};
    };
    auto month = [](const QString &name, const QString &sum) {
        return QString(80, u' ') + QStringLiteral("Mese: ") + name.leftJustified(12) + QStringLiteral(" Totale mese: ")
               + sum.rightJustified(15);
    };
    auto grand = [](const QString &sum) {
        return QString(94, u' ') + QStringLiteral(" Totale Generale: ") + sum.rightJustified(15);
    };
    // Invoices dated in January are listed by due month: February on page 1 and April on a new
    // page 2, each month closed by its total. The paid 50,25 is still listed, and the grand total
    // is 1.050,25 + 10,00.
    QTest::newRow("January with February and April due dates")
        << QStringLiteral("feb-apr")
        << head(1) + due(1, "28/02/2026", "1.000,00") + due(2, "28/02/2026", "50,25")
               + QStringList{month("FEBBRAIO", "1.050,25")} + head(2) + due(1, "30/04/2026", "10,00")
               + QStringList{month("APRILE", "10,00"), grand("1.060,25")};
    // Eight head lines plus nine blocks of four fill page 1, so the February total lands after a
    // second head that has no due rows.
    QStringList nine = head(1);
    for (int i = 1; i <= 9; ++i)
        nine += due(i, "28/02/2026", "1,00");
    QTest::newRow("nine rows: a page with only the head")
        << QStringLiteral("nine") << nine + head(2) + QStringList{month("FEBBRAIO", "9,00"), grand("9,00")};
}

void DueDateReportsTest::dueDatePrintout()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, lines);
    test::TempDatabase d;
    addCustomer(d, 1, QStringLiteral("Rossi Mario"));
    const QDate day(2026, 1, 10);
    if (fixture == QLatin1String("feb-apr")) {
        addInvoice(d, 1, day, 1010, QStringLiteral("RB~30~60"));
        addInvoice(d, 2, day, 50.25, QStringLiteral("RB~30~60"));
        addDue(d, 1, day, QDate(2026, 4, 30), 10, QStringLiteral("Insoluto"));
        addDue(d, 2, day, QDate(2026, 2, 28), 50.25, QStringLiteral("Pagato"));
        addDue(d, 1, day, QDate(2026, 2, 28), 1000, QStringLiteral("Insoluto"));
        // This invoice is dated in February, so a January printout leaves it out.
        addInvoice(d, 3, QDate(2026, 2, 1), 7, QStringLiteral("RB~30~60")); // dated in February
        addDue(d, 3, QDate(2026, 2, 1), QDate(2026, 2, 28), 7, QStringLiteral("Insoluto"));
        // No customer 9 exists, so this due date is missing from the expected lines.
        addInvoice(d, 4, day, 7, QStringLiteral("RB~30~60"), 9); // no such customer
        addDue(d, 4, day, QDate(2026, 2, 28), 7, QStringLiteral("Insoluto"), 9);
    } else {
        for (int i = 1; i <= 9; ++i) {
            addInvoice(d, i, day, 1, QStringLiteral("RB~30~60"));
            addDue(d, i, day, QDate(2026, 2, 28), 1, QStringLiteral("Insoluto"));
        }
    }
    QString error;
    // Selects by the invoice month (January 2026), not by the due month.
    const auto rows = dueDatesOfMonth(d.db(), 2026, 1, &error);
    QVERIFY(error.isEmpty());
    Settings settings;
    settings.companyName = QStringLiteral("Ditta Srl");
    settings.companyPhone = QStringLiteral("02 123");
    LinePrinter printer(QStringLiteral("Courier New"), 10, QPageLayout::Landscape);
    layoutDueDateList(printer, settings, 2026, 1, rows);
    const QStringList got = printer.texts();
    // Lines are compared one by one before the count, so a failure points at the first line that
    // differs.
    for (int i = 0; i < qMin(got.size(), lines.size()); ++i)
        QCOMPARE(got[i], lines[i]);
    QCOMPARE(got.size(), lines.size());
    // The pages start at each head; the head is bold from the month name on,
    // the payment terms bold and underlined.
    int starts = 0;
    for (const PrintLine &l : printer.lines())
        starts += l.startsPage;
    // Only one line starts a page although two heads are printed, so the first head does not carry
    // the flag.
    QCOMPARE(starts, 1);
    const PrintLine &first = printer.lines().first();
    // In the first head line, run 0 is plain and run 1, from the month name on, is bold.
    QVERIFY(!first.runs[0].bold && first.runs[1].bold);
    QVERIFY(printer.lines()[2].runs[0].bold);
    QVERIFY(printer.lines()[8].runs[1].bold && printer.lines()[8].runs[1].underline);
    QVERIFY(!printer.lines()[9].runs[0].bold);
}

void DueDateReportsTest::dueDatePrintoutMessages()
{
    test::TempDatabase d;
    addCustomer(d, 1, QStringLiteral("Rossi Mario"));
    addInvoice(d, 1, QDate(2026, 1, 10), 10);
    addDue(d, 1, QDate(2026, 1, 10), QDate(2026, 2, 28), 10, QStringLiteral("Insoluto"));
    Settings settings;
    PdfFileSink sink(d.folder());
    test::ScriptedDialogs dialogs;
    QString error;
    // February has no due dates of invoices dated in that month, so only a warning is shown.
    QCOMPARE(stampascadenze(d.db(), dialogs, settings, sink, 2026, 2, &error), DueDatePrintOutcome::Nothing);
    QCOMPARE(dialogs.shown.last().text, QStringLiteral("Non ci sono scadenze nel periodo selezionato!"));
    QCOMPARE(dialogs.shown.last().title, QStringLiteral("Avviso di ricerca:"));
    QCOMPARE(dialogs.shown.last().icon, MessageIcon::Warning);
    // With no yes answer queued, the question is not confirmed and no PDF is written.
    QCOMPARE(stampascadenze(d.db(), dialogs, settings, sink, 2026, 1, &error), DueDatePrintOutcome::Declined);
    QCOMPARE(dialogs.shown.last().text, QStringLiteral("Ricerca conclusa con esito positivo, stampo il risultato?"));
    QVERIFY(!QFile::exists(pdfFileFor(d.folder(), dueDateListName(2026, 1))));
    dialogs.yesNoAnswers = {true};
    // After a yes the PDF is written to the database folder, under the month name and year.
    QCOMPARE(stampascadenze(d.db(), dialogs, settings, sink, 2026, 1, &error), DueDatePrintOutcome::Printed);
    QVERIFY(QFile::exists(d.folder() + QStringLiteral("/Scadenze gennaio-2026.pdf")));
    // monthOfChoice reads the leading number of a combo entry.
    QCOMPARE(monthOfChoice(QStringLiteral("02 - Febbraio")), 2);

    // A read that fails is an error, not "no due dates".
    d.exec(QStringLiteral("DROP TABLE Scadenze"));
    const int shown = int(dialogs.shown.size());
    QCOMPARE(stampascadenze(d.db(), dialogs, settings, sink, 2026, 1, &error), DueDatePrintOutcome::Failed);
    QVERIFY(error.startsWith(QStringLiteral("Lettura del database non riuscita")));
    // No dialog is added when the read fails, so the failure is not reported as an empty month.
    QCOMPARE(int(dialogs.shown.size()), shown);
}

// QTEST_MAIN builds a GUI-capable application object when Qt GUI or Widgets is linked.
QTEST_MAIN(DueDateReportsTest)
#include "tst_duedatereports.moc"
