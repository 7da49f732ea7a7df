/*
 * Checks that page forms survive a trip through their .brv page files: the file name for each page
 * kind, the exact line order each kind writes, Windows-1252 bytes with CRLF line ends, multi-line
 * blocks closed by marker lines, and how reading reports a short or missing file. Each test builds
 * a form with makePageForm and fills it, mostly through fillStoredFields so every stored value is
 * distinct and holds a non-ASCII letter. It writes the form with writePageFile into a fresh
 * temporary folder, then inspects the raw lines through fileLines or reads them back with
 * readPageFile into a second form. Fields of the reading form are often preset to "vecchio", so a
 * test can tell which slots the file overwrote.
 */
#include "app/cp1252.h"
#include "print/pagefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using namespace brevano::print;

// Lets PageKind travel through QTest data columns and QFETCH, which need a registered metatype.
Q_DECLARE_METATYPE(brevano::print::PageKind)

namespace {

// Fields written as blocks of several lines, each followed by its own marker line; reading gives
// their text back with one extra CRLF at the end, which the round-trip and marker tests expect.
const QStringList kMultiLine = {QStringLiteral("spett"), QStringLiteral("note"), QStringLiteral("scad")};

// Every field that a page file stores gets a text of its own.
void fillStoredFields(PageForm &form, PageKind kind)
{
    // The text is the element's name, its row index when it has one, and " è", so row 0 of
    // "articolo" becomes "articolo0 è" and "fattura" becomes "fattura è"; the è lets the tests
    // check that it is stored as one Windows-1252 byte.
    for (PageElement &e : form.elements()) {
        // Only Field elements and the Picture named stato are filled; labels and other pictures
        // keep the texts makePageForm gave them.
        if (e.type != ElementType::Field && !(e.type == ElementType::Picture && e.name == QLatin1String("stato")))
            continue;
        e.text = e.name + (e.index >= 0 ? QString::number(e.index) : QString()) + QStringLiteral(" è");
    }
    // Rows 0 to 22 of stato get "1" when r % 3 is 2 and "0" otherwise, so row 0 is "0" and row 2
    // is "1"; the statement line-order check expects that "0" as the third line.
    if (kind == PageKind::EstrattoConto)
        for (int r = 0; r <= 22; ++r)
            form.setText(QStringLiteral("stato"), r, QString::number(r % 3 == 2 ? 1 : r % 3 == 1 ? 0 : 0));
    // Labels are set only where the form has them; the statement's file is expected to start with
    // Label1 and Label6, and the list's third line is Label9's text.
    if (form.has(QStringLiteral("Label1")))
        form.setText(QStringLiteral("Label1"), QStringLiteral("Titolo"));
    if (form.has(QStringLiteral("Label6")) && kind == PageKind::EstrattoConto)
        form.setText(QStringLiteral("Label6"), QStringLiteral("Pagina: 1"));
    if (form.has(QStringLiteral("Label9")) && kind != PageKind::Bolla && kind != PageKind::Preventivo)
        form.setText(QStringLiteral("Label9"), QStringLiteral("Pagina: 1 \\ 2"));
}

// Returns the file's lines decoded from Windows-1252, or an empty list if the file cannot be
// opened or does not end in CRLF; an empty file fails that check too and yields no lines.
QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n"))
        return {};
    QStringList lines = cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    // Every line, the last included, ends in CRLF, so splitting leaves one empty piece at the end:
    // "a\r\nb\r\n" splits into a, b and an empty string, and the empty one is dropped.
    lines.removeLast();
    return lines;
}

} // namespace

// Each slot is a QTest test function; every *_data slot supplies the rows for the slot of the same
// name.
class PageFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void names_data();
    void names();
    void roundTrip_data();
    void roundTrip();
    void invoiceLineOrder();
    void documentLineOrders();
    void multiLineBlockGainsOneLineEnd();
    void lineBreakInSingleLineSlot();
    void markerLineInUserText_data();
    void markerLineInUserText();
    void shortFileIsReported_data();
    void shortFileIsReported();
    void unwritableFile();
    void listColumnsFollowSwitches();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Full path of a name inside the current test's temporary folder; valid only once init has
    // run.
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void PageFileTest::init()
{
    // QTest calls init before every test function, so each test starts with a new, empty folder;
    // replacing the pointer destroys the old QTemporaryDir, which removes its folder.
    m_dir = std::make_unique<QTemporaryDir>();
}

void PageFileTest::names_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    // Bolla and Preventivo share the PaginaB prefix, so page 3 of either maps to the same file
    // name.
    QTest::newRow("fattura") << PageKind::Fattura << 1 << "Pagina1.brv";
    QTest::newRow("bolla") << PageKind::Bolla << 3 << "PaginaB3.brv";
    QTest::newRow("preventivo") << PageKind::Preventivo << 3 << "PaginaB3.brv";
    QTest::newRow("estratto") << PageKind::EstrattoConto << 12 << "PaginaEC12.brv";
    QTest::newRow("lista fatture") << PageKind::ListaFatture << 2 << "PaginaLF2.brv";
    QTest::newRow("listino") << PageKind::ListaListino << 10 << "PaginaLL10.brv";
    QTest::newRow("clienti") << PageKind::ListaClienti << 7 << "PaginaLC7.brv";
}

void PageFileTest::names()
{
    QFETCH(PageKind, kind);
    QFETCH(int, page);
    QFETCH(QString, name);
    QCOMPARE(pageFileName(kind, page), name);
    // These checks do not depend on the row and run once per row: a number with the "P-" prefix
    // maps to Preventivo, while a bare number, or "P" without the hyphen, maps to Bolla.
    QCOMPARE(documentPageKind(QStringLiteral("P-12")), PageKind::Preventivo);
    QCOMPARE(documentPageKind(QStringLiteral("12")), PageKind::Bolla);
    QCOMPARE(documentPageKind(QStringLiteral("P12")), PageKind::Bolla);
    QCOMPARE(pageIndicatorText(2, 3), QStringLiteral("Pagina : 2 \\ 3"));
}

void PageFileTest::roundTrip_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<int>("lines");
    // Single-line texts in the multi-line fields: each takes its line and its marker.
    QTest::newRow("fattura") << PageKind::Fattura << 127 + 6;
    // Fattura adds six lines, three blocks of text plus marker, to its 127 single-line slots;
    // Bolla and Preventivo add four for their two blocks.
    QTest::newRow("bolla") << PageKind::Bolla << 79 + 4;
    QTest::newRow("PREV") << PageKind::Preventivo << 117 + 4;
    QTest::newRow("EC") << PageKind::EstrattoConto << 120;
    QTest::newRow("ListFATT") << PageKind::ListaFatture << 398;
    QTest::newRow("ListListino") << PageKind::ListaListino << 339;
    QTest::newRow("ListClienti") << PageKind::ListaClienti << 283;
}

void PageFileTest::roundTrip()
{
    QFETCH(PageKind, kind);
    QFETCH(int, lines);
    PageForm written = makePageForm(kind);
    fillStoredFields(written, kind);
    const QString file = path(pageFileName(kind, 1));
    QVERIFY(writePageFile(file, written, kind));

    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Equal counts of CRLF pairs and of LF bytes prove that every line end is CRLF, and the count
    // fixes how many lines the kind writes.
    QCOMPARE(bytes.count("\r\n"), lines);
    QCOMPARE(bytes.count('\n'), lines); // no bare line ends
    QVERIFY(bytes.contains("\xE8"));    // "è" in Windows-1252
    // The UTF-8 bytes of è must be absent, so the text was not written as UTF-8.
    QVERIFY(!bytes.contains("\xC3\xA8"));

    // Only Field elements are preset to "vecchio"; the stato pictures keep makePageForm's texts,
    // so their comparison below rests on what the file held.
    PageForm read = makePageForm(kind);
    for (PageElement &e : read.elements())
        if (e.type == ElementType::Field)
            e.text = QStringLiteral("vecchio");
    QVERIFY(readPageFile(file, read, kind));
    // Fields the page file does not keep: every page shows the document's own.
    const QStringList notStored = {QStringLiteral("dest"), QStringLiteral("Text2"), QStringLiteral("Text3"),
                                   QStringLiteral("Text4")};
    for (const PageElement &e : written.elements()) {
        if (e.type != ElementType::Field && !(e.type == ElementType::Picture && e.name == QLatin1String("stato")))
            continue;
        const QString back = read.text(e.name, e.index);
        // Multi-line fields come back with one CRLF appended to what was written. For kinds other
        // than Fattura, the notStored fields keep the preset text. Fattura does write Text2 and
        // Text3, as invoiceLineOrder shows.
        if (kMultiLine.contains(e.name))
            QCOMPARE(back, e.text + QStringLiteral("\r\n"));
        else if (kind != PageKind::Fattura && notStored.contains(e.name))
            QCOMPARE(back, QStringLiteral("vecchio"));
        else
            QCOMPARE(back, e.text);
    }
    // The statement keeps its title and page indicator, the lists their indicator.
    QStringList labels;
    // A label that was not read keeps makePageForm's text and so differs from the "Titolo" or page
    // texts that fillStoredFields wrote.
    if (kind == PageKind::EstrattoConto)
        labels = {QStringLiteral("Label1"), QStringLiteral("Label6")};
    else if (kind == PageKind::ListaFatture || kind == PageKind::ListaListino || kind == PageKind::ListaClienti)
        labels = {QStringLiteral("Label9")};
    for (const QString &label : labels)
        QCOMPARE(read.text(label), written.text(label));
}

void PageFileTest::invoiceLineOrder()
{
    PageForm form = makePageForm(PageKind::Fattura);
    fillStoredFields(form, PageKind::Fattura);
    const QString file = path(QStringLiteral("Pagina1.brv"));
    QVERIFY(writePageFile(file, form, PageKind::Fattura));
    const QStringList lines = fileLines(file);
    // 133 lines: 127 single-line slots plus three blocks of one text line and one marker each.
    QCOMPARE(lines.size(), 133);
    QCOMPARE(lines.at(0), QStringLiteral("datafattura è"));
    QCOMPARE(lines.at(1), QStringLiteral("fattura è"));
    QCOMPARE(lines.at(2), QStringLiteral("Text1 è"));
    QCOMPARE(lines.mid(3, 6),
             QStringList({"articolo0 è", "descrizione0 è", "quantita0 è", "prezzoU0 è", "sconto0 è", "prezzo0 è"}));
    QCOMPARE(lines.at(116), QStringLiteral("prezzo18 è"));
    // One taxable and one VAT line per rate row of the form.
    QCOMPARE(lines.mid(117, 10), QStringList({"imponibile1 è", "imponibile2 è", "imponibile3 è", "imponibile4 è",
                                              "iva1 è", "iva2 è", "iva3 è", "iva4 è", "Text2 è", "Text3 è"}));
    // Each block is its text followed by its marker line.
    QCOMPARE(lines.mid(127), QStringList({"spett è", "FINESPETT", "note è", "FINENOTE", "scad è", "FINESCAD"}));
}

void PageFileTest::documentLineOrders()
{
    PageForm quote = makePageForm(PageKind::Preventivo);
    fillStoredFields(quote, PageKind::Preventivo);
    QVERIFY(writePageFile(path(QStringLiteral("q.brv")), quote, PageKind::Preventivo));
    QStringList lines = fileLines(path(QStringLiteral("q.brv")));
    QCOMPARE(lines.mid(3, 6),
             QStringList({"articolo0 è", "descrizione0 è", "quantita0 è", "prezzo0 è", "prezzoU0 è", "sconto0 è"}));
    QCOMPARE(lines.mid(117), QStringList({"spett è", "FINESPETT", "note è", "FINENOTE"}));

    PageForm ddt = makePageForm(PageKind::Bolla);
    fillStoredFields(ddt, PageKind::Bolla);
    QVERIFY(writePageFile(path(QStringLiteral("d.brv")), ddt, PageKind::Bolla));
    lines = fileLines(path(QStringLiteral("d.brv")));
    QCOMPARE(lines.mid(3, 4), QStringList({"articolo0 è", "descrizione0 è", "quantita0 è", "prezzo0 è"}));
    QCOMPARE(lines.at(78), QStringLiteral("prezzo18 è"));
    // dest is not written for Bolla, matching the notStored list in roundTrip.
    QVERIFY(!lines.contains(QStringLiteral("dest è")));

    PageForm ec = makePageForm(PageKind::EstrattoConto);
    fillStoredFields(ec, PageKind::EstrattoConto);
    QVERIFY(writePageFile(path(QStringLiteral("e.brv")), ec, PageKind::EstrattoConto));
    lines = fileLines(path(QStringLiteral("e.brv")));
    // The statement starts with Label1 and Label6, then each row is its stato value followed by
    // four fields: 2 + 23 × 5 = 117 lines before the three totals, 120 in all.
    QCOMPARE(lines.mid(0, 7), QStringList({"Titolo", "Pagina: 1", "0", "docu0 è", "totf0 è", "pag0 è", "res0 è"}));
    QCOMPARE(lines.mid(117), QStringList({"totfatt è", "totpag è", "totres è"}));

    PageForm lf = makePageForm(PageKind::ListaFatture);
    fillStoredFields(lf, PageKind::ListaFatture);
    QVERIFY(writePageFile(path(QStringLiteral("l.brv")), lf, PageKind::ListaFatture));
    lines = fileLines(path(QStringLiteral("l.brv")));
    // The list starts with two fields and Label9's text, then row 0's seven columns; the file ends
    // with row 56's tot, pag and res.
    QCOMPARE(lines.mid(0, 10), QStringList({"datastampa è", "ricerca è", "Pagina: 1 \\ 2", "fat0 è", "dat0 è", "cli0 è",
                                            "tot0 è", "pag0 è", "res0 è", "pro0 è"}));
    QCOMPARE(lines.mid(395), QStringList({"tot56 è", "pag56 è", "res56 è"}));
}

void PageFileTest::multiLineBlockGainsOneLineEnd()
{
    PageForm form = makePageForm(PageKind::Fattura);
    // A block that holds an empty line; the empty note still writes one empty text line before its
    // marker.
    form.setText(QStringLiteral("spett"), QStringLiteral("A\r\n\r\nB"));
    form.setText(QStringLiteral("note"), QString());
    const QString file = path(QStringLiteral("Pagina1.brv"));
    QVERIFY(writePageFile(file, form, PageKind::Fattura));
    QCOMPARE(fileLines(file).mid(127, 6), QStringList({"A", "", "B", "FINESPETT", "", "FINENOTE"}));
    PageForm read = makePageForm(PageKind::Fattura);
    read.setText(QStringLiteral("spett"), QStringLiteral("vecchio"));
    QVERIFY(readPageFile(file, read, PageKind::Fattura));
    // Reading ends every block line with CRLF, so the text gains exactly one trailing CRLF, and an
    // empty note reads as a lone CRLF.
    QCOMPARE(read.text(QStringLiteral("spett")), QStringLiteral("A\r\n\r\nB\r\n"));
    QCOMPARE(read.text(QStringLiteral("note")), QStringLiteral("\r\n"));
}

void PageFileTest::lineBreakInSingleLineSlot()
{
    PageForm form = makePageForm(PageKind::Bolla);
    // A CRLF and a bare LF in a single-line slot are both written as spaces, which keeps the slot
    // on one line.
    form.setText(QStringLiteral("Text1"), QStringLiteral("Trasporti\r\nRossi\nSrl"));
    form.setText(QStringLiteral("articolo"), 0, QStringLiteral("AB"));
    const QString file = path(QStringLiteral("PaginaB1.brv"));
    QVERIFY(writePageFile(file, form, PageKind::Bolla));
    const QStringList lines = fileLines(file);
    QCOMPARE(lines.size(), 83);
    QCOMPARE(lines.at(2), QStringLiteral("Trasporti Rossi Srl"));
    QCOMPARE(lines.at(3), QStringLiteral("AB"));
    PageForm read = makePageForm(PageKind::Bolla);
    QVERIFY(readPageFile(file, read, PageKind::Bolla));
    QCOMPARE(read.text(QStringLiteral("articolo"), 0), QStringLiteral("AB"));
}

void PageFileTest::markerLineInUserText_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    // A block line equal to a marker gets a trailing space when written, so the reader does not
    // end the block there. The space stays in the text read back, and a bare LF comes back as
    // CRLF.
    QTest::newRow("customer block ends early") << PageKind::Fattura << "spett"
                                               << "Rossi Srl\r\nFINESPETT\r\nVia Roma"
                                               << "Rossi Srl\r\nFINESPETT \r\nVia Roma\r\n";
    QTest::newRow("note of one marker line") << PageKind::Fattura << "note"
                                             << "FINENOTE"
                                             << "FINENOTE \r\n";
    QTest::newRow("due dates, bare line feed") << PageKind::Fattura << "scad"
                                               << "30/01/2027\nFINESCAD"
                                               << "30/01/2027\r\nFINESCAD \r\n";
    // The space is added even when the marker belongs to another block.
    QTest::newRow("another field's marker") << PageKind::Fattura << "spett"
                                            << "FINENOTE"
                                            << "FINENOTE \r\n";
    QTest::newRow("DDT note") << PageKind::Bolla << "note"
                              << "A\r\nFINENOTE\r\nB"
                              << "A\r\nFINENOTE \r\nB\r\n";
    QTest::newRow("quote customer block") << PageKind::Preventivo << "spett"
                                          << "FINESPETT\r\nX"
                                          << "FINESPETT \r\nX\r\n";
    // Only a whole line equal to a marker is touched.
    QTest::newRow("marker inside a line") << PageKind::Fattura << "note"
                                          << "FINENOTE bis"
                                          << "FINENOTE bis\r\n";
}

void PageFileTest::markerLineInUserText()
{
    QFETCH(PageKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    PageForm form = makePageForm(kind);
    fillStoredFields(form, kind);
    // Only the chosen field's text changes; every other block keeps its one-line text from
    // fillStoredFields, which the loop below checks.
    form.setText(field, text);
    const QString file = path(QStringLiteral("p.brv"));
    QVERIFY(writePageFile(file, form, kind));
    PageForm read = makePageForm(kind);
    QVERIFY(readPageFile(file, read, kind));
    QCOMPARE(read.text(field), readBack);
    // The fields that follow keep their own texts.
    for (const QString &other : kMultiLine)
        if (other != field && form.has(other))
            QCOMPARE(read.text(other), form.text(other) + QStringLiteral("\r\n"));
}

void PageFileTest::shortFileIsReported_data()
{
    QTest::addColumn<int>("keepLines");
    QTest::addColumn<QString>("readName"); // the last field read
    QTest::addColumn<int>("readIndex");
    QTest::addColumn<QString>("readText");
    QTest::addColumn<QString>("oldName"); // the next one keeps its old text
    QTest::addColumn<int>("oldIndex");
    QTest::newRow("in the rows") << 10 << "articolo" << 1 << "articolo1 è"
                                 << "descrizione" << 1;
    // The block is emptied before it is read.
    QTest::newRow("before the customer block") << 127 << "spett" << -1 << ""
                                               << "note" << -1;
    QTest::newRow("marker missing") << 129 << "spett" << -1 << "A\r\nB\r\n"
                                    << "note" << -1;
    // An empty file yields no field at all, so readName is empty and only the first field,
    // datafattura, is checked.
    QTest::newRow("empty file") << 0 << "" << -1 << ""
                                << "datafattura" << -1;
}

void PageFileTest::shortFileIsReported()
{
    QFETCH(int, keepLines);
    QFETCH(QString, readName);
    QFETCH(int, readIndex);
    QFETCH(QString, readText);
    QFETCH(QString, oldName);
    QFETCH(int, oldIndex);
    PageForm form = makePageForm(PageKind::Fattura);
    fillStoredFields(form, PageKind::Fattura);
    // A two-line spett block moves its marker one line down; the spett rows of the data depend on
    // this.
    form.setText(QStringLiteral("spett"), QStringLiteral("A\r\nB"));
    const QString file = path(QStringLiteral("Pagina1.brv"));
    QVERIFY(writePageFile(file, form, PageKind::Fattura));
    // Rewrites the file keeping only its first keepLines lines.
    QVERIFY(cp1252::writeLines(file, fileLines(file).mid(0, keepLines)));

    PageForm read = makePageForm(PageKind::Fattura);
    for (PageElement &e : read.elements())
        if (e.type == ElementType::Field)
            e.text = QStringLiteral("vecchio");
    // A short file makes readPageFile return false, yet the fields before the cut keep what was
    // read.
    QVERIFY(!readPageFile(file, read, PageKind::Fattura));
    if (!readName.isEmpty())
        QCOMPARE(read.text(readName, readIndex), readText);
    QCOMPARE(read.text(oldName, oldIndex), QStringLiteral("vecchio"));
    // A file that does not exist is reported the same way.
    QVERIFY(!readPageFile(path(QStringLiteral("Pagina9.brv")), read, PageKind::Fattura));
}

void PageFileTest::unwritableFile()
{
    const PageForm form = makePageForm(PageKind::Fattura);
    // Writing fails both into a folder that does not exist and to an empty path.
    QVERIFY(!writePageFile(path(QStringLiteral("manca/Pagina1.brv")), form, PageKind::Fattura));
    QVERIFY(!writePageFile(QString(), form, PageKind::Fattura));
    // The messages for failed writes and reads are fixed texts.
    QCOMPARE(kPageWriteError, QStringLiteral("Nome file errato o errore nella scrittura."));
    QCOMPARE(kPageReadError, QStringLiteral("Nome file errato o errore nella lettura."));
}

void PageFileTest::listColumnsFollowSwitches()
{
    PageForm form = makePageForm(PageKind::ListaFatture);
    fillStoredFields(form, PageKind::ListaFatture);
    const QString file = path(QStringLiteral("PaginaLF1.brv"));
    QVERIFY(writePageFile(file, form, PageKind::ListaFatture));
    PageForm read = makePageForm(PageKind::ListaFatture);
    ListColumns columns;
    // Only the pagato switch is turned off; the checks below show that the tot and res columns
    // stay visible.
    columns.pagato = false;
    // With columns passed, reading hides the pag column on every row, 0 and 56 checked, yet still
    // fills in its text, as the last check shows.
    QVERIFY(readPageFile(file, read, PageKind::ListaFatture, columns));
    QVERIFY(read.isVisible(QStringLiteral("tot"), 0));
    QVERIFY(!read.isVisible(QStringLiteral("pag"), 0));
    QVERIFY(!read.isVisible(QStringLiteral("pag"), 56));
    QVERIFY(read.isVisible(QStringLiteral("res"), 55));
    QCOMPARE(read.text(QStringLiteral("pag"), 56), QStringLiteral("pag56 è"));
}

QTEST_GUILESS_MAIN(PageFileTest)
#include "tst_pagefile.moc"
