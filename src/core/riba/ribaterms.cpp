/*
 * Lists the payment descriptions with their Ri.Ba. flag and stores a changed flag. ribaTerms
 * merges the descriptions in use with those that have a MetodiPagamento row, while saveRibaTerm
 * writes a flag equal to the default as -1, which ribaTerms reads back as a default.
 */
#include "riba/ribaterms.h"

#include "db/tables/paymentdescriptions.h"
#include "db/tables/paymentmethodstable.h"

#include <QHash>
#include <algorithm>

namespace brevano::riba {

QList<RibaTerm> ribaTerms(const QSqlDatabase &db, QString *error)
{
    bool ok = false;
    const QStringList used = db::paymentdescriptions::inUse(db, &ok, error);
    if (!ok)
        return {};
    const QList<db::PaymentMethodRow> rows = db::paymentmethods::all(db, &ok, error);
    if (!ok)
        return {};
    // A stored -1 and a missing row both read as -1 below, so either counts as the default.
    QHash<QString, int> own;
    for (const db::PaymentMethodRow &r : rows)
        own.insert(r.descrizione, r.riba);
    // Descriptions that have a row but are not in use are appended once; this match is
    // case-sensitive, while the sort is not.
    QStringList all = used;
    for (const db::PaymentMethodRow &r : rows)
        if (!all.contains(r.descrizione))
            all.append(r.descrizione);
    std::sort(all.begin(), all.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QList<RibaTerm> out;
    for (const QString &d : std::as_const(all)) {
        const int flag = own.value(d, -1);
        out.append({d, flag < 0 ? db::paymentmethods::defaultRiba(d) : flag == 1, flag < 0});
    }
    return out;
}

bool saveRibaTerm(const QSqlDatabase &db, const QString &description, bool riba, QString *error)
{
    QString reason;
    db::PaymentMethodRow row = db::paymentmethods::find(db, description, nullptr, &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    row.descrizione = description;
    // Example: setting true on a description whose default is true stores -1, so it keeps
    // following defaultRiba.
    row.riba = riba == db::paymentmethods::defaultRiba(description) ? -1 : (riba ? 1 : 0);
    return db::paymentmethods::save(db, row, error);
}

} // namespace brevano::riba
