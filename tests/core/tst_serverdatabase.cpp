// A database on a PostgreSQL server beside the SQLite file: the address, the
// password kept out of every file and message, the schema made on the
// server, and copy-database between the two. The tests that need a server run
// in the server half of the suite (make test-pg) and are skipped otherwise.
#include "app/clock.h"
#include "db/connection.h"
#include "db/createdatabase.h"
#include "db/databasecopy.h"
#include "db/databaselocation.h"
#include "db/owntables.h"
#include "db/schema.h"
#include "db/serverpassword.h"
#include "db/tables/customerstable.h"
#include "documents/ledger.h"
#include "fixtures.h"
#include "registry/pricelistregister.h"
#include "session/datafile.h"
#include "session/serverlogin.h"
#include "session/session.h"
#include "session/startup.h"
#include "testsupport.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;

namespace {

// Nothing listens on port 1: the connection is refused at once.
const QString kUnreachable = QStringLiteral("postgresql://mario:segreta@127.0.0.1:1/negozio");
const QString kSecret = QStringLiteral("segreta");

using Run = test::ProgramRun;

Run runBrevano(const QStringList &arguments, const QString &folder)
{
    return test::runProgram(QStringLiteral(BREVANO_BINARY), arguments, folder);
}

// A row of every kind, with dates, decimals, Nulls, accents and a memo.
void fill(const QSqlDatabase &db)
{
    QVERIFY(test::addCustomer(db, {1,
                                   QStringLiteral("Rossi Mario"),
                                   QStringLiteral("01234567890"),
                                   {},
                                   {},
                                   QStringLiteral("Città di Castello"),
                                   {},
                                   {},
                                   QStringLiteral("Rimessa Diretta~~~")}));
    QVERIFY(test::addCustomer(db, 2, QStringLiteral("Bianchi & C. s.n.c.")));
    QVERIFY(test::addSupplier(db, {3, QStringLiteral("V"), QStringLiteral("Trasporti Verdi")}));
    QVERIFY(test::addArticle(db, {QStringLiteral("A1"), QStringLiteral("Vetro temperato"), 3, 10.5, 21.25, 20}));
    QVERIFY(test::addPaymentTerm(db, 1, QStringLiteral("Rimessa Diretta")));
    QVERIFY(test::addDdt(db, {QStringLiteral("12"), 0, 1, QStringLiteral("2026-03-05"), 2026, 3}));
    QVERIFY(test::addDdt(db, {QStringLiteral("P-1"), -1, 2, QStringLiteral("2026-03-06"), 2026}));
    QVERIFY(test::addDdtLine(db, {1,
                                  QStringLiteral("12"),
                                  {},
                                  2026,
                                  0,
                                  QStringLiteral("A1"),
                                  QStringLiteral("Vetro -( Altezza: cm 100 x Larghezza: cm 50 )-"),
                                  2.5,
                                  21.25,
                                  100,
                                  50,
                                  QStringLiteral("cm"),
                                  0,
                                  1.1,
                                  20}));
    QVERIFY(test::addInvoice(db, {7, QStringLiteral("2026-03-31"), 2026, QStringLiteral("Ri.Ba.~30~60~0"), 0.0, 1}));
    QVERIFY(test::addInstalment(db, {1, 2026, 7, 1, QStringLiteral("2026-04-30"), 63.75, QStringLiteral("Insoluto"),
                                     QStringLiteral("Insoluto fattura: 7")}));
    QSqlQuery q(db);
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO Ricevute (ricevuta, anno, data, note, descr0, Q0, importo0) "
                                   "VALUES (4, 2026, '2026-02-01', 'Nota lunga\nsu due righe', '', 2, 12.2)")),
             qPrintable(q.lastError().text()));
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO MetodiPagamento (Descrizione, CodiceMP, RiBa) "
                                   "VALUES ('Ri.Ba.', 'MP12', 1)")),
             qPrintable(q.lastError().text()));
}

QString shownValue(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate)
        return db::toDbDate(v.toDate());
    return v.toString();
}

// Every row of every table, in the order the registers read them.
QStringList dump(const QSqlDatabase &db)
{
    const db::Dialect dialect = db::Dialect::of(db);
    QStringList out;
    for (const db::Table &t : db::tables() + db::ownTables()) {
        QStringList columns;
        for (const db::Column &c : t.columns)
            columns.append(dialect.identifier(c.name));
        const QString order = db::isSharedLayoutTable(t.name) ? QStringLiteral("rowid") : QStringLiteral("1");
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                        .arg(columns.join(u','), dialect.identifier(t.name), order))) {
            out.append(QStringLiteral("%1: %2").arg(t.name, q.lastError().text()));
            continue;
        }
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < columns.size(); ++i)
                row.append(shownValue(q.value(i)));
            out.append(t.name + u'|' + row.join(u'|'));
        }
    }
    return out;
}

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

class ServerDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void locationParsing_data();
    void locationParsing();
    void serverRewrites_data();
    void serverRewrites();
    void unreachableServerAtOpen();
    void unreachableServerAtStart();
    void commandLineKeepsPasswordOut();
    void copyThereAndBack();
    void copyRefusesTargetWithData();
    void serverSchemaLayout();
    void serverSchemaRules();
    void createOnServerKeepsPasswordInMemory();
    void passwordPromptWhenServerAsks();
    void nullSortsFirstOnBothEngines();
};

void ServerDatabaseTest::locationParsing_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("password");

    QTest::newRow("file") << "/home/mario/negozio.db" << false << true << "/home/mario/negozio.db"
                          << "" << 0 << ""
                          << ""
                          << ""
                          << "";
    QTest::newRow("full address") << "postgresql://brevano@db.local:5433/negozio" << true << true
                                  << "postgresql://brevano@db.local:5433/negozio"
                                  << "db.local" << 5433 << "negozio"
                                  << "brevano"
                                  << ""
                                  << "";
    QTest::newRow("password and options")
        << "postgres://brevano:segreta@db.local/negozio?sslmode=require&connect_timeout=5" << true << true
        << "postgresql://brevano@db.local/negozio?sslmode=require&connect_timeout=5"
        << "db.local" << 0 << "negozio"
        << "brevano"
        << "sslmode=require;connect_timeout=5"
        << "segreta";
    QTest::newRow("password as option") << "postgresql://brevano@db.local/negozio?password=segreta" << true << true
                                        << "postgresql://brevano@db.local/negozio"
                                        << "db.local" << 0 << "negozio"
                                        << "brevano"
                                        << ""
                                        << "segreta";
    QTest::newRow("libpq defaults") << "postgresql:///negozio" << true << true << "postgresql:///negozio"
                                    << "" << 0 << "negozio"
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("IPv6 host") << "postgresql://brevano@[::1]:5432/negozio" << true << true
                               << "postgresql://brevano@[::1]:5432/negozio"
                               << "::1" << 5432 << "negozio"
                               << "brevano"
                               << ""
                               << "";
    QTest::newRow("encoded user") << "postgresql://mario%40rossi@db.local/negozio" << true << true
                                  << "postgresql://mario%40rossi@db.local/negozio"
                                  << "db.local" << 0 << "negozio"
                                  << "mario@rossi"
                                  << ""
                                  << "";
    QTest::newRow("no database") << "postgresql://brevano@db.local/" << true << false << ""
                                 << "" << 0 << ""
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("option with a blank") << "postgresql://brevano@db.local/negozio?application_name=a%20b" << true
                                         << false << ""
                                         << "" << 0 << ""
                                         << ""
                                         << ""
                                         << "";
    QTest::newRow("port not a number") << "postgresql://brevano@db.local:porta/negozio" << true << false << ""
                                       << "" << 0 << ""
                                       << ""
                                       << ""
                                       << "";
}

void ServerDatabaseTest::locationParsing()
{
    QFETCH(QString, input);
    QFETCH(bool, server);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    const db::DatabaseLocation l = db::DatabaseLocation::parse(input);
    QCOMPARE(l.isServer(), server);
    QCOMPARE(db::isServerAddress(input), server);
    QCOMPARE(l.isValid(), valid);
    QVERIFY(!l.text().contains(kSecret));
    if (!valid) {
        QVERIFY(!l.error().isEmpty());
        return;
    }
    QCOMPARE(l.text(), text);
    if (!server)
        return;
    QTEST(l.host(), "host");
    QTEST(l.port(), "port");
    QTEST(l.database(), "database");
    QTEST(l.user(), "user");
    QTEST(l.connectOptions(), "options");
    QTEST(l.typedPassword(), "password");
    // The text reads back as the same address.
    QCOMPARE(db::DatabaseLocation::parse(l.text()).text(), text);
}

// The statements the server half runs differ from the SQLite ones only where
// the dialect rewrites them; on SQLite they stay as written.
void ServerDatabaseTest::serverRewrites_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("server");

    QTest::newRow("pattern match") << "caseless"
                                   << "SELECT Id FROM Clienti WHERE RS LIKE ? ESCAPE '\\'"
                                   << "SELECT Id FROM Clienti WHERE RS COLLATE brevano_match ILIKE ? ESCAPE '\\'";
    QTest::newRow("negated, qualified") << "caseless"
                                        << "d.Numero NOT LIKE 'P-%' AND x = 1"
                                        << "d.Numero COLLATE brevano_match NOT ILIKE 'P-%' AND x = 1";
    QTest::newRow("two matches") << "caseless"
                                 << "a LIKE ? OR b LIKE ?"
                                 << "a COLLATE brevano_match ILIKE ? OR b COLLATE brevano_match ILIKE ?";
    QTest::newRow("leading number of a call")
        << "numbers"
        << "ORDER BY CAST(substr(d.Numero, 3) AS REAL), d.rowid"
        << "ORDER BY " + db::Dialect(db::Engine::Postgres).numericValue("substr(d.Numero, 3)") + ", d.rowid";
    QTest::newRow("quoted names") << "names"
                                  << "\"RiBa\" IN (0, 1) AND \"CodiceMP\" <> 'MP01'"
                                  << "\"riba\" IN (0, 1) AND \"codicemp\" <> 'MP01'";
}

void ServerDatabaseTest::serverRewrites()
{
    QFETCH(QString, kind);
    QFETCH(QString, sql);
    auto rewrite = [&](const db::Dialect &d) {
        return kind == QLatin1String("caseless")  ? d.caseless(sql)
               : kind == QLatin1String("numbers") ? d.leadingNumbers(sql)
                                                  : d.quotedNames(sql);
    };
    QTEST(rewrite(db::Dialect(db::Engine::Postgres)), "server");
    QCOMPARE(rewrite(db::Dialect(db::Engine::Sqlite)), sql);
}

void ServerDatabaseTest::unreachableServerAtOpen()
{
    Session session;
    QString error;
    QVERIFY(!session.openDatabase(kUnreachable, &error));
    QVERIFY(!session.hasDatabase());
    QVERIFY2(error.contains(QStringLiteral("server non raggiungibile")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("127.0.0.1")), qPrintable(error));
    QVERIFY(!error.contains(kSecret));
}

void ServerDatabaseTest::unreachableServerAtStart()
{
    QTemporaryDir app;
    Session session;
    session.setApplicationFolder(app.filePath(QStringLiteral("bin")));
    session.setWorkingFolder(app.path());
    // Even a password written into dati.inf by hand is never shown.
    QVERIFY(writeDatabasePath(session.datiInfPath(), kUnreachable));
    test::ScriptedDialogs dialogs;
    const FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    const StartupResult r = start(session, dialogs, clock);
    QVERIFY(!r.databaseOpen);
    QVERIFY(!session.hasDatabase());
    const QString shown = dialogs.messages().join(u'\n');
    QVERIFY2(shown.contains(QStringLiteral("server non raggiungibile")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Il programma prosegue senza database.")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("postgresql://mario@127.0.0.1:1/negozio")), qPrintable(shown));
    QVERIFY(!shown.contains(kSecret));
}

void ServerDatabaseTest::commandLineKeepsPasswordOut()
{
    QTemporaryDir dir;
    const Run backup = runBrevano({QStringLiteral("--database"), kUnreachable, QStringLiteral("backup"),
                                   dir.filePath(QStringLiteral("copia.db"))},
                                  dir.path());
    QCOMPARE(backup.exitCode, 1);
    QVERIFY2(backup.err.contains(QStringLiteral("server non raggiungibile")), qPrintable(backup.err));
    QVERIFY(!(backup.out + backup.err).contains(kSecret));

    const Run copy = runBrevano(
        {QStringLiteral("copy-database"), kUnreachable, dir.filePath(QStringLiteral("nuovo.db"))}, dir.path());
    QCOMPARE(copy.exitCode, 1);
    QVERIFY2(copy.err.contains(QStringLiteral("impossibile aprire il database di partenza")), qPrintable(copy.err));
    QVERIFY(!(copy.out + copy.err).contains(kSecret));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nuovo.db"))));
}

void ServerDatabaseTest::copyThereAndBack()
{
    // The source is always a file; in the middle a server database on the
    // server half, another file otherwise; then back to a new file.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("negozio.db"));
    QString error;
    QVERIFY2(db::createDatabaseX(source, &error), qPrintable(error));
    QStringList original;
    {
        const db::ScopedConnection c(source);
        QVERIFY(c.isOpen());
        fill(c.database());
        if (QTest::currentTestFailed())
            return;
        original = dump(c.database());
    }
    QCOMPARE(original.size(), 12);

    test::TempDatabase server; // the schema without rows
    const QString middle = server.onServer() ? server.path() : dir.filePath(QStringLiteral("intermedio.db"));
    const Run there = runBrevano({QStringLiteral("copy-database"), source, middle}, dir.path());
    QVERIFY2(there.exitCode == 0, qPrintable(there.err));
    QVERIFY2(there.out.contains(QStringLiteral("Clienti     : 2 righe")), qPrintable(there.out));
    QVERIFY2(there.out.contains(QStringLiteral("Totale: 12 righe")), qPrintable(there.out));
    {
        const db::ScopedConnection c(middle);
        QVERIFY2(c.isOpen(), qPrintable(c.error()));
        QCOMPARE(dump(c.database()), original);
    }
    const QString back = dir.filePath(QStringLiteral("ritorno.db"));
    const Run home = runBrevano({QStringLiteral("copy-database"), middle, back}, dir.path());
    QVERIFY2(home.exitCode == 0, qPrintable(home.err));
    const db::ScopedConnection c(back);
    QVERIFY(c.isOpen());
    QCOMPARE(dump(c.database()), original);
}

void ServerDatabaseTest::copyRefusesTargetWithData()
{
    test::TempDatabase target;
    QVERIFY(test::addCustomer(target.db(), 9, QStringLiteral("Già presente")));
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("negozio.db"));
    QString error;
    QVERIFY(db::createDatabaseX(source, &error));
    {
        const db::ScopedConnection c(source);
        fill(c.database());
    }
    const db::DatabaseCopyReport r = db::copyDatabaseBetween(source, target.path());
    QVERIFY(!r.copied);
    QVERIFY2(r.error.contains(QStringLiteral("contiene già dei dati (tabella Clienti: 1 righe)")), qPrintable(r.error));
    QCOMPARE(dump(target.db()).size(), 1);
    // Nor onto itself.
    QVERIFY(!db::copyDatabaseBetween(source, source).copied);
}

void ServerDatabaseTest::serverSchemaLayout()
{
    test::TempDatabase t;
    if (!t.onServer())
        QSKIP("needs a server (make test-pg)");
    static const QHash<db::ColumnType, QString> types = {{db::ColumnType::Long, QStringLiteral("integer")},
                                                         {db::ColumnType::Double, QStringLiteral("double precision")},
                                                         {db::ColumnType::Date, QStringLiteral("date")},
                                                         {db::ColumnType::Text, QStringLiteral("character varying")},
                                                         {db::ColumnType::Memo, QStringLiteral("text")}};
    for (const db::Table &table : db::tables() + db::ownTables()) {
        QSqlQuery q(t.db());
        q.prepare(QStringLiteral("SELECT column_name, data_type, character_maximum_length "
                                 "FROM information_schema.columns WHERE table_name = ? ORDER BY ordinal_position"));
        q.addBindValue(table.name.toLower());
        QVERIFY(q.exec());
        QStringList found;
        QStringList expected;
        while (q.next())
            found.append(QStringLiteral("%1 %2 %3")
                             .arg(q.value(0).toString(), q.value(1).toString(),
                                  q.value(2).isNull() ? QString() : q.value(2).toString()));
        for (const db::Column &c : table.columns)
            expected.append(QStringLiteral("%1 %2 %3")
                                .arg(c.name.toLower(), types.value(c.type),
                                     c.type == db::ColumnType::Text ? QString::number(c.size) : QString()));
        // The ten end with the row number the statements use as rowid.
        if (db::isSharedLayoutTable(table.name))
            expected.append(QStringLiteral("rowid bigint "));
        QCOMPARE(found, expected);
    }
}

void ServerDatabaseTest::serverSchemaRules()
{
    test::TempDatabase t;
    if (!t.onServer())
        QSKIP("needs a server (make test-pg)");
    auto insert = [&](const QString &sql, const QVariant &value) {
        QSqlQuery q(t.db());
        q.prepare(sql);
        q.addBindValue(value);
        return q.exec();
    };
    const QString rs = QStringLiteral("INSERT INTO Clienti (Id, RS) VALUES (1, ?)");
    QVERIFY(!insert(rs, QString(u""_qs)));
    QVERIFY(!insert(rs, QString(51, u'x')));
    QVERIFY(insert(rs, QString(50, u'à')));
    const QString descr = QStringLiteral("INSERT INTO Ricevute (ricevuta, descr0) VALUES (1, ?)");
    QVERIFY(insert(descr, QString(u""_qs)));
    QVERIFY(!insert(QStringLiteral("INSERT INTO Ricevute (ricevuta, note) VALUES (1, ?)"), QString(u""_qs)));
    QVERIFY(!insert(QStringLiteral("INSERT INTO MetodiPagamento (Descrizione, CodiceMP) VALUES ('x', ?)"),
                    QStringLiteral("MP99")));
    // Rows are numbered in the order they are written.
    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Clienti (Id, RS) VALUES (2, 'B')")));
    QVERIFY(q.exec(QStringLiteral("SELECT Id FROM Clienti ORDER BY rowid")));
    QVERIFY(q.next() && q.value(0).toInt() == 1);
    QVERIFY(q.next() && q.value(0).toInt() == 2);
    // A database that holds tables is not given a second schema.
    QString error;
    QVERIFY(!db::createDatabaseX(t.path(), &error));
    QVERIFY2(error.contains(QStringLiteral("contiene già delle tabelle")), qPrintable(error));
}

void ServerDatabaseTest::createOnServerKeepsPasswordInMemory()
{
    test::TempDatabase t;
    if (!t.onServer())
        QSKIP("needs a server (make test-pg)");
    // An empty database beside the test's own.
    const db::DatabaseLocation own = db::DatabaseLocation::parse(t.path());
    const QString emptyName = own.database() + QStringLiteral("_vuoto");
    QVERIFY(t.exec(QStringLiteral("CREATE DATABASE %1").arg(emptyName)));
    const db::DatabaseLocation empty = db::DatabaseLocation::server(own.host(), own.port(), emptyName, own.user());
    const QString password = qEnvironmentVariable("PGPASSWORD");
    QVERIFY(!password.isEmpty());
    QString typed = empty.text();
    typed.insert(typed.indexOf(u'@'), u':' + password);

    QTemporaryDir app;
    Session session;
    session.setApplicationFolder(app.filePath(QStringLiteral("bin")));
    session.setWorkingFolder(app.path());
    test::ScriptedDialogs dialogs;
    dialogs.inputAnswers = {QStringLiteral("  ") + typed + QStringLiteral(" ")};
    test::RecordingStatusLine status;
    const FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    QCOMPARE(db::creaDatabaseVuoto(session, dialogs, clock, status), db::CreateOutcome::Created);
    QCOMPARE(session.databasePath(), empty.text());
    QCOMPARE(readDatabasePath(session.datiInfPath()), empty.text());
    QVERIFY(!fileText(session.datiInfPath()).contains(password));
    QCOMPARE(status.panels[1], QStringLiteral("creato database vuoto in: %1 - Database corrente.").arg(empty.text()));
    QVERIFY(session.sharedDatabase().tables().contains(QStringLiteral("ricevute")));
    // A second time the database is no longer empty.
    dialogs.inputAnswers = {empty.text()};
    QCOMPARE(db::creaDatabaseVuoto(session, dialogs, clock, status), db::CreateOutcome::Failed);
    QVERIFY(dialogs.messages().last().contains(QStringLiteral("contiene già delle tabelle")));
    for (const QString &m : dialogs.messages())
        QVERIFY(!m.contains(password));
    session.closeDatabase();
    QVERIFY(t.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(emptyName)));
}

void ServerDatabaseTest::passwordPromptWhenServerAsks()
{
    test::TempDatabase t;
    if (!t.onServer())
        QSKIP("needs a server (make test-pg)");
    const QByteArray password = qgetenv("PGPASSWORD");
    qunsetenv("PGPASSWORD");
    db::forgetServerPassword(t.path());
    Session session;
    test::ScriptedDialogs dialogs;
    QString error;
    // Cancelled: the server's reason.
    QVERIFY(!openDatabaseAsking(session, dialogs, t.path(), &error));
    QVERIFY2(db::needsPassword(error), qPrintable(error));
    QCOMPARE(dialogs.shown.last().kind, QStringLiteral("password"));
    // A wrong one is refused and forgotten, the right one opens.
    dialogs.passwordAnswers = {QStringLiteral("sbagliata")};
    QVERIFY(!openDatabaseAsking(session, dialogs, t.path(), &error));
    QVERIFY(db::serverPassword(t.path()).isEmpty());
    dialogs.passwordAnswers = {QString::fromLatin1(password)};
    const bool opened = openDatabaseAsking(session, dialogs, t.path(), &error);
    qputenv("PGPASSWORD", password);
    QVERIFY2(opened, qPrintable(error));
    QCOMPARE(session.databasePath(), t.path());
    session.closeDatabase();
    db::forgetServerPassword(t.path());
}

QTEST_GUILESS_MAIN(ServerDatabaseTest)
// Lists sorted on a column that may be Null (a movement without a date, a
// customer without a town, an article without a supplier) keep SQLite's
// order on the server: Null before every value.
void ServerDatabaseTest::nullSortsFirstOnBothEngines()
{
    test::TempDatabase database;
    const QSqlDatabase db = database.db();
    QVERIFY(test::addCustomer(db, {1, "Rossi", {}, {}, {}, QStringLiteral("Milano")}));
    QVERIFY(test::addCustomer(db, {2, "Bianchi"}));
    QVERIFY(test::addInstalment(
        db, {1, {}, 0, 1, QStringLiteral("2026-02-01"), 10.0, QStringLiteral("Insoluto"), QStringLiteral("Acconto")}));
    QVERIFY(test::addInstalment(db, {2, {}, 0, 1, {}, 5.0, QStringLiteral("Insoluto"), QStringLiteral("Senza data")}));
    QVERIFY(test::addArticle(db, {QStringLiteral("A1"), QStringLiteral("Vite"), 3}));
    QVERIFY(test::addArticle(db, {QStringLiteral("A2"), QStringLiteral("Dado")}));

    const documents::LedgerList ledger = documents::loadLedger(db, documents::LedgerKind::Customers, 1, std::nullopt);
    QVERIFY2(ledger.error.isEmpty(), qPrintable(ledger.error));
    QStringList movements;
    for (const documents::LedgerRow &r : ledger.rows)
        if (!r.isBalance)
            movements.append(QString::number(r.id));
    QCOMPARE(movements, (QStringList{"2", "1"}));

    QList<db::Customer> customers;
    QString error;
    QVERIFY2(db::customers::search(db, QStringLiteral("RS"), QStringLiteral("%"), QStringLiteral("Citta"), &customers,
                                   &error),
             qPrintable(error));
    QStringList byTown;
    for (const db::Customer &c : customers)
        byTown.append(c.rs);
    QCOMPARE(byTown, (QStringList{"Bianchi", "Rossi"}));

    QStringList bySupplier;
    for (const registry::PriceListRow &r : registry::searchBaseArticles(
             db, QStringLiteral("Codice Oggetto"), QStringLiteral("A"), QStringLiteral("IDFornitore"), &error))
        bySupplier.append(r.code);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(bySupplier, (QStringList{"A2", "A1"}));
}

#include "tst_serverdatabase.moc"
