/*
 * Qt Test suite for the settings file (Fatturazione.inf), the dati.inf file that names the
 * database, and the startup sequence that reads both. Tests write into a QTemporaryDir, read back
 * through readSettingsFile or readDatabasePath, and compare both field values and raw bytes,
 * including Windows-1252 text and CR LF line ends. Data-driven slots take their rows from the
 * matching _data function. Startup tests point a Session at the temporary folder, a test database
 * and scripted dialogs, then check the StartupResult, the session state and every message shown.
 */
#include "app/cp1252.h"
#include "session/datafile.h"
#include "session/session.h"
#include "session/settings.h"
#include "session/startup.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// back the same.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure QVERIFY returns from this helper only; the failure is recorded, but the calling
    // test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Text fields hold accented letters, '²' and '&' so the Windows-1252 path is exercised; in each
// choice group checked by choiceGroups, exactly one switch is set (direct remittance, measured).
Settings customSettings()
{
    Settings s;
    s.logoTop = QStringLiteral("120");
    s.logoLeft = QStringLiteral("360");
    s.logoHeight = QStringLiteral("1500");
    s.logoWidth = QStringLiteral("3000");
    s.documentFont = QStringLiteral("Arial");
    s.logoFile = QStringLiteral("/home/mario/logo.bmp");
    s.showPieceMeasures = true;
    s.withholdingTax = true;
    s.heightPrefix = QStringLiteral("H: ");
    s.widthPrefix = QStringLiteral("L: ");
    s.heightSuffix = QStringLiteral(" cm");
    s.widthSuffix = QStringLiteral(" m²");
    s.reserved = QStringLiteral("valore riservato");
    s.companyName = QStringLiteral("Falegnameria Bianchi & C.");
    s.companyAddress = QStringLiteral("Via Verdi, 3");
    s.companyPostcode = QStringLiteral("20100");
    s.companyCity = QStringLiteral("Città di Castello");
    s.companyVatNumber = QStringLiteral("01234567890");
    s.companyPhone = QStringLiteral("02 123456");
    s.headerFromImage = false;
    s.invoicePrintQuantity = false;
    s.invoicePrintPrice = true;
    s.invoicePrintDiscount = false;
    s.paymentListUnpaid = false;
    s.paymentListPaid = false;
    s.paymentListDirectRemittance = true;
    s.invoicePrintNumeric = false;
    s.invoicePrintMeasured = true;
    s.handheldFolder = QStringLiteral("/media/palmare");
    return s;
}

} // namespace

class SettingsFilesTest : public QObject {
    Q_OBJECT
private slots:
    void cp1252KeepsBytes();
    void settingsRoundTrip();
    void settingsFileBytes();
    void missingFileKeepsDefaults();
    void shortFileStopsAtEnd();
    void unreadableFile();
    void switchLines_data();
    void switchLines();
    void choiceGroups();
    void datiInfLocation_data();
    void datiInfLocation();
    void datiInfContent();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void startupReadsBothFiles();
    void startupReportsBadDatabase_data();
    void startupReportsBadDatabase();
    void damagedDatabaseIsRefused();
};

void SettingsFilesTest::cp1252KeepsBytes()
{
    // Mixes letters that also exist in Latin-1 (à becomes 0xE0) with ones that only Windows-1252
    // places in 0x80–0x9F (€ becomes 0x80, the curly quotes 0x93 and 0x94, the dash 0x96), as the
    // expected bytes show.
    const QString text = QString::fromUtf8("€ à è ì ò ù ² ° “virgolette” – fine");
    const QByteArray bytes = cp1252::encode(text);
    QCOMPARE(bytes, QByteArray("\x80 \xe0 \xe8 \xec \xf2 \xf9 \xb2 \xb0 \x93virgolette\x94 \x96 fine"));
    QCOMPARE(cp1252::decode(bytes), text);

    // Every byte, including the five undefined ones, comes back unchanged.
    QByteArray all;
    // All 256 byte values go through decode and then encode and must come back equal, so decoding
    // may not fold the undefined bytes into one replacement character.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
    // A character with no Windows-1252 byte, such as Omega, is written as '?'.
    QCOMPARE(cp1252::encode(QString::fromUtf8("Ω")), QByteArray("?"));

    // A trailing CR LF adds no empty last entry, but an empty line in the middle is kept:
    // "a\r\n\r\nc" gives a, "", c.
    QCOMPARE(cp1252::splitLines(QStringLiteral("a\r\nb\r\n")), QStringList({"a", "b"}));
    QCOMPARE(cp1252::splitLines(QStringLiteral("a\r\n\r\nc")), QStringList({"a", "", "c"}));
}

void SettingsFilesTest::settingsRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fatturazione.inf"));
    const Settings written = customSettings();
    QVERIFY(writeSettingsFile(path, written));

    Settings read;
    const SettingsReadResult r = readSettingsFile(path, read);
    QVERIFY(r.present);
    QCOMPARE(r.errorNumber, 0);
    // The file has 29 lines and each one is applied.
    QCOMPARE(r.linesApplied, 29);
    // settingsLines gives the text of every line, so comparing the lists checks all fields in one
    // step.
    QCOMPARE(settingsLines(read), settingsLines(written));
    QCOMPARE(read.reserved, QStringLiteral("valore riservato"));
    QCOMPARE(read.companyCity, QString::fromUtf8("Città di Castello"));
    QVERIFY(read.paymentListDirectRemittance && !read.paymentListUnpaid);
    QVERIFY(read.invoicePrintMeasured && !read.invoicePrintNumeric);

    // The defaults survive the trip as well.
    QVERIFY(writeSettingsFile(path, Settings()));
    // Reading into non-default values proves that each line overwrites its field, since the result
    // must equal the defaults.
    Settings again = customSettings();
    readSettingsFile(path, again);
    QCOMPARE(settingsLines(again), settingsLines(Settings()));
}

void SettingsFilesTest::settingsFileBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fatturazione.inf"));
    QVERIFY(writeSettingsFile(path, customSettings()));
    // Splitting on LF leaves the CR at the end of each piece and an empty piece after the last LF,
    // hence 30 entries for 29 lines.
    const QList<QByteArray> lines = readBytes(path).split('\n');
    QCOMPARE(lines.size(), 30); // 29 lines, each ended by CR LF
    QVERIFY(lines.last().isEmpty());
    QCOMPARE(lines[6], QByteArray(" 1\r")); // number line
    QCOMPARE(lines[19], QByteArray("0\r")); // flag line
    QCOMPARE(lines[20], QByteArray(" 0\r"));
    QCOMPARE(lines[11], QByteArray(" m\xb2\r")); // Windows-1252
    QCOMPARE(lines[16], QByteArray("Citt\xe0 di Castello\r"));

    const QList<QByteArray> defaults = [&] {
        writeSettingsFile(path, Settings());
        return readBytes(path).split('\n');
    }();
    QCOMPARE(defaults[5], QByteArray(51, ' ') + "Trascinare il file qui...\r");
    QCOMPARE(defaults[0], QByteArray("00000\r"));
    QCOMPARE(defaults[12], QByteArray("\r"));
}

void SettingsFilesTest::missingFileKeepsDefaults()
{
    QTemporaryDir dir;
    Settings s;
    // With no file, present is false, there is no error and every field keeps its default.
    const SettingsReadResult r = readSettingsFile(dir.filePath(QStringLiteral("Fatturazione.inf")), s);
    QVERIFY(!r.present);
    QCOMPARE(r.errorNumber, 0);
    QCOMPARE(settingsLines(s), settingsLines(Settings()));
}

void SettingsFilesTest::shortFileStopsAtEnd()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fatturazione.inf"));
    Settings full = customSettings();
    QStringList lines = settingsLines(full);
    lines.removeLast();
    QVERIFY(cp1252::writeLines(path, lines));

    Settings s;
    const SettingsReadResult r = readSettingsFile(path, s);
    // The 28 lines are applied, then reading one more line gives error 62, and the message adds
    // the generic advice as a prefix.
    QCOMPARE(r.linesApplied, 28);
    QCOMPARE(r.errorNumber, kErrorPastEndOfFile);
    QCOMPARE(r.message(), QStringLiteral("Controllare le opzioni Generali e salvare le modifiche. - "
                                         "62: Input oltre la fine del file"));
    // The unread last field keeps its default, which is empty, so the expected value is the custom
    // settings with that field cleared.
    full.handheldFolder.clear();
    QCOMPARE(settingsLines(s), settingsLines(full));

    // Fewer lines: what was read stays, the rest keeps its default.
    QVERIFY(cp1252::writeLines(path, lines.mid(0, 5)));
    Settings partial;
    QCOMPARE(readSettingsFile(path, partial).linesApplied, 5);
    QCOMPARE(partial.documentFont, QStringLiteral("Arial"));
    QCOMPARE(partial.logoFile, Settings::defaultLogoFile());
}

void SettingsFilesTest::unreadableFile()
{
    QTemporaryDir dir;
    // A folder of that name cannot be read as a file: same fault, same message.
    const QString path = dir.filePath(QStringLiteral("Fatturazione.inf"));
    // Something exists at the path, so present is true, yet opening it fails. Reading twice gives
    // the same message, and nothing is applied.
    QVERIFY(QDir().mkpath(path));
    Settings s;
    const SettingsReadResult r = readSettingsFile(path, s);
    QVERIFY(r.present);
    QCOMPARE(r.errorNumber, kErrorFileAccess);
    QCOMPARE(readSettingsFile(path, s).message(), r.message());
    QCOMPARE(settingsLines(s), settingsLines(Settings()));
}

void SettingsFilesTest::switchLines_data()
{
    // Each row names the 1-based line, its text, the bool member it drives and that member's value
    // before and after. In these rows only "1", " 1" and "1.0" set the switch; "0", "x" and ""
    // clear it; "2" and "-1" leave it as it was.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("7: 2 leaves set") << 7 << "2"
                                     << "showPieceMeasures" << true << true;
    QTest::newRow("7: 2 leaves clear") << 7 << "2"
                                       << "showPieceMeasures" << false << false;
    QTest::newRow("7: x clears") << 7 << "x"
                                 << "showPieceMeasures" << true << false;
    QTest::newRow("7: blank one sets") << 7 << " 1"
                                       << "showPieceMeasures" << false << true;
    QTest::newRow("8: empty clears") << 8 << ""
                                     << "withholdingTax" << true << false;
    QTest::newRow("20: 0 selects texts") << 20 << "0"
                                         << "headerFromImage" << true << false;
    QTest::newRow("21: -1 leaves") << 21 << "-1"
                                   << "invoicePrintQuantity" << true << true;
    QTest::newRow("23: 1.0 sets") << 23 << "1.0"
                                  << "invoicePrintDiscount" << false << true;
}

void SettingsFilesTest::switchLines()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(bool, before);
    QFETCH(bool, after);
    Settings s;
    // Maps the row's field name to the member; any other name falls through to
    // invoicePrintDiscount.
    bool *target = field == QLatin1String("showPieceMeasures")      ? &s.showPieceMeasures
                   : field == QLatin1String("withholdingTax")       ? &s.withholdingTax
                   : field == QLatin1String("headerFromImage")      ? &s.headerFromImage
                   : field == QLatin1String("invoicePrintQuantity") ? &s.invoicePrintQuantity
                                                                    : &s.invoicePrintDiscount;
    *target = before;
    applySettingsLine(s, line, text);
    QCOMPARE(*target, after);
}

void SettingsFilesTest::choiceGroups()
{
    Settings s;
    setSettingsSwitch(s, 25, true); // "Pagati"
    QVERIFY(s.paymentListPaid && !s.paymentListUnpaid && !s.paymentListDirectRemittance);
    QVERIFY(settingsSwitch(s, 25) && !settingsSwitch(s, 24));
    setSettingsSwitch(s, 28, true); // "Metratura"
    QVERIFY(s.invoicePrintMeasured && !s.invoicePrintNumeric);
    setSettingsSwitch(s, 21, false); // "Quantità" off touches nothing else
    QVERIFY(!s.invoicePrintQuantity && s.invoicePrintPrice);
}

void SettingsFilesTest::datiInfLocation_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // The name is appended to the folder path with its trailing separator removed, so the file
    // sits beside the folder, not inside it. Root keeps its single '/'.
    QTest::newRow("beside the folder") << "/opt/app"
                                       << "/opt/appdati.inf";
    QTest::newRow("trailing separator") << "/opt/app/"
                                        << "/opt/appdati.inf";
    QTest::newRow("root") << "/"
                          << "/dati.inf";
}

void SettingsFilesTest::datiInfLocation()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(datiInfPath(folder), expected);
}

void SettingsFilesTest::datiInfContent()
{
    QTemporaryDir dir;
    const QString path = datiInfPath(dir.filePath(QStringLiteral("app")));
    QCOMPARE(path, dir.filePath(QStringLiteral("appdati.inf")));
    // A missing file reads as an empty string.
    QCOMPARE(readDatabasePath(path), QString()); // missing

    const QString db = QString::fromUtf8("/home/mario/Contabilità/dicembre2026.db");
    QVERIFY(writeDatabasePath(path, db));
    // The path is stored as its Windows-1252 bytes followed by one CR LF.
    QCOMPARE(readBytes(path), cp1252::encode(db) + "\r\n");
    QCOMPARE(readDatabasePath(path), db);

    // Only the first line counts. An empty file, or a blank first line, gives an empty path even
    // when a later line holds one.
    writeBytes(path, "/primo.db\r\n/secondo.db\r\n");
    QCOMPARE(readDatabasePath(path), QStringLiteral("/primo.db"));
    writeBytes(path, "");
    QCOMPARE(readDatabasePath(path), QString());
    writeBytes(path, "\r\n/secondo.db\r\n");
    QCOMPARE(readDatabasePath(path), QString());
}

void SettingsFilesTest::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<bool>("settingsFile"); // Fatturazione.inf, otherwise dati.inf
    // With 0, nothing more fits; with 7 or 100, the write is cut partway through.
    QTest::addColumn<qint64>("room");       // bytes that still fit on the disk
    QTest::newRow("dati.inf, disk full") << false << qint64(0);
    QTest::newRow("dati.inf, cut after 7 bytes") << false << qint64(7);
    QTest::newRow("Fatturazione.inf, disk full") << true << qint64(0);
    QTest::newRow("Fatturazione.inf, cut after 100 bytes") << true << qint64(100);
}

void SettingsFilesTest::fullDiskKeepsOldFile()
{
    QFETCH(bool, settingsFile);
    QFETCH(qint64, room);
    QTemporaryDir dir;
    const QString path =
        dir.filePath(settingsFile ? QStringLiteral("Fatturazione.inf") : QStringLiteral("appdati.inf"));
    // first selects the old content, written before the disk fills; otherwise the new content,
    // whose write must fail. The row picks which of the two files is written.
    auto write = [&](bool first, QString *error) {
        if (settingsFile)
            return writeSettingsFile(path, first ? Settings() : customSettings(), error);
        return writeDatabasePath(path, first ? QStringLiteral("/dati/vecchio.db") : QStringLiteral("/dati/nuovo.db"),
                                 error);
    };
    QVERIFY(write(true, nullptr));
    const QByteArray before = readBytes(path);

    QString error;
    bool written = true;
    {
        // The limit holds only inside this scope, so the file is read back and checked with normal
        // disk access.
        test::FullDisk full(room);
        written = write(false, &error);
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    // A failed write must leave the old bytes in place, and the folder listing must show no
    // partial or temporary file beside it.
    QCOMPARE(readBytes(path), before);
    // Nothing is left beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QFileInfo(path).fileName()}));
}

void SettingsFilesTest::startupReadsBothFiles()
{
    QTemporaryDir dir;
    test::TempDatabase database;
    Session session;
    session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
    session.setWorkingFolder(dir.path());
    QVERIFY(writeDatabasePath(session.datiInfPath(), database.path()));

    // A logo that is a picture is kept; the 28-line file is reported once.
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    // A real 10×10 PNG, so the logo check accepts it and keeps the path.
    QImage(10, 10, QImage::Format_RGB32).save(logo);
    Settings s = customSettings();
    s.logoFile = logo;
    QStringList lines = settingsLines(s);
    lines.removeLast();
    QVERIFY(cp1252::writeLines(session.settingsFilePath(), lines));

    test::ScriptedDialogs dialogs;
    const StartupResult r = start(session, dialogs);
    QVERIFY(r.databaseOpen);
    QVERIFY(r.settingsFilePresent && !r.settingsComplete);
    QCOMPARE(session.databasePath(), database.path());
    QVERIFY(session.sharedDatabase().isOpen());
    QCOMPARE(session.settings().logoFile, logo);
    QCOMPARE(session.settings().companyName, s.companyName);
    // The handheld folder line was missing, so the field stays empty.
    QCOMPARE(session.settings().handheldFolder, QString());
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Attenzione"));
    QCOMPARE(dialogs.shown[0].icon, MessageIcon::Critical);
    QVERIFY(dialogs.shown[0].text.startsWith(
        QStringLiteral("Controllare le opzioni Generali e salvare le modifiche. - 62: ")));

    // A logo that is not a picture is dropped; a complete file says nothing.
    s.logoFile = Settings::defaultLogoFile();
    QVERIFY(writeSettingsFile(session.settingsFilePath(), s));
    // A fresh session with the same folders reads the complete file. No dialog is shown, and the
    // default logo placeholder is not a picture, so logoFile ends up empty.
    Session second;
    second.setApplicationFolder(session.applicationFolder());
    second.setWorkingFolder(dir.path());
    test::ScriptedDialogs quiet;
    QVERIFY(start(second, quiet).settingsComplete);
    QVERIFY(quiet.shown.isEmpty());
    QCOMPARE(second.settings().logoFile, QString());
}

void SettingsFilesTest::startupReportsBadDatabase_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    // Empty content means no file is created at the recorded path; otherwise the file holds plain
    // text that is not a database.
    QTest::newRow("moved") << QByteArray();
    QTest::newRow("not a database") << QByteArray("questo non è un database, solo testo");
}

void SettingsFilesTest::startupReportsBadDatabase()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("archivio.db"));
    if (!content.isEmpty())
        writeBytes(dbPath, content);
    Session session;
    session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
    session.setWorkingFolder(dir.path());
    QVERIFY(writeDatabasePath(session.datiInfPath(), dbPath));

    test::ScriptedDialogs dialogs;
    const StartupResult r = start(session, dialogs);
    QVERIFY(!r.databaseOpen);
    QVERIFY(!session.hasDatabase());
    QCOMPARE(dialogs.messages().size(), 1);
    // Exactly one message, naming the path. After it, dati.inf still holds the path, and the bad
    // file is not deleted.
    QVERIFY(dialogs.messages()[0].contains(dbPath));
    // The path stays recorded: the user may put the file back.
    QCOMPARE(readDatabasePath(session.datiInfPath()), dbPath);
    QCOMPARE(QFile::exists(dbPath), !content.isEmpty());
}

void SettingsFilesTest::damagedDatabaseIsRefused()
{
    // Skipped where the test cannot touch the SQLite file directly.
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    // A real archive of 170 DDTs with one damaged page: opening the file and
    // reading its schema work, only the check of every page finds the damage.
    test::TempDatabase database;
    test::addDdts(database, 170, 2026);
    database.damageTable(QStringLiteral("DDT"));

    QTemporaryDir dir;
    Session session;
    session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
    session.setWorkingFolder(dir.path());
    QVERIFY(writeDatabasePath(session.datiInfPath(), database.path()));

    test::ScriptedDialogs dialogs;
    const StartupResult r = start(session, dialogs);
    QVERIFY(!r.databaseOpen);
    QVERIFY(!session.hasDatabase());
    // After the refusal, no shared connection is left behind.
    QVERIFY(!session.sharedDatabase().isValid());
    QCOMPARE(dialogs.messages().size(), 1);
    const QString text = dialogs.messages()[0];
    // The message must name the file, say that it is damaged and say that the program goes on
    // without a database.
    QVERIFY2(text.contains(database.path()) && text.contains(QStringLiteral("danneggiato"))
                 && text.contains(QStringLiteral("senza database")),
             qPrintable(text));
    QCOMPARE(readDatabasePath(session.datiInfPath()), database.path());

    // A sound database opens as before.
    test::TempDatabase sound;
    test::addDdts(sound, 170, 2026);
    QString error;
    // The sound file opens. A later attempt on the damaged one fails with a "danneggiato" error
    // and leaves no database open, even though one was open before.
    QVERIFY2(session.openDatabase(sound.path(), &error), qPrintable(error));
    QVERIFY(!session.openDatabase(database.path(), &error));
    QVERIFY(error.contains(QStringLiteral("danneggiato")));
    QVERIFY(!session.hasDatabase());
}

QTEST_GUILESS_MAIN(SettingsFilesTest)
#include "tst_settingsfiles.moc"
