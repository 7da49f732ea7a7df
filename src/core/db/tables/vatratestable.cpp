/*
 * Reads and replaces the VAT rates in AliquoteIVA. all steps through the rows, then checks the
 * query for failure once. replaceAll deletes and reinserts inside a Transaction, whose destructor
 * rolls back on every early return.
 */
#include "db/tables/vatratestable.h"

#include "db/query.h"
#include "db/transaction.h"

#include <QVariant>

namespace brevano::db::vatrates {

QList<double> all(const QSqlDatabase &db, bool *ok, QString *error)
{
    QList<double> rates;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT Aliquota FROM AliquoteIVA ORDER BY Aliquota"));
    while (q.next())
        rates.append(q.value(0).toDouble());
    // Checked after the loop, so a read that fails partway clears the partial list instead of
    // returning it.
    const QString reason = failure(q);
    if (ok)
        *ok = reason.isEmpty();
    if (!reason.isEmpty()) {
        rates.clear();
        if (error)
            *error = reason;
    }
    return rates;
}

bool replaceAll(const QSqlDatabase &db, const QList<double> &rates, QString *error)
{
    Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    QSqlQuery q = runQuery(db, QStringLiteral("DELETE FROM AliquoteIVA"));
    // The loop stops at the first failed statement, and q keeps that failure for the check below.
    // An empty list runs only the DELETE and leaves the table empty. Repeated rates are inserted
    // as given.
    for (qsizetype i = 0; succeeded(q) && i < rates.size(); ++i)
        q = runQuery(db, QStringLiteral("INSERT INTO AliquoteIVA (Aliquota) VALUES (?)"), {rates.at(i)});
    if (!succeeded(q)) {
        if (error)
            *error = failure(q);
        return false;
    }
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    return true;
}

} // namespace brevano::db::vatrates
