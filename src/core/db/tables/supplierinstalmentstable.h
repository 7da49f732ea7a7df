#pragma once
// The ScadenzeF table: the due dates of the suppliers' invoices, and the
// statements run on it. Each statement is run with bound values and returned
// executed, so that the caller tells its failure in its own words.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace brevano::db::supplierinstalments {

// Id, IdFattura, IdCliente, Scadenza, Scadenza1, Avere, Stato, Descrizione and
// the supplier's name (of the first supplier row holding the code), of the
// movements due from `from` to `to` (both included), by due date.
QSqlQuery selectDue(const QSqlDatabase &db, const QDate &from, const QDate &to);
// The rowid of the first stored movement with that Id.
QSqlQuery selectRowid(const QSqlDatabase &db, qint64 id);
// Changes a movement; its due date (Scadenza1) only when dueDate is valid.
QSqlQuery update(const QSqlDatabase &db, qint64 rowid, const QString &description, const QDate &valueDate,
                 const QDate &dueDate, double amount, const QString &state);

} // namespace brevano::db::supplierinstalments
