/*
 * Keeps each line's own nature in NatureRighe. find reads one line's value, ofLines calls find
 * once per id to build a map, and set stores a value or deletes the row when given an empty one.
 * An empty nature means "no row", so failures show only through error or ok.
 */
#include "db/tables/linenaturestable.h"

#include "db/query.h"

#include <QVariant>

namespace brevano::db::linenatures {

QString find(const QSqlDatabase &db, qint64 lineId, QString *error)
{
    QString reason;
    bool found = false;
    const QVariant v =
        firstValue(db, QStringLiteral("SELECT Natura FROM NatureRighe WHERE IdRiga = ?"), {lineId}, &found, &reason);
    // error is only written when the read gave a reason, so a caller's earlier text survives a
    // successful read.
    if (!reason.isEmpty() && error)
        *error = reason;
    return found ? v.toString() : QString();
}

QHash<qint64, QString> ofLines(const QSqlDatabase &db, const QList<qint64> &lineIds, bool *ok, QString *error)
{
    QHash<qint64, QString> out;
    if (ok)
        *ok = true;
    for (const qint64 id : lineIds) {
        QString reason;
        // One failed read throws away everything gathered so far: the caller gets an empty map
        // with ok false, never a partial one.
        const QString n = find(db, id, &reason);
        if (!reason.isEmpty()) {
            if (ok)
                *ok = false;
            if (error)
                *error = reason;
            return {};
        }
        if (!n.isEmpty())
            out.insert(id, n);
    }
    return out;
}

bool set(const QSqlDatabase &db, qint64 lineId, const QString &natura, QString *error)
{
    // An empty natura deletes the row, so no row ever holds an empty Natura; the upsert keeps at
    // most one row per IdRiga.
    QSqlQuery q = natura.isEmpty()
                      ? runQuery(db, QStringLiteral("DELETE FROM NatureRighe WHERE IdRiga = ?"), {lineId})
                      : runQuery(db,
                                 QStringLiteral("INSERT INTO NatureRighe (IdRiga, Natura) VALUES (?, ?) "
                                                "ON CONFLICT (IdRiga) DO UPDATE SET Natura = excluded.Natura"),
                                 {lineId, natura});
    if (!succeeded(q)) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

} // namespace brevano::db::linenatures
