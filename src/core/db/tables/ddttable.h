#pragma once
// The DDT table: the headers of DDTs and quotes (numbers "P-n"), and the
// statements run on it. Each statement is run with bound values and returned
// executed, so that the caller tells its failure in its own words (and inside
// its own transaction). A year is given as the range of stored dates from
// `from` (inclusive) to `until` (exclusive).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brevano::db::ddts {

// Numero, Data of the first document with that number dated in the range.
QSqlQuery selectNumberAndDate(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until);
// Numero, IdFattura, IdCliente, IDvettore, Data, note of the first document
// with that number and stored date.
QSqlQuery selectHeader(const QSqlDatabase &db, const QString &numero, const QVariant &date);
// rowid, IdFattura, Data, Numero, Anno of the first document with that number dated in the range.
QSqlQuery selectForUpdate(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until);
// The rowid of the first document with that number dated in the range.
QSqlQuery selectRowid(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until);
// The rowid of the first document with that number and stored date.
QSqlQuery selectRowidByDate(const QSqlDatabase &db, const QString &numero, const QVariant &date);
// One column (a column name of this table) of the first document with that
// number dated in the range; found and error as firstValue.
QVariant column(const QSqlDatabase &db, const QString &column, const QString &numero, const QString &from,
                const QString &until, bool *found, QString *error);
// Destinazione of the first stored document with that number dated in the range.
QVariant destination(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until,
                     QString *error);
// The invoice's year of the first stored document with that number dated in
// the range: its Anno when invoiced, otherwise 0.
QVariant invoiceYear(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until,
                     QString *error);
// Data of the first document with that number dated in the year.
QSqlQuery selectDateInYear(const QSqlDatabase &db, const QString &numero, int year);
// Numero, Data, IdCliente, IDvettore of the first document whose number
// matches ignoring case, dated in the range.
QSqlQuery selectForLink(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until);

// Numero of every document, or of every quote, dated in the range.
QSqlQuery selectNumbers(const QSqlDatabase &db, const QString &from, const QString &until);
QSqlQuery selectQuoteNumbers(const QSqlDatabase &db, const QString &from, const QString &until);
// Whether the customer has a DDT or quote not yet invoiced; error set on failure.
bool hasOpen(const QSqlDatabase &db, qint64 customerId, QString *error);
// Numero, Data, note of the customer's quotes not invoiced nor imported yet, by date.
QSqlQuery selectImportableQuotes(const QSqlDatabase &db, qint64 customerId);
// Numero, Data, note of the customer's documents not invoiced, by date; when
// search is given, only the number equal to it, or matching it as a LIKE
// pattern ('\' as escape) when pattern is true.
QSqlQuery selectAttachable(const QSqlDatabase &db, qint64 customerId, const QString &search, bool pattern);
// Numero, Data of the customer's documents attached to the invoice, in storage order.
QSqlQuery selectOfInvoice(const QSqlDatabase &db, int year, qint64 invoiceNumber, qint64 customerId);
// rowid (and Data) of the first document with that number attached to the invoice.
QSqlQuery selectAttachedRowid(const QSqlDatabase &db, qint64 year, const QString &numero, qint64 invoiceNumber);
QSqlQuery selectAttachedRowidAndDate(const QSqlDatabase &db, int year, const QString &numero, qint64 invoiceNumber);

// The register: Numero, IdFattura, customer name, Data, note, IdCliente,
// IDvettore and whether it has lines, of the documents meeting the
// conditions (on the documents d, joined with AND) in the order given.
QSqlQuery selectRegister(const QSqlDatabase &db, const QStringList &where, const QVariantList &values,
                         const QString &order);
// Numero, customer name, Data of the documents meeting the conditions (on the
// documents d, joined with AND) in the order given.
QSqlQuery search(const QSqlDatabase &db, const QStringList &where, const QVariantList &values, const QString &order);

// A document as the header window writes it; date is the stored form.
QSqlQuery insert(const QSqlDatabase &db, const QString &numero, qint64 customerId, qint64 carrierId,
                 qint64 invoiceNumber, const QVariant &date, int year, const QString &note,
                 const QVariant &destination);
// A quote brought in from the hand-held: no carrier, not invoiced, no destination.
QSqlQuery insertImportedQuote(const QSqlDatabase &db, const QString &numero, const QVariant &customerId,
                              const QVariant &date, int year, const QString &note);
QSqlQuery update(const QSqlDatabase &db, qint64 rowid, const QString &numero, qint64 invoiceNumber, qint64 customerId,
                 qint64 carrierId, const QVariant &date, int year, const QString &note, const QVariant &destination);
QSqlQuery setNote(const QSqlDatabase &db, const QVariant &rowid, const QString &note);
QSqlQuery deleteByRowid(const QSqlDatabase &db, qint64 rowid);
// The document joins an invoice of that number and year, or leaves its invoice.
QSqlQuery attachToInvoice(const QSqlDatabase &db, const QVariant &rowid, qint64 invoiceNumber, int invoiceYear);
QSqlQuery detach(const QSqlDatabase &db, const QVariant &rowid);
// Every document of the customer attached to the invoice leaves it.
QSqlQuery detachAllOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int year, const QVariant &customerId);
// The documents attached to the invoice follow its new number.
QSqlQuery renumberInvoice(const QSqlDatabase &db, qint64 number, int year, qint64 oldNumber);

} // namespace brevano::db::ddts
