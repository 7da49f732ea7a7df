#pragma once
// The Ricevute table: the tax receipts, each with its lines in columns of its
// own row (descrN, QN, importoN, ivaN, totaleN for N from 0), and the
// statements run on it. Each statement is run with bound values and returned
// executed, so that the caller tells its failure in its own words.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brevano::db::receipts {

// The line columns, line by line, in the order the writes bind them.
QStringList lineColumns();

// The highest number of the year (Null when none).
QSqlQuery selectHighestNumber(const QSqlDatabase &db, int year);
// ricevuta, data, note, then descr, Q, importo, totale of each line, of the
// first receipt with that number in the year.
QSqlQuery selectReceipt(const QSqlDatabase &db, qint64 number, int year);
// The register: ricevuta, data, anno, note and the total of its lines, of the
// receipts meeting the conditions (joined with AND), in storage order.
QSqlQuery selectRegister(const QSqlDatabase &db, const QStringList &where, const QVariantList &values);

// A new receipt with that number unless the year has one already (then no
// row is written); lines holds the values of lineColumns().
QSqlQuery insertIfFree(const QSqlDatabase &db, qint64 number, int year, const QVariant &date,
                       const QVariantList &lines);
// A new receipt with a note of its own; lines as above.
QSqlQuery insert(const QSqlDatabase &db, qint64 number, int year, const QVariant &date, const QString &note,
                 const QVariantList &lines);
// Changes the date and the lines of the first receipt with that number in the year.
QSqlQuery update(const QSqlDatabase &db, qint64 number, int year, const QVariant &date, const QVariantList &lines);
// Deletes the first receipt with that number in the year.
QSqlQuery remove(const QSqlDatabase &db, int year, qint64 number);

} // namespace brevano::db::receipts
