/*
 * Tests the invoice print layout: helpers build body rows and lay them out with fixed header data
 * through prepareInvoiceForm and layoutInvoice, keeping a copy of the form each time a page is
 * saved. Each slot then reads texts and visibility back from those saved pages or from the form
 * left after the last page. Other slots call the standalone helpers directly: the measures
 * renderers testomisure and testomisureP, the payment text, the printing footer, and the database
 * lookups for the customer block and exemption. Body rows fill indexes 0 to 17 of each page and
 * index 18 holds the page footer.
 */
#include "fixtures.h"
#include "print/pagekind.h"
#include "reports/invoiceprint.h"
#include "reports/invoiceprintdata.h"
#include "reports/measuresprint.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using namespace brevano::print;
using documents::InvoiceBodyRow;

namespace {

// Builds a loose body line; net is taken as given, not computed from quantity, price and discount,
// so each test states the total it expects to see. Every line shares line id 1 and the unit
// "Pezzi", and VAT defaults to 20 %.
InvoiceBodyRow line(const QString &code, const QString &description, double qty, double price, double discount,
                    double total, double vat = 20)
{
    InvoiceBodyRow r;
    r.kind = InvoiceBodyRow::Kind::LooseLine;
    r.code = code;
    r.description = description;
    r.quantity = qty;
    r.unitPrice = price;
    r.discount = discount;
    r.net = total;
    r.vatRate = vat;
    r.lineId = 1;
    r.unit = QStringLiteral("Pezzi");
    return r;
}

// A plain line n: code "A<n>", description "Riga <n>", one piece at 10 with no discount, so its
// net is 10.
InvoiceBodyRow numbered(int n)
{
    return line(QStringLiteral("A%1").arg(n), QStringLiteral("Riga %1").arg(n), 1, 10, 0, 10);
}

// Expected taxable total for that many numbered lines at 10 each, e.g. 19 rows give "190,00"; no
// thousands separator is added.
QString formatTotal(int rows)
{
    return QStringLiteral("%1,00").arg(rows * 10);
}

// Description carrying a measures block between "-(" and ")-": height 120 and width 80
// centimetres, which the tests expect to give an area of 0,96 square metres (1,20 × 0,80).
const QString kWindow = QStringLiteral("Finestra -( Altezza: CM 120,00 x Larghezza: CM  80,00 )-");

// A laid-out invoice: every page as it was saved, the last one still in the form.
struct Printed {
    // One entry per page saved by the layout callback, in page order.
    QList<PageForm> pages;
    // The form after layout ends, holding the last page's contents and the totals the tests read.
    PageForm form;
    // Text of a table column at row r of a page counted from 1; row 18 is the footer row.
    QString row(int page, const char *column, int r) const
    {
        return pages.at(page - 1).text(QString::fromLatin1(column), r);
    }
};

// Lays out the rows for invoice 7 of customer 4 with fixed lookups. The callback appends the form
// as it stands each time layoutInvoice saves a page, and the run aborts unless pages arrive
// numbered 1, 2, 3 and so on and their count equals the returned page count, so every test can
// rely on one saved entry per page.
Printed layOut(const QList<InvoiceBodyRow> &rows, const Settings &settings = Settings(),
               InvoicePrintOrigin origin = InvoicePrintOrigin::Editor,
               const QString &exemption = QStringLiteral("Art. 9"))
{
    InvoicePrintInput input;
    input.number = 7;
    input.date = QStringLiteral("12/12/2026");
    input.customerId = 4;
    input.metodo = QStringLiteral("RB~30~60~90");
    input.rows = rows;
    InvoicePrintLookups lookups;
    lookups.customerBlock = QStringLiteral("Rossi\r\n\r\nVia Roma");
    lookups.notes = QStringLiteral("Grazie");
    lookups.dueDates = QStringLiteral("( 11/01/2027 - € 10) ");
    lookups.exemption = exemption;
    Printed p;
    p.form = makePageForm(PageKind::Fattura);
    prepareInvoiceForm(p.form, settings, input, lookups);
    const int pages = layoutInvoice(p.form, settings, input, lookups, origin, [&p](int page) {
        if (page != p.pages.size() + 1)
            qFatal("pages saved out of order");
        p.pages.append(p.form);
    });
    if (pages != p.pages.size())
        qFatal("page count differs from the pages saved");
    return p;
}

} // namespace

// Each slot with a _data partner runs once per row of its table.
class InvoicePrintTest : public QObject {
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void footers_data();
    void footers();
    void multiLineDescriptionCrossesPage();
    void withholding_data();
    void withholding();
    void textLineAndDiscount();
    void measuresInTheDescription_data();
    void measuresInTheDescription();
    void measuresMovedToUnitPrice();
    void testomisureTargets();
    void testomisurePForQuotes();
    void totalsAndCreditNote();
    void preparedForm();
    void headerPicture_data();
    void headerPicture();
    void paymentText_data();
    void paymentText();
    void exemptionFromTheCustomer_data();
    void exemptionFromTheCustomer();
};

// Each row gives the number of lines, the expected page count and how many table rows the last
// page uses. With 18 rows a page, 37 lines give pages of 18, 18 and 1; an empty invoice still
// makes one page with no rows used.
void InvoicePrintTest::paging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastRowsUsed");
    QTest::newRow("empty invoice") << 0 << 1 << 0;
    QTest::newRow("18 rows, one page") << 18 << 1 << 18;
    QTest::newRow("19 rows, two pages") << 19 << 2 << 1;
    QTest::newRow("36 rows, exactly two") << 36 << 2 << 18;
    QTest::newRow("37 rows, three") << 37 << 3 << 1;
}

void InvoicePrintTest::paging()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(int, lastRowsUsed);
    QList<InvoiceBodyRow> body;
    for (int i = 1; i <= rows; ++i)
        body << numbered(i);
    const Printed p = layOut(body);
    QCOMPARE(p.pages.size(), pages);
    // Body rows in order, 18 a page.
    for (int i = 1; i <= rows; ++i)
        QCOMPARE(p.row((i - 1) / 18 + 1, "articolo", (i - 1) % 18), QStringLiteral("A%1").arg(i));
    for (int r = lastRowsUsed; r < 18; ++r)
        QVERIFY(p.row(pages, "descrizione", r).isEmpty());
    // The totals stand on the last page only; an invoice without lines has
    // no rate and so no rate row.
    QCOMPARE(p.pages.last().text(QStringLiteral("imponibile1")), rows ? formatTotal(rows) : QString());
    QCOMPARE(p.form.isVisible(QStringLiteral("imponibile1")), rows > 0);
    // With more than one page, the first saved page must not carry the taxable total.
    if (pages > 1)
        QVERIFY(p.pages.first().text(QStringLiteral("imponibile1")).isEmpty());
}

void InvoicePrintTest::footers_data()
{
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("footers");
    QTest::addColumn<QString>("mark");
    const int editor = int(InvoicePrintOrigin::Editor);
    const int stored = int(InvoicePrintOrigin::Stored);
    QTest::newRow("editor, one page") << editor << 18 << QStringList{"Pagina : 1 \\ 1 Art. 9"} << "-";
    QTest::newRow("editor, two pages") << editor << 19 << QStringList{"Pagina : 1 Art. 9", "Pagina : 2 \\ 2 Art. 9"}
                                       << "-";
    QTest::newRow("stored, two pages") << stored << 19 << QStringList{"Pagina: 1 Art. 9", "Pagina: 2 \\ 2"} << "0";
}

void InvoicePrintTest::footers()
{
    QFETCH(int, origin);
    QFETCH(int, rows);
    QFETCH(QStringList, footers);
    QFETCH(QString, mark);
    QList<InvoiceBodyRow> body;
    for (int i = 1; i <= rows; ++i)
        body << numbered(i);
    const Printed p = layOut(body, Settings(), InvoicePrintOrigin(origin));
    QCOMPARE(p.pages.size(), footers.size());
    // Every page's footer row leaves the code column empty and fills each number column with the
    // mark.
    for (int page = 1; page <= footers.size(); ++page) {
        QCOMPARE(p.row(page, "articolo", 18), QString());
        QCOMPARE(p.row(page, "descrizione", 18), footers.at(page - 1));
        for (const char *c : {"quantita", "prezzoU", "sconto", "prezzo"})
            QCOMPARE(p.row(page, c, 18), mark);
    }
    // Printing every page of N.
    QCOMPARE(invoiceFooterPrinting(InvoicePrintOrigin::Editor, 2, 3, QStringLiteral("X")),
             QStringLiteral("Pagina : 2 \\ 3"));
    QCOMPARE(invoiceFooterPrinting(InvoicePrintOrigin::Stored, 2, 3, QStringLiteral("X")),
             QStringLiteral("Pagina: 2 \\ 3 X"));
}

// The description is split on CRLF into table rows. Sixteen lines fill rows 0 to 15, so a
// three-line description starting at row 16 gets rows 16 and 17 of page 1 and row 0 of page 2, and
// each of those rows repeats the line's code.
void InvoicePrintTest::multiLineDescriptionCrossesPage()
{
    QList<InvoiceBodyRow> body;
    for (int i = 1; i <= 16; ++i)
        body << numbered(i);
    body << line(QStringLiteral("ML"), QStringLiteral("Prima\r\nSeconda\r\nTerza"), 2, 5, 0, 10);
    const Printed p = layOut(body);
    QCOMPARE(p.pages.size(), 2);
    QCOMPARE(p.row(1, "descrizione", 16), QStringLiteral("Prima"));
    QCOMPARE(p.row(1, "descrizione", 17), QStringLiteral("Seconda"));
    QCOMPARE(p.row(2, "descrizione", 0), QStringLiteral("Terza"));
    QCOMPARE(p.row(1, "articolo", 16), QStringLiteral("ML"));
    QCOMPARE(p.row(1, "articolo", 17), QStringLiteral("ML"));
    QCOMPARE(p.row(2, "articolo", 0), QStringLiteral("ML"));
    // Quantity and prices go with the last line.
    QCOMPARE(p.row(1, "quantita", 17), QString());
    QCOMPARE(p.row(1, "prezzo", 17), QString());
    QCOMPARE(p.row(2, "quantita", 0), QStringLiteral("2"));
    QCOMPARE(p.row(2, "prezzoU", 0), QStringLiteral("5,00"));
    QCOMPARE(p.row(2, "prezzo", 0), QStringLiteral("10,00"));
    QCOMPARE(p.row(1, "descrizione", 18), QStringLiteral("Pagina : 1 Art. 9"));

    // On one page the three lines take three rows, and the next row follows.
    const Printed short_ = layOut({body.last(), numbered(99)});
    QCOMPARE(short_.row(1, "descrizione", 2), QStringLiteral("Terza"));
    QCOMPARE(short_.row(1, "articolo", 3), QStringLiteral("A99"));
}

// Only the withholding setting changes between the rows; the invoice laid out is the same.
void InvoicePrintTest::withholding_data()
{
    QTest::addColumn<bool>("withholdingTax");
    QTest::newRow("professional") << true;
    QTest::newRow("business") << false;
}

void InvoicePrintTest::withholding()
{
    QFETCH(bool, withholdingTax);
    Settings s;
    s.withholdingTax = withholdingTax;
    // The RITENUTA line, priced −100 at 0 % VAT, sits between two plain lines.
    const Printed q = layOut(
        {numbered(1), line(QStringLiteral("RITENUTA"), QStringLiteral("Ritenuta d'acconto"), 1, -100, 0, -100, 0),
         numbered(2)},
        s);
    // Its table row stays empty and counts.
    QCOMPARE(q.row(1, "articolo", 1), QString());
    QCOMPARE(q.row(1, "descrizione", 1), QString());
    QCOMPARE(q.row(1, "articolo", 2), QStringLiteral("A2"));
    // Text3 holds the withholding amount whether or not it is shown; only the visibility of the
    // withholding fields follows the setting.
    QCOMPARE(q.form.text(QStringLiteral("Text3")), QStringLiteral("-100,00"));
    for (const char *name : {"Text3", "ritenuta", "ritenuta_bordo", "ritenuta_grigio"})
        QCOMPARE(q.form.isVisible(QString::fromLatin1(name)), withholdingTax);
    // 20 + 4 VAT − 100 whatever the setting.
    QCOMPARE(q.form.text(QStringLiteral("Text2")), QStringLiteral("-76,00"));
}

// Four cases: a zero-price line prints its description only; a discount of 4 on 2 × 10 is shown as
// 4/20 = "20 %"; a discount of 0,001 on 1000 is 0,0001 %, under 0,5 %, so the column stays blank;
// and 1234,5 shows the dot thousands separator.
void InvoicePrintTest::textLineAndDiscount()
{
    const Printed p = layOut({line(QStringLiteral("T1"), QStringLiteral("Solo testo"), 3, 0, 0, 0),
                              line(QStringLiteral("S1"), QStringLiteral("Scontato"), 2, 10, 4, 16),
                              line(QStringLiteral("S2"), QStringLiteral("Sconto minimo"), 1, 1000, 0.001, 1000),
                              line(QStringLiteral("S3"), QStringLiteral("Mille"), 1, 1234.5, 0, 1234.5)});
    QCOMPARE(p.row(1, "descrizione", 0), QStringLiteral("Solo testo"));
    for (const char *c : {"articolo", "quantita", "prezzoU", "sconto", "prezzo"})
        QCOMPARE(p.row(1, c, 0), QString());
    QCOMPARE(p.row(1, "sconto", 1), QStringLiteral("20 %"));
    QCOMPARE(p.row(1, "prezzo", 1), QStringLiteral("16,00"));
    QCOMPARE(p.row(1, "prezzoU", 1), QStringLiteral("10,00"));
    QCOMPARE(p.row(1, "sconto", 2), QString()); // below 0,5 %
    QCOMPARE(p.row(1, "prezzo", 3), QStringLiteral("1.234,50"));
}

// The settings decide where the measures go: with piece measures off the description is cut before
// the block, leaving "Finestra "; numeric mode renders the measures without the area; measured
// mode appends " Mq = 0,96" to the description when the discount column is printed, and otherwise
// puts the area into the discount column.
void InvoicePrintTest::measuresInTheDescription_data()
{
    QTest::addColumn<bool>("showMeasures");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("discountShown");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("discount");
    const QString rendered = QStringLiteral("Finestra Altezza: 120,00 -  x Larghezza: 80,00 - ");
    QTest::newRow("measures off") << false << true << true << "Finestra "
                                  << "";
    QTest::newRow("numeric mode") << true << false << true << rendered << "";
    QTest::newRow("measured, discount shown") << true << true << true << rendered + " Mq = 0,96"
                                              << "";
    QTest::newRow("measured, discount hidden") << true << true << false << rendered << "Mq = 0,96";
}

void InvoicePrintTest::measuresInTheDescription()
{
    QFETCH(bool, showMeasures);
    QFETCH(bool, measured);
    QFETCH(bool, discountShown);
    QFETCH(QString, description);
    QFETCH(QString, discount);
    Settings s;
    s.showPieceMeasures = showMeasures;
    s.invoicePrintMeasured = measured;
    s.invoicePrintNumeric = !measured;
    s.invoicePrintDiscount = discountShown;
    const Printed p = layOut({line(QStringLiteral("F1"), kWindow, 1, 96, 0, 96)}, s);
    QCOMPARE(p.row(1, "descrizione", 0), description);
    QCOMPARE(p.row(1, "sconto", 0), discount);
    // When the area takes the discount column, that column is shown on the measured row 0 and
    // hidden on row 1, which has no line.
    if (!discount.isEmpty()) {
        QVERIFY(p.form.isVisible(QStringLiteral("sconto"), 0));
        QVERIFY(!p.form.isVisible(QStringLiteral("sconto"), 1));
    }
}

// With the unit price column not printed, its header Label10 becomes "Misure:" and the column
// carries the measures of rows that have them: row 1 shows them, row 0 (a plain line) is hidden
// and empty, and the description keeps only the text before the block.
void InvoicePrintTest::measuresMovedToUnitPrice()
{
    Settings s;
    s.showPieceMeasures = true;
    s.invoicePrintPrice = false;
    const Printed p = layOut({numbered(1), line(QStringLiteral("F1"), kWindow, 1, 96, 0, 96)}, s);
    QCOMPARE(p.form.text(QStringLiteral("Label10")), QStringLiteral("Misure:"));
    QVERIFY(p.form.isVisible(QStringLiteral("Label10")));
    QCOMPARE(p.row(1, "descrizione", 1), QStringLiteral("Finestra "));
    QCOMPARE(p.row(1, "prezzoU", 1), QStringLiteral("Altezza: 120,00 -  x Larghezza: 80,00 - "));
    QVERIFY(p.form.isVisible(QStringLiteral("prezzoU"), 1));
    QVERIFY(!p.form.isVisible(QStringLiteral("prezzoU"), 0));
    QCOMPARE(p.row(1, "prezzoU", 0), QString());
}

// The second argument of testomisure picks the output: 0 gives the area only, 1 the description
// with measures and area, 2 the description with measures. The custom prefixes and suffixes
// replace the default labels, and text without a block comes back unchanged.
void InvoicePrintTest::testomisureTargets()
{
    Settings s;
    s.showPieceMeasures = true;
    s.invoicePrintMeasured = true;
    s.invoicePrintNumeric = false;
    s.heightPrefix = QStringLiteral("H ");
    s.heightSuffix = QString();
    s.widthPrefix = QStringLiteral("L ");
    s.widthSuffix = QStringLiteral(" cm");
    QCOMPARE(testomisure(kWindow, 0, 100, s), QStringLiteral("Mq = 0,96"));
    QCOMPARE(testomisure(kWindow, 1, 100, s), QStringLiteral("Finestra H 120,00 x L 80,00 cm Mq = 0,96"));
    QCOMPARE(testomisure(kWindow, 2, 100, s), QStringLiteral("Finestra H 120,00 x L 80,00 cm"));
    QCOMPARE(testomisure(QStringLiteral("Vetro"), 1, 100, s), QStringLiteral("Vetro"));
    // Measures of four digits read back whole.
    const QString big = QStringLiteral("Porta -( Altezza: CM 1200,00 x Larghezza: CM 1000,00 )-");
    QCOMPARE(testomisure(big, 1, 100, s), QStringLiteral("Porta H 1200,00 x L 1000,00 cm Mq = 120"));
    // A zero measure gives no area.
    const QString flat = QStringLiteral("Lastra -( Altezza: CM   0,00 x Larghezza: CM  80,00 )-");
    // Even when only the area is asked for, a zero measure returns the description with its
    // measures.
    QCOMPARE(testomisure(flat, 0, 100, s), QStringLiteral("Lastra H 0,00 x L 80,00 cm"));
    // Lower case marker found too.
    QCOMPARE(testomisure(QStringLiteral("Tela -( ALTEZZA: CM 100,00 X LARGHEZZA: CM 100,00 )-"), 0, 100, s),
             QStringLiteral("Mq = 1"));

    // On the DDT form the measures go into the row's measures column.
    PageForm ddt = makePageForm(PageKind::Bolla);
    QVERIFY(!ddt.isVisible(QStringLiteral("Label11")));
    // With a form given, target 2 returns only the description, writes the measures into the
    // prezzo column at the row passed as third argument and shows Label11; target 0 still returns
    // just the area.
    QCOMPARE(testomisure(kWindow, 2, 3, s, &ddt), QStringLiteral("Finestra "));
    QCOMPARE(ddt.text(QStringLiteral("prezzo"), 3), QStringLiteral("H 120,00 x L 80,00 cm"));
    QVERIFY(ddt.isVisible(QStringLiteral("Label11")));
    QCOMPARE(testomisure(kWindow, 0, 4, s, &ddt), QStringLiteral("Mq = 0,96"));

    // With piece measures off, every target returns the cut description and the DDT form's
    // measures column stays empty.
    s.showPieceMeasures = false;
    QCOMPARE(testomisure(kWindow, 1, 100, s), QStringLiteral("Finestra "));
    PageForm untouched = makePageForm(PageKind::Bolla);
    QCOMPARE(testomisure(kWindow, 2, 3, s, &untouched), QStringLiteral("Finestra "));
    QCOMPARE(untouched.text(QStringLiteral("prezzo"), 3), QString());
}

// The quote renderer uses the default labels, keeps double spaces around the measures and writes
// "Mq=" without spaces.
void InvoicePrintTest::testomisurePForQuotes()
{
    Settings s; // measures off, numeric mode: the quote print ignores both
    QCOMPARE(testomisureP(kWindow, s), QStringLiteral("Finestra  Altezza: 120,00 -  x Larghezza: 80,00 -  Mq=0,96"));
    QCOMPARE(testomisureP(QStringLiteral("Vetro"), s), QStringLiteral("Vetro"));
    // Dropping the first eight characters removes "Finestra", leaving the block after a single
    // space; with no description before it the text is returned as is.
    const QString atStart = kWindow.mid(8);
    QCOMPARE(testomisureP(atStart, s), atStart);
}

// Three lines at 20, 10 and 4 % give one rate row each, highest first. VAT is 200, 1,05 and 0,40,
// printed without trailing zeros, while taxable amounts keep two decimals. The grand total is
// 1020,50 + 201,45 = 1.221,95.
void InvoicePrintTest::totalsAndCreditNote()
{
    const Printed p = layOut({line(QStringLiteral("A"), QStringLiteral("a"), 1, 1000, 0, 1000, 20),
                              line(QStringLiteral("B"), QStringLiteral("b"), 1, 10.5, 0, 10.5, 10),
                              line(QStringLiteral("C"), QStringLiteral("c"), 1, 10, 0, 10, 4)});
    // One row per rate, highest first.
    QCOMPARE(p.form.text(QStringLiteral("Label9")), QStringLiteral("Imp. 20%"));
    QCOMPARE(p.form.text(QStringLiteral("imponibile1")), QStringLiteral("1.000,00"));
    QCOMPARE(p.form.text(QStringLiteral("Label11")), QStringLiteral("Imp. 10%"));
    QCOMPARE(p.form.text(QStringLiteral("imponibile2")), QStringLiteral("10,50"));
    QCOMPARE(p.form.text(QStringLiteral("Label12")), QStringLiteral("Imp. 4%"));
    QCOMPARE(p.form.text(QStringLiteral("imponibile3")), QStringLiteral("10,00"));
    QCOMPARE(p.form.text(QStringLiteral("iva1")), QStringLiteral("200"));
    QCOMPARE(p.form.text(QStringLiteral("iva2")), QStringLiteral("1,05"));
    QCOMPARE(p.form.text(QStringLiteral("iva3")), QStringLiteral("0,4"));
    QCOMPARE(p.form.text(QStringLiteral("Text2")), QStringLiteral("1.221,95"));
    QCOMPARE(p.form.text(QStringLiteral("Label1")), QStringLiteral("Fattura:"));
    QCOMPARE(p.form.text(QStringLiteral("note")), QStringLiteral("Grazie"));
    QCOMPARE(p.form.text(QStringLiteral("scad")), QStringLiteral("( 11/01/2027 - € 10) "));

    // A negative total (−50 net plus −10 VAT at 20 %) switches the title to "N.D.Credito:".
    const Printed credit = layOut({line(QStringLiteral("R"), QStringLiteral("Reso"), -1, 50, 0, -50)});
    QCOMPARE(credit.form.text(QStringLiteral("Label1")), QStringLiteral("N.D.Credito:"));
    QCOMPARE(credit.form.text(QStringLiteral("Text2")), QStringLiteral("-60,00"));
}

// With quantity and discount off, Label3 and Label18 are hidden and the quantity column is hidden
// on body row 17 but still shown on the footer row 18, while Label10 and the unit price column
// stay. Text1 is the payment text built from the metodo string.
void InvoicePrintTest::preparedForm()
{
    Settings s;
    s.invoicePrintQuantity = false;
    s.invoicePrintDiscount = false;
    s.headerFromImage = false;
    s.companyName = QStringLiteral("Vetreria Bianchi");
    s.companyAddress = QStringLiteral("Via Po 1");
    s.companyPostcode = QStringLiteral("10100");
    s.companyCity = QStringLiteral("Torino");
    s.companyPhone = QStringLiteral("011 123");
    s.companyVatNumber = QStringLiteral("01234567890");
    // The font name is trimmed before it is applied, giving "Arial".
    s.documentFont = QStringLiteral(" Arial ");
    const Printed p = layOut({numbered(1)}, s);
    const PageForm &f = p.form;
    QCOMPARE(f.caption(), QStringLiteral("Fattura: N.7 del 12/12/2026"));
    QCOMPARE(f.text(QStringLiteral("CC")), QStringLiteral("Codice Cliente: 4"));
    QCOMPARE(f.text(QStringLiteral("spett")), QStringLiteral("Rossi\r\n\r\nVia Roma"));
    QCOMPARE(f.text(QStringLiteral("datafattura")), QStringLiteral("12/12/2026"));
    QCOMPARE(f.text(QStringLiteral("fattura")), QStringLiteral("7"));
    QCOMPARE(f.text(QStringLiteral("Text1")), QStringLiteral("RB Scadenze: gg 30 - 60 - 90"));
    QVERIFY(!f.isVisible(QStringLiteral("Label3")));
    QVERIFY(!f.isVisible(QStringLiteral("quantita"), 17));
    QVERIFY(f.isVisible(QStringLiteral("quantita"), 18));
    QVERIFY(!f.isVisible(QStringLiteral("Label18")));
    QVERIFY(f.isVisible(QStringLiteral("Label10")));
    QVERIFY(f.isVisible(QStringLiteral("prezzoU"), 0));
    // Header from the company texts, in the document font.
    QVERIFY(!f.isVisible(QStringLiteral("Image1")));
    QCOMPARE(f.text(QStringLiteral("ImpTestuali1")), QStringLiteral("Vetreria Bianchi"));
    QCOMPARE(f.text(QStringLiteral("impTestuali2")),
             QStringLiteral("Via Po 1\r\n10100 Torino\r\nTel. 011 123\r\nPI 01234567890"));
    // Title, company, customer and header texts take the document font; the withholding label
    // keeps Times New Roman and the body rows MS Sans Serif.
    QCOMPARE(f.element(QStringLiteral("Label1")).font.family, QStringLiteral("Arial"));
    QCOMPARE(f.element(QStringLiteral("Label17")).font.family, QStringLiteral("Arial"));
    QCOMPARE(f.element(QStringLiteral("ImpTestuali1")).font.family, QStringLiteral("Arial"));
    QCOMPARE(f.element(QStringLiteral("ritenuta")).font.family, QStringLiteral("Times New Roman"));
    QCOMPARE(f.element(QStringLiteral("spett")).font.family, QStringLiteral("Arial"));
    QCOMPARE(f.element(QStringLiteral("descrizione"), 0).font.family, QStringLiteral("MS Sans Serif"));

    // Header from a picture that cannot be loaded: the texts are hidden, the
    // picture takes the settings' place and stays empty.
    Settings pic;
    pic.headerFromImage = true;
    pic.logoFile = QStringLiteral("/manca/logo.bmp");
    // The geometry strings are read as integers: left 00200, top 00100, width 05000 and height
    // 01000 give QRect(200, 100, 5000, 1000).
    pic.logoTop = QStringLiteral("00100");
    pic.logoLeft = QStringLiteral("00200");
    pic.logoHeight = QStringLiteral("01000");
    pic.logoWidth = QStringLiteral("05000");
    const Printed q = layOut({}, pic);
    QVERIFY(q.form.isVisible(QStringLiteral("Image1")));
    QVERIFY(!q.form.isVisible(QStringLiteral("ImpTestuali1")));
    QCOMPARE(q.form.element(QStringLiteral("Image1")).geometry, QRect(200, 100, 5000, 1000));
    QVERIFY(q.form.element(QStringLiteral("Image1")).picture.isNull());
}

void InvoicePrintTest::headerPicture_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("BMP") << "bmp";
    QTest::newRow("JPEG") << "jpg";
}

// A 40 × 20 picture saved as BMP or JPEG is loaded into Image1 at the position and size from the
// settings (x 360, y 240, 10500 × 2670), and the text header is hidden.
void InvoicePrintTest::headerPicture()
{
    QFETCH(QString, format);
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString file = dir.filePath(QStringLiteral("logo.") + format);
    // QFAIL ends the slot if the temporary picture cannot be written.
    if (!logo.save(file))
        QFAIL("the test picture could not be written");
    Settings s;
    s.headerFromImage = true;
    s.logoFile = file;
    s.logoTop = QStringLiteral("240");
    s.logoLeft = QStringLiteral("360");
    s.logoHeight = QStringLiteral("2670");
    s.logoWidth = QStringLiteral("10500");
    const Printed p = layOut({}, s);
    const PageElement &image = p.form.element(QStringLiteral("Image1"));
    QVERIFY(image.visible);
    QCOMPARE(image.picture.size(), QSize(40, 20));
    QCOMPARE(image.geometry, QRect(360, 240, 10500, 2670));
    QVERIFY(!p.form.isVisible(QStringLiteral("impTestuali2")));
}

// invoicePaymentText splits metodo on "~": the first part is the method, up to three day counts
// follow " Scadenze: gg " joined by " - ", zero days included, and anything past the third tilde
// stays attached to the last count. Text without a tilde is returned unchanged.
void InvoicePrintTest::paymentText_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three due dates") << "Ri.Ba.~30~60~90"
                                     << "Ri.Ba. Scadenze: gg 30 - 60 - 90";
    QTest::newRow("empty days") << "Rimessa diretta~0~0~0"
                                << "Rimessa diretta Scadenze: gg 0 - 0 - 0";
    QTest::newRow("no tilde") << "Contanti"
                              << "Contanti";
    QTest::newRow("one tilde") << "Bonifico~30"
                               << "Bonifico Scadenze: gg 30";
    QTest::newRow("two tildes") << "Bonifico~30~60"
                                << "Bonifico Scadenze: gg 30 - 60";
    QTest::newRow("more tildes stay in the last part") << "A~1~2~3~4"
                                                       << "A Scadenze: gg 1 - 2 - 3~4";
}

void InvoicePrintTest::paymentText()
{
    QFETCH(QString, metodo);
    QFETCH(QString, shown);
    QCOMPARE(invoicePaymentText(metodo), shown);
}

// The customer's art9 value reaches the footer through the lookups and the layout: a
// five-character value leaves only the footer's trailing space, a six-character one is printed.
void InvoicePrintTest::exemptionFromTheCustomer_data()
{
    QTest::addColumn<QString>("art9");
    QTest::addColumn<QString>("footer");
    QTest::newRow("five characters") << "12345"
                                     << "Pagina : 1 \\ 1 ";
    QTest::newRow("six characters") << "Art. 9"
                                    << "Pagina : 1 \\ 1 Art. 9";
}

void InvoicePrintTest::exemptionFromTheCustomer()
{
    QFETCH(QString, art9);
    QFETCH(QString, footer);
    test::TempDatabase tdb;
    // Customer 4 with tax code 0123, street, postcode and city; the last field given is art9.
    QVERIFY(test::addCustomer(tdb.db(), {4, "Rossi", "0123", "Via Roma", "10100", "Torino", {}, {}, {}, {}, art9}));
    const InvoicePrintLookups l = invoicePrintLookups(tdb.db(), 7, 2026, 4);
    // The block joins the name, the street, postcode and city separated by two spaces, and "P.I. o
    // C.F. " with the tax code, with a blank line after the name and after the street.
    QCOMPARE(l.customerBlock, QStringLiteral("Rossi\r\n\r\nVia Roma\r\n\r\n10100  Torino\r\nP.I. o C.F. 0123"));
    const Printed p = layOut({numbered(1)}, Settings(), InvoicePrintOrigin::Editor, l.exemption);
    QCOMPARE(p.row(1, "descrizione", 18), footer);
    // An unknown customer id gives an empty block.
    QCOMPARE(invoicePrintLookups(tdb.db(), 7, 2026, 99).customerBlock, QString());
}

QTEST_MAIN(InvoicePrintTest)
#include "tst_invoiceprint.moc"
