/*
 * Runs statements on the Ri.Ba. batches. insertNext opens a batch in the kOpen state, numbered one
 * above the year's highest. all and one read batch summaries with totals over their RibaEffetti
 * entries, newest first, and setState changes a batch's Stato.
 */
#include "db/tables/ribabatchestable.h"

#include "db/query.h"
#include "db/schema.h"

namespace brevano::db::ribabatches {

namespace {

QString summary(const QString &where)
{
    // The LEFT JOIN keeps batches without entries, which show a count of 0, an amount of 0 and 0
    // pending; an entry counts as pending while its Esito is Null.
    return QStringLiteral("SELECT d.Anno, d.Numero, d.Data, d.Dal, d.Al, d.Stato, d.Supporto, d.NomeFile, "
                          "COUNT(e.Progressivo), COALESCE(SUM(e.Importo), 0), "
                          "COALESCE(SUM(CASE WHEN e.Progressivo IS NOT NULL AND e.Esito IS NULL THEN 1 ELSE 0 END), 0) "
                          "FROM RibaDistinte d LEFT JOIN RibaEffetti e ON e.Anno = d.Anno AND e.Numero = d.Numero ")
           + where
           + QStringLiteral(" GROUP BY d.Anno, d.Numero, d.Data, d.Dal, d.Al, d.Stato, d.Supporto, d.NomeFile "
                            "ORDER BY d.Anno DESC, d.Numero DESC");
}

} // namespace

QSqlQuery insertNext(const QSqlDatabase &db, int year, const QDate &date, const QDate &from, const QDate &to,
                     const QString &support, const QString &path)
{
    // The number is computed inside the insert, so a year's first batch gets 1. The year is bound
    // twice, for Anno and for the MAX subquery.
    return runQuery(
        db,
        QStringLiteral("INSERT INTO RibaDistinte (Anno, Numero, Data, Dal, Al, Stato, Supporto, NomeFile) "
                       "VALUES (?, (SELECT COALESCE(MAX(Numero), 0) + 1 FROM RibaDistinte WHERE Anno = ?), "
                       "?, ?, ?, ?, ?, ?)"),
        {year, year, toDbDate(date), toDbDate(from), toDbDate(to), QString::fromLatin1(kOpen), support, path});
}

QSqlQuery lastNumber(const QSqlDatabase &db, int year)
{
    return runQuery(db, QStringLiteral("SELECT MAX(Numero) FROM RibaDistinte WHERE Anno = ?"), {year});
}

QSqlQuery all(const QSqlDatabase &db)
{
    return runQuery(db, summary(QString()));
}

QSqlQuery one(const QSqlDatabase &db, int year, qint64 number)
{
    return runQuery(db, summary(QStringLiteral("WHERE d.Anno = ? AND d.Numero = ?")), {year, number});
}

QSqlQuery setState(const QSqlDatabase &db, int year, qint64 number, const QString &state)
{
    return runQuery(db, QStringLiteral("UPDATE RibaDistinte SET Stato = ? WHERE Anno = ? AND Numero = ?"),
                    {state, year, number});
}

} // namespace brevano::db::ribabatches
