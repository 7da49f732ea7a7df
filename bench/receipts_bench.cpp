// The receipt register on 20,000 receipts (ten years of 2,000, five lines
// each) beside a hand-written query that reads the same rows and adds up the
// same amounts. The best of repeated runs of each (bestof.h), and their ratio.
#include "bestof.h"
#include "db/connection.h"
#include "db/schema.h"
#include "documents/receiptregister.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace brevano;

namespace {

// Writes 20,000 receipts, 2,000 for each year from 2017 to 2026, with receipt numbers restarting
// at 1 each year. Each receipt has 19 line slots, but only the first five are filled; the other 14
// get an empty description and zeros.
void fill(QSqlDatabase db)
{
    db.transaction();
    QSqlQuery q(db);
    QString columns = QStringLiteral("ricevuta, anno, data, note");
    // The note is the literal '-' rather than a bound value, so each row binds 3 + 19 × 5 = 98
    // values.
    QString marks = QStringLiteral("?, ?, ?, '-'");
    for (int k = 0; k < 19; ++k) {
        columns += QStringLiteral(", descr%1, Q%1, importo%1, iva%1, totale%1").arg(k);
        marks += QStringLiteral(", ?, ?, ?, ?, ?");
    }
    // One statement is prepared once and reused for every row. Values bind by position, so the
    // loops below must bind in the same order as the columns built above.
    q.prepare(QStringLiteral("INSERT INTO Ricevute (%1) VALUES (%2)").arg(columns, marks));
    for (int i = 0; i < 20000; ++i) {
        const int year = 2017 + i / 2000;
        q.addBindValue(i % 2000 + 1);
        q.addBindValue(year);
        // Adding i % 360 days keeps every date inside its own year.
        q.addBindValue(db::toDbDate(QDate(year, 1, 1).addDays(i % 360)));
        for (int k = 0; k < 19; ++k) {
            const bool used = k < 5;
            // Line k carries 1.5 × (k + 1), so each receipt's five used totals add up to 1.5 × 15
            // = 22.5.
            const double amount = used ? 1.5 * (k + 1) : 0;
            q.addBindValue(used ? QStringLiteral("Articolo %1").arg(k) : QStringLiteral(""));
            q.addBindValue(used ? 1 : 0);
            q.addBindValue(amount);
            q.addBindValue(amount / 1.2);
            q.addBindValue(amount);
        }
        q.exec();
    }
    // All 20,000 inserts are committed together once the loop ends.
    db.commit();
}

// The plain way: every receipt with its 19 amounts, added up here.
int handWritten(const QSqlDatabase &db)
{
    // totale0…totale18 come back at indexes 4 to 22, after the four leading columns.
    QString sql = QStringLiteral("SELECT ricevuta, data, anno, note");
    for (int k = 0; k < 19; ++k)
        sql += QStringLiteral(", totale%1").arg(k);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Ordering by rowid reads the receipts back in the order they were inserted.
    q.exec(sql + QStringLiteral(" FROM Ricevute ORDER BY rowid"));
    QList<documents::ReceiptRow> rows;
    while (q.next()) {
        documents::ReceiptRow r;
        r.ricevuta = q.value(0).toLongLong();
        r.data = db::fromDbDate(q.value(1));
        r.anno = q.value(2).toInt();
        r.note = q.value(3).toString();
        for (int k = 0; k < 19; ++k)
            r.totale += q.value(4 + k).toDouble();
        rows.append(r);
    }
    // Only the count is returned, so bestOf can print it beside the register's count for
    // comparison.
    return int(rows.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    QString error;
    // The connection is opened only if the database was created; error holds the message from
    // whichever step failed.
    if (!db::createDatabaseX(path, &error) || !db::openConnection(QStringLiteral("bench"), path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    fill(db);
    int registerRows = 0, plainRows = 0;
    // The hand-written query is timed first and then the register, and each one's row count is
    // printed with its time.
    const double plain = bench::bestOf([&] { return handWritten(db); }, &plainRows);
    const double reg = bench::bestOf([&] { return int(documents::receiptRows(db, {})->size()); }, &registerRows);
    std::printf("%-45s %6d rows %8.1f ms\n", "receipts, hand-written query", plainRows, plain);
    // A ratio above 1 means the register is slower than the hand-written query.
    std::printf("%-45s %6d rows %8.1f ms  (%.2fx)\n", "receipt register, every receipt", registerRows, reg,
                reg / plain);
    return 0;
}
