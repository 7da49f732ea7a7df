// The attachments folder: which pictures the register lists, the link files
// written and read back, saving and deleting, and the document searches.
#include "attachments/attachmentfolder.h"
#include "attachments/attachmentregister.h"
#include "attachments/attachmentsave.h"
#include "attachments/documentsearch.h"
#include "attachments/linkfile.h"
#include "attachments/picture.h"
#include "attachments/wholefile.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using namespace brevano::attachments;

Q_DECLARE_METATYPE(brevano::attachments::LinkKind)
Q_DECLARE_METATYPE(brevano::attachments::SearchBy)

namespace {

// The checks sit in a void helper, so a failure returns from this helper only. The calling test
// carries on and fails later on its own checks.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}

// Returns an empty array when the file can't be opened, so a missing file compares like an empty
// one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One link whose customer holds a lowercase è and an ampersand, so the tests can see both turned
// by pulisci into "Caffe' &amp; Co" in a written link file.
const QList<DocumentLink> kCaffe{
    {QStringLiteral("D"), QStringLiteral("12"), QStringLiteral("2026"), QString::fromUtf8("Caffè & Co")}};

} // namespace

class AttachmentsTest : public QObject {
    Q_OBJECT
private slots:
    void listedNames_data();
    void listedNames();
    void registerListsThePicturesOnly();
    void missingFolderIsAnError();
    void pulisciReplacesInOrder_data();
    void pulisciReplacesInOrder();
    void linkFileWrittenAndReadBack();
    void unparsableLinkFileGivesTheReason_data();
    void unparsableLinkFileGivesTheReason();
    void saveCopiesUnlessAlreadyThere();
    void saveKeepsListedNamesOnly_data();
    void saveKeepsListedNamesOnly();
    void failedSaveLeavesTheOldLinkFile();
    void deleteWithAndWithoutLinkFile();
    void pictureScaledWhileRead();
    void documentSearches_data();
    void documentSearches();
    void linkedDocumentFound();

private:
    // Scratch folder shared by the whole test object, and files written here stay from one test to
    // the next. Tests that need an empty folder make their own QTemporaryDir.
    QTemporaryDir m_dir;
};

// Each row pairs a name with whether isListedPicture accepts it and what storedPictureName turns
// it into. Here only lowercase gif, jpg and bmp endings are listed, and a name with no dot also
// counts as listed. All-uppercase JPG and GIF are stored lowercased. Mixed case "Jpg", png and
// jpeg are neither listed nor renamed.
void AttachmentsTest::listedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("jpg") << "foto.jpg" << true << "foto.jpg";
    QTest::newRow("JPG") << "foto.JPG" << false << "foto.jpg";
    QTest::newRow("GIF") << "a.GIF" << false << "a.gif";
    QTest::newRow("bmp") << "scan.bmp" << true << "scan.bmp";
    QTest::newRow("Jpg") << "x.Jpg" << false << "x.Jpg";
    QTest::newRow("png") << "x.png" << false << "x.png";
    QTest::newRow("jpeg") << "x.jpeg" << false << "x.jpeg";
    QTest::newRow("no dot") << "fotojpg" << true << "fotojpg";
    QTest::newRow("xml") << "foto.jpg.xml" << false << "foto.jpg.xml";
}

void AttachmentsTest::listedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QFETCH(QString, stored);
    QCOMPARE(isListedPicture(name), listed);
    QCOMPARE(storedPictureName(name), stored);
}

// Only foto.jpg and bolla.gif are listed: the .xml link file, the uppercase Altra.JPG and the png
// are left out. Entries are sorted by name, and the key text groups the size with dots every three
// digits, so 1234567 bytes reads "1.234.567" and an empty file reads "Bytes 0".
void AttachmentsTest::registerListsThePicturesOnly()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("foto.jpg")), QByteArray(1234567, 'x'));
    writeFile(dir.filePath(QStringLiteral("foto.jpg.xml")), "<allegato/>");
    writeFile(dir.filePath(QStringLiteral("Altra.JPG")), "x");
    writeFile(dir.filePath(QStringLiteral("bolla.gif")), "");
    writeFile(dir.filePath(QStringLiteral("disegno.png")), "x");
    const AttachmentList list = listAttachments(dir.path());
    QVERIFY(list.ok);
    QCOMPARE(list.entries.size(), 2);
    QCOMPARE(list.entries[0].keyText(), QStringLiteral("bolla.gif - Bytes 0"));
    QCOMPARE(list.entries[1].keyText(), QStringLiteral("foto.jpg - Bytes 1.234.567"));
    QCOMPARE(countText(list.entries.size()), QStringLiteral("Allegati, 2"));
}

void AttachmentsTest::missingFolderIsAnError()
{
    // m_dir exists, but "manca" inside it was never made, so the listing reports an error
    // containing "non esiste" rather than an empty list.
    const AttachmentList list = listAttachments(m_dir.filePath(QStringLiteral("manca")));
    QVERIFY(!list.ok);
    QVERIFY(list.error.contains(QStringLiteral("non esiste")));
    QCOMPARE(attachmentsFolderIn(QStringLiteral("/opt/brevano")), QStringLiteral("/opt/brevano/allegati"));
}

// The rows pin the order of the replacements: "&" becomes "&amp;" before a quote becomes "&quot;",
// otherwise the ampersand of "&quot;" would be escaped a second time. Lowercase è and à become the
// letter plus an apostrophe, ° becomes "o" and ² becomes "2". A CR LF pair is dropped whole, while
// a lone LF, angle brackets and uppercase È pass through unchanged.
void AttachmentsTest::pulisciReplacesInOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("caffe") << QString::fromUtf8("Caffè & Co") << "Caffe' &amp; Co";
    QTest::newRow("quote after amp") << "\"A\""
                                     << "&quot;A&quot;";
    QTest::newRow("degree square") << QString::fromUtf8("N° 3 m²") << "No 3 m2";
    QTest::newRow("crlf") << "Via\r\nPo"
                          << "ViaPo";
    QTest::newRow("lone lf stays") << "Via\nPo"
                                   << "Via\nPo";
    QTest::newRow("a grave") << QString::fromUtf8("Città") << "Citta'";
    QTest::newRow("angles stay") << "<b>"
                                 << "<b>";
    QTest::newRow("upper grave stays") << QString::fromUtf8("È") << QString::fromUtf8("È");
}

void AttachmentsTest::pulisciReplacesInOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    QCOMPARE(pulisci(text), cleaned);
}

// Builds a link file from a Windows path containing à and two links, compares it byte for byte,
// then writes it to disk and parses it back.
void AttachmentsTest::linkFileWrittenAndReadBack()
{
    QList<DocumentLink> links = kCaffe;
    links.append({QStringLiteral("P"), QStringLiteral("P-3"), QStringLiteral("2025"), QStringLiteral("Rossi")});
    const QByteArray content =
        linkFileContent(QStringLiteral("C:\\Scansioni\\Città.jpg"), QStringLiteral("Città.jpg"), links);
    // Lines end in CR LF, with an empty line after each element. The expected text keeps the space
    // in "tipo =", and both the path and the file name pass through pulisci.
    QCOMPARE(content, QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                                 "<allegato>\r\n"
                                 "<file path=\"C:\\Scansioni\\Citta'.jpg\">Citta'.jpg</file>\r\n"
                                 "\r\n"
                                 "<documento tipo =\"D\" numero=\"12\" anno=\"2026\">Caffe' &amp; Co</documento>\r\n"
                                 "\r\n"
                                 "<documento tipo =\"P\" numero=\"P-3\" anno=\"2025\">Rossi</documento>\r\n"
                                 "\r\n"
                                 "</allegato>\r\n"));
    const QString path = m_dir.filePath(QStringLiteral("c.jpg.xml"));
    QString error;
    QVERIFY(writeWholeFile(path, content, &error));
    const LinkFileRead read = readLinkFile(path);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.links.size(), 2);
    QCOMPARE(read.links[0].tipo, QStringLiteral("D"));
    QCOMPARE(read.links[0].numero, QStringLiteral("12"));
    QCOMPARE(read.links[0].anno, QStringLiteral("2026"));
    // Reading decodes "&amp;" back to "&", but the apostrophe that replaced è stays: the round
    // trip gives back the cleaned text, not the text first passed in.
    QCOMPARE(read.links[0].cliente, QStringLiteral("Caffe' & Co"));
    QCOMPARE(read.links[1].numero, QStringLiteral("P-3"));
}

// Three ways for readLinkFile to fail: raw angle brackets that pulisci let through into a customer
// name, a document cut off inside a tag, and no file at all.
void AttachmentsTest::unparsableLinkFileGivesTheReason_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    // pulisci keeps "<" and ">", so "Rossi <Spa>" lands in the element text as markup and the file
    // no longer parses.
    QTest::newRow("name with <") << linkFileContent(
        QStringLiteral("/tmp/a.jpg"), QStringLiteral("a.jpg"),
        {{QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("2026"), QStringLiteral("Rossi <Spa>")}});
    QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?>\r\n<allegato>\r\n<documento tipo =\"D\"");
    QTest::newRow("missing") << QByteArray();
}

void AttachmentsTest::unparsableLinkFileGivesTheReason()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("bad.jpg.xml"));
    // Every row uses the same path, so the file left by the previous row is removed first. For the
    // empty row nothing is written, and the read meets a missing file.
    QFile::remove(path);
    if (!content.isEmpty())
        writeFile(path, content);
    const LinkFileRead read = readLinkFile(path);
    QVERIFY(!read.ok);
    QVERIFY(read.links.isEmpty());
    // Each failure must give ok false, no links and a non-empty reason.
    QVERIFY(!read.error.isEmpty());
}

// The first save takes a picture from outside the folder. It is copied in, and its link file is
// written beside it under the picture's name plus ".xml".
void AttachmentsTest::saveCopiesUnlessAlreadyThere()
{
    QTemporaryDir folder;
    const QString source = m_dir.filePath(QStringLiteral("nuova.jpg"));
    writeFile(source, "first");
    SaveRequest request{folder.path(), source, QStringLiteral("nuova.jpg"), kCaffe};
    SaveOutcome out = saveAttachment(request);
    QVERIFY2(out.saved, qPrintable(out.message));
    QVERIFY(out.copied);
    const QString stored = folder.filePath(QStringLiteral("nuova.jpg"));
    QCOMPARE(readFile(stored), QByteArray("first"));
    QVERIFY(readFile(stored + QStringLiteral(".xml")).contains("Caffe' &amp; Co"));

    // Opened again from the folder: the picture stays, the link file changes.
    request.sourcePath = stored;
    request.links.clear();
    // With the stored file as its own source, the save skips the copy: copied is false and the
    // contents are still "first". Only the link file is rewritten, and with the link list cleared
    // it has no documento element left.
    out = saveAttachment(request);
    QVERIFY(out.saved);
    QVERIFY(!out.copied);
    QCOMPARE(readFile(stored), QByteArray("first"));
    QVERIFY(!readFile(stored + QStringLiteral(".xml")).contains("documento"));
}

// A source ending in uppercase JPG or BMP is stored under the lowercased name. png and mixed-case
// Jpg are refused, with a message naming the allowed endings, and nothing is written to the
// folder.
void AttachmentsTest::saveKeepsListedNamesOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storedAs"); // "" refused
    QTest::newRow("JPG") << "Scan.JPG"
                         << "Scan.jpg";
    QTest::newRow("BMP") << "s.BMP"
                         << "s.bmp";
    QTest::newRow("png") << "s.png"
                         << "";
    QTest::newRow("Jpg") << "s.Jpg"
                         << "";
}

void AttachmentsTest::saveKeepsListedNamesOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, storedAs);
    QTemporaryDir folder;
    const QString source = m_dir.filePath(name);
    writeFile(source, "pic");
    const SaveOutcome out = saveAttachment({folder.path(), source, name, {}});
    QCOMPARE(out.saved, !storedAs.isEmpty());
    if (storedAs.isEmpty()) {
        QVERIFY(out.message.contains(QStringLiteral("gif, jpg o bmp")));
        QVERIFY(QDir(folder.path()).isEmpty());
        return;
    }
    // The folder then holds just the picture and its link file, and the link file's file element
    // names the stored, lowercased name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({storedAs, storedAs + QStringLiteral(".xml")}));
    QVERIFY(readFile(folder.filePath(storedAs + QStringLiteral(".xml"))).contains(">" + storedAs.toUtf8() + "</file>"));
}

// The folder already holds a.jpg and a link file for kCaffe. The save is tried again with twice
// the links while FullDisk lives, and it must fail with "Impossibile scrivere il file".
void AttachmentsTest::failedSaveLeavesTheOldLinkFile()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    QTemporaryDir folder;
    const QString stored = folder.filePath(QStringLiteral("a.jpg"));
    writeFile(stored, "pic");
    const QByteArray old = linkFileContent(stored, QStringLiteral("a.jpg"), kCaffe);
    writeFile(stored + QStringLiteral(".xml"), old);
    SaveOutcome out;
    {
        // FullDisk's lifetime ends with this block, before any of the checks below.
        test::FullDisk full(40);
        out = saveAttachment({folder.path(), stored, QStringLiteral("a.jpg"), kCaffe + kCaffe});
    }
    QVERIFY(!out.saved);
    QVERIFY(out.message.startsWith(QStringLiteral("Impossibile scrivere il file")));
    // The old link file survives byte for byte, and the listing, hidden files included, still
    // counts only the two files, so no partial or temporary file is left behind.
    QCOMPARE(readFile(stored + QStringLiteral(".xml")), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// deleteAttachment removes a picture with or without a link file. After deleting solo.jpg, which
// has no .xml, and con.gif, which has con.gif.xml, the folder is empty and error was never set.
void AttachmentsTest::deleteWithAndWithoutLinkFile()
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("solo.jpg")), "x");
    writeFile(folder.filePath(QStringLiteral("con.gif")), "x");
    writeFile(folder.filePath(QStringLiteral("con.gif.xml")), "x");
    QString error;
    QVERIFY(deleteAttachment(folder.path(), QStringLiteral("solo.jpg"), &error));
    QVERIFY(deleteAttachment(folder.path(), QStringLiteral("con.gif"), &error));
    QVERIFY(error.isEmpty());
    QVERIFY(QDir(folder.path()).isEmpty());
}

void AttachmentsTest::pictureScaledWhileRead()
{
    const QString path = m_dir.filePath(QStringLiteral("grande.jpg"));
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    QVERIFY(big.save(path, "JPG"));
    // The 1600x1200 picture is read at the preview width, which must give an image 233 wide. The
    // height follows as 1200 × 233 / 1600 = 174.75, rounded to 175, while naturalSize still
    // reports the size on disk.
    const PictureRead read = readPicture(path, previewWidth(QSize(1600, 1200)));
    QVERIFY(read.ok());
    QCOMPARE(read.naturalSize, QSize(1600, 1200));
    QCOMPARE(read.image.size(), QSize(233, 175));
    // Both rectangles start at 360,360. The 100x50 picture grows fifteen times to 1500x750, while
    // the 1600x1200 one becomes 10485x7864 and keeps its 4:3 shape.
    QCOMPARE(fullPageGeometry(read.naturalSize), QRect(360, 360, 10485, 7864));
    QCOMPARE(fullPageGeometry(QSize(100, 50)), QRect(360, 360, 1500, 750));

    // A .jpg name holding plain text is not a picture: the read fails, and the error text starts
    // with "Errore:".
    const QString notPicture = m_dir.filePath(QStringLiteral("testo.jpg"));
    writeFile(notPicture, "non sono una foto");
    const PictureRead bad = readPicture(notPicture, 233);
    QVERIFY(!bad.ok());
    QVERIFY(pictureErrorText(bad).startsWith(QStringLiteral("Errore:")));
}

void AttachmentsTest::documentSearches_data()
{
    QTest::addColumn<LinkKind>("kind");
    QTest::addColumn<SearchBy>("by");
    QTest::addColumn<QString>("text");
    // The expected numbers are listed in the order they must come back.
    QTest::addColumn<QStringList>("found"); // numbers; "-" the results stay as they were
    const auto P = LinkKind::Preventivo;
    const auto D = LinkKind::DDT;
    const auto F = LinkKind::Fattura;
    const auto N = SearchBy::Numero;
    const auto C = SearchBy::Cliente;
    // A quote is found by its digits alone or by the whole number typed in any case, as in "p-3".
    QTest::newRow("quote by digits") << P << N << "3" << QStringList{"P-3"};
    QTest::newRow("quote typed whole") << P << N << "p-3" << QStringList{"P-3"};
    QTest::newRow("all quotes of year") << P << N << "" << QStringList{"P-3", "P-10"};
    QTest::newRow("ddt by number") << D << N << "2" << QStringList{"2"};
    // A negative number gives no result set at all, rather than an empty one, and still sets no
    // error.
    QTest::newRow("ddt negative") << D << N << "-1" << QStringList{"-"};
    // The customer search ignores case and handles the apostrophe. It finds DDTs 2 and 10 of
    // "D'Amico Srl", but not quote P-3 of the same customer nor DDT 3, which is from 2025.
    QTest::newRow("ddt by customer apostrophe") << D << C << "d'amico" << QStringList{"2", "10"};
    // "%" is matched as plain text, not as a wildcard, so nothing is found.
    QTest::newRow("ddt customer wildcard literal") << D << C << "%" << QStringList{};
    // Numbers sort by value, 1, 2, 10, not as text, and the P- numbers are left out of a DDT
    // search.
    QTest::newRow("ddt all of year") << D << C << "" << QStringList{"1", "2", "10"};
    QTest::newRow("invoice by number") << F << N << "7" << QStringList{"7"};
    QTest::newRow("invoices of year") << F << N << "" << QStringList{"7", "8"};
    QTest::newRow("invoice by customer") << F << C << "Rossi" << QStringList{"8"};
}

// Every row builds the same database: DDTs, and quotes added through addDdt with P- numbers, plus
// invoice 7 in both 2025 and 2026. Every search is for 2026.
void AttachmentsTest::documentSearches()
{
    QFETCH(LinkKind, kind);
    QFETCH(SearchBy, by);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    test::TempDatabase db;
    test::addCustomer(db.db(), 1, "Rossi");
    test::addCustomer(db.db(), 2, "D'Amico Srl");
    test::addDdt(db.db(), {"10", 0, 2, "2026-03-01", 2026, {}});
    test::addDdt(db.db(), {"2", 0, 2, "2026-02-01", 2026, {}});
    test::addDdt(db.db(), {"1", 0, 1, "2026-01-05", 2026, {}});
    test::addDdt(db.db(), {"3", 0, 2, "2025-06-01", 2025, {}});
    test::addDdt(db.db(), {"P-10", 0, 1, "2026-04-01", 2026, {}});
    test::addDdt(db.db(), {"P-3", 0, 2, "2026-04-02", 2026, {}});
    test::addInvoice(db.db(), {7, "2026-05-01", 2026, {}, {}, 2});
    test::addInvoice(db.db(), {8, "2026-05-02", 2026, {}, {}, 1});
    test::addInvoice(db.db(), {7, "2025-05-01", 2025, {}, {}, 1});
    QString error;
    const auto rows = searchDocuments(db.db(), {kind, by, text, 2026}, &error);
    QVERIFY(error.isEmpty());
    if (found == QStringList{QStringLiteral("-")}) {
        QVERIFY(!rows);
        return;
    }
    QVERIFY(rows);
    QStringList numbers;
    for (const FoundDocument &r : *rows)
        numbers << r.numero;
    QCOMPARE(numbers, found);
    // linkFor turns the first hit into a link that carries the search year and a non-empty
    // customer name.
    if (!rows->isEmpty()) {
        const DocumentLink link = linkFor(rows->first(), kind);
        QCOMPARE(link.anno, QStringLiteral("2026"));
        QVERIFY(!link.cliente.isEmpty());
    }
}

// A DDT link is found with its one line and customer 1, but the same number in 2025 is not found.
// An invoice link gives back its metodo text as it was stored.
void AttachmentsTest::linkedDocumentFound()
{
    test::TempDatabase db;
    test::addDdts(db, 3, 2026);
    test::addDdtLine(db.db(), {1, "2", 0, 2026, 0, {}, "Porta", 1, 10, {}, {}, {}, {}, {}, 20});
    test::addInvoice(db.db(), {4, "2026-05-01", 2026, "Rimessa~0~0~0", {}, 1});
    LinkedDocument d = linkedDocument(db.db(), {QStringLiteral("D"), QStringLiteral("2"), QStringLiteral("2026"), {}});
    QVERIFY(d.found);
    QCOMPARE(d.document.lines.size(), 1);
    QCOMPARE(d.document.customerId, 1);
    QVERIFY(!linkedDocument(db.db(), {QStringLiteral("D"), QStringLiteral("2"), QStringLiteral("2025"), {}}).found);
    d = linkedDocument(db.db(), {QStringLiteral("F"), QStringLiteral("4"), QStringLiteral("2026"), {}});
    QVERIFY(d.found);
    QCOMPARE(d.metodo, QStringLiteral("Rimessa~0~0~0"));
    QVERIFY(d.error.isEmpty());
}

QTEST_GUILESS_MAIN(AttachmentsTest)
#include "tst_attachments.moc"
