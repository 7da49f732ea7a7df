/*
 * Maps a payment description to its MPxx code and Ri.Ba. flag. find reads the stored row, and code
 * and isRiba call find and fill any value left at default from defaultCode or defaultRiba. all
 * lists the stored rows, and save upserts a row or deletes it when both values are at default, so
 * only overrides are stored.
 */
#include "db/tables/paymentmethodstable.h"

#include "db/query.h"

#include <QVariant>

namespace brevano::db::paymentmethods {

namespace {

PaymentMethodRow fromQuery(const QSqlQuery &q)
{
    PaymentMethodRow row;
    row.descrizione = q.value(0).toString();
    // A Null column becomes the struct's default marker ("" or -1), so callers never handle Null.
    row.codiceMP = q.value(1).isNull() ? QString() : q.value(1).toString();
    row.riba = q.value(2).isNull() ? -1 : q.value(2).toInt();
    return row;
}

} // namespace

bool defaultRiba(const QString &description)
{
    const QString d = description.trimmed();
    // Leading spaces are ignored: "  riba 60 gg" counts as Ri.Ba., while "Rimessa diretta" matches
    // neither prefix.
    return d.startsWith(QStringLiteral("Ri.Ba."), Qt::CaseInsensitive)
           || d.startsWith(QStringLiteral("RIBA"), Qt::CaseInsensitive);
}

QString defaultCode(const QString &description)
{
    return defaultRiba(description) ? QStringLiteral("MP12") : QStringLiteral("MP05");
}

PaymentMethodRow find(const QSqlDatabase &db, const QString &description, bool *found, QString *error)
{
    if (found)
        *found = false;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT Descrizione, CodiceMP, RiBa FROM MetodiPagamento "
                                          "WHERE Descrizione = ?"),
                           {description});
    // Starts at the defaults, so a description without a row, or a failed read, returns its own
    // text with both values at default.
    PaymentMethodRow row{description, QString(), -1};
    if (q.next()) {
        row = fromQuery(q);
        if (found)
            *found = true;
    }
    const QString reason = failure(q);
    if (!reason.isEmpty() && error)
        *error = reason;
    return row;
}

QString code(const QSqlDatabase &db, const QString &description, QString *error)
{
    QString reason;
    const PaymentMethodRow row = find(db, description, nullptr, &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return QString();
    }
    // A row that stores only RiBa still takes its code from the description: "RIBA 30" with
    // CodiceMP Null gives MP12.
    return row.codiceMP.isEmpty() ? defaultCode(description) : row.codiceMP;
}

bool isRiba(const QSqlDatabase &db, const QString &description, QString *error)
{
    QString reason;
    const PaymentMethodRow row = find(db, description, nullptr, &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    // -1 defers to the description; any stored value other than 1 reads as false.
    return row.riba < 0 ? defaultRiba(description) : row.riba == 1;
}

QList<PaymentMethodRow> all(const QSqlDatabase &db, bool *ok, QString *error)
{
    QList<PaymentMethodRow> rows;
    QSqlQuery q =
        runQuery(db, QStringLiteral("SELECT Descrizione, CodiceMP, RiBa FROM MetodiPagamento ORDER BY Descrizione"));
    while (q.next())
        rows.append(fromQuery(q));
    const QString reason = failure(q);
    if (ok)
        *ok = reason.isEmpty();
    if (!reason.isEmpty() && error)
        *error = reason;
    return rows;
}

bool save(const QSqlDatabase &db, const PaymentMethodRow &row, QString *error)
{
    QSqlQuery q;
    // A row with both defaults would mean the same as no row, so it is removed. Otherwise each
    // default is bound as a typed Null, which fromQuery reads back as "" or -1.
    if (row.codiceMP.isEmpty() && row.riba < 0)
        q = runQuery(db, QStringLiteral("DELETE FROM MetodiPagamento WHERE Descrizione = ?"), {row.descrizione});
    else
        q = runQuery(db,
                     QStringLiteral("INSERT INTO MetodiPagamento (Descrizione, CodiceMP, RiBa) VALUES (?, ?, ?) "
                                    "ON CONFLICT (Descrizione) DO UPDATE SET CodiceMP = excluded.CodiceMP, "
                                    "RiBa = excluded.RiBa"),
                     {row.descrizione, row.codiceMP.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : row.codiceMP,
                      row.riba < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(row.riba)});
    if (!succeeded(q)) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

} // namespace brevano::db::paymentmethods
