// The register fills and the keystroke searches on a PostgreSQL server beside
// the same on a SQLite file, each beside a hand-written query doing the same
// work on the same database. The server is the one libpq's environment names
// (PGHOST, PGPORT, PGUSER, PGPASSWORD: `make bench` runs this program under
// pg_virtualenv); without PGHOST only the SQLite file is measured.
#include "bestof.h"
#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/schema.h"
#include "documents/documentregister.h"
#include "documents/ledger.h"
#include "registry/customersearch.h"
#include "registry/pricelistregister.h"
#include "registry/supplier.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <array>
#include <cstdio>
#include <functional>

using namespace brevano;

namespace {

// History sizes. The DDTs (500 a year) and instalments (3,000 a year) cover ten years, 2017 to
// 2026.
constexpr int kCustomers = 10000;
constexpr int kSuppliers = 2000;
constexpr int kArticles = 20000;
constexpr int kDdts = 5000;
constexpr int kInstalments = 30000;

// Runs a prepared query. On failure it prints the query and the driver's error and returns false,
// which stops the fill.
bool exec(QSqlQuery &q)
{
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
    return false;
}

// Fills every table inside one transaction, reusing each prepared statement with new bound values
// for each row. Any failed insert returns false, leaving the transaction uncommitted.
bool fill(QSqlDatabase db)
{
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Clienti (Id, RS, Indirizzo, Citta, Pagamento) "
                             "VALUES (?, ?, 'Via Roma 1', 'Bologna', 'Bonifico~30~60~')"));
    for (int i = 1; i <= kCustomers; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Cliente %1 Società").arg(i));
        if (!exec(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO Fornitori (Id, TIPO, RS, Citta) VALUES (?, 'F', ?, 'Modena')"));
    for (int i = 1; i <= kSuppliers; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Fornitore %1").arg(i));
        if (!exec(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO Listino (CO, Descrizione, Idfornitore, Costo, Prezzo, IVA, attuali) "
                             "VALUES (?, ?, ?, 4.5, 9.9, 22, 3)"));
    for (int i = 1; i <= kArticles; ++i) {
        // Zero-padded codes: 7 becomes "A000007", so the codes sort as text in the same order as
        // their numbers.
        q.addBindValue(QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("Articolo %1 perché").arg(i));
        // Articles cycle through supplier Ids 1 to 2000.
        q.addBindValue(i % kSuppliers + 1);
        if (!exec(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO DDT (Numero, IdFattura, IdCliente, Data, Anno, IDvettore, note) "
                             "VALUES (?, 0, ?, ?, ?, 0, '-')"));
    // 500 DDTs a year, dated within the year's first 360 days. Numero is text and restarts at "1"
    // each year, so "1", "12" and "123" each occur once per year.
    for (int i = 0; i < kDdts; ++i) {
        const int year = 2017 + i / 500;
        q.addBindValue(QString::number(i % 500 + 1));
        q.addBindValue(i % kCustomers + 1);
        q.addBindValue(db::toDbDate(QDate(year, 1, 1).addDays(i % 360)));
        q.addBindValue(year);
        if (!exec(q))
            return false;
    }
    q.prepare(
        QStringLiteral("INSERT INTO Scadenze (Id, Anno, IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione) "
                       "VALUES (?, ?, ?, 1, ?, 84, ?, '-')"));
    // Three instalments per invoice and 1,000 invoices a year, all for customer 1, alternating
    // unpaid and paid. For example, i = 3005 gives year 2018, invoice 3005 / 3 % 1000 + 1 = 2,
    // paid.
    for (int i = 0; i < kInstalments; ++i) {
        const int year = 2017 + i / 3000;
        q.addBindValue(i + 1);
        q.addBindValue(year);
        q.addBindValue(i / 3 % 1000 + 1);
        q.addBindValue(db::toDbDate(QDate(year, 3, 1).addDays(i % 300)));
        q.addBindValue(i % 2 ? QStringLiteral("Pagato") : QStringLiteral("Insoluto"));
        if (!exec(q))
            return false;
    }
    return db.commit();
}

// The best of several runs of the program's code and of the hand-written
// query, and their ratio.
void compare(const char *engine, const char *what, const std::function<int()> &program,
             const std::function<int()> &baseline)
{
    int rows = 0, baseRows = 0;
    const double ms = bench::bestOf(program, &rows);
    const double baseMs = bench::bestOf(baseline, &baseRows);
    std::printf("%-8s %-42s %6d rows %8.1f ms, hand-written %6d rows %8.1f ms, ratio %.2f%s\n", engine, what, rows, ms,
                baseRows, baseMs, ms / baseMs, rows == baseRows ? "" : "  (ROW COUNTS DIFFER)");
}

// What a register row holds, as a hand-written reader would keep it.
struct PlainRow {
    // Only 10 text slots, so textColumns in readPlain must not exceed 10: the customer query reads
    // Id plus 10 texts, and the supplier query reads Id plus 9.
    qint64 id = 0;
    std::array<QString, 10> texts;
};

// Reads column 0 as the id and the next textColumns columns as text, storing every row as the
// program's register would, and returns how many rows it read.
int readPlain(QSqlQuery &q, int textColumns)
{
    QList<PlainRow> rows;
    while (q.next()) {
        PlainRow r;
        r.id = q.value(0).toLongLong();
        for (int i = 0; i < textColumns; ++i)
            r.texts[i] = q.value(i + 1).toString();
        rows.append(r);
    }
    return int(rows.size());
}

int plainQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &values, int textColumns)
{
    QSqlQuery q(db);
    // Forward only, like a reader that walks the rows once from first to last.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        // Returns -1 on failure, which then appears as a row-count mismatch in compare.
        return -1;
    }
    return readPlain(q, textColumns);
}

// The texts typed one key at a time into a search box.
QStringList keystrokes(const QString &word)
{
    QStringList typed;
    for (int i = 1; i <= word.size(); ++i)
        typed << word.left(i);
    return typed;
}

void measure(const char *engine, const QSqlDatabase &db, bool server)
{
    // Each hand-written query gives the same rows in the same order as the
    // program: ties broken by storage order, patterns and numbers matched
    // without regard to case as on the file (ILIKE on the server).
    // A hand-written pattern match: LIKE on the file, where text columns
    // ignore case; on the server ILIKE under the collation that allows it.
    const QString like =
        server ? QStringLiteral("COLLATE brevano_match ILIKE ? ESCAPE '\\'") : QStringLiteral("LIKE ? ESCAPE '\\'");
    // Id followed by 10 text columns.
    const QString customerColumns =
        QStringLiteral("Id, RS, PI, Indirizzo, CAP, Citta, Telefono, email, Pagamento, note, art9");
    const QString supplierColumns = QStringLiteral("Id, TIPO, RS, PI, Indirizzo, CAP, Citta, Telefono, email, note");

    compare(
        engine, "customer register, every customer",
        [&] {
            QList<registry::Customer> rows;
            QString error;
            registry::allCustomers(db, &rows, &error);
            return int(rows.size());
        },
        [&] {
            return plainQuery(db, QStringLiteral("SELECT %1 FROM Clienti ORDER BY Id, rowid").arg(customerColumns), {},
                              10);
        });
    const QStringList customerKeys = keystrokes(QStringLiteral("cliente 12"));
    compare(
        engine, "customer search, \"cliente 12\" typed",
        [&] {
            // Adds up the rows found after each of the 10 keystrokes, so the count covers every
            // search, not only the last.
            int found = 0;
            for (const QString &text : customerKeys) {
                QList<registry::Customer> rows;
                QString error;
                registry::searchCustomers(db, QStringLiteral("Ragione Sociale"), text,
                                          QStringLiteral("Ragione Sociale"), &rows, &error);
                found += int(rows.size());
            }
            return found;
        },
        [&] {
            int found = 0;
            for (const QString &text : customerKeys)
                found += plainQuery(
                    db,
                    QStringLiteral("SELECT %1 FROM Clienti WHERE RS %2 ORDER BY RS, rowid").arg(customerColumns, like),
                    {text + QLatin1Char('%')}, 10);
            return found;
        });
    compare(
        engine, "supplier register, every supplier", [&] { return int(registry::allSuppliers(db).size()); },
        [&] {
            return plainQuery(db, QStringLiteral("SELECT %1 FROM Fornitori ORDER BY rowid").arg(supplierColumns), {},
                              9);
        });
    const QStringList supplierKeys = keystrokes(QStringLiteral("fornitore 19"));
    compare(
        engine, "supplier search, \"fornitore 19\" typed",
        [&] {
            int found = 0;
            for (const QString &text : supplierKeys)
                found += int(registry::searchSuppliers(db, QStringLiteral("Ragione Sociale"), text).size());
            return found;
        },
        [&] {
            int found = 0;
            for (const QString &text : supplierKeys)
                found += plainQuery(
                    db,
                    QStringLiteral("SELECT %1 FROM Fornitori WHERE RS %2 ORDER BY rowid").arg(supplierColumns, like),
                    {text + QLatin1Char('%')}, 9);
            return found;
        });

    // The price list: the suppliers' names once, then the articles.
    auto plainArticles = [&](const QString &condition, const QVariantList &values) {
        QSqlQuery s(db);
        s.setForwardOnly(true);
        s.exec(QStringLiteral("SELECT Id, RS FROM Fornitori"));
        QHash<qint64, QString> names;
        while (s.next())
            names.insert(s.value(0).toLongLong(), s.value(1).toString());
        QString sql = QStringLiteral("SELECT Idfornitore, CO, Descrizione, Costo, Prezzo, attuali, IVA, note, "
                                     "ValoreMinimo, Unita FROM Listino WHERE Idcliente IS NULL");
        // An optional extra condition, joined with AND to the base-list filter.
        if (!condition.isEmpty())
            sql += QStringLiteral(" AND ") + condition;
        sql += QStringLiteral(" ORDER BY rowid");
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.exec();
        QList<PlainRow> rows;
        while (q.next()) {
            PlainRow r;
            r.id = q.value(0).toLongLong();
            r.texts[0] = names.value(r.id);
            for (int i = 1; i < 10; ++i)
                r.texts[i] = q.value(i).toString();
            rows.append(r);
        }
        return int(rows.size());
    };
    compare(
        engine, "price list, every article", [&] { return int(registry::allBaseArticles(db).size()); },
        [&] { return plainArticles(QString(), {}); });
    const QStringList articleKeys = keystrokes(QStringLiteral("articolo 123"));
    compare(
        engine, "price list search, \"articolo 123\" typed",
        [&] {
            int found = 0;
            for (const QString &text : articleKeys)
                found += int(registry::searchBaseArticles(db, QStringLiteral("Descrizione"), text, QString()).size());
            return found;
        },
        [&] {
            int found = 0;
            for (const QString &text : articleKeys)
                found += plainArticles(QStringLiteral("Descrizione ") + like, {text + QLatin1Char('%')});
            return found;
        });

    // The DDT register: every DDT, and the number typed key by key.
    const QString year = server ? QStringLiteral("CAST(EXTRACT(YEAR FROM d.Data) AS integer)")
                                : QStringLiteral("CAST(substr(d.Data, 1, 4) AS INTEGER)");
    // Numero as a number, for ordering. On the server a regular expression takes the leading
    // numeric part, with 0 when there is none. SQLite's CAST AS REAL likewise takes the longest
    // leading number, or 0.
    const QString number = server ? QStringLiteral("COALESCE(CAST(substring(d.Numero COLLATE brevano_match FROM "
                                                   "'^\\s*[-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)') AS double "
                                                   "precision), 0)")
                                  : QStringLiteral("CAST(d.Numero AS REAL)");
    // For each DDT: its customer's name by subquery, and whether any line in DDTd has this DDT
    // number and year. Numbers starting with "P-" are left out, and the rows are ordered by
    // number, then storage order. The condition comes just before d.Numero, so it must end in "AND
    // ".
    auto plainDdts = [&](const QString &condition, const QVariantList &values) {
        return plainQuery(
            db,
            QStringLiteral("SELECT d.IdFattura, d.Numero, (SELECT c.RS FROM Clienti c WHERE c.Id = "
                           "d.IdCliente LIMIT 1), d.Data, d.note, d.IdCliente, d.IDvettore, EXISTS "
                           "(SELECT 1 FROM DDTd l WHERE l.IdDDT = d.Numero AND l.AnnoDDT = %1) "
                           "FROM DDT d WHERE %2d.Numero %3 'P-%' ORDER BY %4, d.rowid")
                .arg(year, condition,
                     server ? QStringLiteral("COLLATE brevano_match NOT ILIKE") : QStringLiteral("NOT LIKE"), number),
            values, 7);
    };
    compare(
        engine, "DDT register, every DDT",
        [&] {
            documents::QuickSearch s;
            s.field = documents::SearchField::Numero;
            // currentYear false searches every year, matching the baseline, which has no year
            // filter.
            s.currentYear = false;
            return int(documents::quickSearch(db, s)->size());
        },
        [&] { return plainDdts(QString(), {}); });
    const QStringList numberKeys = keystrokes(QStringLiteral("123"));
    compare(
        engine, "DDT register search, \"123\" typed",
        [&] {
            int found = 0;
            for (const QString &text : numberKeys) {
                documents::QuickSearch s;
                s.field = documents::SearchField::Numero;
                s.text = text;
                s.currentYear = false;
                found += int(documents::quickSearch(db, s)->size());
            }
            return found;
        },
        [&] {
            int found = 0;
            for (const QString &text : numberKeys)
                found += plainDdts(QStringLiteral("d.Numero = ? AND "), {text});
            return found;
        });

    // The customer ledger, every customer: all its movements and, last, the
    // balance row the list closes with.
    compare(
        engine, "customer ledger, every movement",
        [&] { return int(documents::loadLedger(db, documents::LedgerKind::Customers, 0, std::nullopt).rows.size()); },
        [&] {
            // Adds 1 for the closing balance row, which the program's ledger list counts among its
            // rows.
            return plainQuery(db,
                              QStringLiteral("SELECT Id, IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione "
                                             "FROM Scadenze ORDER BY Scadenza, rowid"),
                              {}, 6)
                   + 1;
        });
}

// Creates the schema, opens a connection named after the engine, times the fill, then measures.
// The local handle is emptied before closeConnection so that no copy of the connection is still
// held when it closes.
bool run(const char *engine, const QString &location, bool server)
{
    QString error;
    const QString name = QStringLiteral("bench_%1").arg(QLatin1String(engine));
    if (!db::createDatabaseX(location, &error) || !db::openConnection(name, location, &error)) {
        std::fprintf(stderr, "%s: %s\n", engine, qPrintable(error));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(name);
    QElapsedTimer t;
    t.start();
    if (!fill(db)) {
        std::fprintf(stderr, "%s: filling the history failed: %s\n", engine, qPrintable(db.lastError().text()));
        return false;
    }
    std::printf("%-8s %-42s %8.1f ms\n", engine, "filling the history", t.nsecsElapsed() / 1e6);
    // A freshly filled server database has no statistics; ANALYZE gives the planner some before
    // the timings.
    if (server)
        QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
    measure(engine, db, server);
    db = QSqlDatabase();
    db::closeConnection(name);
    return true;
}

// The server's maintenance connection, to make and drop the bench database.
bool serverExec(const QString &sql)
{
    const QString name = QStringLiteral("bench_admin");
    QSqlDatabase admin = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                      : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!admin.isOpen()) {
        admin.setHostName(qEnvironmentVariable("PGHOST"));
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open()) {
            std::fprintf(stderr, "server: %s\n", qPrintable(admin.lastError().text()));
            return false;
        }
        QSqlQuery(admin).exec(QStringLiteral("SET client_min_messages TO warning"));
    }
    QSqlQuery q(admin);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!run("sqlite", dir.filePath(QStringLiteral("bench.db")), false))
        return 1;
    // Without PGHOST only the SQLite half runs, and the program still exits with success.
    if (qEnvironmentVariableIsEmpty("PGHOST")) {
        std::printf("server half skipped: PGHOST is not set (make bench runs this under pg_virtualenv)\n");
        return 0;
    }
    const QString database = QStringLiteral("brevano_bench");
    // Drops any left-over bench database and creates an empty UTF-8 one from template0, so each
    // server run starts from a new database.
    if (!serverExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database))
        || !serverExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(database)))
        return 1;
    const QString location =
        db::DatabaseLocation::server(qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT"), database,
                                     qEnvironmentVariable("PGUSER"))
            .text();
    const bool ok = run("server", location, true);
    // FORCE ends any connections still open so the drop can go ahead; its result is ignored, and
    // the exit status depends only on the run.
    serverExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    return ok ? 0 : 1;
}
