/*
 * Checks the database layer against its rules: the tables and their column order and types, the
 * constraints that refuse empty or over-long text, case-insensitive names, the next-id rule, and
 * the creation of an empty database through a Session. Dialogs, the clock and the status line are
 * scripted or recording test doubles, so each test can give answers in order and then inspect
 * every dialog shown, the proposed file name and the status panels. One TempDatabase made in
 * initTestCase is shared by the many rows of emptyTextRule; every other test makes its own. Tests
 * that read SQLite internals or file names call BREVANO_SKIP_ON_SERVER first.
 */
#include "app/clock.h"
#include "db/connection.h"
#include "db/createdatabase.h"
#include "db/nextid.h"
#include "db/owntables.h"
#include "db/schema.h"
#include "fixtures.h"
#include "session/datafile.h"
#include "session/session.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace brevano;

namespace {

QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

// Inserts a row that sets only one column and reports whether the insert succeeded, so a rejecting
// constraint shows up as false. The value is bound, while the table and column names are pasted
// into the SQL text.
bool insertText(const QSqlDatabase &db, const QString &table, const QString &column, const QVariant &value)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column));
    q.addBindValue(value);
    return q.exec();
}

} // namespace

class DatabaseTest : public QObject {
    Q_OBJECT
private slots:
    // The rows of emptyTextRule add their inserts to this one database instead of creating a file
    // each; cleanupTestCase destroys it after the last test.
    void initTestCase() { m_shared = std::make_unique<test::TempDatabase>(); }
    void cleanupTestCase() { m_shared.reset(); }
    void schemaHasTenTables();
    void columnsInOrder();
    void emptyTextRule_data();
    void emptyTextRule();
    void textSizeRule();
    void columnNamesIgnoreCase();
    void nextIdRule();
    void createEmptyDatabase();
    void createEmptyDatabaseCancelled_data();
    void createEmptyDatabaseCancelled();
    void createReplacesOnlyWhenAsked();
    void createFailureIsReported();
    void pathOutsideCodePage_data();
    void pathOutsideCodePage();
    void committedWritesReachTheFile();

private:
    std::unique_ptr<test::TempDatabase> m_shared; // for the many single-row checks
};

void DatabaseTest::schemaHasTenTables()
{
    BREVANO_SKIP_ON_SERVER("reads sqlite_master (the server layout: tst_serverdatabase)");
    test::TempDatabase t;
    QSqlQuery q(t.db());
    // Ordering by rowid gives the tables in creation order.
    QVERIFY(q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")));
    QStringList names;
    while (q.next())
        names.append(q.value(0).toString());
    // The ten of the shared layout first, then the tables of our own.
    QStringList expected({"Fornitori", "Clienti", "Listino", "DDT", "DDTd", "Fatture", "Scadenze", "ScadenzeF",
                          "Pagamenti", "Ricevute"});
    // The tables of ownTables() are expected after the ten, in the order that list gives.
    for (const db::Table &own : db::ownTables())
        expected.append(own.name);
    QCOMPARE(names, expected);
    for (const QString &table : names) {
        // Each table must start empty.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
}

void DatabaseTest::columnsInOrder()
{
    BREVANO_SKIP_ON_SERVER("reads SQLite's table_info (the server layout: tst_serverdatabase)");
    test::TempDatabase t;
    QCOMPARE(
        columnsOf(t.db(), QStringLiteral("Clienti")),
        QStringList({"Id", "RS", "PI", "Indirizzo", "CAP", "Citta", "Telefono", "email", "Pagamento", "note", "art9"}));
    QCOMPARE(columnsOf(t.db(), QStringLiteral("DDTd")),
             QStringList({"Id", "IdDDT", "AnnoFattura", "AnnoDDT", "IdFattura", "IdListino", "Descrizione", "Quantita",
                          "Prezzo", "X", "Y", "Unita", "ValoreMinimo", "Sconto", "IVA"}));
    // ScadenzeF is checked only by its column count, 10.
    QCOMPARE(columnsOf(t.db(), QStringLiteral("ScadenzeF")).size(), 10);
    const QStringList ricevute = columnsOf(t.db(), QStringLiteral("Ricevute"));
    // 99 columns: 4 header columns, then 19 groups of five (descrN, QN, importoN, ivaN, totaleN)
    // for N from 0 to 18, 4 + 19 × 5 = 99, which is why the last column is totale18.
    QCOMPARE(ricevute.size(), 99);
    QCOMPARE(ricevute.mid(0, 9),
             QStringList({"ricevuta", "anno", "data", "note", "descr0", "Q0", "importo0", "iva0", "totale0"}));
    QCOMPARE(ricevute.last(), QStringLiteral("totale18"));

    QSqlQuery q(t.db());
    // These are the declared types of all eleven Listino columns, in order.
    QVERIFY(q.exec(QStringLiteral("SELECT type FROM pragma_table_info('Listino') ORDER BY cid")));
    QStringList types;
    while (q.next())
        types.append(q.value(0).toString());
    QCOMPARE(types, QStringList({"TEXT", "TEXT", "INTEGER", "REAL", "REAL", "REAL", "TEXT", "INTEGER", "REAL", "TEXT",
                                 "INTEGER"}));
}

void DatabaseTest::emptyTextRule_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("emptyAccepted");
    // Every text column of the schema, checked against the rule.
    for (const db::Table &table : db::tables())
        for (const db::Column &c : table.columns)
            if (c.type == db::ColumnType::Text || c.type == db::ColumnType::Memo)
                QTest::addRow("%s.%s", qPrintable(table.name), qPrintable(c.name))
                    << table.name << c.name
                    << (table.name == QLatin1String("Ricevute") && c.name.startsWith(QLatin1String("descr")));
}

void DatabaseTest::emptyTextRule()
{
    test::TempDatabase &t = *m_shared;
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, emptyAccepted);
    // u""_qs is an empty but non-null string, which the rule treats differently from the null
    // QVariant below.
    QCOMPARE(insertText(t.db(), table, column, QString(u""_qs)), emptyAccepted);
    // The "-" insert must pass for every column, so each table has to accept a row where this
    // column alone is set.
    QVERIFY(insertText(t.db(), table, column, QStringLiteral("-")));
    QVERIFY(insertText(t.db(), table, column, QVariant())); // Null is always allowed
}

void DatabaseTest::textSizeRule()
{
    test::TempDatabase t;
    // CAP holds at most 5 characters, so "201000" (6) is refused.
    QVERIFY(insertText(t.db(), QStringLiteral("Clienti"), QStringLiteral("CAP"), QStringLiteral("20100")));
    QVERIFY(!insertText(t.db(), QStringLiteral("Clienti"), QStringLiteral("CAP"), QStringLiteral("201000")));
    // TIPO holds a single character.
    QVERIFY(insertText(t.db(), QStringLiteral("Fornitori"), QStringLiteral("TIPO"), QStringLiteral("V")));
    QVERIFY(!insertText(t.db(), QStringLiteral("Fornitori"), QStringLiteral("TIPO"), QStringLiteral("VF")));
    // Sizes count characters, not bytes.
    QVERIFY(insertText(t.db(), QStringLiteral("Listino"), QStringLiteral("Unita"), QString::fromUtf8("CM²")));
    // 50 'è' is 100 bytes in UTF-8 but 50 characters, and is accepted, while 51 plain letters are
    // refused.
    QVERIFY(insertText(t.db(), QStringLiteral("Clienti"), QStringLiteral("RS"), QString(50, QChar(u'è'))));
    QVERIFY(!insertText(t.db(), QStringLiteral("Clienti"), QStringLiteral("RS"), QString(51, u'a')));
}

void DatabaseTest::columnNamesIgnoreCase()
{
    BREVANO_SKIP_ON_SERVER("the server reports every name in lower case");
    test::TempDatabase t;
    // Table and column names in other cases still resolve.
    QVERIFY(t.exec(QStringLiteral("INSERT INTO clienti (ID, rs, ART9) VALUES (1, 'Rossi', '-')")));
    QSqlQuery q(t.db());
    // 'ROSSI' finds the row stored as 'Rossi', so the comparison on RS ignores case.
    QVERIFY(q.exec(QStringLiteral("SELECT Art9, RS FROM CLIENTI WHERE Rs = 'ROSSI'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("-"));
    // The result field name follows the spelling used in the SELECT.
    QCOMPARE(q.record().fieldName(1), QStringLiteral("RS"));
}

void DatabaseTest::nextIdRule()
{
    test::TempDatabase t;
    QCOMPARE(db::nextId(t.db(), QStringLiteral("Clienti")), 1);
    for (int id : {1, 2, 7})
        QVERIFY(test::addCustomer(t.db(), id, "x"));
    // With ids 1, 2 and 7 the result is 8 and not the gap 3, so nextId is one past the largest Id.
    QCOMPARE(db::nextId(t.db(), QStringLiteral("Clienti")), 8);
    QVERIFY(t.exec(QStringLiteral("DELETE FROM Clienti WHERE Id = 7")));
    // After 7 is deleted the largest Id is 2, giving 3; the table name is also accepted in lower
    // case.
    QCOMPARE(db::nextId(t.db(), QStringLiteral("clienti")), 3);
    QCOMPARE(db::nextId(t.db(), QStringLiteral("DDTd")), 1);

    QString error;
    // A name that is not a table of the schema returns 0 and fills the error.
    QCOMPARE(db::nextId(t.db(), QStringLiteral("Clienti; DROP TABLE Clienti"), &error), 0);
    QVERIFY(!error.isEmpty());
    // DDT has no Id column, so 0 is returned there too.
    QCOMPARE(db::nextId(t.db(), QStringLiteral("DDT"), &error), 0); // no Id column
}

void DatabaseTest::createEmptyDatabase()
{
    QTemporaryDir dir;
    test::TempDatabase previous;
    QVERIFY(test::addCustomer(previous.db(), 1, "Rossi"));
    Session session;
    session.setWorkingFolder(dir.path());
    session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
    // A previous database is open so the test can check that the session moves to the new one.
    QVERIFY(session.openDatabase(previous.path(), nullptr));

    test::ScriptedDialogs dialogs;
    // The surrounding blanks are trimmed, as the Prova.db path below shows.
    dialogs.inputAnswers << QStringLiteral("  Prova  ");
    test::RecordingStatusLine status;
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));

    QCOMPARE(db::creaDatabaseVuoto(session, dialogs, clock, status), db::CreateOutcome::Created);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Inserire il nome del file"));
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Richiesta:"));
    // The proposed name is the Italian month and the year of the fixed clock: December 2026 gives
    // "dicembre2026".
    QCOMPARE(dialogs.shown[0].proposed, QStringLiteral("dicembre2026"));

    const QString expected = dir.path() + QStringLiteral("/Prova.db");
    QVERIFY(QFile::exists(expected));
    QCOMPARE(session.databasePath(), expected);
    QCOMPARE(status.panels[0], QStringLiteral("Ultima Operazione:"));
    QCOMPARE(status.panels[1],
             QStringLiteral("creato database vuoto in: ") + expected + QStringLiteral(" - Database corrente."));
    QVERIFY(status.databaseEnabled);
    // The file at datiInfPath now records the new database, so the choice outlasts the session.
    QCOMPARE(readDatabasePath(session.datiInfPath()), expected);

    // The shared connection now works on the new, empty database.
    QSqlQuery q(session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clienti")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void DatabaseTest::createEmptyDatabaseCancelled_data()
{
    QTest::addColumn<QString>("answer");
    // A null answer stands for a cancelled dialog, and an answer of only blanks is treated the
    // same way.
    QTest::newRow("cancelled") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

void DatabaseTest::createEmptyDatabaseCancelled()
{
    QFETCH(QString, answer);
    QTemporaryDir dir;
    Session session;
    session.setWorkingFolder(dir.path());
    session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
    test::ScriptedDialogs dialogs;
    dialogs.inputAnswers << answer;
    test::RecordingStatusLine status;
    const FixedClock clock(QDateTime(QDate(2005, 10, 3), QTime(10, 0)));
    QCOMPARE(db::creaDatabaseVuoto(session, dialogs, clock, status), db::CreateOutcome::Cancelled);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].proposed, QStringLiteral("ottobre2005"));
    // Nothing is created: no database file, no datiInf file, and no status text.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFile::exists(session.datiInfPath()));
    QCOMPARE(status.panels[1], QString());
}

void DatabaseTest::createReplacesOnlyWhenAsked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archivio.db"));
    QVERIFY(db::createDatabaseX(path, nullptr));
    {
        db::ScopedConnection c(path);
        QVERIFY(test::addCustomer(c.database(), 1, "Rossi"));
    }
    // Each call opens and closes its own connection, so none stays open while creaDatabaseVuoto
    // replaces the file.
    auto customers = [&] {
        db::ScopedConnection c(path);
        QSqlQuery q(c.database());
        q.exec(QStringLiteral("SELECT count(*) FROM Clienti"));
        q.next();
        return q.value(0).toInt();
    };
    Session session;
    session.setWorkingFolder(dir.path());
    session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
    test::RecordingStatusLine status;
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));

    test::ScriptedDialogs declined;
    declined.inputAnswers << QStringLiteral("archivio");
    declined.yesNoAnswers << false;
    QCOMPARE(db::creaDatabaseVuoto(session, declined, clock, status), db::CreateOutcome::Declined);
    // The answer names an existing file, so a second dialog asks for confirmation and quotes its
    // full path.
    QCOMPARE(declined.shown[1].kind, QStringLiteral("yesno"));
    QVERIFY(declined.shown[1].text.contains(path));
    // Declining keeps the existing data.
    QCOMPARE(customers(), 1);

    test::ScriptedDialogs accepted;
    accepted.inputAnswers << QStringLiteral("archivio");
    accepted.yesNoAnswers << true;
    QCOMPARE(db::creaDatabaseVuoto(session, accepted, clock, status), db::CreateOutcome::Created);
    // Confirming replaces the file with an empty database.
    QCOMPARE(customers(), 0);
}

void DatabaseTest::createFailureIsReported()
{
    QTemporaryDir dir;
    Session session;
    session.setWorkingFolder(dir.path());
    session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
    test::RecordingStatusLine status;
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));

    test::ScriptedDialogs dialogs;
    // The subfolders do not exist, so the file cannot be created.
    dialogs.inputAnswers << QStringLiteral("cartella/che/non/esiste/nome");
    QCOMPARE(db::creaDatabaseVuoto(session, dialogs, clock, status), db::CreateOutcome::Failed);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(dialogs.shown.last().title, QStringLiteral("Errore"));
    // The single error message names the file the user asked for.
    QVERIFY(dialogs.messages()[0].contains(QStringLiteral("nome.db")));
    QVERIFY(!session.hasDatabase());
    QCOMPARE(status.panels[1], QString());
    QVERIFY(!QFile::exists(session.datiInfPath()));
}

void DatabaseTest::pathOutsideCodePage_data()
{
    QTest::addColumn<QString>("folder"); // the working folder, inside a temporary one
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("refused");
    // Ł and ő lie outside Windows-1252 and are refused in the folder or in the name alike; à, €
    // and é fit, so the last row succeeds.
    QTest::newRow("folder with Ł") << QString::fromUtf8("Łódź") << QStringLiteral("Prova") << true;
    QTest::newRow("name with Ł") << QStringLiteral("archivi") << QString::fromUtf8("Łukasz") << true;
    QTest::newRow("name with ő") << QStringLiteral("archivi") << QString::fromUtf8("Kőszeg") << true;
    QTest::newRow("accents and euro fit") << QString::fromUtf8("Contabilità €") << QString::fromUtf8("Perché") << false;
}

void DatabaseTest::pathOutsideCodePage()
{
    BREVANO_SKIP_ON_SERVER("about database file names");
    QFETCH(QString, folder);
    QFETCH(QString, answer);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString working = QDir(dir.path()).filePath(folder);
    test::TempDatabase previous;
    Session session;
    session.setWorkingFolder(working);
    session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
    QVERIFY(session.openDatabase(previous.path(), nullptr));
    // The previous database is recorded in datiInf, so the test can check that a refusal leaves
    // the record unchanged.
    QVERIFY(writeDatabasePath(session.datiInfPath(), previous.path()));
    test::RecordingStatusLine status;
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));

    // Creating: refused before any file is made, the current database stays.
    test::ScriptedDialogs dialogs;
    dialogs.inputAnswers << answer;
    const db::CreateOutcome outcome = db::creaDatabaseVuoto(session, dialogs, clock, status);
    // The path the new database would take: working folder, '/', the answer and ".db".
    const QString created = working + u'/' + answer + QStringLiteral(".db");
    if (!refused) {
        QCOMPARE(outcome, db::CreateOutcome::Created);
        QCOMPARE(readDatabasePath(session.datiInfPath()), created);
        return;
    }
    QCOMPARE(outcome, db::CreateOutcome::Failed);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(dialogs.shown.last().title, QStringLiteral("Errore"));
    const QString text = dialogs.messages()[0];
    // Only the Ł and ő rows are refused, so the message must name whichever of the two characters
    // the path contains.
    const QString bad = (folder + answer).contains(QChar(0x141)) ? QString(QChar(0x141)) : QString(QChar(0x151));
    QVERIFY2(text.contains(QStringLiteral("Windows-1252")) && text.contains(bad), qPrintable(text));
    // The refusal comes before any file is written, and the previous database stays current and
    // open.
    QVERIFY(QDir(working).entryList(QDir::Files).isEmpty());
    QCOMPARE(readDatabasePath(session.datiInfPath()), previous.path());
    QCOMPARE(session.databasePath(), previous.path());
    QVERIFY(session.sharedDatabase().isOpen());
    QCOMPARE(status.panels[1], QString());

    // Choosing an existing, sound database there: refused the same way.
    test::TempDatabase elsewhere;
    // The copy succeeds only because the refused creation left no file at this path.
    QVERIFY(QFile::copy(elsewhere.path(), created));
    QString error;
    // Opening a valid database at such a path is refused with the same message, and the session
    // keeps its previous database.
    QVERIFY(!session.openDatabase(created, &error));
    QVERIFY2(error.contains(QStringLiteral("Windows-1252")) && error.contains(bad), qPrintable(error));
    QCOMPARE(session.databasePath(), previous.path());
    QVERIFY(session.sharedDatabase().isOpen());
}

void DatabaseTest::committedWritesReachTheFile()
{
    BREVANO_SKIP_ON_SERVER("checks the SQLite file itself");
    test::TempDatabase t;
    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2); // FULL
    // addPaymentTerm's row must be committed before the second connection can read it.
    QVERIFY(test::addPaymentTerm(t.db(), 1, "Rimessa diretta~~~"));
    // A second connection, as after a restart, sees the committed row.
    db::ScopedConnection other(t.path());
    QSqlQuery r(other.database());
    QVERIFY(r.exec(QStringLiteral("SELECT Descrizione FROM Pagamenti")) && r.next());
    QCOMPARE(r.value(0).toString(), QStringLiteral("Rimessa diretta~~~"));
}

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
