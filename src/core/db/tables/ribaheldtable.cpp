/*
 * Takes and frees the holds that Ri.Ba. batches keep on instalments in RibaImpegni. Each function
 * runs one bound statement through runQuery and returns it executed. insert takes a hold, release
 * frees one instalment from one batch, releaseBatch frees every hold of a batch, and releaseStale
 * frees holds that no item of the same invoice backs any more.
 */
#include "db/tables/ribaheldtable.h"

#include "db/query.h"

namespace brevano::db::ribaheld {

QSqlQuery releaseStale(const QSqlDatabase &db, qint64 instalmentId, qint64 invoice, int invoiceYear)
{
    // A hold stays only while its batch has an item with this Id, invoice and invoice year.
    // Example: Id 7 was held for invoice 12 and now belongs to invoice 30; with invoice 30 bound
    // no item matches, so the hold goes.
    return runQuery(db,
                    QStringLiteral("DELETE FROM RibaImpegni WHERE IdScadenza = ? AND NOT EXISTS "
                                   "(SELECT 1 FROM RibaEffetti e WHERE e.Anno = RibaImpegni.Anno "
                                   "AND e.Numero = RibaImpegni.Numero AND e.IdScadenza = RibaImpegni.IdScadenza "
                                   "AND e.Fattura = ? AND e.AnnoFattura = ?)"),
                    {instalmentId, invoice, invoiceYear});
}

QSqlQuery insert(const QSqlDatabase &db, qint64 instalmentId, int year, qint64 number)
{
    return runQuery(db, QStringLiteral("INSERT INTO RibaImpegni (IdScadenza, Anno, Numero) VALUES (?, ?, ?)"),
                    {instalmentId, year, number});
}

QSqlQuery releaseBatch(const QSqlDatabase &db, int year, qint64 number)
{
    return runQuery(db, QStringLiteral("DELETE FROM RibaImpegni WHERE Anno = ? AND Numero = ?"), {year, number});
}

QSqlQuery release(const QSqlDatabase &db, qint64 instalmentId, int year, qint64 number)
{
    return runQuery(db, QStringLiteral("DELETE FROM RibaImpegni WHERE IdScadenza = ? AND Anno = ? AND Numero = ?"),
                    {instalmentId, year, number});
}

} // namespace brevano::db::ribaheld
