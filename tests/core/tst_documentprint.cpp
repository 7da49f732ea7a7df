/*
 * Tests how DDTs and quotes are laid out for printing and how their print lookups are read from
 * the database. Test lines are built with `line`, `numbered` and `window`. `layOut` then runs the
 * matching prepare and layout functions on a fresh form. Its save callback keeps a copy of the
 * form for each finished page and stops the run if pages arrive out of order or the returned count
 * disagrees. The tests read rows, columns, fonts and totals from those copies or from the final
 * form, and the two lookup tests use a temporary database instead.
 */
#include "fixtures.h"
#include "print/pagefile.h"
#include "print/pagekind.h"
#include "reports/ddtprint.h"
#include "reports/quoteprint.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using namespace brevano::print;
using documents::DocumentLine;

namespace {

// Builds one document line with quantity 1, price 10, no discount and 20 % VAT unless told
// otherwise, so a default line is worth 10 before VAT.
DocumentLine line(const QString &code, const QString &description, double qty = 1, double price = 10,
                  double discount = 0, double vat = 20)
{
    DocumentLine l;
    l.idListino = code;
    l.descrizione = description;
    l.quantita = qty;
    l.prezzo = price;
    l.sconto = discount;
    l.iva = vat;
    return l;
}

// Codes run A1..A<count> and descriptions Riga 1..Riga <count>, each worth 10; a count of 0 gives
// an empty list, which the two-line description test uses.
QList<DocumentLine> numbered(int count)
{
    QList<DocumentLine> lines;
    for (int n = 1; n <= count; ++n)
        lines << line(QStringLiteral("A%1").arg(n), QStringLiteral("Riga %1").arg(n));
    return lines;
}

// A line measured in CM, 120 by 80; the DDT measures test expects these as Altezza and Larghezza
// and as an area of 0,96 m² (1,20 × 0,80).
DocumentLine window()
{
    DocumentLine l = line(QStringLiteral("F1"), QStringLiteral("Finestra"));
    l.unita = QStringLiteral("CM");
    l.x = 120;
    l.y = 80;
    return l;
}

// A laid-out DDT or quote: every page as it was saved, the last one still in the form.
struct Printed {
    // Copies taken by the save callback, page 1 first; `form` keeps whatever the layout left in it
    // after the last page.
    QList<PageForm> pages;
    PageForm form;
    // Page is 1-based while r is handed to PageForm::text as it is; the tests pass -1 for the
    // notes field, which is not a table row.
    QString at(int page, const char *column, int r) const
    {
        return pages.at(page - 1).text(QString::fromLatin1(column), r);
    }
};

// Quotes get number P-3 and DDTs 12, both dated 1 February 2026, which the expected captions in
// heads_data rely on; all lookups are fixed strings, so no database is needed.
Printed layOut(PageKind kind, const QList<DocumentLine> &lines, const Settings &settings = Settings())
{
    DocumentPrintInput input;
    input.number = kind == PageKind::Preventivo ? QStringLiteral("P-3") : QStringLiteral("12");
    input.date = QDate(2026, 2, 1);
    input.customerId = 4;
    input.lines = lines;
    DocumentPrintLookups lookups;
    lookups.customerBlock = QStringLiteral("Rossi\r\n\r\nVia Roma");
    lookups.carrier = QStringLiteral("Trasporti Neri");
    lookups.destination = QStringLiteral("IDEM");
    lookups.payment = QStringLiteral("Bonifico 30 gg");
    lookups.notes = QStringLiteral("Consegna al mattino");
    Printed p;
    p.form = makePageForm(kind);
    // The layout calls this once per finished page; anything but the next page number aborts the
    // run, so a skipped or repeated page cannot go unnoticed.
    auto save = [&p](int page) {
        if (page != p.pages.size() + 1)
            qFatal("pages saved out of order");
        p.pages.append(p.form);
    };
    int pages = 0;
    if (kind == PageKind::Preventivo) {
        prepareQuoteForm(p.form, settings, input, lookups);
        pages = layoutQuote(p.form, settings, input, lookups, save);
    } else {
        prepareDdtForm(p.form, settings, input, lookups);
        pages = layoutDdt(p.form, settings, input, lookups, save);
    }
    // The count returned by the layout must match the pages actually handed to the callback.
    if (pages != p.pages.size())
        qFatal("page count differs from the pages saved");
    return p;
}

} // namespace

// Registers PageKind so it can be used as a QTest data column in the _data functions.
Q_DECLARE_METATYPE(brevano::print::PageKind)

class DocumentPrintTest : public QObject {
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void heads_data();
    void heads();
    void twoLineDescription_data();
    void twoLineDescription();
    void quoteDiscountAndCarriedAmount();
    void quoteLongDescriptionFont();
    void ddtMeasures_data();
    void ddtMeasures();
    void quoteTotals_data();
    void quoteTotals();
    void lookUpsByTheYearOfTheDate();
    void failedLookUpIsAnError();
};

// A page holds 18 document rows (0..17); row 18 takes the page indicator, a "-" in quantita and,
// on quotes, the amount carried. With 19 lines, quote page 1 carries 18 × 10 = 180; a single-page
// quote shows "-" there and a DDT leaves it empty.
void DocumentPrintTest::paging_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("lastRowFilled"); // descrizione of the last page's last line
    QTest::addColumn<QString>("carried");       // prezzo of page 1, row 18
    for (PageKind kind : {PageKind::Bolla, PageKind::Preventivo}) {
        const bool quote = kind == PageKind::Preventivo;
        const char *name = quote ? "quote" : "DDT";
        const QString noCarry = quote ? QStringLiteral("-") : QString();
        QTest::addRow("%s, 18 lines: one page", name) << kind << 18 << 1 << "Riga 18" << noCarry;
        QTest::addRow("%s, 19 lines: two pages", name) << kind << 19 << 2 << "Riga 19" << (quote ? "180" : "");
        QTest::addRow("%s, 36 lines: exactly two", name) << kind << 36 << 2 << "Riga 36" << (quote ? "180" : "");
    }
}

void DocumentPrintTest::paging()
{
    QFETCH(PageKind, kind);
    QFETCH(int, lines);
    QFETCH(int, pages);
    QFETCH(QString, lastRowFilled);
    QFETCH(QString, carried);
    const Printed p = layOut(kind, numbered(lines));
    QCOMPARE(p.pages.size(), pages);
    // Rows used on the last page, e.g. 19 lines on 2 pages leave 1 row (Riga 19 at row 0), and 36
    // lines leave 18 (Riga 36 at row 17).
    const int lastRows = lines - 18 * (pages - 1);
    QCOMPARE(p.at(pages, "descrizione", lastRows - 1), lastRowFilled);
    // Row lastRows is empty when the last page is not full; with exactly 18 rows it is row 18
    // itself, so the indicator is expected there.
    QCOMPARE(p.at(pages, "descrizione", lastRows), lastRows < 18 ? QString() : pageIndicatorText(pages, pages));
    QCOMPARE(p.at(pages, "descrizione", 18), pageIndicatorText(pages, pages));
    QCOMPARE(p.at(pages, "quantita", 18), QStringLiteral("-"));
    QCOMPARE(p.at(1, "prezzo", 18), carried);
    if (pages > 1) {
        // On a page that is not the last the indicator reads "Pagina : 1"; A18 closes page 1 at
        // row 17 and A19 opens page 2 at row 0.
        QCOMPARE(p.at(1, "descrizione", 18), QStringLiteral("Pagina : 1"));
        QCOMPARE(p.at(1, "articolo", 17), QStringLiteral("A18"));
        QCOMPARE(p.at(2, "articolo", 0), QStringLiteral("A19"));
        QCOMPARE(p.at(pages, "prezzo", 18), kind == PageKind::Preventivo ? QStringLiteral("-") : QString());
    }
    // Notes come with the last page.
    QCOMPARE(p.at(pages, "note", -1), QStringLiteral("Consegna al mattino"));
}

// Text1 holds the carrier on a DDT and the payment on a quote; the destination field is shown only
// on a DDT.
void DocumentPrintTest::heads_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<bool>("destinationShown");
    QTest::newRow("DDT") << PageKind::Bolla << "Bolla: N.12 del 01/02/2026"
                         << "Trasporti Neri" << true;
    QTest::newRow("quote") << PageKind::Preventivo << "Preventivo: N.P-3 del 01/02/2026"
                           << "Bonifico 30 gg" << false;
}

void DocumentPrintTest::heads()
{
    QFETCH(PageKind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, text1);
    QFETCH(bool, destinationShown);
    // One line is enough because the checked fields are header fields, read from the form after
    // layout; the customer block keeps its CR LF blank line.
    const Printed p = layOut(kind, numbered(1));
    QCOMPARE(p.form.caption(), caption);
    QCOMPARE(p.form.text(QStringLiteral("Text1")), text1);
    QCOMPARE(p.form.text(QStringLiteral("datafattura")), QStringLiteral("01/02/2026"));
    QCOMPARE(p.form.text(QStringLiteral("spett")), QStringLiteral("Rossi\r\n\r\nVia Roma"));
    QCOMPARE(p.form.isVisible(QStringLiteral("dest")), destinationShown);
    if (destinationShown)
        QCOMPARE(p.form.text(QStringLiteral("dest")), QStringLiteral("IDEM"));
}

// With 17 lines before it, the two-line description starts on row 17, the last document row, so
// its second text line has to move to row 0 of page 2. A DDT leaves the code empty on the first
// text row, while a quote repeats B7 there.
void DocumentPrintTest::twoLineDescription_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<int>("before");        // single lines before it
    QTest::addColumn<QString>("firstCode"); // code on the row of its first text line
    QTest::newRow("DDT") << PageKind::Bolla << 0 << "";
    QTest::newRow("quote") << PageKind::Preventivo << 0 << "B7";
    QTest::newRow("DDT, second text line on the next page") << PageKind::Bolla << 17 << "";
    QTest::newRow("quote, second text line on the next page") << PageKind::Preventivo << 17 << "B7";
}

void DocumentPrintTest::twoLineDescription()
{
    QFETCH(PageKind, kind);
    QFETCH(int, before);
    QFETCH(QString, firstCode);
    QList<DocumentLine> lines = numbered(before);
    // The CR LF splits the description over two rows, and the quantity 2 is expected only on the
    // second one.
    lines << line(QStringLiteral("B7"), QStringLiteral("Porta blindata\r\nclasse 3"), 2);
    const Printed p = layOut(kind, lines);
    const int first = before;
    // The second text line lands on the same page one row lower, or on page 2 row 0 when the first
    // one took row 17.
    const int secondPage = before == 17 ? 2 : 1;
    const int second = before == 17 ? 0 : first + 1;
    QCOMPARE(p.pages.size(), secondPage);
    QCOMPARE(p.at(1, "descrizione", first), QStringLiteral("Porta blindata"));
    QCOMPARE(p.at(1, "articolo", first), firstCode);
    QCOMPARE(p.at(1, "quantita", first), QString());
    QCOMPARE(p.at(secondPage, "descrizione", second), QStringLiteral("classe 3"));
    QCOMPARE(p.at(secondPage, "articolo", second), QStringLiteral("B7"));
    QCOMPARE(p.at(secondPage, "quantita", second), QStringLiteral("2"));
}

void DocumentPrintTest::quoteDiscountAndCarriedAmount()
{
    // 2 × 10,00 less 4,00: 20 % and 16; then lines of 10 up to row 17.
    QList<DocumentLine> lines{line(QStringLiteral("S1"), QStringLiteral("Scontata"), 2, 10, 4)};
    lines << numbered(18);
    const Printed p = layOut(PageKind::Preventivo, lines);
    // A discount of 4 on 2 × 10 = 20 is shown as 20 %, and the line amount is 20 − 4 = 16 with the
    // unit price 10 kept in prezzoU.
    QCOMPARE(p.at(1, "sconto", 0), QStringLiteral("20 %"));
    QCOMPARE(p.at(1, "prezzo", 0), QStringLiteral("16"));
    QCOMPARE(p.at(1, "prezzoU", 0), QStringLiteral("10"));
    QCOMPARE(p.at(1, "quantita", 0), QStringLiteral("2"));
    QCOMPARE(p.at(1, "sconto", 1), QString());
    // Page 1 carries 16 + 17 × 10; the discount column starts blank on page 2.
    QCOMPARE(p.at(1, "prezzo", 18), QStringLiteral("186"));
    QCOMPARE(p.at(2, "sconto", 0), QString());
    QCOMPARE(p.at(2, "prezzo", 18), QStringLiteral("-"));
    // Taxable total of both pages: 16 + 18 × 10 = 196, written with a decimal comma.
    QCOMPARE(p.form.text(QStringLiteral("Text2")), QStringLiteral("196,00"));
}

void DocumentPrintTest::quoteLongDescriptionFont()
{
    // 71 characters on page 1, row 0; 70 on page 2, row 0.
    QList<DocumentLine> lines{line(QStringLiteral("L"), QString(71, u'x'))};
    lines << numbered(17) << line(QStringLiteral("L"), QString(70, u'y'));
    // Page 1 takes the 71-character line plus A1..A17, 18 rows in all, so the 70-character line
    // opens page 2 at row 0.
    const Printed p = layOut(PageKind::Preventivo, lines);
    QCOMPARE(p.pages.size(), 2);
    const PageElement &small = p.pages.at(0).element(QStringLiteral("descrizione"), 0);
    QCOMPARE(small.font.family, QStringLiteral("Small Fonts"));
    QCOMPARE(small.font.pointSize, 7.0);
    // The final form shows page 2, whose row 0 has 70 characters and keeps the table font, so the
    // smaller font is chosen per row and not kept from the previous page.
    const PageElement &table = p.form.element(QStringLiteral("descrizione"), 0);
    QCOMPARE(table.font.family, QStringLiteral("MS Sans Serif"));
    QCOMPARE(table.font.pointSize, 8.25);

    // Page 1 read back into the form that shows page 2 gets its small font back.
    QTemporaryDir dir;
    // The page-file round trip must carry each row's font: reading page 1 into a form showing page
    // 2 brings back Small Fonts on row 0, while row 1 keeps the table font.
    const QString file = dir.filePath(pageFileName(PageKind::Preventivo, 1));
    QVERIFY(writePageFile(file, p.pages.at(0), PageKind::Preventivo));
    PageForm shown = p.form;
    QVERIFY(readPageFile(file, shown, PageKind::Preventivo));
    QCOMPARE(shown.element(QStringLiteral("descrizione"), 0).font.family, QStringLiteral("Small Fonts"));
    QCOMPARE(shown.element(QStringLiteral("descrizione"), 1).font.family, QStringLiteral("MS Sans Serif"));
}

// The description gets a trailing space in every case. The measures go in the prezzo column: empty
// when piece measures are hidden, the two sizes in numeric mode, or the area 1,20 × 0,80 = 0,96 in
// Metratura mode. Label11 is expected only when they are shown.
void DocumentPrintTest::ddtMeasures_data()
{
    QTest::addColumn<bool>("showPieceMeasures");
    QTest::addColumn<bool>("metratura");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("measures");
    QTest::addColumn<bool>("header");
    QTest::newRow("measures hidden") << false << false << "Finestra "
                                     << "" << false;
    QTest::newRow("measures shown") << true << false << "Finestra "
                                    << "Altezza: 120,00 -  x Larghezza: 80,00 - " << true;
    QTest::newRow("Metratura: the area") << true << true << "Finestra "
                                         << "Mq = 0,96" << true;
    QTest::newRow("Metratura, measures hidden") << false << true << "Finestra "
                                                << "" << false;
}

void DocumentPrintTest::ddtMeasures()
{
    QFETCH(bool, showPieceMeasures);
    QFETCH(bool, metratura);
    QFETCH(QString, description);
    QFETCH(QString, measures);
    QFETCH(bool, header);
    // The two print modes are set as opposites, so exactly one of them is on in each row.
    Settings s;
    s.showPieceMeasures = showPieceMeasures;
    s.invoicePrintMeasured = metratura;
    s.invoicePrintNumeric = !metratura;
    const Printed p = layOut(PageKind::Bolla, {line(QStringLiteral("P"), QStringLiteral("Porta")), window()}, s);
    // Row 1 is the window; row 0, Porta, has no unit or sizes, and its prezzo cell stays empty in
    // every mode.
    QCOMPARE(p.form.text(QStringLiteral("descrizione"), 1), description);
    QCOMPARE(p.form.text(QStringLiteral("prezzo"), 1), measures);
    QCOMPARE(p.form.text(QStringLiteral("prezzo"), 0), QString());
    QCOMPARE(p.form.isVisible(QStringLiteral("Label11")), header);
}

// Totals are Italian-formatted strings. 4 %, 10 % and 20 % of 100 give 34 of VAT, the 1000 at 0 %
// adds taxable amount but no VAT, and an empty quote yields 0,00 everywhere.
void DocumentPrintTest::quoteTotals_data()
{
    QTest::addColumn<QList<DocumentLine>>("lines");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("total");
    // VAT 2,0048 and total 12,0288: rounding the VAT first would give 12,02.
    QTest::newRow("20 % only, VAT not rounded")
        << QList<DocumentLine>{line(QStringLiteral("A"), QStringLiteral("Vetro"), 1, 10.024)} << "10,02"
        << "2,00"
        << "12,03";
    QTest::newRow("each rate on its base, 0 % on none")
        << QList<DocumentLine>{line(QStringLiteral("A"), QStringLiteral("a"), 1, 100, 0, 4),
                               line(QStringLiteral("B"), QStringLiteral("b"), 1, 100, 0, 10),
                               line(QStringLiteral("C"), QStringLiteral("c"), 1, 100, 0, 20),
                               line(QStringLiteral("D"), QStringLiteral("d"), 1, 1000, 0, 0)}
        << "1.300,00"
        << "34,00"
        << "1.334,00";
    QTest::newRow("no lines") << QList<DocumentLine>{} << "0,00"
                              << "0,00"
                              << "0,00";
}

// Text2, Text3 and Text4 hold the taxable amount, the VAT and the total on the final form.
void DocumentPrintTest::quoteTotals()
{
    QFETCH(QList<DocumentLine>, lines);
    QFETCH(QString, taxable);
    QFETCH(QString, vat);
    QFETCH(QString, total);
    const Printed p = layOut(PageKind::Preventivo, lines);
    QCOMPARE(p.form.text(QStringLiteral("Text2")), taxable);
    QCOMPARE(p.form.text(QStringLiteral("Text3")), vat);
    QCOMPARE(p.form.text(QStringLiteral("Text4")), total);
}

void DocumentPrintTest::lookUpsByTheYearOfTheDate()
{
    test::TempDatabase t;
    // Both DDT rows are numbered 20 and both have Anno 2026, so only the date 30/12/2025 tells the
    // lookup which row to read.
    QVERIFY(test::addCustomer(t.db(), {4, "Rossi", "0123", "Via Po 1", "10100", "Torino"}));
    // DDT 20 of 2025, invoiced in 2026: its Anno holds the invoice's year.
    // DDT 20 of 2026 is another document.
    QVERIFY(test::addDdt(t.db(), {"20", 0, {}, "2026-03-01", 2026, {}, "Altrove", "altra"}));
    QVERIFY(test::addDdt(t.db(), {"20", 3, {}, "2025-12-30", 2026, {}, "Magazzino", "fine anno"}));
    DocumentPrintInput input;
    input.number = QStringLiteral("20");
    input.date = QDate(2025, 12, 30);
    input.customerId = 4;
    // No carrier 99 exists, and the lookup is expected to give "N/A" rather than an error.
    input.carrierId = 99;
    const DocumentPrintLookups l = documentPrintLookups(t.db(), input);
    QVERIFY(l.error.isEmpty());
    QCOMPARE(l.destination, QStringLiteral("Magazzino"));
    QCOMPARE(l.notes, QStringLiteral("fine anno"));
    QCOMPARE(l.carrier, QStringLiteral("N/A"));
    QVERIFY(l.customerBlock.startsWith(QLatin1String("Rossi\r\n")));
}

// A damaged Clienti table must come back as an error message starting with the database read
// failure, with the customer block left empty.
void DocumentPrintTest::failedLookUpIsAnError()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    test::TempDatabase t;
    {
        QSqlDatabase db = t.db();
        // The 300 long-named customers are inserted in one transaction, and the commit is checked
        // before the table is damaged.
        db.transaction();
        for (int i = 1; i <= 300; ++i)
            test::addCustomer(db,
                              {i, QStringLiteral("Ditta numero %1 con un nome lungo").arg(i), {}, {}, {}, "Torino"});
        QVERIFY(db.commit());
    }
    t.damageTable(QStringLiteral("Clienti"), true);
    DocumentPrintInput input;
    input.number = QStringLiteral("1");
    input.date = QDate(2026, 1, 1);
    input.customerId = 300;
    const DocumentPrintLookups l = documentPrintLookups(t.db(), input);
    QVERIFY(l.error.startsWith(QLatin1String("Lettura del database non riuscita")));
    QVERIFY(l.customerBlock.isEmpty());
}

QTEST_GUILESS_MAIN(DocumentPrintTest)
#include "tst_documentprint.moc"
