/*
 * Wraps each statement run on Pagamenti and returns the executed query, so the caller walks the
 * rows or checks the outcome. fromRecord turns the current row of all, search or byId into a
 * PaymentTermRow, and nextId supplies the Id for insert.
 */
#include "db/tables/paymenttermstable.h"

#include "db/dialect.h"
#include "db/nextid.h"
#include "db/query.h"

namespace brevano::db::paymentterms {

PaymentTermRow fromRecord(const QSqlQuery &q)
{
    // Expects Id and Descrizione as the first two selected columns, as all three reads here select
    // them.
    return {q.value(0).toLongLong(), q.value(1).toString()};
}

qint64 nextId(const QSqlDatabase &db, QString *error)
{
    return db::nextId(db, QStringLiteral("Pagamenti"), error);
}

QSqlQuery all(const QSqlDatabase &db)
{
    return runQuery(db, QStringLiteral("SELECT Id, Descrizione FROM Pagamenti ORDER BY Id"));
}

QSqlQuery search(const QSqlDatabase &db, const QString &pattern)
{
    // The pattern is bound as given, so a literal % or _ must be escaped with a backslash by the
    // caller.
    return runQuery(db,
                    Dialect::of(db).caseless(QStringLiteral("SELECT Id, Descrizione FROM Pagamenti "
                                                            "WHERE Descrizione LIKE ? ESCAPE '\\' ORDER BY Id")),
                    {pattern});
}

QSqlQuery byId(const QSqlDatabase &db, qint64 id)
{
    // Ordering by rowid keeps duplicate Ids in storage order, so the first row read is the oldest.
    return runQuery(db, QStringLiteral("SELECT Id, Descrizione FROM Pagamenti WHERE Id = ? ORDER BY rowid"), {id});
}

QSqlQuery insert(const QSqlDatabase &db, const PaymentTermRow &row)
{
    return runQuery(db, QStringLiteral("INSERT INTO Pagamenti (Id, Descrizione) VALUES (?, ?)"),
                    {row.id, row.descrizione});
}

QSqlQuery update(const QSqlDatabase &db, const PaymentTermRow &row)
{
    return runQuery(db, QStringLiteral("UPDATE Pagamenti SET Descrizione = ? WHERE Id = ?"), {row.descrizione, row.id});
}

QSqlQuery remove(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db, QStringLiteral("DELETE FROM Pagamenti WHERE Id = ?"), {id});
}

} // namespace brevano::db::paymentterms
