#pragma once
// The Scadenze table: the instalments (due dates) of the invoices, and the
// statements run on it. Each statement is run with bound values and returned
// executed, so that the caller tells its failure in its own words (and inside
// its own transaction).
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace brevano::db::instalments {

// The next free Id; 0 when it could not be read (error then says why).
qint64 nextId(const QSqlDatabase &db, QString *error = nullptr);

// Id, Scadenza, Avere, Stato, Descrizione of the invoice's instalments, in stored order.
QSqlQuery selectOfInvoice(const QSqlDatabase &db, int year, qint64 invoiceNumber);
// IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione of the first
// stored instalment with that Id.
QSqlQuery selectById(const QSqlDatabase &db, qint64 id);
// Scadenza, Avere of the invoice's instalments, in stored order.
QSqlQuery selectDueDatesOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int year);
// Avere of the invoice's instalments in that state.
QSqlQuery selectAmountsInState(const QSqlDatabase &db, int year, qint64 invoiceNumber, const QString &state);
// The earliest due date of the invoice's instalments in that state.
QSqlQuery selectFirstDueInState(const QSqlDatabase &db, int year, qint64 invoiceNumber, const QString &state);
// The invoice's gross total (the expression grossTotal, over the bound
// number and year), how many instalments it has and their sum.
QSqlQuery selectBalance(const QSqlDatabase &db, const QString &grossTotal, qint64 invoiceNumber, int year);
// IdFattura, Descrizione, Scadenza, Avere, Stato of the customer's instalments, by due date.
QSqlQuery selectOfCustomer(const QSqlDatabase &db, qint64 customerId);
// Scadenza, invoice Data, Fattura, Avere, Metodo and the customer's PI, RS,
// Indirizzo, CAP, Citta of the instalments of the invoices dated from `from`
// to before `before`, by due date and invoice.
QSqlQuery selectOfInvoicesDated(const QSqlDatabase &db, const QDate &from, const QDate &before);
// Scadenza, Avere, Stato of an invoice whose number and year are bound at run
// time, by due date: prepared once, bound and run per invoice by the caller.
void prepareDueDatesLookup(const QSqlDatabase &db, QSqlQuery &query);

// An instalment of a new plan; dueDate is the stored form of the date.
QSqlQuery insertPlanned(const QSqlDatabase &db, qint64 id, int year, qint64 invoiceNumber, qint64 customerId,
                        const QVariant &dueDate, double amount, const QString &state, const QString &description);
// An instalment as the instalment window writes it, new or changing the one with that Id.
QSqlQuery insert(const QSqlDatabase &db, qint64 id, qint64 invoiceNumber, qint64 customerId, int year,
                 const QString &description, const QVariant &dueDate, double amount, const QString &state);
QSqlQuery update(const QSqlDatabase &db, qint64 id, qint64 invoiceNumber, qint64 customerId, int year,
                 const QString &description, const QVariant &dueDate, double amount, const QString &state);
// Deletes the first stored instalment with that Id.
QSqlQuery deleteById(const QSqlDatabase &db, qint64 id);
QSqlQuery deleteOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int year);
// The invoice's instalments follow its new number.
QSqlQuery renumberInvoice(const QSqlDatabase &db, qint64 number, int year, qint64 oldNumber);

} // namespace brevano::db::instalments
