/*
 * Wraps each statement on Fatture, the invoice headers keyed by number (Fattura) and year (Anno),
 * in a function that builds the SQL, binds the values in placeholder order and returns the
 * executed query. The single-invoice lookups other than prepareTermsLookup take the first stored
 * row through ORDER BY rowid LIMIT 1, while update and delete address a header by rowid. The
 * register and statement reports add, per invoice, the gross total from ddtlines and sums over
 * Scadenze as subqueries.
 */
#include "db/tables/invoicestable.h"

#include "db/query.h"
#include "db/schema.h"
#include "db/tables/customerstable.h"
#include "db/tables/ddtlinestable.h"

namespace brevano::db::invoices {

// Takes year before number, as selectHeader, selectRowid and selectRowidAndCustomer do; the other
// single-invoice lookups take number before year.
QSqlQuery selectNumberAndDate(const QSqlDatabase &db, int year, qint64 number)
{
    return runQuery(db,
                    QStringLiteral("SELECT Fattura, Data FROM Fatture WHERE Anno = ? AND Fattura = ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {year, number});
}

QSqlQuery selectHeader(const QSqlDatabase &db, int year, qint64 number)
{
    return runQuery(db,
                    QStringLiteral("SELECT Fattura, Data, ClienteId, Metodo, note FROM Fatture "
                                   "WHERE Anno = ? AND Fattura = ? ORDER BY rowid LIMIT 1"),
                    {year, number});
}

QSqlQuery selectForPrint(const QSqlDatabase &db, qint64 number, int year)
{
    return runQuery(db,
                    QStringLiteral("SELECT Data, ClienteId, Metodo FROM Fatture WHERE Fattura = ? "
                                   "AND Anno = ? ORDER BY rowid LIMIT 1"),
                    {number, year});
}

QSqlQuery selectForLink(const QSqlDatabase &db, qint64 number, int year)
{
    return runQuery(db,
                    QStringLiteral("SELECT Fattura, ClienteId, Data, Metodo FROM Fatture "
                                   "WHERE Fattura = ? AND Anno = ? ORDER BY rowid LIMIT 1"),
                    {number, year});
}

// The rowid is what update and deleteByRowid take; it stays the same when Fattura is rewritten.
QSqlQuery selectRowid(const QSqlDatabase &db, int year, qint64 number)
{
    return runQuery(db,
                    QStringLiteral("SELECT rowid FROM Fatture WHERE Anno = ? AND Fattura = ? ORDER BY rowid LIMIT 1"),
                    {year, number});
}

QSqlQuery selectRowidAndCustomer(const QSqlDatabase &db, int year, qint64 number)
{
    return runQuery(db,
                    QStringLiteral("SELECT rowid, ClienteId FROM Fatture WHERE Anno = ? AND Fattura = ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {year, number});
}

QSqlQuery selectNote(const QSqlDatabase &db, qint64 number, int year)
{
    return runQuery(db,
                    QStringLiteral("SELECT note FROM Fatture WHERE Fattura = ? AND Anno = ? ORDER BY rowid LIMIT 1"),
                    {number, year});
}

QSqlQuery selectCustomer(const QSqlDatabase &db, qint64 number, int year)
{
    return runQuery(
        db, QStringLiteral("SELECT ClienteId FROM Fatture WHERE Fattura = ? AND Anno = ? ORDER BY rowid LIMIT 1"),
        {number, year});
}

// MAX over no rows still yields one row holding Null, so an empty year gives Null rather than no
// row.
QVariant highestNumber(const QSqlDatabase &db, int year, bool *found, QString *error)
{
    return firstValue(db, QStringLiteral("SELECT MAX(Fattura) FROM Fatture WHERE Anno = ?"), {year}, found, error);
}

// Unlike the other lookups it has no ORDER BY, so when a number repeats in a year any matching row
// may answer; the caller binds number, then year.
void prepareTermsLookup(QSqlQuery &query)
{
    query.prepare(QStringLiteral("SELECT Metodo FROM Fatture WHERE Fattura = ? AND Anno = ? LIMIT 1"));
}

// The unpaid sum is COALESCEd to 0, but the last column, the sum of all instalments, stays Null
// for an invoice with none. values are bound as given, so their order must follow the placeholders
// in where.
QSqlQuery selectRegister(const QSqlDatabase &db, const QStringList &where, const QVariantList &values)
{
    // Per invoice, index lookups on the lines and instalments of that number
    // and year: one statement fills the whole register.
    QString sql =
        QStringLiteral("SELECT f.Fattura, f.Data, f.Anno, "
                       "(SELECT c.RS FROM Clienti c WHERE c.Id = f.ClienteId LIMIT 1), ")
        + ddtlines::grossTotalSql(QStringLiteral("f.Fattura"), QStringLiteral("f.Anno"))
        + QStringLiteral(", f.Pagata, "
                         "COALESCE((SELECT SUM(s.Avere) FROM Scadenze s WHERE s.IdFattura = f.Fattura "
                         "AND s.Anno = f.Anno AND s.Stato = 'Insoluto'), 0), "
                         "(SELECT MIN(s.Scadenza) FROM Scadenze s WHERE s.IdFattura = f.Fattura AND s.Anno = f.Anno "
                         "AND s.Stato = 'Insoluto' AND s.Scadenza IS NOT NULL), "
                         "f.note, f.Metodo, f.ClienteId, "
                         "EXISTS (SELECT 1 FROM DDTd l WHERE l.IdFattura = f.Fattura), "
                         "(SELECT SUM(COALESCE(s.Avere, 0)) FROM Scadenze s WHERE s.IdFattura = f.Fattura "
                         "AND s.Anno = f.Anno) "
                         "FROM Fatture f");
    // With no conditions every invoice is listed.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // rowid orders invoices that share a number, such as the same number in two years.
    sql += QStringLiteral(" ORDER BY f.Fattura, f.rowid");
    return runQuery(db, sql, values);
}

// Half-open range on the invoice date: from the first of a year to before the first of the next
// gives that whole year. The unpaid sum is 0, not Null, when nothing is unpaid.
QSqlQuery selectForStatement(const QSqlDatabase &db, qint64 customerId, const QDate &from, const QDate &before)
{
    return runQuery(
        db,
        QStringLiteral("SELECT f.Fattura, f.Data, ")
            + ddtlines::grossTotalSql(QStringLiteral("f.Fattura"), QStringLiteral("f.Anno"))
            + QStringLiteral(", COALESCE((SELECT SUM(s.Avere) FROM Scadenze s WHERE s.IdFattura = f.Fattura "
                             "AND s.Anno = f.Anno AND s.Stato = 'Insoluto'), 0) "
                             "FROM Fatture f WHERE f.ClienteId = ? AND f.Data >= ? AND f.Data < ? "
                             "ORDER BY f.Data, f.rowid"),
        {customerId, toDbDate(from), toDbDate(before)});
}

// where must not be empty, since " WHERE " is always appended; for example, the single condition
// "f.Anno = ?" goes with one value in values.
QSqlQuery search(const QSqlDatabase &db, const QStringList &where, const QVariantList &values)
{
    return runQuery(db,
                    QStringLiteral("SELECT f.Fattura, %1, f.Data FROM Fatture f WHERE ")
                            .arg(customers::nameOf(QStringLiteral("f.ClienteId")))
                        + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY f.rowid"),
                    values);
}

// Pagata is a literal 0, not a bound value, so six values fill the six placeholders.
QSqlQuery insert(const QSqlDatabase &db, qint64 number, const QVariant &date, int year, const QString &metodo,
                 qint64 customerId, const QString &note)
{
    return runQuery(db,
                    QStringLiteral("INSERT INTO Fatture (Fattura, Data, Anno, Metodo, Pagata, ClienteId, note) "
                                   "VALUES (?, ?, ?, ?, 0, ?, ?)"),
                    {number, date, year, metodo, customerId, note});
}

// The header is addressed by rowid so that Fattura itself can be rewritten.
QSqlQuery update(const QSqlDatabase &db, qint64 rowid, qint64 number, qint64 customerId, const QString &metodo,
                 const QVariant &date, double paid, const QString &note)
{
    return runQuery(db,
                    QStringLiteral("UPDATE Fatture SET Fattura = ?, ClienteId = ?, Metodo = ?, Data = ?, "
                                   "Pagata = ?, note = ? WHERE rowid = ?"),
                    {number, customerId, metodo, date, paid, note, rowid});
}

QSqlQuery deleteByRowid(const QSqlDatabase &db, const QVariant &rowid)
{
    return runQuery(db, QStringLiteral("DELETE FROM Fatture WHERE rowid = ?"), {rowid});
}

// DISTINCT with Null left out gives each text once, in no set order.
QSqlQuery selectMethods(const QSqlDatabase &db)
{
    return runQuery(db, QStringLiteral("SELECT DISTINCT Metodo FROM Fatture WHERE Metodo IS NOT NULL"));
}

} // namespace brevano::db::invoices
