// "brevano xml fattura NUMERO ANNO CARTELLA", run through the built program.
#include "fixtures.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;

// Each row runs the built program as a separate process on its own temporary database. The working
// folder holds the settings file and the "out" folder.
class XmlJobTest : public QObject {
    Q_OBJECT

private slots:
    void job_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // stdout on success, stderr otherwise
        // Invoice 7 has a 22 % line and is written under a name built from IT and the company VAT
        // number. Invoice 8 has only a 0 % line with no exemption nature and is refused with exit
        // 1. Invoice 9 does not exist. A missing ANNO gives the usage text and exit 2.
        QTest::newRow("written") << QStringList{"xml", "fattura", "7", "2026", "out"} << 0
                                 << QStringLiteral("IT01234567890_00001.xml");
        QTest::newRow("missing nature") << QStringList{"xml", "fattura", "8", "2026", "out"} << 1
                                        << QStringLiteral("non ha la natura dell'esenzione");
        QTest::newRow("not found") << QStringList{"xml", "fattura", "9", "2026", "out"} << 1
                                   << QStringLiteral("Fattura 9 del 2026 non trovata.");
        QTest::newRow("wrong usage") << QStringList{"xml", "fattura", "7", "out"} << 2
                                     << QStringLiteral("Uso: brevano xml fattura NUMERO ANNO CARTELLA");
    }

    void job()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        test::TempDatabase t;
        QVERIFY(test::addCustomer(t.db(), {1, "Rossi Srl", "09876543210", "Via Po 2", "10100", "Torino"}));
        for (const qint64 n : {7, 8}) {
            // Invoices 7 and 8 each get one line numbered like the invoice: 22 % for 7 and 0 % for
            // 8.
            QVERIFY(test::addInvoice(t.db(), {n, "2026-02-10", 2026, "Bonifico~~~", 0, 1, "-"}));
            QVERIFY(test::addDdtLine(t.db(),
                                     {n, "0", 2026, 0, n, "0", "Porta", 1, 100, 0, 0, "Pezzi", 0, 0, n == 7 ? 22 : 0}));
        }
        QTemporaryDir work;
        Settings s;
        s.companyName = QStringLiteral("Officina Bianchi");
        s.companyAddress = QStringLiteral("Via Roma 1");
        s.companyPostcode = QStringLiteral("20100");
        s.companyCity = QStringLiteral("Milano");
        s.companyVatNumber = QStringLiteral("01234567890");
        // The company data for the XML comes from this settings file in the working folder the
        // program runs in.
        QVERIFY(writeSettingsFile(QDir(work.path()).filePath(QString::fromLatin1(kSettingsFileName)), s));
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("out")));

        // --database comes before the row's arguments, so every run uses this test's database.
        const test::ProgramRun run = test::runProgram(QStringLiteral(BREVANO_BINARY),
                                                      QStringList{"--database", t.path()} + arguments, work.path());
        const QString out = run.out;
        const QString err = run.err;
        QCOMPARE(run.exitCode, exitCode);
        const QStringList files = QDir(work.filePath(QStringLiteral("out"))).entryList(QDir::Files);
        // On success stdout ends with the written path, whose file name must be the only file in
        // "out". On failure stderr must contain the text and "out" must stay empty.
        if (exitCode == 0) {
            QCOMPARE(QFileInfo(out.trimmed()).fileName(), output);
            QCOMPARE(files, QStringList{output});
        } else {
            QVERIFY2(err.contains(output), qPrintable(err));
            QVERIFY(files.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(XmlJobTest)
#include "tst_xmljob.moc"
