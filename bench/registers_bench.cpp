// Fills a database with a business's whole history (10,000 customers,
// 10,000 invoices, 100,000 document lines, 30,000 instalments, 5,000 DDTs)
// and times the register refreshes on it.
#include "bestof.h"
#include "db/connection.h"
#include "db/schema.h"
#include "documents/documentregister.h"
#include "documents/invoicebody.h"
#include "documents/invoiceregister.h"
#include "documents/ledger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <functional>

using namespace brevano;

namespace {

// Fills every table inside one transaction, re-preparing the same QSqlQuery for each table.
void fill(QSqlDatabase db)
{
    db.transaction();
    QSqlQuery q(db);
    // Customers get Ids 1 to 10,000, and all of them share the same Pagamento text.
    q.prepare(QStringLiteral("INSERT INTO Clienti (Id, RS, Pagamento) VALUES (?, ?, 'Bonifico~30~60~')"));
    for (int i = 1; i <= 10000; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Cliente %1").arg(i));
        q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO Fatture (Fattura, Data, Anno, Metodo, Pagata, ClienteId, note) "
                             "VALUES (?, ?, ?, 'Bonifico~30~60~', 0, ?, '-')"));
    // Invoices come in ten years of 1,000, numbered 1 to 1,000 within each year. Because i stays
    // below 10,000, i % 10000 + 1 gives each invoice its own customer.
    for (int i = 0; i < 10000; ++i) {
        const int year = 2017 + i / 1000;
        q.addBindValue(i % 1000 + 1);
        q.addBindValue(db::toDbDate(QDate(year, 1, 1).addDays(i % 360)));
        q.addBindValue(year);
        q.addBindValue(i % 10000 + 1);
        q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO DDTd (Id, IdDDT, AnnoDDT, IdFattura, AnnoFattura, IdListino, Descrizione, "
                             "Quantita, Prezzo, Sconto, IVA) VALUES (?, '0', 0, ?, ?, '0', 'riga', 2, 10.5, 0, 20)"));
    // Ten lines per invoice: each line points back to its invoice by number and year. For example,
    // i = 12345 gives invoice 1234, which is number 235 of 2018.
    for (int i = 0; i < 100000; ++i) {
        const int invoice = i / 10;
        q.addBindValue(i + 1);
        q.addBindValue(invoice % 1000 + 1);
        q.addBindValue(2017 + invoice / 1000);
        q.exec();
    }
    q.prepare(
        QStringLiteral("INSERT INTO Scadenze (Id, Anno, IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione) "
                       "VALUES (?, ?, ?, 1, ?, 84, ?, '-')"));
    // Three instalments per invoice, found the same way by number and year. The dates run from
    // March 1 to 299 days later, and Stato alternates between Pagato and Insoluto on odd and even
    // i.
    for (int i = 0; i < 30000; ++i) {
        const int invoice = i / 3;
        const int year = 2017 + invoice / 1000;
        q.addBindValue(i + 1);
        q.addBindValue(year);
        q.addBindValue(invoice % 1000 + 1);
        q.addBindValue(db::toDbDate(QDate(year, 3, 1).addDays(i % 300)));
        q.addBindValue(i % 2 ? QStringLiteral("Pagato") : QStringLiteral("Insoluto"));
        q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO DDT (Numero, IdFattura, IdCliente, Data, Anno, IDvettore, note) "
                             "VALUES (?, 0, ?, ?, ?, 0, '-')"));
    // 500 DDTs per year, with their numbers bound as text and IdFattura set to 0.
    for (int i = 0; i < 5000; ++i) {
        const int year = 2017 + i / 500;
        q.addBindValue(QString::number(i % 500 + 1));
        q.addBindValue(i % 10000 + 1);
        q.addBindValue(db::toDbDate(QDate(year, 1, 1).addDays(i % 360)));
        q.addBindValue(year);
        q.exec();
    }
    db.commit();
}

// Times a single run, first-run effects included, unlike compare, which keeps the best of repeated
// runs.
void time(const char *what, const std::function<int()> &run)
{
    QElapsedTimer t;
    t.start();
    const int rows = run();
    std::printf("%-45s %6d rows %8.1f ms\n", what, rows, t.nsecsElapsed() / 1e6);
}

// The best of several runs of the program's code and of a hand-written
// query doing the same work on the same file, and their ratio.
void compare(const char *what, const std::function<int()> &program, const std::function<int()> &baseline)
{
    int rows = 0, baseRows = 0;
    // The program's code is measured before the baseline, each with its own bestOf, so the
    // baseline runs against whatever caches the program's runs left warm.
    const double ms = bench::bestOf(program, &rows);
    const double baseMs = bench::bestOf(baseline, &baseRows);
    std::printf("%-45s %6d rows %8.1f ms, hand-written %6d rows %8.1f ms, ratio %.2f\n", what, rows, ms, baseRows,
                baseMs, ms / baseMs);
}

// The ledger's month list and its every-month list, written by hand.
int handWrittenMonths(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Groups on the first seven characters of the stored Scadenza text. With ISO dates, as
    // handWrittenLedger reads them back, these are year-month keys.
    q.exec(QStringLiteral("SELECT DISTINCT substr(Scadenza, 1, 7) FROM Scadenze ORDER BY 1"));
    QStringList months;
    while (q.next())
        months << q.value(0).toString();
    return int(months.size());
}

int handWrittenLedger(const QSqlDatabase &db)
{
    struct Row {
        qint64 id, invoice, customer;
        QDate date;
        double amount;
        QString stato, description;
    };
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Instalments that share a due date keep their insertion order through rowid.
    q.exec(QStringLiteral("SELECT Id, IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione FROM Scadenze "
                          "ORDER BY Scadenza, rowid"));
    QList<Row> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                     QDate::fromString(q.value(3).toString(), Qt::ISODate), q.value(4).toDouble(),
                     q.value(5).toString(), q.value(6).toString()});
    // Every row is decoded and kept, but only the count is returned, which should be 30,000.
    return int(rows.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    QString error;
    if (!db::createDatabaseX(path, &error) || !db::openConnection(QStringLiteral("bench"), path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    // Filling is timed once and reports 0 rows; every measurement below runs on the data it
    // writes.
    time("filling the history", [&] {
        fill(db);
        return 0;
    });
    time("invoice register, every invoice", [&] { return int(documents::invoiceRows(db, {}).size()); });
    time("invoice register, one year", [&] {
        documents::InvoiceFilter f;
        // The fill gives 2026, the last of its ten years, 1,000 invoices.
        f.year = 2026;
        return int(documents::invoiceRows(db, f).size());
    });
    // An empty search string, run over the 5,000 DDTs the fill wrote.
    time("DDT register, every document", [&] { return int(documents::numberChoiceSearch(db, QString())->size()); });
    time("invoice body of one invoice", [&] {
        return int(documents::invoiceBody(db, {500, QDate(2026, 5, 1), 1}).size());
    });
    // The program's month tree is compared against the distinct months of the 30,000 instalments.
    compare(
        "customer ledger, every customer: month tree",
        [&] { return int(documents::ledgerTree(db, documents::LedgerKind::Customers, 0).months.size()); },
        [&] { return handWrittenMonths(db); });
    // The whole ledger is compared against the hand-written read of every instalment.
    compare(
        "customer ledger, every customer: \"Tutte\"",
        [&] { return int(documents::loadLedger(db, documents::LedgerKind::Customers, 0, std::nullopt).rows.size()); },
        [&] { return handWrittenLedger(db); });
    return 0;
}
