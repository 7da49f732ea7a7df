#pragma once
// Running a statement with bound values, for the operations that read one
// value or walk a result once.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace brevano::db {

// Prepares sql, binds values in order and executes it; the result is read
// forward only.
QSqlQuery runQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
bool succeeded(const QSqlQuery &query);
// The first column of the first row; found tells whether there was a row.
QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {},
                    bool *found = nullptr);

} // namespace brevano::db
