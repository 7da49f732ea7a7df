/*
 * Wraps each statement on Scadenze, the instalments of an invoice named by its number (IdFattura)
 * and year (Anno), in a function that binds the values in placeholder order and returns the
 * executed query. Readers in stored order sort by rowid, and the lookup and the deletion by Id
 * take the first stored row. prepareDueDatesLookup leaves binding and running to the caller.
 */
#include "db/tables/instalmentstable.h"

#include "db/dialect.h"
#include "db/nextid.h"
#include "db/query.h"
#include "db/schema.h"

namespace brevano::db::instalments {

qint64 nextId(const QSqlDatabase &db, QString *error)
{
    return db::nextId(db, QStringLiteral("Scadenze"), error);
}

// ORDER BY rowid gives the stored order, which selectDueDatesOfInvoice shares.
QSqlQuery selectOfInvoice(const QSqlDatabase &db, int year, qint64 invoiceNumber)
{
    return runQuery(db,
                    QStringLiteral("SELECT Id, Scadenza, Avere, Stato, Descrizione FROM Scadenze "
                                   "WHERE Anno = ? AND IdFattura = ? ORDER BY rowid"),
                    {year, invoiceNumber});
}

QSqlQuery selectById(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db,
                    QStringLiteral("SELECT IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione FROM Scadenze "
                                   "WHERE Id = ? ORDER BY rowid LIMIT 1"),
                    {id});
}

QSqlQuery selectDueDatesOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int year)
{
    return runQuery(
        db, QStringLiteral("SELECT Scadenza, Avere FROM Scadenze WHERE IdFattura = ? AND Anno = ? ORDER BY rowid"),
        {invoiceNumber, year});
}

QSqlQuery selectAmountsInState(const QSqlDatabase &db, int year, qint64 invoiceNumber, const QString &state)
{
    return runQuery(db, QStringLiteral("SELECT Avere FROM Scadenze WHERE Anno = ? AND IdFattura = ? AND Stato = ?"),
                    {year, invoiceNumber, state});
}

// Null due dates are left out, so an invoice whose instalments in that state all lack a date gives
// no row; equal dates go to the first stored.
QSqlQuery selectFirstDueInState(const QSqlDatabase &db, int year, qint64 invoiceNumber, const QString &state)
{
    return runQuery(db,
                    QStringLiteral("SELECT Scadenza FROM Scadenze WHERE Anno = ? AND IdFattura = ? AND Stato = ? "
                                   "AND Scadenza IS NOT NULL ORDER BY Scadenza, rowid LIMIT 1"),
                    {year, invoiceNumber, state});
}

// The values are bound twice: the first number and year fill the two placeholders that grossTotal
// must hold, in that order, and the second pair fills the WHERE. With no instalments the aggregate
// still returns one row, with count 0 and sum 0.
QSqlQuery selectBalance(const QSqlDatabase &db, const QString &grossTotal, qint64 invoiceNumber, int year)
{
    return runQuery(db,
                    QStringLiteral("SELECT ") + grossTotal
                        + QStringLiteral(", COUNT(*), COALESCE(SUM(s.Avere), 0) FROM Scadenze s "
                                         "WHERE s.IdFattura = ? AND s.Anno = ?"),
                    {invoiceNumber, year, invoiceNumber, year});
}

// The dialect decides the ascending form of Scadenza; rowid breaks ties.
QSqlQuery selectOfCustomer(const QSqlDatabase &db, qint64 customerId)
{
    return runQuery(db,
                    QStringLiteral("SELECT IdFattura, Descrizione, Scadenza, Avere, Stato FROM Scadenze "
                                   "WHERE IdCliente = ? ORDER BY %1, rowid")
                        .arg(Dialect::of(db).ascending(QStringLiteral("Scadenza"))),
                    {customerId});
}

// The range is on the invoice date and is half-open: from the first of a month to before the first
// of the next takes that month's invoices, whatever their due dates. Inner joins leave out
// instalments whose invoice or customer is not found.
QSqlQuery selectOfInvoicesDated(const QSqlDatabase &db, const QDate &from, const QDate &before)
{
    return runQuery(
        db,
        QStringLiteral("SELECT s.Scadenza, f.Data, f.Fattura, s.Avere, f.Metodo, c.PI, c.RS, c.Indirizzo, c.CAP, "
                       "c.Citta FROM Clienti c "
                       "JOIN Fatture f ON c.Id = f.ClienteId "
                       "JOIN Scadenze s ON s.Anno = f.Anno AND s.IdFattura = f.Fattura "
                       "WHERE f.Data >= ? AND f.Data < ? "
                       "ORDER BY %1, f.Fattura")
            .arg(Dialect::of(db).ascending(QStringLiteral("s.Scadenza"))),
        {toDbDate(from), toDbDate(before)});
}

// Only prepares; before each exec the caller binds the invoice number first, then the year.
void prepareDueDatesLookup(const QSqlDatabase &db, QSqlQuery &query)
{
    query.prepare(QStringLiteral("SELECT Scadenza, Avere, Stato FROM Scadenze WHERE IdFattura = ? AND Anno = ? "
                                 "ORDER BY %1")
                      .arg(Dialect::of(db).ascending(QStringLiteral("Scadenza"))));
}

// Writes the same row as insert, with the parameters in another order.
QSqlQuery insertPlanned(const QSqlDatabase &db, qint64 id, int year, qint64 invoiceNumber, qint64 customerId,
                        const QVariant &dueDate, double amount, const QString &state, const QString &description)
{
    return runQuery(db,
                    QStringLiteral("INSERT INTO Scadenze (Id, Anno, IdFattura, IdCliente, Scadenza, Avere, Stato, "
                                   "Descrizione) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {id, year, invoiceNumber, customerId, dueDate, amount, state, description});
}

QSqlQuery insert(const QSqlDatabase &db, qint64 id, qint64 invoiceNumber, qint64 customerId, int year,
                 const QString &description, const QVariant &dueDate, double amount, const QString &state)
{
    return runQuery(db,
                    QStringLiteral("INSERT INTO Scadenze (IdFattura, IdCliente, Anno, Descrizione, Scadenza, "
                                   "Avere, Stato, Id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {invoiceNumber, customerId, year, description, dueDate, amount, state, id});
}

// Rewrites every row with that Id, whereas deleteById removes only the first stored one.
QSqlQuery update(const QSqlDatabase &db, qint64 id, qint64 invoiceNumber, qint64 customerId, int year,
                 const QString &description, const QVariant &dueDate, double amount, const QString &state)
{
    return runQuery(db,
                    QStringLiteral("UPDATE Scadenze SET IdFattura = ?, IdCliente = ?, Anno = ?, Descrizione = ?, "
                                   "Scadenza = ?, Avere = ?, Stato = ? WHERE Id = ?"),
                    {invoiceNumber, customerId, year, description, dueDate, amount, state, id});
}

// The subquery picks the lowest rowid with that Id, so a call removes one row even when several
// share it.
QSqlQuery deleteById(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db,
                    QStringLiteral("DELETE FROM Scadenze WHERE rowid = "
                                   "(SELECT rowid FROM Scadenze WHERE Id = ? ORDER BY rowid LIMIT 1)"),
                    {id});
}

// Removes every instalment of that invoice and year at once, whatever their Id.
QSqlQuery deleteOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int year)
{
    return runQuery(db, QStringLiteral("DELETE FROM Scadenze WHERE IdFattura = ? AND Anno = ?"), {invoiceNumber, year});
}

// Works only within the given year: instalments of oldNumber in other years keep it.
QSqlQuery renumberInvoice(const QSqlDatabase &db, qint64 number, int year, qint64 oldNumber)
{
    return runQuery(db, QStringLiteral("UPDATE Scadenze SET IdFattura = ? WHERE Anno = ? AND IdFattura = ?"),
                    {number, year, oldNumber});
}

} // namespace brevano::db::instalments
