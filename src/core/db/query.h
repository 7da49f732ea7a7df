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
// Why the statement failed, in the engine's words (another desk's write that
// kept it waiting too long in writelock.h's); "" when it did not. A walk
// with next() is asked after its end: a damaged page ends the walk early with
// an error, not with "no more rows".
QString failure(const QSqlQuery &query);
// The driver's whole text of the failure (QSqlError::text()), "" when none.
// On a server connection that was lost, both say "connessione al server
// persa" with the reason.
QString errorText(const QSqlQuery &query);
// The text shown for a read that failed: "Lettura del database non riuscita: " and the reason.
QString readFailedMessage(const QString &reason);

// The first column of the first row; found tells whether there was a row. On
// a failed read found is false and error (when given) holds the reason.
QVariant firstValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {}, bool *found = nullptr,
                    QString *error = nullptr);

} // namespace brevano::db
