/*
 * Reads and changes the movements of ScadenzeF. The statements allow an Id on more than one row.
 * selectRowid takes the first stored row with the Id, and update then writes that one row by
 * rowid.
 */
#include "db/tables/supplierinstalmentstable.h"

#include "db/query.h"
#include "db/schema.h"

#include <QVariant>

namespace brevano::db::supplierinstalments {

// When no Fornitori row holds the code, the name column is Null. Movements due on the same day
// keep storage order through rowid.
QSqlQuery selectDue(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    // The supplier's name comes with each movement, so the list needs one query.
    return runQuery(db,
                    QStringLiteral("SELECT s.Id, s.IdFattura, s.IdCliente, s.Scadenza, s.Scadenza1, s.Avere, s.Stato, "
                                   "s.Descrizione, (SELECT f.RS FROM Fornitori f WHERE f.Id = s.IdCliente "
                                   "ORDER BY f.rowid LIMIT 1) "
                                   "FROM ScadenzeF s WHERE s.Scadenza1 BETWEEN ? AND ? ORDER BY s.Scadenza1, s.rowid"),
                    {toDbDate(from), toDbDate(to)});
}

QSqlQuery selectRowid(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db, QStringLiteral("SELECT rowid FROM ScadenzeF WHERE Id = ? ORDER BY rowid LIMIT 1"), {id});
}

QSqlQuery update(const QSqlDatabase &db, qint64 rowid, const QString &description, const QDate &valueDate,
                 const QDate &dueDate, double amount, const QString &state)
{
    // The statement grows piece by piece so that placeholders and values stay in step. With an
    // invalid dueDate, Scadenza1 keeps its stored value and five values are bound instead of six.
    QString sql = QStringLiteral("UPDATE ScadenzeF SET Descrizione = ?, Scadenza = ?, ");
    QVariantList values = {description, toDbDate(valueDate)};
    if (dueDate.isValid()) {
        sql += QStringLiteral("Scadenza1 = ?, ");
        values << toDbDate(dueDate);
    }
    sql += QStringLiteral("Avere = ?, Stato = ? WHERE rowid = ?");
    values << amount << state << rowid;
    return runQuery(db, sql, values);
}

} // namespace brevano::db::supplierinstalments
