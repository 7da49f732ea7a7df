#pragma once
// The Fatture table: the invoice headers, and the statements run on it. Each
// statement is run with bound values and returned executed, so that the caller
// tells its failure in its own words (and inside its own transaction).
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brevano::db::invoices {

// Fattura, Data of the first invoice with that number in the year.
QSqlQuery selectNumberAndDate(const QSqlDatabase &db, int year, qint64 number);
// Fattura, Data, ClienteId, Metodo, note of the first invoice with that number in the year.
QSqlQuery selectHeader(const QSqlDatabase &db, int year, qint64 number);
// Data, ClienteId, Metodo of the first invoice with that number in the year.
QSqlQuery selectForPrint(const QSqlDatabase &db, qint64 number, int year);
// Fattura, ClienteId, Data, Metodo of the first invoice with that number in the year.
QSqlQuery selectForLink(const QSqlDatabase &db, qint64 number, int year);
// The rowid of the first invoice with that number in the year.
QSqlQuery selectRowid(const QSqlDatabase &db, int year, qint64 number);
// rowid, ClienteId of the first invoice with that number in the year.
QSqlQuery selectRowidAndCustomer(const QSqlDatabase &db, int year, qint64 number);
// note, and ClienteId, of the first invoice with that number in the year.
QSqlQuery selectNote(const QSqlDatabase &db, qint64 number, int year);
QSqlQuery selectCustomer(const QSqlDatabase &db, qint64 number, int year);
// The highest number of the year (Null when none); found and error as firstValue.
QVariant highestNumber(const QSqlDatabase &db, int year, bool *found, QString *error);

// Metodo of an invoice whose number and year are bound at run time: prepared
// once, bound and run per invoice by the caller.
void prepareTermsLookup(QSqlQuery &query);

// The register: Fattura, Data, Anno, customer name, gross total, Pagata, the
// unpaid instalments, the first unpaid due date, note, Metodo, ClienteId,
// whether it has lines, the sum of every instalment (Null when none). The
// conditions (on the invoices f) are joined with AND, then ordered by number.
QSqlQuery selectRegister(const QSqlDatabase &db, const QStringList &where, const QVariantList &values);
// Fattura, Data, gross total, unpaid instalments of a customer's invoices
// dated from `from` to before `before`, by date.
QSqlQuery selectForStatement(const QSqlDatabase &db, qint64 customerId, const QDate &from, const QDate &before);
// Fattura, customer name, Data of the invoices meeting the conditions (on the
// invoices f, joined with AND), in storage order.
QSqlQuery search(const QSqlDatabase &db, const QStringList &where, const QVariantList &values);

// A new unpaid invoice; date is the stored form of the date.
QSqlQuery insert(const QSqlDatabase &db, qint64 number, const QVariant &date, int year, const QString &metodo,
                 qint64 customerId, const QString &note);
QSqlQuery update(const QSqlDatabase &db, qint64 rowid, qint64 number, qint64 customerId, const QString &metodo,
                 const QVariant &date, double paid, const QString &note);
QSqlQuery deleteByRowid(const QSqlDatabase &db, const QVariant &rowid);

// The payment terms texts (Metodo) of the invoices, each once.
QSqlQuery selectMethods(const QSqlDatabase &db);

} // namespace brevano::db::invoices
