#pragma once
// Table RibaDistinte (ours): the Ri.Ba. batches, numbered per year, with
// their date, the period they were chosen from, their state ("Aperta",
// "Esitata" once every outcome is recorded, "Annullata"), the CBI support
// name written in the file and the file's path. Statements come back run.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace brevano::db::ribabatches {

inline constexpr auto kOpen = "Aperta";
inline constexpr auto kDone = "Esitata";
inline constexpr auto kCancelled = "Annullata";

// A new open batch with the next number of its year (highest + 1, or 1),
// chosen by the same statement that writes it.
QSqlQuery insertNext(const QSqlDatabase &db, int year, const QDate &date, const QDate &from, const QDate &to,
                     const QString &support, const QString &path);
// The highest number of the year (the batch just written, inside its transaction).
QSqlQuery lastNumber(const QSqlDatabase &db, int year);
// Anno, Numero, Data, Dal, Al, Stato, Supporto, NomeFile, the count of its
// instalments, their sum and how many wait for their outcome; the newest
// first, or only the one asked for.
QSqlQuery all(const QSqlDatabase &db);
QSqlQuery one(const QSqlDatabase &db, int year, qint64 number);
QSqlQuery setState(const QSqlDatabase &db, int year, qint64 number, const QString &state);

} // namespace brevano::db::ribabatches
