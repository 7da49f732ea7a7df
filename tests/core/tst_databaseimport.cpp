/*
 * Checks db::importa and db::importDatabase, which copy suppliers, customers, or documents with
 * the price list from another SQLite file into the open database. Each test builds a fresh World:
 * a temporary database seeded with one supplier and two customers, a Session opened on it, and
 * dialogs that answer from queues. The test then writes a source file with makeSource, queues the
 * name and any yes/no answers, and runs the import. Finally it compares rows read back with rowsOf
 * against expected strings. Refused imports must show the expected message and icon and leave both
 * tables exactly as they were.
 */
#include "db/databaseimport.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace brevano;
using db::ImportEntry;

namespace {

// The error text expected whenever the source is unreadable or its data does not fit;
// nothingChanges uses it to tell the critical error from the missing-file warning.
const QString kNotImportable = QStringLiteral("Errore, database non importabile.");
// The prompt text the test expects the name dialog to show before each import.
const QString kPrompt = QStringLiteral("Dammi il nome del database nella cartella senza estensione:");

// Layouts that the Suppliers and Customers entries read; kCustomers has an art9 column that
// customersKeepTheirCodes expects not to be copied.
const char *kSuppliers = "CREATE TABLE Fornitori (Id, RS, PI, Indirizzo, CAP, Citta, Telefono, email, note)";
const char *kCustomers =
    "CREATE TABLE Clienti (Id, RS, PI, Indirizzo, CAP, Citta, Telefono, email, pagamento, note, art9)";
// The layout the OrvanteCustomers entry reads, with the name split into Cognome and Nome; the
// tests expect the two joined with a space into RS.
const char *kOrvante = "CREATE TABLE Clienti (Codice, Cognome, Nome, CF, Indirizzo, CAP, Citta, Telefono, email, note)";

// Another program's database, written with plain SQL: its columns take any
// value, also those the current columns refuse.
void makeSource(const QString &path, const QStringList &statements)
{
    // A dedicated connection name keeps this connection apart from the Session's; removeDatabase
    // runs only after the scoped handle is gone, since Qt warns about removing a connection still
    // in use.
    const QString name = QStringLiteral("test_source");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // QVERIFY on failure returns from this helper only, but QTest still records the failure
        // against the running test.
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString &sql : statements)
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + u' ' + sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The rows of a table in stored order, columns joined by "|", Null as "∅".
QStringList rowsOf(const QSqlDatabase &db, const QString &table, const QString &columns)
{
    QStringList rows;
    QSqlQuery q(db);
    // Ordering by rowid gives insertion order, which lets tests see that imported rows are
    // appended after the seeded ones and keep the source's order.
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, table)))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList values;
        // The record's column count follows the selected list, so one helper serves any columns.
        for (int i = 0; i < q.record().count(); ++i)
            values.append(q.isNull(i) ? QStringLiteral("∅") : q.value(i).toString());
        rows.append(values.join(u'|'));
    }
    return rows;
}

// Fixture shared by every import test; each test builds its own, so no state passes between tests.
struct World {
    World()
    {
        // One supplier and customers with codes 1 and 2 exist before each import; expected lists
        // start with them, and duplicate codes can be checked against them.
        test::addSupplier(database.db(), {1, "F", "Acme"});
        test::addCustomer(database.db(), {1, "Bianchi", {}, {}, {}, {}, {}, {}, "Contanti~~~"});
        test::addCustomer(database.db(), {2, "Verdi", {}, {}, {}, {}, {}, {}, "Contanti~~~"});
        // The working folder is the temporary database's folder, which is where source() puts the
        // files that the import finds by bare name.
        session.setWorkingFolder(database.folder());
        // Without an open session no import can run, so the whole run stops.
        if (!session.openDatabase(database.path(), nullptr))
            qFatal("cannot open the test database");
    }
    // Builds the path that the import is expected to resolve from a bare name: working folder,
    // slash, name, then .db.
    QString source(const QString &name) const { return database.folder() + u'/' + name + QStringLiteral(".db"); }
    QStringList suppliers() const
    {
        return rowsOf(database.db(), QStringLiteral("Fornitori"), QStringLiteral("Id, TIPO, RS, note"));
    }
    QStringList customers() const
    {
        return rowsOf(database.db(), QStringLiteral("Clienti"), QStringLiteral("Id, RS, PI, Pagamento, art9"));
    }

    // Declared before session, so it is destroyed after the session that opened it.
    test::TempDatabase database;
    Session session;
    // Answers come from the inputAnswers and yesNoAnswers queues; shown records every dialog in
    // order, prompts included.
    test::ScriptedDialogs dialogs;
};

} // namespace

class DatabaseImportTest : public QObject {
    Q_OBJECT
private slots:
    void suppliersTwiceDoubleEverySupplier();
    void customersKeepTheirCodes();
    void orvanteReplacesTheCustomers_data();
    void orvanteReplacesTheCustomers();
    void nothingChanges_data();
    void nothingChanges();
    void documentsAndPriceList();
};

void DatabaseImportTest::suppliersTwiceDoubleEverySupplier()
{
    World w;
    makeSource(w.source(QStringLiteral("Vecchio")),
               {kSuppliers, "INSERT INTO Fornitori VALUES (3, 'Gamma', '1', 'Via A', '12345', 'Lodi', '-', '-', 'n3')",
                "INSERT INTO Fornitori VALUES (1, 'Alfa', '2', 'Via B', '12345', 'Lodi', '-', '-', 'n1')"});
    // The second name has blanks around it, and the import must still find the same file.
    w.dialogs.inputAnswers << QStringLiteral("Vecchio") << QStringLiteral("  Vecchio ");
    // Importing the same source twice appends its rows both times, because supplier codes are not
    // made unique.
    QVERIFY(db::importa(w.session, w.dialogs, ImportEntry::Suppliers));
    QVERIFY(db::importa(w.session, w.dialogs, ImportEntry::Suppliers));

    const test::ScriptedDialogs::Shown &ask = w.dialogs.shown.first();
    QCOMPARE(ask.text, kPrompt);
    // NewMdb is the name already filled in the prompt's field.
    QCOMPARE(ask.proposed, QStringLiteral("NewMdb"));
    QCOMPARE(ask.title, QStringLiteral("Importa Fornitori"));
    QCOMPARE(w.dialogs.messages(), QStringList(2, QStringLiteral("Fornitori importati correttamente.")));
    // The last dialog is the second success message, shown under the Avviso! title.
    QCOMPARE(w.dialogs.shown.last().title, QStringLiteral("Avviso!"));
    // Acme, then Gamma and Alfa twice, each pair in source order; TIPO is F for every imported row
    // though the source has no such column.
    QCOMPARE(w.suppliers(), QStringList({"1|F|Acme|∅", "3|F|Gamma|n3", "1|F|Alfa|n1", "3|F|Gamma|n3", "1|F|Alfa|n1"}));
}

void DatabaseImportTest::customersKeepTheirCodes()
{
    World w;
    makeSource(w.source(QStringLiteral("Altro")),
               {kCustomers,
                "INSERT INTO Clienti VALUES (2, 'Neri', 'P2', '-', '-', '-', '-', '-', 'Bonifico~30~~', '-', 'S')"});
    // One name is enough: the Customers entry asks no confirmation.
    w.dialogs.inputAnswers << QStringLiteral("Altro");
    QVERIFY(db::importa(w.session, w.dialogs, ImportEntry::Customers));
    QCOMPARE(w.dialogs.shown.first().title, QStringLiteral("Importa Clienti"));
    QCOMPARE(w.dialogs.messages(), QStringList{"Clienti importati correttamente."});
    // Code 2 now names two customers; art9 stays behind.
    QCOMPARE(w.customers(),
             QStringList({"1|Bianchi|∅|Contanti~~~|∅", "2|Verdi|∅|Contanti~~~|∅", "2|Neri|P2|Bonifico~30~~|∅"}));
}

// Each row gives the source statements and the customers expected afterwards; the seeded Bianchi
// and Verdi must be gone in both.
void DatabaseImportTest::orvanteReplacesTheCustomers_data()
{
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("customers");
    QTest::newRow("Rossi Mario")
        << QStringList{kOrvante,
                       "INSERT INTO Clienti VALUES (7, 'Rossi', 'Mario', 'RSSMRA', 'Via C', '20100', "
                       "'Milano', '02', 'm@r.it', '-')",
                       "INSERT INTO Clienti VALUES (4, 'Gialli', 'Ada', 'GLLDA', '-', '-', '-', '-', '-', '-')"}
        << QStringList{"7|Rossi Mario|RSSMRA|Rimessa Diretta~~~|∅", "4|Gialli Ada|GLLDA|Rimessa Diretta~~~|∅"};
    // An empty source table still replaces the customers, leaving none at all.
    QTest::newRow("no customers") << QStringList{kOrvante} << QStringList();
}

void DatabaseImportTest::orvanteReplacesTheCustomers()
{
    QFETCH(QStringList, source);
    QFETCH(QStringList, customers);
    World w;
    makeSource(w.source(QStringLiteral("Orvante")), source);
    w.dialogs.inputAnswers << QStringLiteral("Orvante");
    // The OrvanteCustomers entry asks a yes/no confirmation after the name; true lets the
    // replacement go ahead.
    w.dialogs.yesNoAnswers << true;
    QVERIFY(db::importa(w.session, w.dialogs, ImportEntry::OrvanteCustomers));
    // shown[0] is the name prompt and shown[1] the confirmation.
    QCOMPARE(w.dialogs.shown[0].title, QStringLiteral("Importa Clienti"));
    QCOMPARE(w.dialogs.shown[1].text,
             QStringLiteral("Tutti i clienti attuali saranno sostituiti con quelli di Orvante. Continuare?"));
    QCOMPARE(w.dialogs.messages(), QStringList{"Clienti importati correttamente."});
    QCOMPARE(w.customers(), customers);
}

void DatabaseImportTest::nothingChanges_data()
{
    // Stored as int and cast back with ImportEntry(entry), so the data table needs no metatype for
    // the enum.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("source");  // {}: no file; "garbage": not a database
    QTest::addColumn<QStringList>("answers"); // the name, then Yes or No when asked
    QTest::addColumn<QString>("message");     // "" for none

    // Warning expected when the named file is not in the working folder; the same text serves
    // suppliers and OrvanteCustomers.
    const QString missing = QStringLiteral("Il database Nessuno.db non esiste nella cartella di lavoro.");
    const int sup = int(ImportEntry::Suppliers);
    const int cus = int(ImportEntry::Customers);
    const int orv = int(ImportEntry::OrvanteCustomers);
    const QStringList orvante{kOrvante,
                              "INSERT INTO Clienti VALUES (7, 'Rossi', 'Mario', '-', '-', '-', '-', '-', '-', '-')"};
    // An empty answer counts as a cancel: no message and no change.
    QTest::newRow("cancelled") << sup << QStringList{kSuppliers} << QStringList{""} << QString();
    // A name of blanks only is treated like a cancel.
    QTest::newRow("blank name") << cus << QStringList{kCustomers} << QStringList{"   "} << QString();
    QTest::newRow("missing file, suppliers") << sup << QStringList() << QStringList{"Nessuno"} << missing;
    QTest::newRow("missing file, Orvante") << orv << QStringList() << QStringList{"Nessuno"} << missing;
    // Answering no at the confirmation leaves everything as it was, without any message.
    QTest::newRow("Orvante answered No") << orv << orvante << QStringList{"Nessuno", "no"} << QString();
    QTest::newRow("Orvante without customers table")
        << orv << QStringList{kSuppliers} << QStringList{"Nessuno", "yes"} << kNotImportable;
    QTest::newRow("Orvante lacking a column") << orv << QStringList{"CREATE TABLE Clienti (Codice, Cognome, Nome)"}
                                              << QStringList{"Nessuno", "yes"} << kNotImportable;
    // A Nome of 50 characters makes the joined name too long; the whole import is refused,
    // including the valid Rossi row before it.
    QTest::newRow("Orvante name too long")
        << orv
        << (QStringList(orvante) << "INSERT INTO Clienti VALUES (8, 'Rossi', '" + QString(50, u'x')
                                        + "', '-', '-', '-', '-', '-', '-', '-')")
        << QStringList{"Nessuno", "yes"} << kNotImportable;
    // Only the second row is bad, with a CAP of six characters, yet the valid first row must not
    // be kept either, so the copy is all or nothing.
    QTest::newRow("supplier text too long")
        << sup
        << QStringList{kSuppliers, "INSERT INTO Fornitori VALUES (5, 'Uno', '-', '-', '-', '-', '-', '-', '-')",
                       "INSERT INTO Fornitori VALUES (6, 'Due', '-', '-', '123456', '-', '-', '-', '-')"}
        << QStringList{"Nessuno"} << kNotImportable;
    // An empty PI in the second row is refused the same way, after a valid first row.
    QTest::newRow("customer empty text")
        << cus
        << QStringList{kCustomers, "INSERT INTO Clienti VALUES (5, 'Uno', '-', '-', '-', '-', '-', '-', '-', '-', '-')",
                       "INSERT INTO Clienti VALUES (6, 'Due', '', '-', '-', '-', '-', '-', '-', '-', '-')"}
        << QStringList{"Nessuno"} << kNotImportable;
    QTest::newRow("not a database") << cus << QStringList{"garbage"} << QStringList{"Nessuno"} << kNotImportable;
}

void DatabaseImportTest::nothingChanges()
{
    QFETCH(int, entry);
    QFETCH(QStringList, source);
    QFETCH(QStringList, answers);
    QFETCH(QString, message);
    World w;
    // Both tables are captured before the import and must be identical afterwards, whatever the
    // outcome.
    const QStringList suppliers = w.suppliers();
    const QStringList customers = w.customers();
    const QString path = w.source(QStringLiteral("Nessuno"));
    // "garbage" writes 4096 bytes that exist as a file but do not open as an SQLite database; an
    // empty list leaves no file at all.
    if (source == QStringList{"garbage"}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'g'));
    } else if (!source.isEmpty()) {
        makeSource(path, source);
    }
    // The first answer goes to the name prompt, and each further one becomes a yes/no answer:
    // "yes" is true, anything else false.
    w.dialogs.inputAnswers << answers.first();
    for (const QString &a : answers.mid(1))
        w.dialogs.yesNoAnswers << (a == QLatin1String("yes"));

    QVERIFY(!db::importa(w.session, w.dialogs, ImportEntry(entry)));
    QCOMPARE(w.dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // Only kNotImportable is an error, with Errore! and a critical icon; the missing-file text
        // is a warning under Avviso!.
        const bool failed = message == kNotImportable;
        QCOMPARE(w.dialogs.shown.last().title, failed ? QStringLiteral("Errore!") : QStringLiteral("Avviso!"));
        QCOMPARE(w.dialogs.shown.last().icon, failed ? MessageIcon::Critical : MessageIcon::Warning);
    }
    QCOMPARE(w.suppliers(), suppliers);
    QCOMPARE(w.customers(), customers);
}

// Calls importDatabase directly, with no dialogs, using the entry that copies DDT, Fatture, DDTd
// and Listino together.
void DatabaseImportTest::documentsAndPriceList()
{
    World w;
    const QString source = w.source(QStringLiteral("Storico"));
    makeSource(source,
               {"CREATE TABLE DDT (Numero, IdFattura, IdCliente, Data, Anno, IDvettore, note)",
                "INSERT INTO DDT VALUES ('12', 3, 1, '2005-10-04', 2005, 9, 'nota')",
                "CREATE TABLE Fatture (Fattura, Data, Anno, Metodo, Pagata, ClienteId, note)",
                "INSERT INTO Fatture VALUES (3, '2005-10-31', 2005, 'Contanti~~~', 0, 1, '-')",
                "CREATE TABLE DDTd (Id, IdDDT, IdFattura, IdListino, Descrizione, Quantita, Prezzo, Sconto, IVA)",
                "INSERT INTO DDTd VALUES (1, '12', 3, 'A1', 'Vite', 2, 1.5, 0, 20)",
                "CREATE TABLE Listino (CO, IdFornitore, Descrizione, Costo, Prezzo, IVA, note, Idcliente)",
                "INSERT INTO Listino VALUES ('A1', 1, 'Vite', 1, 1.5, 20, '-', 0)"});
    // The source's bytes are kept so they can be compared with the file after the import.
    const QByteArray before = [&] {
        QFile f(source);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QString error;
    int rows = 0;
    QVERIFY2(db::importDatabase(w.database.path(), source, ImportEntry::PriceListDocuments, &error, &rows),
             qPrintable(error));
    // Each of the four source tables holds one row, and rows is expected to be 4.
    QCOMPARE(rows, 4);
    const QSqlDatabase db = w.database.db();
    // Anno comes out Null and IDvettore 0, though the source has a year and 9; the other values
    // are copied unchanged.
    QCOMPARE(rowsOf(db, "DDT", "Numero, IdFattura, IdCliente, Data, Anno, IDvettore, note"),
             QStringList{"12|3|1|2005-10-04|∅|0|nota"});
    QCOMPARE(rowsOf(db, "Fatture", "Fattura, Data, Anno, Metodo, Pagata, ClienteId, note"),
             QStringList{"3|2005-10-31|∅|Contanti~~~|0|1|-"});
    // Descrizione and AnnoDDT come out Null, while quantity, price and the links are copied.
    QCOMPARE(rowsOf(db, "DDTd", "Id, IdDDT, IdFattura, IdListino, Descrizione, Quantita, Prezzo, AnnoDDT"),
             QStringList{"1|12|3|A1|∅|2|1.5|∅"});
    // The source's Idcliente 0 comes out Null.
    QCOMPARE(rowsOf(db, "Listino", "CO, Idfornitore, Descrizione, Prezzo, Idcliente"), QStringList{"A1|1|Vite|1.5|∅"});
    // The other database is only read.
    QFile f(source);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);

    // A source without one of the four tables copies none of them.
    test::TempDatabase other;
    makeSource(other.folder() + QStringLiteral("/Parziale.db"),
               {"CREATE TABLE DDT (Numero, IdFattura, IdCliente, Data, note)",
                "INSERT INTO DDT VALUES ('1', 0, 1, '2005-01-01', '-')"});
    // Only DDT exists in this source, so the call fails with an error text, and the DDT row is not
    // copied either.
    QVERIFY(!db::importDatabase(other.path(), other.folder() + QStringLiteral("/Parziale.db"),
                                ImportEntry::PriceListDocuments, &error, &rows));
    QVERIFY(!error.isEmpty());
    QCOMPARE(rowsOf(other.db(), "DDT", "Numero"), QStringList());
}

QTEST_GUILESS_MAIN(DatabaseImportTest)
#include "tst_databaseimport.moc"
