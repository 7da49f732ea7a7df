/*
 * Checks the document-line code. It covers amounts and totals of DocumentLine, the measures text
 * added to a description and parsed back, and the LineEntry handlers that recompute fields after
 * each change. It also covers article search, saving lines with stock decrease, copying a quote
 * into a DDT, and the lookups used when printing. Pure calculations use lines built by the line
 * helper. Database tests fill a fresh test::TempDatabase through the fixture helpers and read it
 * back with loadLines or scalar. Amounts are compared both as doubles and as text with comma
 * decimals.
 */
#include "app/numberread.h"
#include "db/schema.h"
#include "documents/documenteditor.h"
#include "documents/documentline.h"
#include "documents/lineentry.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

namespace {

// Sets the four fields that the amount and total computations vary; the rest keep their defaults.
DocumentLine line(double q, double price, double discount, double vat)
{
    DocumentLine l;
    l.quantita = q;
    l.prezzo = price;
    l.sconto = discount;
    l.iva = vat;
    return l;
}

// Returns the first column of the first row as an integer, or -1 when the query fails or returns
// no row.
qint64 scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

class DocumentLinesTest : public QObject {
    Q_OBJECT
private slots:
    void lineAmounts_data();
    void lineAmounts();
    void totals();
    void measuresRoundTrip_data();
    void measuresRoundTrip();
    void typingArithmetic();
    void areaArticle();
    void minimumQuantity();
    void articleSearchFallsBack();
    void stock_data();
    void stock();
    void failedSaveKeepsStock();
    void saveNewAndChangedLine();
    void quoteCopy();
    void printLookups();
};

void DocumentLinesTest::lineAmounts_data()
{
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("percent");
    QTest::newRow("plain") << 2.0 << 10.0 << 0.0 << 20.0 << "";
    // Half a cent rounds up to 0,01.
    QTest::newRow("half cent up") << 1.0 << 0.005 << 0.0 << 0.01 << "";
    // 3 × 0.335 is 1.005 in decimal but not exactly in binary, and it must still round up to 1,01.
    QTest::newRow("half cent of a product") << 3.0 << 0.335 << 0.0 << 1.01 << ""; // 1,005
    // The discount is an amount, not a rate: 2 × 50 = 100, minus 5, is 95; the percent text is 5
    // because 5 is 5 % of 100.
    QTest::newRow("discount 5 %") << 2.0 << 50.0 << 5.0 << 95.0 << "5";
    // With no gross, the discount makes the amount negative and leaves no percent to show, so the
    // text is empty.
    QTest::newRow("discount, no gross") << 0.0 << 50.0 << 5.0 << -5.0 << "";
    // A negative half cent rounds to -0,01, mirroring the positive case.
    QTest::newRow("negative half") << 1.0 << -0.005 << 0.0 << -0.01 << "";
}

void DocumentLinesTest::lineAmounts()
{
    QFETCH(double, q);
    QFETCH(double, price);
    QFETCH(double, discount);
    QFETCH(double, amount);
    QFETCH(QString, percent);
    // VAT is fixed at 20 because neither the amount nor the percent text depends on it.
    const DocumentLine l = line(q, price, discount, 20);
    QCOMPARE(l.amount().toDouble(), amount);
    QCOMPARE(l.discountPercentText(), percent);
}

void DocumentLinesTest::totals()
{
    // The gross is 20 + 5 + 7 = 32. VAT is 4 (20 % of 20) + 0,50 (10 % of 5) + 0 = 4,50, so the
    // total is 36,50 and the quantity is 2 + 1 + 1 = 4.
    const DocumentTotals t = computeTotals({line(2, 10, 0, 20), line(1, 5, 0, 10), line(1, 7, 0, 0)});
    QCOMPARE(t.ivaText(), QStringLiteral("4,50"));
    QCOMPARE(t.totaleText(), QStringLiteral("36,50"));
    QCOMPARE(t.quantitaText(), QStringLiteral("4"));
    QCOMPARE(t.importoText(), QStringLiteral("32"));
    QCOMPARE(t.scontoText(), QStringLiteral("0"));

    // Each line is rounded before the VAT base is summed: 3 × 0,005 of VAT base
    // would be 0,015 unrounded, it is 0,03 once each line is 0,01.
    const DocumentTotals r = computeTotals({line(1, 0.005, 0, 20), line(1, 0.005, 0, 20), line(1, 0.005, 0, 20)});
    QCOMPARE(r.totale.toDouble(), 0.04); // 0,03 + VAT 0,006 → 0,01
    // Any other rate has its base too, whatever rates are offered.
    QCOMPARE(computeTotals({line(3, 1, 0, 33)}).ivaText(), QStringLiteral("0,99"));
    // Each rate on its own base: 4 % of 100 is 4.
    const DocumentTotals rates = computeTotals({line(1, 100, 0, 4), line(1, 100, 0, 10), line(1, 100, 0, 20)});
    // 4 + 10 + 20 = 34 of VAT on a base of 300, so the total is 334.
    QCOMPARE(rates.ivaText(), QStringLiteral("34,00"));
    QCOMPARE(rates.totaleText(), QStringLiteral("334,00"));
    // No lines still give a total of zero, shown with two decimals.
    QCOMPARE(computeTotals({}).totaleText(), QStringLiteral("0,00"));
}

void DocumentLinesTest::measuresRoundTrip_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("text");
    // Each measure has two comma decimals, padded to six characters after "CM ". 120,00 needs no
    // padding, 80,50 one blank, 5,00 and 0,25 two; 9999,99 and 1000,00 are longer than the width.
    QTest::newRow("usual") << 120.0 << 80.5 << " -( Altezza: CM 120,00 x Larghezza: CM  80,50 )-";
    QTest::newRow("small") << 5.0 << 0.25 << " -( Altezza: CM   5,00 x Larghezza: CM   0,25 )-";
    QTest::newRow("largest") << 9999.99 << 1000.0 << " -( Altezza: CM 9999,99 x Larghezza: CM 1000,00 )-";
}

void DocumentLinesTest::measuresRoundTrip()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, text);
    DocumentLine l = line(1, 60, 0, 20);
    l.descrizione = QStringLiteral("Vetro temperato");
    // A line with unit CM² carries measures, and its text shows the unit as CM.
    l.unita = QString::fromUtf8("CM²");
    l.x = x;
    l.y = y;
    QCOMPARE(measuresText(l.unita, x, y), text);
    QCOMPARE(l.shownDescription(), l.descrizione + text);
    const ParsedDescription p = parseDescription(l.shownDescription());
    QVERIFY(p.hasMeasures);
    QCOMPARE(p.text, QStringLiteral("Vetro temperato"));
    QCOMPARE(p.unitText, QStringLiteral("CM"));
    // value_or(-1) makes a failed parse fail the comparison.
    QCOMPARE(localeNumber(p.height).value_or(-1), x);
    QCOMPARE(localeNumber(p.width).value_or(-1), y);

    // With a zero measure, the description carries no measures text.
    l.y = 0;
    QCOMPARE(l.shownDescription(), QStringLiteral("Vetro temperato"));
    QVERIFY(!parseDescription(QStringLiteral("Vetro")).hasMeasures);

    DocumentLine measured = line(1, 60, 0, 20);
    measured.x = 100;
    measured.y = 50;
    // 100 cm × 50 cm is 0,5 m², so a price of 60 is 120 per square metre.
    QCOMPARE(measured.pricePerSquareMetreText(), QStringLiteral("120,00"));
}

void DocumentLinesTest::typingArithmetic()
{
    LineEntry e;
    e.q = QStringLiteral("4");
    e.quantityChanged();
    // A dot decimal is accepted and shown back with a comma.
    e.importo = QStringLiteral("12.50");
    e.priceKeyReleased();
    QCOMPARE(e.importo, QStringLiteral("12,50"));
    // 10 % of 4 × 12,50 = 50 is a discount of 5,00 and a total of 45; subtot and totale carry a
    // leading blank.
    e.percent = QStringLiteral("10");
    e.percentChanged();
    QCOMPARE(e.sconto, QStringLiteral("5,00"));
    QCOMPARE(e.subtot, QStringLiteral(" 50"));
    QCOMPARE(e.totale, QStringLiteral(" 45"));

    // An unreadable quantity is replaced by 0, and the total follows it.
    e.q = QStringLiteral("abc");
    e.quantityChanged();
    QCOMPARE(e.q, QStringLiteral("0"));
    QCOMPARE(e.totale, QStringLiteral(" 0"));
    e.q = QStringLiteral("2");
    e.quantityChanged();
    // An unreadable discount becomes 0, so the total is 2 × 12,50 = 25.
    e.sconto = QStringLiteral("x");
    e.discountChanged();
    QCOMPARE(e.sconto, QStringLiteral("0"));
    QCOMPARE(e.totale, QStringLiteral(" 25"));
    e.importo = QString();
    e.priceKeyReleased();
    QCOMPARE(e.importo, QStringLiteral("0"));
}

void DocumentLinesTest::areaArticle()
{
    LineEntry e;
    e.chooseArticle({QStringLiteral("VT1"), QStringLiteral("Vetro"), 20, 20, 10000, QString::fromUtf8("CM²")});
    QVERIFY(e.isArea());
    QCOMPARE(e.costom2, QStringLiteral("20"));
    e.alt = QStringLiteral("50");
    e.larg = QStringLiteral("80");
    // 50 × 80 = 4000 cm² is below the article's minimum of 10000, so 10000 cm², which is 1 m²,
    // gives an amount of 20 × 1 = 20.
    e.measureKeyReleased();
    QCOMPARE(e.metr, QStringLiteral("10000,00")); // 4000 raised to the minimum
    QCOMPARE(e.importo, QStringLiteral("20,00"));
    e.q = QStringLiteral("3");
    e.quantityChanged();
    // Three pieces of 20 give 60.
    QCOMPARE(e.totale, QStringLiteral(" 60"));
    QCOMPARE(e.codice, QStringLiteral("VT1"));

    // Changing a measured line reads its measures back.
    DocumentLine l = line(3, 20, 0, 20);
    l.descrizione = QStringLiteral("Vetro");
    l.unita = QString::fromUtf8("CM²");
    l.x = 50;
    l.y = 80;
    // loadLine reads height and width back from x and y, and a price per square metre of 20 / (0,5
    // × 0,8) = 50.
    LineEntry back;
    back.loadLine(l);
    QCOMPARE(back.articolo, QStringLiteral("Vetro"));
    QCOMPARE(back.alt, QStringLiteral("50,00"));
    QCOMPARE(back.larg, QStringLiteral("80,00"));
    QCOMPARE(back.costom2, QStringLiteral("50,00"));
    QVERIFY(back.isArea());
}

void DocumentLinesTest::minimumQuantity()
{
    LineEntry e;
    // Choosing the article sets the quantity to its minimum of 5 and VAT to its rate.
    e.chooseArticle({QStringLiteral("P1"), QStringLiteral("Vite"), 0.5, 10, 5, QStringLiteral("Pezzi")});
    QCOMPARE(e.q, QStringLiteral("5"));
    QCOMPARE(e.iva, QStringLiteral("10"));
    // A smaller quantity is raised back to the minimum, so the total is 5 × 0,5 = 2,5.
    e.q = QStringLiteral("2");
    e.quantityChanged();
    QCOMPARE(e.q, QStringLiteral("5"));
    QCOMPARE(e.totale, QStringLiteral(" 2,5"));
    // A rate of 0 shows as Esente, and an article with no unit leaves Pezzi in the unit field.
    e.chooseArticle({QStringLiteral("E"), QStringLiteral("Esente"), 7, 0, 0, QString()});
    QCOMPARE(e.iva, QStringLiteral("Esente"));
    QCOMPARE(e.unita, QStringLiteral("Pezzi"));
}

void DocumentLinesTest::articleSearchFallsBack()
{
    test::TempDatabase t;
    QVERIFY(test::addArticle(t.db(), {"AB1", "Asse", {}, {}, 10, 20}));
    QVERIFY(test::addArticle(t.db(), {"AB2", "Anta", {}, {}, 12, 20}));
    QVERIFY(test::addArticle(t.db(), {"C_1", "Cardine", {}, {}, 2, 20}));
    // A second AB1 row with its own price, for customer 7 only.
    QVERIFY(test::addArticle(t.db(), {"AB1", "Asse", {}, {}, 9, 20, {}, 7}));
    // For customer 7, only its own row is found, at price 9; the match ignores case.
    ArticleSearch s = searchArticles(t.db(), ArticleField::Codice, QStringLiteral("ab"), SearchOption::Cliente, 7);
    QCOMPARE(s.option, SearchOption::Cliente);
    QCOMPARE(s.rows.size(), 1);
    QCOMPARE(s.rows[0].prezzo, 9.0);
    // Customer 8 has no rows of its own, so the search falls back to Tutti and finds the two
    // general AB rows, not customer 7's.
    s = searchArticles(t.db(), ArticleField::Codice, QStringLiteral("ab"), SearchOption::Cliente, 8);
    QCOMPARE(s.option, SearchOption::Tutti);
    QCOMPARE(s.rows.size(), 2);
    s = searchArticles(t.db(), ArticleField::Codice, QStringLiteral("C_"), SearchOption::Tutti, 0);
    QCOMPARE(s.rows.size(), 1); // "_" is matched as itself
    // Searching by description, "an" matches only Anta.
    s = searchArticles(t.db(), ArticleField::Descrizione, QStringLiteral("an"), SearchOption::Tutti, 0);
    QCOMPARE(s.rows.size(), 1);
}

void DocumentLinesTest::stock_data()
{
    QTest::addColumn<QVariant>("stock");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("totale");
    QTest::newRow("10 - 4") << QVariant(10) << 4 << true << qint64(6) << "6";
    QTest::newRow("to exactly 0") << QVariant(4) << 4 << true << qint64(0) << "0";
    // Stock too small for the quantity: the save is refused, stock stays at 3, and totale comes
    // back as 0.
    QTest::newRow("3 - 4 refused") << QVariant(3) << 4 << false << qint64(3) << "0";
    // With stock 0 the save is refused and totale is empty.
    QTest::newRow("0 refused") << QVariant(0) << 1 << false << qint64(0) << "";
}

void DocumentLinesTest::stock()
{
    QFETCH(QVariant, stock);
    QFETCH(int, quantity);
    QFETCH(bool, saved);
    QFETCH(qint64, after);
    QFETCH(QString, totale);
    test::TempDatabase t;
    QVERIFY(test::addArticle(t.db(), {"V1", "Vite", {}, {}, 1, 20, {}, {}, {}, "Pezzi", stock}));
    // The last two fields are the line id and the update flag, as set later through lineId and
    // update; false saves a new line.
    LineContext c{QStringLiteral("5"), 0, 2026, 0, 1, 0, false};
    LineEntry e;
    e.articolo = QStringLiteral("Vite");
    e.codice = QStringLiteral("V1");
    e.q = QString::number(quantity);
    // With scala set, a saved line lowers attuali by its quantity.
    e.scala = true;
    const SaveLineResult r = saveLine(t.db(), c, e);
    QCOMPARE(r.saved, saved);
    QCOMPARE(r.totale, totale);
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT attuali FROM Listino")), after);
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT count(*) FROM DDTd")), saved ? 1 : 0);
}

void DocumentLinesTest::failedSaveKeepsStock()
{
    test::TempDatabase t;
    QVERIFY(test::addArticle(t.db(), {"V1", "Vite", {}, {}, 1, 20, {}, {}, {}, {}, 10}));
    // A change of a line that is gone: nothing saved, the stock stays.
    LineContext c{QStringLiteral("5"), 0, 2026, 0, 1, 99, true};
    LineEntry e;
    e.articolo = QStringLiteral("Vite");
    e.codice = QStringLiteral("V1");
    e.q = QStringLiteral("4");
    e.scala = true;
    QVERIFY(!saveLine(t.db(), c, e).saved);
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT attuali FROM Listino")), 10);
    // No description: nothing happens at all.
    c.update = false;
    e.articolo.clear();
    QVERIFY(!saveLine(t.db(), c, e).saved);
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT attuali FROM Listino")), 10);
}

void DocumentLinesTest::saveNewAndChangedLine()
{
    test::TempDatabase t;
    // A line with id 7 in another document makes the new ids 8 and 9, so ids are numbered across
    // all of DDTd.
    QVERIFY(test::addDdtLine(t.db(), {7, "x", {}, 2020, {}, {}, "vecchia"}));
    LineContext c{QStringLiteral("5"), 0, 2026, 0, 1, 0, false};
    LineEntry e;
    e.articolo = QStringLiteral("Posa in opera");
    e.q = QStringLiteral("2,5");
    e.importo = QStringLiteral("30");
    e.iva = QStringLiteral("Esente");
    // Saving the same entry twice without update adds two lines.
    QVERIFY(saveLine(t.db(), c, e).saved);
    QVERIFY(saveLine(t.db(), c, e).saved);
    QList<DocumentLine> lines = loadLines(t.db(), QStringLiteral("5"), 2026);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].id, 8);
    QCOMPARE(lines[1].id, 9);
    // With no article code the line is saved with IdListino 0; Esente is stored as VAT 0, the unit
    // defaults to Pezzi, and 2,5 is read with its comma.
    QCOMPARE(lines[0].idListino, QStringLiteral("0"));
    QCOMPARE(lines[0].quantita, 2.5);
    QCOMPARE(lines[0].iva, 0.0);
    QCOMPARE(lines[0].unita, QStringLiteral("Pezzi"));

    // With update set and lineId 9, the second line is rewritten in place rather than added.
    c.update = true;
    c.lineId = 9;
    e.articolo = QStringLiteral("Posa");
    QVERIFY(saveLine(t.db(), c, e).saved);
    lines = loadLines(t.db(), QStringLiteral("5"), 2026);
    QCOMPARE(lines[1].descrizione, QStringLiteral("Posa"));
}

void DocumentLinesTest::quoteCopy()
{
    test::TempDatabase t;
    QVERIFY(test::addDdt(t.db(), {"P-4", 0, 3, "2025-12-20", 2025, 0, {}, "-"}));
    QVERIFY(test::addDdt(t.db(), {"P-5", 0, 3, "2026-01-02", 2026, 0, {}, "Importato nella DDT 1 del 02/01/2026"}));
    QVERIFY(test::addDdt(t.db(), {"P-6", 0, 4, "2026-01-03", 2026, 0, {}, "-"}));
    QVERIFY(test::addDdt(t.db(), {"2", 0, 3, "2026-01-10", 2026, 0, {}, "-"}));
    QVERIFY(test::addDdtLine(t.db(), {1, "P-4", 0, 2025, 0, "A", "Anta", 2, 50, 100, 60, "CM²", {}, 1, 20}));
    QVERIFY(test::addDdtLine(t.db(), {2, "P-4", 0, 2025, 0, "0", "Posa", 1, 30, 0, 0, "Ore", {}, 0, 10}));
    // Only P-4 is offered for customer 3; after the copy its note changes, and it is offered no
    // more.
    QList<ImportableQuote> quotes = importableQuotes(t.db(), 3);
    QCOMPARE(quotes.size(), 1);
    QCOMPARE(quotes[0].numero, QStringLiteral("P-4"));

    // Returns the number of lines copied into DDT 2 and writes the import note onto the quote.
    QCOMPARE(inserisciPREV(t.db(), QStringLiteral("P-4"), 2025, QStringLiteral("2"), QDate(2026, 1, 10)), 2);
    const QList<DocumentLine> lines = loadLines(t.db(), QStringLiteral("2"), 2026);
    QCOMPARE(lines.size(), 2);
    // Copied lines get new ids after the highest existing one, 2, so the first is 3, and measures
    // and unit come along.
    QCOMPARE(lines[0].id, 3);
    QCOMPARE(lines[0].x, 100.0);
    QCOMPARE(lines[0].unita, QString::fromUtf8("CM²"));
    QCOMPARE(lines[1].descrizione, QStringLiteral("Posa"));
    QVERIFY(importableQuotes(t.db(), 3).isEmpty());
    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT note FROM DDT WHERE Numero = 'P-4'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Importato nella DDT 2 del 10/01/2026"));
    QCOMPARE(loadLines(t.db(), QStringLiteral("P-4"), 2025).size(), 2); // the quote keeps its lines
    // A quote that does not exist copies nothing and returns 0.
    QCOMPARE(inserisciPREV(t.db(), QStringLiteral("P-9"), 2026, QStringLiteral("2"), QDate(2026, 1, 10)), 0);
}

void DocumentLinesTest::printLookups()
{
    test::TempDatabase t;
    QVERIFY(test::addCustomer(t.db(), {1, "Rossi", "0123", "Via Po 1", "10100", "Torino"}));
    QVERIFY(test::addSupplier(t.db(), {2, "V", "Trasporti Neri"}));
    QVERIFY(test::addDdt(t.db(), {"7", {}, {}, "2026-01-01", 2026, {}, {}, "nota"}));
    QVERIFY(test::addDdt(t.db(), {"8", {}, {}, "2026-01-01", 2026, {}, "Cantiere", "-"}));
    QVERIFY(test::addDdt(t.db(), {"P-1", {}, {}, "2026-01-01", 2026, {}, "Bonifico 30 gg", "-"}));
    QVERIFY(test::addArticle(t.db(), {"A", "Anta"}));
    // Name, address, then CAP and city separated by two blanks, with an empty line after the name
    // and after the address, and the P.I. last, all joined by CRLF.
    QCOMPARE(clienteboll(t.db(), 1), QStringLiteral("Rossi\r\n\r\nVia Po 1\r\n\r\n10100  Torino\r\nP.I. 0123"));
    // An unknown customer gives an empty string.
    QCOMPARE(clienteboll(t.db(), 9), QString());
    QCOMPARE(vettore(t.db(), 2), QStringLiteral("Trasporti Neri"));
    // Carrier 0 gives N/A.
    QCOMPARE(vettore(t.db(), 0), QStringLiteral("N/A"));
    const QDate d2026(2026, 5, 1);
    // The leading zero does not stop "07" from finding DDT 7; with that field empty, the result is
    // IDEM.
    QCOMPARE(destinazione(t.db(), QStringLiteral("07"), d2026), QStringLiteral("IDEM"));
    QCOMPARE(destinazione(t.db(), QStringLiteral("8"), d2026), QStringLiteral("Cantiere"));
    // A missing DDT gives an empty string, not IDEM.
    QCOMPARE(destinazione(t.db(), QStringLiteral("9"), d2026), QString());
    QCOMPARE(pagamento(t.db(), QStringLiteral("P-1"), d2026), QStringLiteral("Bonifico 30 gg"));
    QCOMPARE(bollnote(t.db(), QStringLiteral("7"), d2026), QStringLiteral("nota"));
    // A DDT of 2025 invoiced in 2026 holds the invoice's year in Anno: it is
    // found by the year of its date.
    QVERIFY(test::addDdt(t.db(), {"20", 3, {}, "2025-12-30", 2026, {}, "Magazzino", "fine anno"}));
    QVERIFY(test::addDdt(t.db(), {"P-2", 0, {}, "2025-12-30", 2026, {}, "Contanti", "preventivo"}));
    const QDate d2025(2025, 12, 30);
    QCOMPARE(destinazione(t.db(), QStringLiteral("20"), d2025), QStringLiteral("Magazzino"));
    QCOMPARE(bollnote(t.db(), QStringLiteral("20"), d2025), QStringLiteral("fine anno"));
    QCOMPARE(pagamento(t.db(), QStringLiteral("P-2"), d2025), QStringLiteral("Contanti"));
    // Looking DDT 20 up with a date of the following year finds nothing, though its Anno holds
    // that year.
    QCOMPARE(bollnote(t.db(), QStringLiteral("20"), d2026), QString());
    QCOMPARE(articolodesc(t.db(), QStringLiteral("A")), QStringLiteral("Anta"));

    // A line without text of its own shows its article's description.
    QVERIFY(test::addDdtLine(t.db(), {1, "7", {}, 2026, {}, "A"}));
    QCOMPARE(loadLines(t.db(), QStringLiteral("7"), 2026).first().shownDescription(), QStringLiteral("Anta"));
}

QTEST_GUILESS_MAIN(DocumentLinesTest)
#include "tst_documentlines.moc"
