// The command line, run through the built program as a script would run it.
#include "app/backup.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;

namespace {

using Run = test::ProgramRun;

// Runs the built program with these arguments in the given working folder. It then drops every
// standard-error line that starts with "QStandardPaths:", so a test can require r.err to be empty
// or equal one exact message. SkipEmptyParts also removes blank lines.
Run runBrevano(const QStringList &arguments, const QString &folder)
{
    Run r = test::runProgram(QStringLiteral(BREVANO_BINARY), arguments, folder);
    // Qt's own notes (a missing runtime folder) are not the program's.
    QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("QStandardPaths:")); });
    // Rejoining with '\n' leaves no trailing newline, so a one-line error compares equal to the
    // expected text as written.
    r.err = lines.join(u'\n');
    return r;
}

// An invoice of 30 lines (two pages), three DDTs with a line each and a quote.
void fillDocuments(test::TempDatabase &t)
{
    // The three DDT lines added below carry the numbers "1" to "3" of 2026. The "ddt" row of
    // pdfJobs asks for DDT 2 of 2026 and expects it to be found with one page.
    test::addDdts(t, 3, 2026);
    // Invoice 7 of 2026. pdfJobs finds "fattura 7 2026" but not "fattura 7 2025", so the year is
    // part of the lookup.
    test::addInvoice(t.db(), {7, "2026-02-10", 2026, "Rimessa diretta~0~0~0", {}, 1});
    // Thirty lines with codes A1 to A30. The "invoice, two pages" row expects "(2 pagine)", so
    // fewer lines could leave the invoice on one page and fail that row.
    for (int i = 1; i <= 30; ++i)
        test::addDdtLine(t.db(), {i,
                                  "0",
                                  2026,
                                  0,
                                  7,
                                  QStringLiteral("A%1").arg(i),
                                  QStringLiteral("Articolo %1").arg(i),
                                  1,
                                  10,
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  22});
    for (int n = 1; n <= 3; ++n)
        test::addDdtLine(t.db(),
                         {100 + n, QString::number(n), 0, 2026, 0, "B1", "Porta", 2, 50, {}, {}, {}, {}, {}, 22});
    // The quote "P-4" is stored with addDdt. pdfJobs expects "preventivo 4 2026" to print one page
    // and "ddt P-4 2026" to be not found, so the document kind steers the lookup.
    test::addDdt(t.db(), {"P-4", 0, 1, "2026-04-01", 2026, 0});
    test::addDdtLine(t.db(), {200, "P-4", 0, 2026, 0, "C1", "Finestra", 1, 300, {}, {}, {}, {}, {}, 22});
}

// Gives true only when the file opens and its first five bytes are "%PDF-". A missing or shorter
// file gives false, and nothing past the header is checked.
bool isPdf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

} // namespace

// Each private slot is a Qt Test function. A slot ending in _data fills the rows that QFETCH reads
// in the slot of the same name, and each row runs as its own case.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion();
    void pdfJobs_data();
    void pdfJobs();
    void backupJob();
    void checkJob();
    void missingDatabase_data();
    void missingDatabase();
    void wrongUsage_data();
    void wrongUsage();
};

// Runs in an empty temporary folder with no --database, so neither --version nor --help may need a
// database. --help must mention every option and job listed in the loop.
void CommandLineTest::helpAndVersion()
{
    QTemporaryDir dir;
    Run r = runBrevano({QStringLiteral("--version")}, dir.path());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Brevano 1.")));
    r = runBrevano({QStringLiteral("--help")}, dir.path());
    QCOMPARE(r.exitCode, 0);
    for (const char *word : {"--database", "pdf fattura|ddt|preventivo NUMERO ANNO FILE.pdf", "backup FILE", "check"})
        QVERIFY2(r.out.contains(QString::fromUtf8(word)), word);
}

void CommandLineTest::pdfJobs_data()
{
    QTest::addColumn<QStringList>("document");
    QTest::addColumn<int>("exitCode");
    // Success rows only need this text somewhere in standard output. Failure rows compare it with
    // the whole filtered standard error.
    QTest::addColumn<QString>("said"); // on standard output, or on standard error for a failure
    QTest::newRow("invoice, two pages") << QStringList{"fattura", "7", "2026"} << 0 << "(2 pagine)";
    QTest::newRow("ddt") << QStringList{"ddt", "2", "2026"} << 0 << "(1 pagine)";
    QTest::newRow("quote") << QStringList{"preventivo", "4", "2026"} << 0 << "(1 pagine)";
    QTest::newRow("missing invoice") << QStringList{"fattura", "8", "2026"} << 1 << "Fattura 8 del 2026 non trovato.";
    QTest::newRow("invoice of another year")
        << QStringList{"fattura", "7", "2025"} << 1 << "Fattura 7 del 2025 non trovato.";
    QTest::newRow("missing ddt") << QStringList{"ddt", "9", "2026"} << 1 << "DDT 9 del 2026 non trovato.";
    QTest::newRow("a quote is no ddt") << QStringList{"ddt", "P-4", "2026"} << 1 << "DDT P-4 del 2026 non trovato.";
}

void CommandLineTest::pdfJobs()
{
    QFETCH(QStringList, document);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    test::TempDatabase t;
    fillDocuments(t);
    // The output goes inside the database's own temporary folder, so the failure branch can check
    // that no file was left behind.
    const QString pdf = QDir(t.folder()).filePath(QStringLiteral("uscita.pdf"));
    // For example: --database PATH pdf fattura 7 2026 FOLDER/uscita.pdf.
    const Run r = runBrevano(QStringList{"--database", t.path(), "pdf"} + document + QStringList{pdf}, t.folder());
    QCOMPARE(r.exitCode, exitCode);
    // On success nothing may reach standard error once the Qt notes are filtered out. On failure
    // (exit 1) standard output stays empty, the error text must match exactly, and no PDF may
    // exist.
    if (exitCode == 0) {
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY2(r.out.contains(said), qPrintable(r.out));
        QVERIFY(isPdf(pdf));
    } else {
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, said);
        QVERIFY(!QFileInfo::exists(pdf));
    }
}

void CommandLineTest::backupJob()
{
    test::TempDatabase t;
    fillDocuments(t);
    const QString copy = QDir(t.folder()).filePath(QStringLiteral("copia.db"));
    Run r = runBrevano({"--database", t.path(), "backup", copy}, t.folder());
    QCOMPARE(r.exitCode, 0);
    // The path is compared in native separators, as the program prints it; on Windows that means
    // backslashes.
    QVERIFY(r.out.contains(QStringLiteral("Copia del database salvata in: ") + QDir::toNativeSeparators(copy)));
    QString error;
    // backup::checkCopy reports through error why the copy is unusable, and that reason becomes
    // the failure message.
    QVERIFY2(backup::checkCopy(copy, &error), qPrintable(error));
    // A destination that cannot be written fails with its reason.
    r = runBrevano({"--database", t.path(), "backup", QDir(t.folder()).filePath("nessuna/cartella/copia.db")},
                   t.folder());
    // The folders nessuna/cartella are never created, so the copy cannot be written. The exit code
    // is 1, and only the fixed prefix of the error is compared, not the reason after it.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith(QStringLiteral("Copia non riuscita: ")), qPrintable(r.err));
}

void CommandLineTest::checkJob()
{
    // The three runs below go in order: a clean database must exit 0; deleting invoice 7 must give
    // exit 1; a damaged DDTd table must still be checked and not reported as intact.
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    test::TempDatabase t;
    fillDocuments(t);
    Run r = runBrevano({"--database", t.path(), "check"}, t.folder());
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(QStringLiteral("Riepilogo: database integro, nessun collegamento mancante.")),
             qPrintable(r.out));
    // Removing invoice 7 leaves all thirty of its lines from fillDocuments without an invoice,
    // hence the 30 in both counts below. The DDT and quote lines are untouched and add nothing.
    t.exec(QStringLiteral("DELETE FROM Fatture WHERE Fattura = 7"));
    r = runBrevano({"--database", t.path(), "check"}, t.folder());
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.contains(QStringLiteral("Righe di fattura senza la loro fattura: 30")));
    QVERIFY(r.out.contains(QStringLiteral("Riepilogo: 0 problemi di integrità, 30 collegamenti mancanti.")));
    QCOMPARE(r.err, QStringLiteral("Il controllo ha trovato dei problemi."));
    // A damaged file is checked, not refused.
    t.damageTable(QStringLiteral("DDTd"));
    r = runBrevano({"--database", t.path(), "check"}, t.folder());
    QCOMPARE(r.exitCode, 1);
    // The output after damage is not fixed word for word; only the integrity line reading ok must
    // be absent.
    QVERIFY2(!r.out.contains(QStringLiteral("Controllo di integrità: ok")), qPrintable(r.out + r.err));
}

// Each job has otherwise valid arguments, so the only fault left is the missing database file.
void CommandLineTest::missingDatabase_data()
{
    QTest::addColumn<QStringList>("job");
    QTest::newRow("pdf") << QStringList{"pdf", "fattura", "7", "2026", "x.pdf"};
    QTest::newRow("backup") << QStringList{"backup", "x.db"};
    QTest::newRow("check") << QStringList{"check"};
}

// The working folder is the empty temporary folder. The final isEmpty check therefore proves that
// neither the database file nor the job's relative output file (x.pdf, x.db) was created.
void CommandLineTest::missingDatabase()
{
    QFETCH(QStringList, job);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("manca.db"));
    const Run r = runBrevano(QStringList{"--database", missing} + job, dir.path());
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err, QStringLiteral("Impossibile aprire il database \"%1\": il file non esiste.").arg(missing));
    QVERIFY(QDir(dir.path()).isEmpty());
}

// None of these rows gives --database, so each must be refused while reading the arguments.
void CommandLineTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown job") << QStringList{"stampa"};
    QTest::newRow("unknown option") << QStringList{"--nulla"};
    QTest::newRow("pdf without file") << QStringList{"pdf", "fattura", "7", "2026"};
    QTest::newRow("pdf of another kind") << QStringList{"pdf", "ricevuta", "7", "2026", "x.pdf"};
    QTest::newRow("backup without file") << QStringList{"backup"};
}

// Exit code 2 separates wrong usage from the exit code 1 of a job that failed. Only some text on
// standard error is required, not its wording.
void CommandLineTest::wrongUsage()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const Run r = runBrevano(arguments, dir.path());
    QCOMPARE(r.exitCode, 2);
    QVERIFY(!r.err.isEmpty());
}

// Builds main around a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
