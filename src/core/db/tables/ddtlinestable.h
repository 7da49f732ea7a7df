#pragma once
// The DDTd table: the lines of DDTs, quotes and invoices. Its columns, the
// mapping of a record to a DocumentLine, and the statements run on it. Each
// statement is run with bound values and returned executed, so that the caller
// tells its failure in its own words (and inside its own transaction).
#include "documents/documentline.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class QSqlRecord;

namespace brevano::db::ddtlines {

// The stored columns, in the table's order.
QStringList columns();

// "SELECT d.*, <article description> AS ArticoloDescrizione FROM DDTd d WHERE "
// to which a caller appends its conditions on the lines d.
QString selectWithArticle();
documents::DocumentLine fromRecord(const QSqlRecord &record);
// The SQL expression for the gross total (VAT included) of the lines of the
// invoice whose number and year are the expressions number and year.
QString grossTotalSql(const QString &number, const QString &year);

// The lines of a document (number, year of the document), in Id order.
QSqlQuery selectOfDocument(const QSqlDatabase &db, const QString &numero, int year);
// The loose lines of an invoice (no DDT), in Id order.
QSqlQuery selectLooseOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int invoiceYear);
QSqlQuery selectById(const QSqlDatabase &db, qint64 id);
// Whether the document has a line; a failed read answers false with error set.
bool documentHasLines(const QSqlDatabase &db, const QString &numero, int year, QString *error = nullptr);
// Whether some line, of any year, carries the invoice number.
bool invoiceHasLines(const QSqlDatabase &db, qint64 invoiceNumber);
// Id, IdDDT and AnnoFattura of the invoice's lines, in Id order.
QSqlQuery selectKeysOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int invoiceYear);
// Prezzo, Quantita, Sconto, IVA of the invoice's lines, in stored order.
QSqlQuery selectAmountsOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int invoiceYear);
// Descrizione, Quantita, Prezzo, IVA of a document's first 19 lines (a tax receipt).
QSqlQuery selectForReceipt(const QSqlDatabase &db, const QString &numero, int year);

// The next free Id; 0 when it could not be read (error then says why).
qint64 nextId(const QSqlDatabase &db, QString *error = nullptr);

// A line as the line window writes it: values holds IdDDT, IdFattura,
// AnnoDDT, AnnoFattura, IdListino, Descrizione, Quantita, X, Y, Unita,
// ValoreMinimo, Prezzo, Sconto and IVA, in this order.
QSqlQuery insertLine(const QSqlDatabase &db, const QVariantList &values, qint64 id);
// A line of a quote brought in from the hand-held (no invoice): values holds
// IdListino, Descrizione, Quantita, Prezzo, X, Y, Unita, ValoreMinimo, Sconto
// and IVA, in this order.
QSqlQuery insertImported(const QSqlDatabase &db, qint64 id, const QString &numero, int year,
                         const QVariantList &values);
// Changes the line with the Id kept in the document's or the invoice's year.
QSqlQuery updateLine(const QSqlDatabase &db, const QVariantList &values, qint64 id, qint64 documentYear,
                     qint64 invoiceYear);
// A copy of line sourceId (a quote's) as line id of another document.
QSqlQuery copyLine(const QSqlDatabase &db, qint64 id, const QString &numero, int year, qint64 sourceId);

QSqlQuery deleteById(const QSqlDatabase &db, qint64 id);
QSqlQuery deleteOfDocument(const QSqlDatabase &db, const QString &numero, int year);
// The document's lines follow its new number and year.
QSqlQuery renumberDocument(const QSqlDatabase &db, const QString &numero, int year, const QString &oldNumero,
                           int oldYear);
// The lines of a DDT (by the DDT's own year) join an invoice, or leave it.
QSqlQuery attachToInvoice(const QSqlDatabase &db, const QString &ddtNumero, int ddtYear, qint64 invoiceNumber,
                          int invoiceYear);
QSqlQuery detachFromInvoice(const QSqlDatabase &db, const QString &ddtNumero, int ddtYear);
QSqlQuery detachById(const QSqlDatabase &db, qint64 id);
// The invoice's lines follow its new number.
QSqlQuery renumberInvoice(const QSqlDatabase &db, qint64 number, int year, qint64 oldNumber);

} // namespace brevano::db::ddtlines
