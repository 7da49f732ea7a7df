/*
 * Collects the distinct payment descriptions used by invoices, customers and ready-made terms,
 * sorted without regard to case.
 */
#include "db/tables/paymentdescriptions.h"

#include "db/query.h"

#include <QSet>
#include <QVariant>
#include <algorithm>

namespace brevano::db::paymentdescriptions {

QStringList inUse(const QSqlDatabase &db, bool *ok, QString *error)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT Metodo FROM Fatture UNION SELECT Pagamento FROM Clienti "
                                              "UNION SELECT Descrizione FROM Pagamenti"));
    QSet<QString> seen;
    QStringList out;
    while (q.next()) {
        // Only the text before the first "~" counts, so "Ri.Ba. 30 gg~x" and "Ri.Ba. 30 gg" give
        // one entry; blank and "-" values are skipped.
        const QString d = q.value(0).toString().section(u'~', 0, 0);
        if (d.trimmed().isEmpty() || d.trimmed() == QLatin1String("-") || seen.contains(d))
            continue;
        seen.insert(d);
        out.append(d);
    }
    const QString reason = failure(q);
    if (ok)
        *ok = reason.isEmpty();
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return {};
    }
    std::sort(out.begin(), out.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}

} // namespace brevano::db::paymentdescriptions
