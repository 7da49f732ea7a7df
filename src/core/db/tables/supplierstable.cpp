/*
 * Builds and runs the statements on Fornitori and turns a result row into a Supplier. Full-row
 * reads select columns(), so fromRecord can read by position. Writes bind the Id first, then
 * fields() in the same column order. Several rows may share an Id, so lookups by code take the
 * first by rowid, while updates and deletes go by rowid. LIKE filters go through the dialect's
 * caseless wrapper with backslash as escape, so a literal % or _ in a pattern needs a backslash
 * before it.
 */
#include "db/tables/supplierstable.h"

#include "db/dialect.h"
#include "db/nextid.h"
#include "db/query.h"

namespace brevano::db::suppliers {

namespace {

// The order must match the columns after Id in insert and updateRow. Adding a column means
// matching edits here, in columns(), in fromRecord and in both statements.
QVariantList fields(const Supplier &s)
{
    return {s.tipo, s.rs, s.pi, s.indirizzo, s.cap, s.citta, s.telefono, s.email, s.note};
}

} // namespace

QString columns()
{
    return QStringLiteral("Id, TIPO, RS, PI, Indirizzo, CAP, Citta, Telefono, email, note");
}

// Valid only on a query whose select list is columns() in that order; toString() turns Null texts
// into empty strings.
Supplier fromRecord(const QSqlQuery &q)
{
    Supplier s;
    s.id = q.value(0).toLongLong();
    s.tipo = q.value(1).toString();
    s.rs = q.value(2).toString();
    s.pi = q.value(3).toString();
    s.indirizzo = q.value(4).toString();
    s.cap = q.value(5).toString();
    s.citta = q.value(6).toString();
    s.telefono = q.value(7).toString();
    s.email = q.value(8).toString();
    s.note = q.value(9).toString();
    return s;
}

qint64 nextId(const QSqlDatabase &db, QString *error)
{
    return db::nextId(db, QStringLiteral("Fornitori"), error);
}

QSqlQuery all(const QSqlDatabase &db)
{
    return runQuery(db, QStringLiteral("SELECT %1 FROM Fornitori ORDER BY rowid").arg(columns()));
}

// column is spliced into the SQL text through dialect.identifier, not bound; only the pattern is a
// bound value.
QSqlQuery search(const QSqlDatabase &db, const QString &column, const QString &pattern)
{
    const Dialect dialect = Dialect::of(db);
    return runQuery(
        db,
        dialect.caseless(QStringLiteral("SELECT %1 FROM Fornitori WHERE %2 LIKE ? ESCAPE '\\' ORDER BY rowid")
                             .arg(columns(), dialect.identifier(column))),
        {pattern});
}

QSqlQuery idsAndNames(const QSqlDatabase &db)
{
    return runQuery(db, QStringLiteral("SELECT Id, RS FROM Fornitori WHERE Id IS NOT NULL ORDER BY rowid"));
}

// With carriersOnly, a null pattern (QString()) lists every carrier without a LIKE; any other
// pattern, even an empty one, is matched against RS.
QSqlQuery pick(const QSqlDatabase &db, const QString &pattern, bool carriersOnly)
{
    if (!carriersOnly)
        return namesAndIds(db, QString(), pattern);
    if (pattern.isNull())
        return runQuery(db, QStringLiteral("SELECT Id, RS FROM Fornitori WHERE TIPO = 'V' ORDER BY rowid"));
    return runQuery(db,
                    Dialect::of(db).caseless(QStringLiteral("SELECT Id, RS FROM Fornitori WHERE RS LIKE ? ESCAPE '\\' "
                                                            "AND TIPO = 'V' ORDER BY rowid")),
                    {pattern});
}

// text only chooses between all rows and the filtered ones, but both placeholders are bound on
// every call. The columns come as RS then Id, the reverse of the other reads.
QSqlQuery namesAndIds(const QSqlDatabase &db, const QString &text, const QString &pattern)
{
    return runQuery(db,
                    Dialect::of(db).caseless(QStringLiteral("SELECT RS, Id FROM Fornitori WHERE ? = '' OR RS LIKE ? "
                                                            "ESCAPE '\\' ORDER BY rowid")),
                    {text, pattern});
}

// ORDER BY rowid LIMIT 1 gives the earliest stored row when several share the code; firstName,
// firstRowid and firstIdByName do the same.
QSqlQuery firstIdAndName(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db, QStringLiteral("SELECT Id, RS FROM Fornitori WHERE Id = ? ORDER BY rowid LIMIT 1"), {id});
}

QSqlQuery firstName(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db, QStringLiteral("SELECT RS FROM Fornitori WHERE Id = ? ORDER BY rowid LIMIT 1"), {id});
}

QSqlQuery firstRowid(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db, QStringLiteral("SELECT rowid FROM Fornitori WHERE Id = ? ORDER BY rowid LIMIT 1"), {id});
}

QSqlQuery rowAt(const QSqlDatabase &db, qint64 rowid)
{
    return runQuery(db, QStringLiteral("SELECT %1 FROM Fornitori WHERE rowid = ?").arg(columns()), {rowid});
}

QSqlQuery firstIdByName(const QSqlDatabase &db, const QString &pattern)
{
    return runQuery(db,
                    Dialect::of(db).caseless(
                        QStringLiteral("SELECT Id FROM Fornitori WHERE RS LIKE ? ESCAPE '\\' ORDER BY rowid LIMIT 1")),
                    {pattern});
}

// Unlike firstName, this statement has no ORDER BY, so with a repeated code the row read is
// whichever the engine returns first.
QVariant name(const QSqlDatabase &db, qint64 id, bool *found, QString *error)
{
    return firstValue(db, QStringLiteral("SELECT RS FROM Fornitori WHERE Id = ?"), {id}, found, error);
}

QSqlQuery insert(const QSqlDatabase &db, const Supplier &row)
{
    return runQuery(db,
                    QStringLiteral("INSERT INTO Fornitori (Id, TIPO, RS, PI, Indirizzo, CAP, Citta, "
                                   "Telefono, email, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{row.id} + fields(row));
}

// The Id can change too; rowid is bound last to match the WHERE placeholder.
QSqlQuery updateRow(const QSqlDatabase &db, qint64 rowid, const Supplier &row)
{
    return runQuery(db,
                    QStringLiteral("UPDATE Fornitori SET Id = ?, TIPO = ?, RS = ?, PI = ?, "
                                   "Indirizzo = ?, CAP = ?, Citta = ?, Telefono = ?, email = ?, "
                                   "note = ? WHERE rowid = ?"),
                    QVariantList{row.id} + fields(row) + QVariantList{rowid});
}

QSqlQuery removeRow(const QSqlDatabase &db, qint64 rowid)
{
    return runQuery(db, QStringLiteral("DELETE FROM Fornitori WHERE rowid = ?"), {rowid});
}

} // namespace brevano::db::suppliers
