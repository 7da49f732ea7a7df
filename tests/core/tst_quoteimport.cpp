/*
 * Tests reading quote XML files from a folder and copying them into the database as quotes.
 * aggiornaPrev lists the folder's quote files with customer, date and total. importaPrev asks for
 * confirmation, then writes a DDT header numbered P-n with one DDTd row per line.
 * convertQuoteLines turns the numeric texts into numbers, and eliminaPrev deletes a file once
 * confirmed. Each test builds its own temporary Folder and, where needed, its own TempDatabase;
 * ScriptedDialogs supplies the yes/no answers in order and records every dialog shown for the
 * checks.
 */
#include "db/schema.h"
#include "exchange/quoteimport.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::exchange;

namespace {

// Two lines worth 2 × 10,50 + 1 × 4,00 = 25,00 before their discounts, among
// children that are not lines.
const QByteArray kQuote = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<Preventivo>\r\n"
                          "  <Cliente>7</Cliente>\r\n"
                          "  <data>05/03/2024</data>\r\n"
                          "  <Articolo co=\"A1\" q=\"2\" sc=\"1,50\" pr=\"10,50\" iva=\"20\" un=\"CM\" min=\"12,5\" "
                          "x=\"120\" y=\"80,5\">Finestra</Articolo>\r\n"
                          "  <Nota co=\"Z\" q=\"9\" sc=\"0\" pr=\"9\" iva=\"20\" un=\"\" min=\"0\" x=\"0\" "
                          "y=\"0\">no</Nota>\r\n"
                          "  <Articolo>senza attributi</Articolo>\r\n"
                          "  <Articolo co=\"B2\" q=\"1\" sc=\"3\" pr=\"4,00\" iva=\"10\" un=\"Pezzi\" min=\"0\" "
                          "x=\"0\" y=\"0\">Maniglia</Articolo>\r\n"
                          "</Preventivo>\r\n";

// Its second line has only five attributes.
const QByteArray kShort = "<Preventivo><Cliente>8</Cliente><data>01/02/2024</data>"
                          "<Articolo co=\"A1\" q=\"1\" sc=\"0\" pr=\"1\" iva=\"20\" un=\"CM\" min=\"0\" "
                          "x=\"0\" y=\"0\">a</Articolo>"
                          "<Articolo co=\"A1\" q=\"1\" sc=\"0\" pr=\"1\" iva=\"20\">b</Articolo></Preventivo>";

// Cut off in the middle of its second line.
const QByteArray kTruncated = "<Preventivo><Cliente>9</Cliente><data>01/02/2024</data>"
                              "<Articolo co=\"A1\" q=\"1\" sc=\"0\" pr=\"1\" iva=\"20\" un=\"CM\" min=\"0\" "
                              "x=\"0\" y=\"0\">a</Articolo><Articolo co=\"A1\" q=\"1";

// Each Folder is a fresh temporary directory; QTemporaryDir removes it with its files when the
// Folder goes out of scope at the end of the test.
struct Folder {
    QTemporaryDir dir;
    QString add(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // A file that cannot be written in full stops the whole run with qFatal, so no test goes
        // on to read a missing or short file.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
};

int count(const test::TempDatabase &t, const QString &table)
{
    QSqlQuery q(t.db());
    // Returns -1 when the query fails, so a failed count cannot pass for an empty table.
    return q.exec(QStringLiteral("SELECT count(*) FROM ") + table) && q.next() ? q.value(0).toInt() : -1;
}

// Fixed import date passed to importaPrev; it appears, day first, in the note of each imported
// quote.
const QDate kToday(2025, 6, 10);

} // namespace

class TestQuoteImport : public QObject {
    Q_OBJECT
private slots:
    void listShowsCustomerDateAndTotal();
    void importWritesTheQuoteAndItsLines();
    void conversions_data();
    void conversions();
    void unreadableFilesWriteNothing_data();
    void unreadableFilesWriteNothing();
    void deleteAsksFirst();
};

void TestQuoteImport::listShowsCustomerDateAndTotal()
{
    Folder folder;
    folder.add(QStringLiteral("Prev1.xml"), kQuote);
    // Altro.xml holds the same bytes as Prev1.xml but is not listed, while prev2.XML is, so files
    // are chosen by a name match that ignores case.
    folder.add(QStringLiteral("prev2.XML"), "<Preventivo><Cliente>3</Cliente>");
    folder.add(QStringLiteral("Prev3.xml"), kShort);
    folder.add(QStringLiteral("Altro.xml"), kQuote);
    test::ScriptedDialogs dialogs;
    // An empty folder path gives no list at all rather than an empty one.
    QVERIFY(!aggiornaPrev(QString(), dialogs).has_value());
    const auto rows = aggiornaPrev(folder.dir.path(), dialogs);
    QVERIFY(rows.has_value());
    QCOMPARE(rows->size(), 3);
    // The total is 2 × 10,50 + 1 × 4,00 = 25,00 before the discounts, with two decimals and a
    // comma; the Nota child and the Articolo without attributes add nothing.
    QCOMPARE((QStringList{rows->at(0).customer, rows->at(0).date, rows->at(0).total, rows->at(0).fileName}),
             (QStringList{"7", "05/03/2024", "25,00", "Prev1.xml"}));
    // A file that does not parse: its message for each of the three values.
    QCOMPARE((QStringList{rows->at(1).customer, rows->at(1).date, rows->at(1).total}), (QStringList{"", "", "0,00"}));
    // A line with too few attributes: the total cannot be made.
    QCOMPARE((QStringList{rows->at(2).customer, rows->at(2).date, rows->at(2).total}),
             (QStringList{"8", "01/02/2024", "0,00"}));
    // Four dialogs in all: two with the program's title and two error dialogs. The last names the
    // second line of Prev3.xml and its 5 attributes against the 9 a line needs.
    QCOMPARE(dialogs.shown.size(), 4);
    QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("You have error ")));
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Brevano"));
    QVERIFY(dialogs.shown[1].text.startsWith(QStringLiteral("You have error ")));
    QVERIFY(dialogs.shown[2].text.startsWith(QStringLiteral("ERRORE: ")));
    QCOMPARE(dialogs.shown[2].title, QStringLiteral("Errore:"));
    QCOMPARE(dialogs.shown[3].text, QStringLiteral("ERRORE: l'articolo n. 2 ha 5 attributi invece di 9"));
}

void TestQuoteImport::importWritesTheQuoteAndItsLines()
{
    test::TempDatabase t;
    Folder folder;
    const QString path = folder.add(QStringLiteral("Prev1.xml"), kQuote);
    test::ScriptedDialogs dialogs;
    // No yes/no answer is scripted yet, so the question is answered No: the call returns an empty
    // number and writes no DDT.
    QCOMPARE(importaPrev(t.db(), dialogs, path, QStringLiteral("7"), kToday), QString()); // answered No
    QCOMPARE(count(t, QStringLiteral("DDT")), 0);
    dialogs.yesNoAnswers = {true, true};
    // Each confirmed import of the same file makes a new quote, numbered P-1 and then P-2.
    QCOMPARE(importaPrev(t.db(), dialogs, path, QStringLiteral("7"), kToday), QStringLiteral("P-1"));
    QCOMPARE(importaPrev(t.db(), dialogs, path, QStringLiteral("7"), kToday), QStringLiteral("P-2"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Sei sicuro di voler importare il preventivo di 7"));
    QCOMPARE(dialogs.messages(), QStringList());

    QSqlQuery h(t.db());
    QVERIFY(h.exec(QStringLiteral("SELECT Numero, IdCliente, IDvettore, IdFattura, Data, Anno, note, Destinazione "
                                  "FROM DDT ORDER BY Numero")));
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toString(), QStringLiteral("P-1"));
    QCOMPARE(h.value(1).toInt(), 7);
    QCOMPARE(h.value(2).toInt(), 0);
    QCOMPARE(h.value(3).toInt(), 0);
    // The file's date is read day first, giving the fifth of March, and the year column takes the
    // file's year rather than kToday's.
    QCOMPARE(db::fromDbDate(h.value(4)), QDate(2024, 3, 5));
    QCOMPARE(h.value(5).toInt(), 2024);
    QCOMPARE(h.value(6).toString(), QStringLiteral("Importato da PocketPC il 10/06/2025"));
    QVERIFY(h.value(7).isNull());

    QSqlQuery l(t.db());
    QVERIFY(l.exec(QStringLiteral("SELECT Id, IdDDT, AnnoDDT, IdFattura, AnnoFattura, IdListino, Descrizione, "
                                  "Quantita, Sconto, Prezzo, IVA, Unita, ValoreMinimo, X, Y FROM DDTd ORDER BY Id")));
    QStringList rows;
    while (l.next()) {
        QStringList r;
        // The fifteen columns are joined with | so each DDTd row compares as one string; numbers
        // come back with a point as decimal separator.
        for (int i = 0; i < 15; ++i)
            r.append(l.value(i).toString());
        rows.append(r.join(u'|'));
    }
    // Ids keep counting across the two imports, 1 to 4. IdDDT names the quote and AnnoDDT is the
    // file's year. The texts 1,50 and 80,5 keep their decimals, while the minimum 12,5 is stored
    // as 12. Only the two attributed Articolo children become rows.
    QCOMPARE(rows, (QStringList{"1|P-1|2024|0|0|A1|Finestra|2|1.5|10.5|20|CM|12|120|80.5",
                                "2|P-1|2024|0|0|B2|Maniglia|1|3|4|10|Pezzi|0|0|0",
                                "3|P-2|2024|0|0|A1|Finestra|2|1.5|10.5|20|CM|12|120|80.5",
                                "4|P-2|2024|0|0|B2|Maniglia|1|3|4|10|Pezzi|0|0|0"}));
}

void TestQuoteImport::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("minimum");
    // Price reads the text with a comma as decimal mark and a point as thousands mark. VAT and
    // minimum keep only what comes before the comma, read with a point as decimal mark. So 12,5
    // gives 12.5 against 12, and 1.234,5 gives 1234.5 against 1.234.
    QTest::newRow("decimal comma") << QStringLiteral("12,5") << 12.5 << 12.0 << 12.0;
    QTest::newRow("whole") << QStringLiteral("20") << 20.0 << 20.0 << 20.0;
    QTest::newRow("decimal point") << QStringLiteral("1.234,5") << 1234.5 << 1.234 << 1.234;
}

void TestQuoteImport::conversions()
{
    QFETCH(QString, text);
    QuoteFile file;
    QuoteFileLine line;
    line.price = line.vat = line.minimum = text;
    file.lines = {line};
    QList<documents::DocumentLine> lines;
    QString error;
    QVERIFY(convertQuoteLines(file, &lines, &error));
    QCOMPARE(lines.size(), 1);
    QTEST(lines[0].prezzo, "price");
    QTEST(lines[0].iva, "vat");
    QTEST(lines[0].valoreMinimo, "minimum");
}

void TestQuoteImport::unreadableFilesWriteNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // A cut-off file has no fixed reason to compare, so only the ERRORE: prefix and the closing
    // sentence are checked.
    QTest::newRow("truncated") << kTruncated << QString();
    QTest::newRow("too few attributes") << kShort << QStringLiteral("l'articolo n. 2 ha 5 attributi invece di 9");
    // Its attributes carry other names, yet the second one is still reported as the quantity, so
    // lines are read by attribute position, not by name.
    QTest::newRow("quantity not a number")
        << QByteArray("<P><Cliente>1</Cliente><data>01/02/2024</data><Articolo a=\"A\" b=\"due\" c=\"0\" d=\"1\" "
                      "e=\"20\" f=\"\" g=\"0\" h=\"0\" i=\"0\">x</Articolo></P>")
        << QStringLiteral("la quantità \"due\" dell'articolo n. 1 non è un numero");
    QTest::newRow("no date") << QByteArray("<P><Cliente>1</Cliente></P>")
                             << QStringLiteral("la data \"\" non è valida");
}

void TestQuoteImport::unreadableFilesWriteNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    test::TempDatabase t;
    Folder folder;
    const QString path = folder.add(QStringLiteral("Prev1.xml"), bytes);
    test::ScriptedDialogs dialogs;
    // The import is confirmed, so the empty result below is the file's refusal, not a No.
    dialogs.yesNoAnswers = {true};
    QCOMPARE(importaPrev(t.db(), dialogs, path, QStringLiteral("9"), kToday), QString());
    // Neither table gains a row: a file that fails is not written in part.
    QCOMPARE(count(t, QStringLiteral("DDT")), 0);
    QCOMPARE(count(t, QStringLiteral("DDTd")), 0);
    // Exactly one message: ERRORE: followed by the reason, closing with the sentence that the
    // quote was not imported.
    QCOMPARE(dialogs.messages().size(), 1);
    const QString shown = dialogs.messages().constFirst();
    QVERIFY2(shown.startsWith(QStringLiteral("ERRORE: ") + reason), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral("il preventivo non è stato importato.")), qPrintable(shown));
}

void TestQuoteImport::deleteAsksFirst()
{
    Folder folder;
    const QString path = folder.add(QStringLiteral("Prev1.xml"), kQuote);
    test::ScriptedDialogs dialogs;
    // With no answer scripted the deletion is declined, the call returns false, and the file
    // stays.
    QVERIFY(!eliminaPrev(dialogs, path, QStringLiteral("7")));
    QVERIFY(QFile::exists(path));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Sei sicuro di voler eliminare 7"));
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Avviso:"));
    dialogs.yesNoAnswers = {true};
    QVERIFY(eliminaPrev(dialogs, path, QStringLiteral("7")));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestQuoteImport)
#include "tst_quoteimport.moc"
