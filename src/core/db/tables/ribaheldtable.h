#pragma once
// Table RibaImpegni (ours): the instalments a Ri.Ba. batch holds, one row
// per instalment (its key): while a batch is open, or once it was paid, no
// other batch can take the instalment. A cancelled batch and a receipt
// returned unpaid let it go.
#include <QSqlDatabase>
#include <QSqlQuery>

namespace brevano::db::ribaheld {

// Frees the hold on an instalment Id that a batch took for another
// instalment (deleted since, its Id given again to one of another invoice).
QSqlQuery releaseStale(const QSqlDatabase &db, qint64 instalmentId, qint64 invoice, int invoiceYear);
QSqlQuery insert(const QSqlDatabase &db, qint64 instalmentId, int year, qint64 number);
QSqlQuery releaseBatch(const QSqlDatabase &db, int year, qint64 number);
QSqlQuery release(const QSqlDatabase &db, qint64 instalmentId, int year, qint64 number);

} // namespace brevano::db::ribaheld
