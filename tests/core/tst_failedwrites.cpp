// Every write of several statements, refused by the engine at its begin, at
// its last statement or at its commit: the database is left exactly as it
// was, the user is told why, and no transaction stays open (the same write,
// once allowed, is committed).
#include "db/connection.h"
#include "documents/documenteditor.h"
#include "documents/documentheader.h"
#include "documents/documentregister.h"
#include "documents/duedateplan.h"
#include "documents/invoicebody.h"
#include "documents/invoiceheader.h"
#include "documents/invoiceregister.h"
#include "documents/lineentry.h"
#include "exchange/quoteimport.h"
#include "testsupport.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

using namespace brevano;
using namespace brevano::documents;

namespace {

// Invoice 1/2026 with DDT 7 attached (two lines), a loose line and an
// instalment; DDT 8 open with two lines; quote P-1 with two lines; article AN
// with 10 in stock; a handheld quote file of two lines, "a" and "b".
struct World {
    // Scratch database that the fixture rows, every write and each snapshot go through. Its folder
    // holds the quote file, and its path lets a second connection open the same file.
    test::TempDatabase t;
    // Path of the handheld quote file written by the constructor and read by the quote import
    // write.
    QString quoteFile;
    // Set by WatchingDialogs when a message is shown while a transaction is open on the
    // connection. Nothing resets it, so it covers every message in the World's life, both runs
    // included.
    bool toldInTransaction = false;

    World()
    {
        // Each fixture statement must succeed, and qFatal ends the whole test program otherwise,
        // since every data row relies on this same world.
        for (const char *sql : {
                 "INSERT INTO Clienti (Id, RS) VALUES (1, 'Rossi')",
                 "INSERT INTO Listino (CO, Descrizione, Prezzo, IVA, attuali) VALUES ('AN', 'Anta', 50, 20, 10)",
                 "INSERT INTO DDT (Numero, IdFattura, IdCliente, Data, Anno, IDvettore, note) VALUES "
                 "('7', 1, 1, '2026-01-10', 2026, 0, 'nota 7'), ('8', 0, 1, '2026-01-12', 2026, 0, 'nota 8'), "
                 "('P-1', 0, 1, '2026-01-05', 2026, 0, 'nota P-1')",
                 "INSERT INTO DDTd (Id, IdDDT, AnnoDDT, IdFattura, AnnoFattura, IdListino, Descrizione, Quantita, "
                 "Prezzo, Sconto, IVA) VALUES (1, '7', 2026, 1, 2026, 'AN', 'riga 7a', 1, 50, 0, 20), "
                 "(2, '7', 2026, 1, 2026, '0', 'riga 7b', 2, 10, 0, 10), "
                 "(3, '8', 2026, 0, 0, '0', 'riga 8a', 1, 5, 0, 20), "
                 "(4, '8', 2026, 0, 0, '0', 'riga 8b', 1, 6, 0, 20), "
                 "(5, 'P-1', 2026, 0, 0, '0', 'riga P-1a', 3, 7, 0, 20), "
                 "(6, 'P-1', 2026, 0, 0, '0', 'riga P-1b', 4, 8, 0, 4), "
                 "(7, '0', 0, 1, 2026, '0', 'Posa', 1, 30, 0, 20)",
                 "INSERT INTO Fatture (Fattura, Data, Anno, Metodo, Pagata, ClienteId, note) "
                 "VALUES (1, '2026-01-15', 2026, 'Bonifico~30~60~90', 0, 1, '-')",
                 "INSERT INTO Scadenze (Id, Anno, IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione) "
                 "VALUES (1, 2026, 1, 1, '2026-02-28', 50, 'Insoluto', '-')",
             })
            if (!t.exec(QString::fromLatin1(sql)))
                qFatal("cannot prepare the documents");
        quoteFile = t.folder() + QStringLiteral("/Prev1.xml");
        QFile f(quoteFile);
        // The second article's description 'b' is what the quote import's last step matches, so
        // the refusal falls on that article's line and not on the first.
        const QByteArray quote = "<Preventivo><Cliente>1</Cliente><data>05/03/2026</data>"
                                 "<Articolo co=\"A1\" q=\"1\" sc=\"0\" pr=\"1\" iva=\"20\" un=\"Pezzi\" min=\"0\" "
                                 "x=\"0\" y=\"0\">a</Articolo>"
                                 "<Articolo co=\"A1\" q=\"2\" sc=\"0\" pr=\"3\" iva=\"20\" un=\"Pezzi\" min=\"0\" "
                                 "x=\"0\" y=\"0\">b</Articolo></Preventivo>";
        // A short write counts as a failure too.
        if (!f.open(QIODevice::WriteOnly) || f.write(quote) != quote.size())
            qFatal("cannot write the quote file");
    }
};

// Dialogs that also note whether a message was shown while the connection was
// still inside a transaction: a failed write is undone before the user reads
// why, since the windows behind a message box may read the database meanwhile.
class WatchingDialogs : public test::ScriptedDialogs {
public:
    // Keeps a reference, not a copy, of the World: each write builds these dialogs on its stack,
    // and they must not outlive the World.
    explicit WatchingDialogs(World &world) : m_world(world) {}
    void message(const QString &text, const QString &title, MessageIcon icon) override
    {
        // Probe: SQLite refuses to begin a transaction inside another, so a successful begin
        // proves none was open and is rolled back at once, leaving the connection as it was. A
        // refused begin marks the message as shown mid-transaction.
        QSqlDatabase db = m_world.t.db();
        if (db.transaction())
            db.rollback();
        else
            m_world.toldInTransaction = true;
        // The base class still records the text, which the writes read back through messages().
        ScriptedDialogs::message(text, title, icon);
    }

private:
    World &m_world;
};

// Every row of every table, rowids included, and the schema.
QStringList contents(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery tables(db);
    // Ordered by name so two snapshots list objects alike. The sql column puts the schema,
    // triggers included, into the snapshot, so a trigger left behind or a table created shows as a
    // difference.
    if (!tables.exec(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name")))
        qFatal("%s", qPrintable(tables.lastError().text()));
    QStringList names;
    while (tables.next()) {
        out.append(tables.value(1).toString());
        // Only tables are read row by row. Indexes and triggers count through their schema text
        // alone, and entries with no sql give an empty string.
        if (tables.value(1).toString().startsWith(QLatin1String("CREATE TABLE")))
            names.append(tables.value(0).toString());
    }
    for (const QString &name : names) {
        QSqlQuery q(db);
        // rowid is selected and ordered on explicitly, so a row deleted and inserted again with
        // the same values but a new rowid still differs.
        if (!q.exec(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(name)))
            qFatal("%s", qPrintable(q.lastError().text()));
        while (q.next()) {
            QStringList values{name};
            for (int i = 0; i < q.record().count(); ++i)
                values.append(q.isNull(i) ? QStringLiteral("∅") : q.value(i).toString());
            // Each row starts with its table name, so equal rows in different tables stay apart.
            out.append(values.join(u'|'));
        }
    }
    return out;
}

// One write: its last step (a trigger's event, table and condition), what
// the user is told first, and the write itself, which answers whether it
// wrote and sets what it told.
struct Write {
    const char *name;
    // Spliced after BEFORE or AFTER in CREATE TRIGGER, so it must be a valid trigger event: an
    // operation ON a table, optionally with a WHEN condition that picks out the write's final
    // statement.
    const char *lastStep;
    // Prefix the shown message must start with; an empty prefix matches any text, leaving only the
    // reason to be checked.
    const char *told;
    // Returns true only when the write reports it was done, and leaves in *told the text the user
    // got. refused() checks that text after the failing run and prints it if the second run fails.
    std::function<bool(World &, QString *told)> run;
};

// All messages in one string, so the reason is found whichever message carries it.
QString messages(const test::ScriptedDialogs &dialogs)
{
    return dialogs.messages().join(u'\n');
}

const QList<Write> &writes()
{
    // Built once and kept. refused_data stores only an index into it, so the order of entries is
    // the order of the data rows.
    static const QList<Write> all{
        {"delete an invoice", "DELETE ON Fatture", "Eliminazione non riuscita: ",
         [](World &w, QString *told) {
             WatchingDialogs dialogs(w);
             // Two scripted yes answers let the deletion through its confirmations.
             dialogs.yesNoAnswers = {true, true};
             test::RecordingStatusLine status;
             InvoiceRow row;
             row.fattura = 1;
             row.data = QDate(2026, 1, 15);
             const InvoiceDeleteOutcome outcome = invoice::elimina(w.t.db(), dialogs, status, row);
             *told = messages(dialogs);
             // Any outcome other than Deleted counts as not written.
             return outcome == InvoiceDeleteOutcome::Deleted;
         }},
        {"delete a DDT with its lines", "DELETE ON DDT", "Eliminazione non riuscita: ",
         [](World &w, QString *told) {
             WatchingDialogs dialogs(w);
             dialogs.yesNoAnswers = {true, true};
             test::RecordingStatusLine status;
             DocumentRow row;
             row.numero = QStringLiteral("8");
             row.data = QDate(2026, 1, 12);
             const DeleteOutcome outcome = ddt::elimina(w.t.db(), dialogs, status, row);
             *told = messages(dialogs);
             return outcome == DeleteOutcome::Deleted;
         }},
        {"insert a quote from the handheld", "INSERT ON DDTd WHEN NEW.Descrizione = 'b'", "Preventivo non importato: ",
         [](World &w, QString *told) {
             WatchingDialogs dialogs(w);
             dialogs.yesNoAnswers = {true};
             const QString numero =
                 exchange::importaPrev(w.t.db(), dialogs, w.quoteFile, QStringLiteral("1"), QDate(2026, 3, 6));
             *told = messages(dialogs);
             // importaPrev answers with the new document's number; an empty number means nothing
             // was imported.
             return !numero.isEmpty();
         }},
        {"create instalments", "INSERT ON Scadenze WHEN (SELECT count(*) FROM Scadenze) = 3", "Scadenze non create: ",
         [](World &w, QString *told) {
             const PlanResult r = creaScadenze(w.t.db(), {1, 2026, 1}, QDate(2026, 1, 15), QStringLiteral("30"),
                                               QStringLiteral("60"), QStringLiteral("90"), false);
             *told = r.message;
             // ok alone is not enough: all three instalments must have been created.
             return r.ok && r.created == 3;
         }},
        {"save a new line taking stock", "INSERT ON DDTd", "Riga non salvata: ",
         [](World &w, QString *told) {
             LineEntry e;
             e.articolo = QStringLiteral("Anta");
             e.codice = QStringLiteral("AN");
             e.q = QStringLiteral("2");
             e.importo = QStringLiteral("50");
             e.scala = true;
             const SaveLineResult r = saveLine(w.t.db(), {QStringLiteral("8"), 0, 2026, 0, 1, 0, false}, e);
             *told = r.message;
             return r.saved;
         }},
        {"change a line taking stock", "UPDATE ON DDTd", "Riga non salvata: ",
         [](World &w, QString *told) {
             LineEntry e;
             e.articolo = QStringLiteral("Anta");
             e.codice = QStringLiteral("AN");
             e.q = QStringLiteral("3");
             e.importo = QStringLiteral("50");
             e.scala = true;
             const SaveLineResult r = saveLine(w.t.db(), {QStringLiteral("8"), 0, 2026, 0, 1, 3, true}, e);
             *told = r.message;
             return r.saved;
         }},
        {"attach a DDT to an invoice", "UPDATE ON DDTd", "",
         [](World &w, QString *told) {
             // told is the caller's string, reused for the second run; clearing it keeps a message
             // from the refused run from surviving into the allowed one.
             told->clear();
             // Attaches the open DDT 8 to invoice 1.
             return inserisciDDT(w.t.db(), QStringLiteral("8"), 2026, {1, QDate(2026, 1, 15), 1}, told);
         }},
        {"detach a DDT from an invoice", "UPDATE ON DDT", "",
         [](World &w, QString *told) {
             WatchingDialogs dialogs(w);
             dialogs.yesNoAnswers = {true};
             InvoiceBodyRow header;
             // The invoice body row heading DDT 7, the DDT already attached; deleting it detaches
             // the DDT, confirmed by the one yes answer.
             header.kind = InvoiceBodyRow::Kind::DdtHeader;
             header.ddt = QStringLiteral("7");
             header.code = QStringLiteral("DDT");
             header.description = QStringLiteral("Rif");
             told->clear();
             return eliminaRigaFattura(w.t.db(), dialogs, {1, QDate(2026, 1, 15), 1}, header, told)
                    == BodyDeleteOutcome::Detached;
         }},
        {"copy a quote into a DDT", "INSERT ON DDTd WHEN (SELECT count(*) FROM DDTd WHERE IdDDT = '8') = 3",
         "Importazione non riuscita: ",
         [](World &w, QString *told) {
             told->clear();
             // Success means both of quote P-1's lines were copied. DDT 8 starts with two lines,
             // so the count condition holds once one copied line is in, and a BEFORE trigger fires
             // on the second, final copy.
             return inserisciPREV(w.t.db(), QStringLiteral("P-1"), 2026, QStringLiteral("8"), QDate(2026, 1, 12), told)
                    == 2;
         }},
        {"renumber a DDT", "UPDATE ON DDT", "Documento non salvato: ",
         [](World &w, QString *told) {
             // Renumbers DDT 8 to 9; the old number is passed separately so the stored row can
             // still be found.
             DocumentHeader h = openDocument(w.t.db(), QStringLiteral("8"), QDate(2026, 1, 12)).header;
             h.numero = QStringLiteral("9");
             test::RecordingStatusLine status;
             const SaveResult r = ddt::aggiorna(w.t.db(), h, QStringLiteral("8"), status);
             *told = r.message;
             return r.saved;
         }},
        {"renumber an invoice", "UPDATE ON Fatture", "Fattura non salvata: ",
         [](World &w, QString *told) {
             InvoiceHeader h = openInvoice(w.t.db(), 1, 2026).header;
             h.numero = QStringLiteral("2");
             // As for the DDT, the old number 1 goes along with the renumbered header.
             const InvoiceSave r = invoice::aggiorna(w.t.db(), h, QStringLiteral("1"));
             *told = r.message;
             return r.saved;
         }},
    };
    return all;
}

} // namespace

// Where the engine refuses the write: at its BEGIN, on the statement matching lastStep, or at
// COMMIT.
enum class Refused { Begin, LastStatement, Commit };

class FailedWritesTest : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
};

void FailedWritesTest::refused_data()
{
    // Three rows per write, one per place of refusal, each named after the write so a failure
    // names both.
    QTest::addColumn<int>("write");
    QTest::addColumn<Refused>("refused");
    for (int i = 0; i < writes().size(); ++i) {
        const QString name = QString::fromLatin1(writes()[i].name);
        QTest::newRow(qPrintable(name + QStringLiteral(", begin"))) << i << Refused::Begin;
        QTest::newRow(qPrintable(name + QStringLiteral(", last statement"))) << i << Refused::LastStatement;
        QTest::newRow(qPrintable(name + QStringLiteral(", commit"))) << i << Refused::Commit;
    }
}

void FailedWritesTest::refused()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    QFETCH(int, write);
    QFETCH(Refused, refused);
    const Write &w = writes()[write];
    World world;
    QSqlDatabase db = world.t.db();
    const QString step = QString::fromLatin1(w.lastStep);
    QString reason;
    switch (refused) {
    case Refused::Begin:
        // A transaction already open on the connection: the write cannot begin its own.
        reason = QStringLiteral("cannot start a transaction within a transaction");
        break;
    case Refused::LastStatement:
        reason = QStringLiteral("refused");
        // A BEFORE trigger raising ABORT fails just the statement matching lastStep, after the
        // write's earlier statements have run inside its transaction. The raised text is the
        // reason the user must be told.
        QVERIFY(world.t.exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(step)));
        break;
    case Refused::Commit:
        // The last step leaves a row that a deferred foreign key checks at the commit.
        reason = QStringLiteral("FOREIGN KEY constraint failed");
        QVERIFY(world.t.exec(QStringLiteral("PRAGMA foreign_keys = ON")));
        QVERIFY(world.t.exec(QStringLiteral("CREATE TABLE anchor (Id INTEGER PRIMARY KEY)")));
        QVERIFY(world.t.exec(
            QStringLiteral("CREATE TABLE dangling (Id INTEGER REFERENCES anchor (Id) DEFERRABLE INITIALLY DEFERRED)")));
        QVERIFY(world.t.exec(
            QStringLiteral("CREATE TRIGGER refuse AFTER %1 BEGIN INSERT INTO dangling VALUES (1); END").arg(step)));
        break;
    }
    // Taken after the setup, so the trigger and extra tables are on both sides and only the
    // write's own rows can differ.
    const QStringList before = contents(db);
    // Opened after the snapshot on the same connection, so the write finds a transaction in place
    // when it tries to begin its own.
    if (refused == Refused::Begin)
        QVERIFY(db.transaction());

    QString told;
    QVERIFY(!w.run(world, &told));
    QVERIFY2(told.startsWith(QString::fromUtf8(w.told)) && told.contains(reason), qPrintable(told));
    QCOMPARE(contents(db), before);
    // Not checked for Begin: the test's own transaction is open throughout, so every message is
    // shown inside it.
    if (refused != Refused::Begin)
        QVERIFY(!world.toldInTransaction);

    // The transaction that was open is still its owner's to end; a refusing
    // trigger goes. Then the same write runs and is committed: another
    // connection sees it.
    if (refused == Refused::Begin)
        QVERIFY(db.rollback());
    else
        QVERIFY(world.t.exec(QStringLiteral("DROP TRIGGER refuse")));
    // The allowed run must succeed; on failure its message is printed.
    QVERIFY2(w.run(world, &told), qPrintable(told));
    const QStringList after = contents(db);
    QVERIFY(after != before);
    // A second connection to the same file sees only committed data, so equal contents show the
    // write was committed and not left in an open transaction.
    const db::ScopedConnection other(world.t.path());
    QVERIFY(other.isOpen());
    QCOMPARE(contents(other.database()), after);
}

QTEST_GUILESS_MAIN(FailedWritesTest)
#include "tst_failedwrites.moc"
