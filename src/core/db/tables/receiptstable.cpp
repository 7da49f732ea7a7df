/*
 * Builds the statements on Ricevute, where each receipt keeps its documents::kReceiptLines lines
 * as numbered column groups on its own row. lineColumns fixes the order in which writes bind line
 * values, while selectReceipt reads a shorter group without iva. A receipt is found by number and
 * year, and update and remove touch only the oldest row holding that pair.
 */
#include "db/tables/receiptstable.h"

#include "db/query.h"
#include "documents/receipt.h"

namespace brevano::db::receipts {

namespace {

QString column(const char *name, int line)
{
    // ("descr", 2) gives "descr2".
    return QString::fromLatin1(name) + QString::number(line);
}

QString placeholders(qsizetype count)
{
    // A count of 3 gives "?,?,?", one placeholder per bound column.
    return QStringList(count, QStringLiteral("?")).join(u',');
}

// The receipt's total beside its header: the amounts of its own row.
QString totalSql()
{
    QStringList parts;
    for (int k = 0; k < documents::kReceiptLines; ++k)
        parts << QStringLiteral("COALESCE(totale%1, 0)").arg(k);
    return parts.join(QStringLiteral(" + "));
}

} // namespace

QStringList lineColumns()
{
    QStringList c;
    for (int k = 0; k < documents::kReceiptLines; ++k)
        c << column("descr", k) << column("Q", k) << column("importo", k) << column("iva", k) << column("totale", k);
    return c;
}

QSqlQuery selectHighestNumber(const QSqlDatabase &db, int year)
{
    return runQuery(db, QStringLiteral("SELECT MAX(ricevuta) FROM Ricevute WHERE anno = ?"), {year});
}

QSqlQuery selectReceipt(const QSqlDatabase &db, qint64 number, int year)
{
    QStringList cols = {QStringLiteral("ricevuta"), QStringLiteral("data"), QStringLiteral("note")};
    for (int k = 0; k < documents::kReceiptLines; ++k)
        cols << column("descr", k) << column("Q", k) << column("importo", k) << column("totale", k);
    return runQuery(db,
                    QStringLiteral("SELECT %1 FROM Ricevute WHERE ricevuta = ? AND anno = ? ORDER BY rowid LIMIT 1")
                        .arg(cols.join(u',')),
                    {number, year});
}

QSqlQuery selectRegister(const QSqlDatabase &db, const QStringList &where, const QVariantList &values)
{
    // No value is bound besides values, so it must fill the placeholders of where in order.
    QString sql = QStringLiteral("SELECT ricevuta, data, anno, note, ") + totalSql() + QStringLiteral(" FROM Ricevute");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY rowid");
    return runQuery(db, sql, values);
}

QSqlQuery insertIfFree(const QSqlDatabase &db, qint64 number, int year, const QVariant &date, const QVariantList &lines)
{
    // The number is checked and taken by the same statement.
    const QStringList columns = lineColumns();
    // A new receipt's note is '-'. number and year are bound twice, once for the new row and once
    // for the NOT EXISTS check. When the number is taken the statement inserts nothing, so the
    // caller must check how many rows changed.
    return runQuery(db,
                    QStringLiteral("INSERT INTO Ricevute (ricevuta, anno, data, note, %1) SELECT ?, ?, ?, '-', %2 "
                                   "WHERE NOT EXISTS (SELECT 1 FROM Ricevute WHERE ricevuta = ? AND anno = ?)")
                        .arg(columns.join(u','), placeholders(columns.size())),
                    QVariantList{number, year, date} + lines + QVariantList{number, year});
}

QSqlQuery insert(const QSqlDatabase &db, qint64 number, int year, const QVariant &date, const QString &note,
                 const QVariantList &lines)
{
    const QStringList columns =
        QStringList{QStringLiteral("ricevuta"), QStringLiteral("anno"), QStringLiteral("data"), QStringLiteral("note")}
        + lineColumns();
    return runQuery(
        db,
        QStringLiteral("INSERT INTO Ricevute (%1) VALUES (%2)").arg(columns.join(u','), placeholders(columns.size())),
        QVariantList{number, year, date, note} + lines);
}

QSqlQuery update(const QSqlDatabase &db, qint64 number, int year, const QVariant &date, const QVariantList &lines)
{
    QStringList sets = {QStringLiteral("data = ?")};
    for (const QString &c : lineColumns())
        sets << c + QStringLiteral(" = ?");
    // Targeting a single rowid means only the oldest row changes, even when the number repeats
    // within the year.
    return runQuery(db,
                    QStringLiteral("UPDATE Ricevute SET %1 WHERE rowid = (SELECT rowid FROM Ricevute "
                                   "WHERE ricevuta = ? AND anno = ? ORDER BY rowid LIMIT 1)")
                        .arg(sets.join(u',')),
                    QVariantList{date} + lines + QVariantList{number, year});
}

QSqlQuery remove(const QSqlDatabase &db, int year, qint64 number)
{
    // The parameters come as year then number, the reverse of the other statements here.
    return runQuery(db,
                    QStringLiteral("DELETE FROM Ricevute WHERE rowid = (SELECT rowid FROM Ricevute "
                                   "WHERE anno = ? AND ricevuta = ? ORDER BY rowid LIMIT 1)"),
                    {year, number});
}

} // namespace brevano::db::receipts
