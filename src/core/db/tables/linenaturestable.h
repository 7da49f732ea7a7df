#pragma once
// Table NatureRighe (ours): the nature of a line at 0 % VAT chosen in the line
// entry, by the DDTd line's Id. A line without a row takes the customer's
// nature, then the company's.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::db::linenatures {

// The line's nature, "" when it has none; error set on a failed read.
QString find(const QSqlDatabase &db, qint64 lineId, QString *error = nullptr);
// The natures of these lines (those that have one); ok false on a failed read.
QHash<qint64, QString> ofLines(const QSqlDatabase &db, const QList<qint64> &lineIds, bool *ok,
                               QString *error = nullptr);
// Sets the line's nature; "" removes it. Run inside the line's own transaction.
bool set(const QSqlDatabase &db, qint64 lineId, const QString &natura, QString *error = nullptr);

} // namespace brevano::db::linenatures
