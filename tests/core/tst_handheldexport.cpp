/*
 * Checks the export that writes suppliers, customers and price list as XML files into a folder for
 * the handheld. It covers pulisci's replacements, the exact bytes of each file, and the results
 * when the folder is empty, missing or blocked. Each test fills a temporary database through the
 * fixtures, calls esportaArchivi with the folder and a recording status line, and reads the files
 * back whole. This way CR LF line ends, escapes and replaced characters are compared byte for
 * byte. The second status panel is where completion is reported.
 */
#include "exchange/handheldexport.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using namespace brevano::exchange;

namespace {

// An unreadable or absent file reads as '<missing>', so a comparison fails showing that instead of
// an empty string.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestHandheldExport : public QObject {
    Q_OBJECT
private slots:
    void pulisciReplacesInOrder_data();
    void pulisciReplacesInOrder();
    void twoSuppliersMakeSixLines();
    void customersAndPriceListByteForByte();
    void emptyFolderWritesNothing();
    void unwritableFileStopsAndKeepsWhatWasWritten();
};

void TestHandheldExport::pulisciReplacesInOrder_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // pulisci replaces in a fixed order. '&' goes first, so the '&' of a new &quot; is not escaped
    // again, while text already escaped is escaped anew. Degree and superscript two become o and
    // 2, and a or e grave become the letter and an apostrophe. A CR LF pair is removed with no
    // space while lone CR or LF stay, and '<', apostrophes and other accented letters are left
    // alone.
    QTest::newRow("ampersand first") << QStringLiteral("A & \"B\"") << QStringLiteral("A &amp; &quot;B&quot;");
    QTest::newRow("escaped text again") << QStringLiteral("&quot;") << QStringLiteral("&amp;quot;");
    QTest::newRow("degree and square") << QStringLiteral("2° CM²") << QStringLiteral("2o CM2");
    QTest::newRow("a and e grave") << QStringLiteral("città è") << QStringLiteral("citta' e'");
    QTest::newRow("CR LF removed, lone ones kept") << QStringLiteral("a\r\nb\rc\nd") << QStringLiteral("ab\rc\nd");
    QTest::newRow("left alone") << QStringLiteral("<a> 'b' ìòùé€") << QStringLiteral("<a> 'b' ìòùé€");
}

void TestHandheldExport::pulisciReplacesInOrder()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(pulisci(in), out);
}

void TestHandheldExport::twoSuppliersMakeSixLines()
{
    test::TempDatabase t;
    // The note's quotes, ampersand and CR LF come out as pulisci makes them: escaped, with the
    // pair removed so the two lines join.
    test::addSupplier(t.db(), {2, "V", "Bianchi & C.", "0123", "Via Po 1", "10100", "Forlì", "011 1", "b@c.it",
                               "Via \"Roma\" & C.\r\nsecondo piano"});
    test::addSupplier(t.db(), {1, {}, "Neri"});
    test::RecordingStatusLine status;
    const ExportResult r = esportaArchivi(t.db(), t.folder(), status);
    QVERIFY2(r.ok, qPrintable(r.message));
    // The supplier with id 1 comes first though added second. The file is six CR LF lines counting
    // the blank one before the closing tag, and empty fields are written as empty attributes.
    QCOMPARE(fileBytes(QDir(t.folder()).filePath(QStringLiteral("fornitori.xml"))),
             QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                        "<fornitori xmlns=\"http://www.brevano.it/schemas/fornitori\">\r\n"
                        "<fornitore id=\"1\" TIPO=\"\" RS=\"Neri\" PI=\"\" Indirizzo=\"\" CAP=\"\" Citta=\"\" "
                        "Telefono=\"\" Email=\"\" note=\"\"></fornitore>\r\n"
                        "<fornitore id=\"2\" TIPO=\"V\" RS=\"Bianchi &amp; C.\" PI=\"0123\" Indirizzo=\"Via Po 1\" "
                        "CAP=\"10100\" Citta=\"Forl\xec\" Telefono=\"011 1\" Email=\"b@c.it\" "
                        "note=\"Via &quot;Roma&quot; &amp; C.secondo piano\"></fornitore>\r\n"
                        "\r\n"
                        "</fornitori>\r\n"));
    QCOMPARE(status.panels[0], QStringLiteral("Operazione:"));
    QCOMPARE(status.panels[1], QStringLiteral("Aggiornamento Pocket Brevano completato."));
}

void TestHandheldExport::customersAndPriceListByteForByte()
{
    test::TempDatabase t;
    // The name's '<' is written raw, as pulisci leaves it, while the e grave in the address is
    // replaced.
    test::addCustomer(t.db(),
                      {1, "A<B srl", "999", "Piazza è", "20100", "Milano", "02", "x@y.it", "Rimessa~30~0~0", "nota"});
    test::addArticle(t.db(), {"B2", "Perché", 3, 4, 5.25, 10, {}, {}, 0, {}});
    test::addArticle(t.db(), {"A1", "Vetro 4°", 3, 10.5, 12.5, 20, "n", {}, 12.5, "CM²"});
    test::addArticle(t.db(), {"A1", "Vetro 4°", 3, 10.5, 11, 20, "n", 1, 12.5, "CM²"});
    const QString fornitori = QDir(t.folder()).filePath(QStringLiteral("fornitori.xml"));
    // With no suppliers in the database, the older fornitori.xml keeps its bytes.
    writeBytes(fornitori, "older file");
    test::RecordingStatusLine status;
    QVERIFY(esportaArchivi(t.db(), t.folder(), status).ok);
    QCOMPARE(fileBytes(fornitori), QByteArray("older file"));
    QCOMPARE(fileBytes(QDir(t.folder()).filePath(QStringLiteral("clienti.xml"))),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                        "<clienti>\r\n"
                        "<cliente id=\"1\" RS=\"A<B srl\" PI=\"999\" Indirizzo=\"Piazza e'\" CAP=\"20100\" "
                        "Citta=\"Milano\" Telefono=\"02\" Email=\"x@y.it\" pagamento=\"Rimessa~30~0~0\" "
                        "note=\"nota\"></cliente>\r\n"
                        "\r\n"
                        "</clienti>\r\n"));
    // Articles come out ordered by code, the two A1 rows as added. Amounts use a comma decimal
    // with no trailing zeros, and an article with no unit is exported as Pezzi.
    QCOMPARE(fileBytes(QDir(t.folder()).filePath(QStringLiteral("Listino.xml"))),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                        "<listini>\r\n"
                        "<listino co=\"A1\" descrizione=\"Vetro 4o\" idfornitore=\"3\" costo=\"10,5\" prezzo=\"12,5\" "
                        "iva=\"20\" note=\"n\" valoreminimo=\"12,5\" unita=\"CM2\"/>\r\n"
                        "<listino co=\"A1\" descrizione=\"Vetro 4o\" idfornitore=\"3\" costo=\"10,5\" prezzo=\"11\" "
                        "iva=\"20\" note=\"n\" valoreminimo=\"12,5\" unita=\"CM2\"/>\r\n"
                        "<listino co=\"B2\" descrizione=\"Perch\xe9\" idfornitore=\"3\" costo=\"4\" prezzo=\"5,25\" "
                        "iva=\"10\" note=\"\" valoreminimo=\"0\" unita=\"Pezzi\"/>\r\n"
                        "\r\n"
                        "</listini>\r\n"));
}

void TestHandheldExport::emptyFolderWritesNothing()
{
    test::TempDatabase t;
    test::addCustomer(t.db(), 1, "Rossi");
    test::RecordingStatusLine status;
    const ExportResult r = esportaArchivi(t.db(), QString(), status);
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("Inserire un percorso valido per i dati!"));
    QCOMPARE(r.title, QStringLiteral("Avviso:"));
    // Nothing is written, and the completion panel is left blank.
    QCOMPARE(status.panels[1], QString());
}

void TestHandheldExport::unwritableFileStopsAndKeepsWhatWasWritten()
{
    test::TempDatabase t;
    test::addSupplier(t.db(), {1, {}, "Neri"});
    test::addCustomer(t.db(), 1, "Rossi");
    test::addArticle(t.db(), {"A1", "Vetro"});
    QDir folder(t.folder());
    // A directory with the customer file's name makes that file impossible to open.
    QVERIFY(folder.mkdir(QStringLiteral("clienti.xml"))); // a folder where the file should go
    test::RecordingStatusLine status;
    ExportResult r = esportaArchivi(t.db(), t.folder(), status);
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QStringLiteral("clienti.xml")), qPrintable(r.message));
    // Suppliers are written before customers, and the price list, which comes after, is never
    // started.
    QVERIFY(fileBytes(folder.filePath(QStringLiteral("fornitori.xml"))).contains("Neri"));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Listino.xml"))));
    QVERIFY(status.panels[1] != QStringLiteral("Aggiornamento Pocket Brevano completato."));

    // A folder that does not exist fails already at the first file, fornitori.xml.
    r = esportaArchivi(t.db(), folder.filePath(QStringLiteral("manca")), status);
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QStringLiteral("fornitori.xml")), qPrintable(r.message));
}

QTEST_GUILESS_MAIN(TestHandheldExport)
#include "tst_handheldexport.moc"
