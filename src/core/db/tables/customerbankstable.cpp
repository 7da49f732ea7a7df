/*
 * Reads, saves or deletes the one BancheClienti row of a customer, keyed by IdCliente, through
 * runQuery, failure and succeeded. Blank values are written as Null.
 */
#include "db/tables/customerbankstable.h"

#include "db/query.h"

#include <QVariant>

namespace brevano::db::customerbanks {

namespace {

// Trims the text; blank becomes a string-typed Null, otherwise the trimmed text is bound.
QVariant orNull(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

CustomerBankRow find(const QSqlDatabase &db, qint64 customerId, bool *found, QString *error)
{
    // Reset first, so every return path leaves found defined.
    if (found)
        *found = false;
    QSqlQuery q =
        runQuery(db, QStringLiteral("SELECT ABI, CAB, Banca FROM BancheClienti WHERE IdCliente = ?"), {customerId});
    CustomerBankRow row;
    row.idCliente = customerId;
    if (q.next()) {
        row.abi = q.value(0).toString();
        row.cab = q.value(1).toString();
        row.banca = q.value(2).toString();
        if (found)
            *found = true;
    }
    // Checked after next(), so an error while fetching overrides a row already read.
    const QString reason = failure(q);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        if (found)
            *found = false;
        // Keeps only the customer code; the partly read values are dropped and found goes back to
        // false.
        return CustomerBankRow{customerId, {}, {}, {}};
    }
    return row;
}

bool save(const QSqlDatabase &db, const CustomerBankRow &row, QString *error)
{
    QSqlQuery q;
    // Three blank values (after trimming) delete the row instead of saving Nulls, so an all-empty
    // row never stays stored. Deleting when no row exists still succeeds.
    if (row.abi.trimmed().isEmpty() && row.cab.trimmed().isEmpty() && row.banca.trimmed().isEmpty())
        q = runQuery(db, QStringLiteral("DELETE FROM BancheClienti WHERE IdCliente = ?"), {row.idCliente});
    else
        q = runQuery(db,
                     QStringLiteral("INSERT INTO BancheClienti (IdCliente, ABI, CAB, Banca) VALUES (?, ?, ?, ?) "
                                    "ON CONFLICT (IdCliente) DO UPDATE SET ABI = excluded.ABI, CAB = excluded.CAB, "
                                    "Banca = excluded.Banca"),
                     {row.idCliente, orNull(row.abi), orNull(row.cab), orNull(row.banca)});
    if (!succeeded(q)) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

} // namespace brevano::db::customerbanks
