#pragma once
// Table Fornitori (suppliers and carriers): its columns, the row read from a
// query, and every statement the program runs on it. Statements that the
// caller walks come back run, to be stepped with next() and asked failure().
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace brevano::db {

// One row of Fornitori; Null texts read as empty.
struct Supplier {
    qint64 id = 0;
    QString tipo; // "F" supplier, "V" carrier
    QString rs;
    QString pi;
    QString indirizzo;
    QString cap;
    QString citta;
    QString telefono;
    QString email;
    QString note;
};

namespace suppliers {

// The columns of a full row, in the order fromRecord reads them.
QString columns();
Supplier fromRecord(const QSqlQuery &query);

qint64 nextId(const QSqlDatabase &db, QString *error = nullptr);

// Full rows in storage order: all of them, or those whose `column` (a column
// name of this table, never user text) matches the LIKE pattern.
QSqlQuery all(const QSqlDatabase &db);
QSqlQuery search(const QSqlDatabase &db, const QString &column, const QString &pattern);
// Id and RS of every row with an Id, in storage order.
QSqlQuery idsAndNames(const QSqlDatabase &db);
// Id and RS of rows named after the pattern ("" takes all), in storage order;
// only carriers (TIPO "V") when carriersOnly.
QSqlQuery pick(const QSqlDatabase &db, const QString &pattern, bool carriersOnly);
// RS and Id, in storage order, of every row when text is "", otherwise of
// those whose name matches the LIKE pattern.
QSqlQuery namesAndIds(const QSqlDatabase &db, const QString &text, const QString &pattern);

// The first stored row with the code: its Id and RS / its RS / its rowid.
QSqlQuery firstIdAndName(const QSqlDatabase &db, qint64 id);
QSqlQuery firstName(const QSqlDatabase &db, qint64 id);
QSqlQuery firstRowid(const QSqlDatabase &db, qint64 id);
// The full row at rowid.
QSqlQuery rowAt(const QSqlDatabase &db, qint64 rowid);
// The Id of the first stored row whose name matches the LIKE pattern.
QSqlQuery firstIdByName(const QSqlDatabase &db, const QString &pattern);
// RS of a row with the code; found tells whether there was one.
QVariant name(const QSqlDatabase &db, qint64 id, bool *found = nullptr, QString *error = nullptr);

// Writes; each returns the statement run (ask isActive()/lastError()).
QSqlQuery insert(const QSqlDatabase &db, const Supplier &row);
QSqlQuery updateRow(const QSqlDatabase &db, qint64 rowid, const Supplier &row);
QSqlQuery removeRow(const QSqlDatabase &db, qint64 rowid);

} // namespace suppliers
} // namespace brevano::db
