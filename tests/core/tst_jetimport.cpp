// A Jet archive (.mdb) through the command line's import-mdb job, and as the
// source of the imports from another database.
#include "db/databaseimport.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using db::ImportEntry;

namespace {

// Joins the folder named by the build-time BREVANO_LEGACY_DATA macro with a file name, so
// "small.mdb" becomes that folder plus "/small.mdb".
QString dataFile(const QString &name)
{
    return QStringLiteral(BREVANO_LEGACY_DATA "/") + name;
}

using Run = test::ProgramRun;

Run runBrevano(const QStringList &arguments, const QString &folder)
{
    // Runs the built program with the given arguments and folder through test::runProgram. The
    // tests then read exitCode, out and err from the returned Run.
    return test::runProgram(QStringLiteral(BREVANO_BINARY), arguments, folder);
}

// A copy of one of the test archives in folder, under name.
void copyArchive(const QString &archive, const QString &folder, const QString &name, qint64 bytes = -1)
{
    QFile from(dataFile(archive));
    QVERIFY(from.open(QIODevice::ReadOnly));
    QFile to(QDir(folder).filePath(name));
    QVERIFY(to.open(QIODevice::WriteOnly));
    // A negative bytes value copies the whole archive. Otherwise only the first bytes are copied,
    // so 8192 leaves a truncated archive. The write must return more than zero, so an empty or
    // unreadable source fails the test at this point.
    QVERIFY(to.write(bytes < 0 ? from.readAll() : from.read(bytes)) > 0);
}

// Each row becomes its values joined with '|', in the order the query returns them. Null is shown
// as "∅" so that it differs from empty text. A failing query stops the whole test program through
// qFatal instead of failing one test.
QStringList rowsOf(const QSqlDatabase &db, const QString &sql)
{
    QStringList rows;
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("query failed");
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values.append(q.isNull(i) ? QStringLiteral("∅") : q.value(i).toString());
        rows.append(values.join(u'|'));
    }
    return rows;
}

// Looks in small.json's "tables" array for the entry whose "name" matches and returns its "rows".
// An unknown name returns an empty array, so a loop over the result adds nothing.
QJsonArray archiveRows(const QString &table)
{
    QFile f(dataFile(QStringLiteral("small.json")));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("small.json missing");
    for (const QJsonValue &t : QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("tables")).toArray())
        if (t.toObject().value(QStringLiteral("name")).toString() == table)
            return t.toObject().value(QStringLiteral("rows")).toArray();
    return {};
}

// A temporary database that already holds supplier 1 ("F", "Acme"), a Session opened on it, and
// scripted dialogs that the import reads its answers from.
struct World {
    World()
    {
        test::addSupplier(database.db(), {1, "F", "Acme"});
        // The working folder is the database's own folder. The tests copy the archive there and
        // answer the name prompt with a bare name such as "Vecchio".
        session.setWorkingFolder(database.folder());
        if (!session.openDatabase(database.path(), nullptr))
            qFatal("cannot open the test database");
    }
    test::TempDatabase database;
    Session session;
    test::ScriptedDialogs dialogs;
};

} // namespace

class JetImportTest : public QObject {
    Q_OBJECT
private slots:
    void commandLineJob_data();
    void commandLineJob();
    void suppliersFromAnArchive();
    void documentsFromAnArchiveKeepTheirDates();
    void unreadableArchiveChangesNothing_data();
    void unreadableArchiveChangesNothing();
    void commandLineJobIntoAServer();
};

void JetImportTest::commandLineJob_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "import-mdb"; ARCHIVIO stands for small.mdb
    QTest::addColumn<QString>("existing");      // a file already in the folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("err");
    QTest::addColumn<bool>("created");

    // A full run exits with 0. The per-table counts and the summary go to stdout, one progress
    // line per table goes to stderr, and nuovo.db is the only new file.
    QTest::newRow("migrated") << QStringList{"ARCHIVIO", "nuovo.db"} << QString() << 0
                              << QStringList{"Righe per tabella (lette / scritte):", "  Ricevute: 9 / 9",
                                             "Riepilogo: database integro"}
                              << QStringList{"Tabella 1 di 10: Fornitori, 5 righe\n",
                                             "Tabella 10 di 10: Ricevute, 9 righe\n"}
                              << true;
    // With only one argument, the usage line goes to stderr, the exit code is 2 and nothing is
    // created.
    QTest::newRow("one argument") << QStringList{"ARCHIVIO"} << QString() << 2 << QStringList()
                                  << QStringList{"Uso: brevano import-mdb ARCHIVIO.mdb NUOVO.db"} << false;
    // The existing nuovo.db is written by commandLineJob before the run, and the job must refuse
    // to touch it.
    QTest::newRow("target exists") << QStringList{"ARCHIVIO", "nuovo.db"} << QStringLiteral("nuovo.db") << 1
                                   << QStringList() << QStringList{"nuovo.db: il file esiste già"} << false;
    // Here appunti.mdb is the text file that commandLineJob writes, so it names an existing file
    // that is not a Jet archive.
    QTest::newRow("not an archive") << QStringList{"appunti.mdb", "nuovo.db"} << QStringLiteral("appunti.mdb") << 1
                                    << QStringList()
                                    << QStringList{"appunti.mdb: non è un archivio Access (Jet) leggibile"} << false;
}

void JetImportTest::commandLineJob()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, existing);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);
    QFETCH(bool, created);
    QTemporaryDir dir;
    if (!existing.isEmpty()) {
        QFile f(dir.filePath(existing));
        // The same "appunti\n" text serves both as an occupied target and as a file that is not an
        // archive.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("appunti\n") > 0);
    }
    // Only the ARCHIVIO placeholder is replaced, with small.mdb's full path. The other arguments
    // stay as given.
    arguments.replaceInStrings(QStringLiteral("ARCHIVIO"), dataFile(QStringLiteral("small.mdb")));
    const Run r = runBrevano(QStringList{QStringLiteral("import-mdb")} + arguments, dir.path());
    QCOMPARE(r.exitCode, exitCode);
    // Each expected text only has to appear somewhere in the output; neither order nor position is
    // checked.
    for (const QString &text : out)
        QVERIFY2(r.out.contains(text), qPrintable(r.out));
    for (const QString &text : err)
        QVERIFY2(r.err.contains(text), qPrintable(r.err));
    // Hidden files are listed too, so a hidden file left behind by the job would also make the
    // comparison fail.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Removing the file written beforehand leaves only what the job created. When existing is
    // empty, removeAll removes nothing.
    files.removeAll(existing);
    QCOMPARE(files, created ? QStringList{QStringLiteral("nuovo.db")} : QStringList());
}

void JetImportTest::suppliersFromAnArchive()
{
    World w;
    copyArchive(QStringLiteral("small.mdb"), w.database.folder(), QStringLiteral("Vecchio.mdb"));
    w.dialogs.inputAnswers << QStringLiteral("Vecchio");
    QVERIFY(db::importa(w.session, w.dialogs, ImportEntry::Suppliers));
    QCOMPARE(w.dialogs.messages(), QStringList{"Fornitori importati correttamente."});

    // The World's own supplier comes first, so the import must append after existing rows and not
    // replace them. Its Citta and note are Null, shown as ∅.
    QStringList expected{"1|F|Acme|∅|∅"};
    // Every archived supplier is expected after it in archive order, with TIPO "F" and the Id, RS,
    // Citta and note values from small.json.
    for (const QJsonValue &v : archiveRows(QStringLiteral("Fornitori"))) {
        const QJsonObject row = v.toObject();
        expected.append(QStringLiteral("%1|F|%2|%3|%4")
                            .arg(row.value(QStringLiteral("Id")).toInt())
                            .arg(row.value(QStringLiteral("RS")).toString(),
                                 row.value(QStringLiteral("Citta")).toString(),
                                 row.value(QStringLiteral("note")).toString()));
    }
    // Ordering by rowid compares the rows in insertion order.
    QCOMPARE(rowsOf(w.database.db(), QStringLiteral("SELECT Id, TIPO, RS, Citta, note FROM Fornitori ORDER BY rowid")),
             expected);
}

void JetImportTest::documentsFromAnArchiveKeepTheirDates()
{
    World w;
    // The encoded archive is checked against the same small.json rows as the plain one.
    copyArchive(QStringLiteral("small-encoded.mdb"), w.database.folder(), QStringLiteral("Vecchio.mdb"));
    w.dialogs.inputAnswers << QStringLiteral("Vecchio");
    QVERIFY(db::importa(w.session, w.dialogs, ImportEntry::PriceListDocuments));
    const QJsonArray ddts = archiveRows(QStringLiteral("DDT"));
    const QStringList stored =
        rowsOf(w.database.db(), QStringLiteral("SELECT Numero, Data, IDvettore FROM DDT ORDER BY rowid"));
    QCOMPARE(stored.size(), ddts.size());
    for (int i = 0; i < ddts.size(); ++i) {
        const QJsonObject row = ddts[i].toObject();
        // Only the first 10 characters of the JSON date are compared, so the date is kept without
        // its time part. IDvettore must be 0 in every row.
        QCOMPARE(stored[i], QStringLiteral("%1|%2|0").arg(row.value(QStringLiteral("Numero")).toString(),
                                                          row.value(QStringLiteral("Data")).toString().left(10)));
    }
}

void JetImportTest::unreadableArchiveChangesNothing_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<qint64>("bytes"); // of small.mdb copied; -1 for all
    // Two cases: an entry needing columns that small.mdb lacks, and a Customers import from a copy
    // cut at 8192 bytes.
    QTest::newRow("Orvante's columns missing") << int(ImportEntry::OrvanteCustomers) << qint64(-1);
    QTest::newRow("truncated archive") << int(ImportEntry::Customers) << qint64(8192);
}

void JetImportTest::unreadableArchiveChangesNothing()
{
    QFETCH(int, entry);
    QFETCH(qint64, bytes);
    World w;
    // Customer 1 "Bianchi" exists before the import, so the final check can show that it is the
    // only row left.
    test::addCustomer(w.database.db(), 1, QStringLiteral("Bianchi"));
    copyArchive(QStringLiteral("small.mdb"), w.database.folder(), QStringLiteral("Altro.mdb"), bytes);
    w.dialogs.inputAnswers << QStringLiteral("Altro");
    // Answers yes to the one yes/no question the import may ask.
    w.dialogs.yesNoAnswers << true;
    QVERIFY(!db::importa(w.session, w.dialogs, ImportEntry(entry)));
    QCOMPARE(w.dialogs.messages(), QStringList{"Errore, database non importabile."});
    // A failed import must leave Clienti exactly as it was, holding only the pre-existing row.
    QCOMPARE(rowsOf(w.database.db(), QStringLiteral("SELECT Id, RS FROM Clienti")), QStringList{"1|Bianchi"});
}

void JetImportTest::commandLineJobIntoAServer()
{
    if (!test::serverRun())
        QSKIP("a database on a server: the server half of the suite");
    QTemporaryDir dir;
    test::TempDatabase server; // the tables, without a row
    const QStringList job{QStringLiteral("import-mdb"), dataFile(QStringLiteral("small.mdb")), server.path()};
    const Run r = runBrevano(job, dir.path());
    QCOMPARE(r.exitCode, 0);
    // 293 is the total number of rows copied from all ten tables.
    for (const char *text : {"Nuovo database: postgresql://", "  Ricevute: 9 / 9",
                             "Copiato nel database del server:", "  Ricevute: 9 righe", "Totale: 293 righe"})
        QVERIFY2(r.out.contains(QString::fromUtf8(text)), qPrintable(r.out));
    QVERIFY2(r.err.contains(QStringLiteral("Tabella 10 di 10: Ricevute, 9 righe\n")), qPrintable(r.err));
    // When the target is a server, the job must leave no file at all in its working folder.
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    const QStringList receipts = rowsOf(server.db(), QStringLiteral("SELECT ricevuta, anno, data FROM Ricevute "
                                                                    "ORDER BY rowid"));
    QCOMPARE(receipts.size(), 9);

    // Running the same job again must fail with exit code 1, because the server now holds data.
    // The rows already there must stay unchanged.
    const Run again = runBrevano(job, dir.path());
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains(QStringLiteral("contiene già dei dati")), qPrintable(again.err));
    QCOMPARE(rowsOf(server.db(), QStringLiteral("SELECT ricevuta, anno, data FROM Ricevute ORDER BY rowid")), receipts);
}

QTEST_GUILESS_MAIN(JetImportTest)
#include "tst_jetimport.moc"
