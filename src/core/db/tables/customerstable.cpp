/*
 * Holds every statement the program runs on Clienti. Id is not unique, so several rows may share a
 * code: rowid fixes storage order, and most lookups and writes act on the earliest row with a
 * code. Dialect adapts the SQL text and fetch mode to a SQLite file or a server. Some readers fill
 * a list of Customer through fromRecord; others return a QSqlQuery for the caller to walk.
 */
#include "db/tables/customerstable.h"

#include "db/dialect.h"
#include "db/nextid.h"
#include "db/query.h"
#include "db/schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace brevano::db::customers {

namespace {

// Takes a query the caller has prepared and bound. *rows is replaced only on success and left
// untouched on failure.
bool readRows(const QSqlDatabase &db, QSqlQuery &q, QList<Customer> *rows, QString *error)
{
    // As runQuery reads (query.h): row by row from the file, whole from the
    // server, whose driver would otherwise fetch each row on its own.
    q.setForwardOnly(!Dialect::of(db).isServer());
    // Forward-only must be set before exec to take effect.
    if (!q.exec()) {
        if (error)
            *error = db::errorText(q);
        return false;
    }
    QList<Customer> read;
    while (q.next())
        read.append(fromRecord(q));
    // A walk ended by a damaged page is an error, not a shorter list.
    if (const QString reason = failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    *rows = read;
    return true;
}

// Binds the ten text fields in this order, which must match both INSERT's first ten placeholders
// and UPDATE's SET list before Id. Changing one order requires changing the others. Pointers avoid
// copying the strings.
void bindFields(QSqlQuery &q, const Customer &c)
{
    for (const QString *v :
         {&c.rs, &c.pi, &c.indirizzo, &c.cap, &c.citta, &c.telefono, &c.email, &c.note, &c.pagamento, &c.art9})
        q.addBindValue(*v);
}

// No affected row, as when no row has the requested code, gives NotFound rather than Failed.
CustomerWrite finishWrite(QSqlQuery &q, QString *error)
{
    if (!q.exec()) {
        if (error)
            *error = db::errorText(q);
        return CustomerWrite::Failed;
    }
    return q.numRowsAffected() > 0 ? CustomerWrite::Done : CustomerWrite::NotFound;
}

} // namespace

// The positions here are the indices fromRecord reads, 0 for Id through 10 for art9.
QString columns()
{
    return QStringLiteral("Id, RS, PI, Indirizzo, CAP, Citta, Telefono, email, note, Pagamento, art9");
}

// toString turns a Null column into an empty text.
Customer fromRecord(const QSqlQuery &r)
{
    Customer c;
    c.id = r.value(0).toLongLong();
    c.rs = r.value(1).toString();
    c.pi = r.value(2).toString();
    c.indirizzo = r.value(3).toString();
    c.cap = r.value(4).toString();
    c.citta = r.value(5).toString();
    c.telefono = r.value(6).toString();
    c.email = r.value(7).toString();
    c.note = r.value(8).toString();
    c.pagamento = r.value(9).toString();
    c.art9 = r.value(10).toString();
    return c;
}

qint64 nextId(const QSqlDatabase &db, QString *error)
{
    return db::nextId(db, QStringLiteral("Clienti"), error);
}

// A failed exec and a missing row both give nullopt. After no row, error takes failure(q), which
// is empty when the walk simply found nothing.
std::optional<Customer> find(const QSqlDatabase &db, qint64 id, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM Clienti WHERE Id = ? ORDER BY rowid LIMIT 1").arg(columns()));
    q.addBindValue(id);
    if (!q.exec()) {
        if (error)
            *error = db::errorText(q);
        return std::nullopt;
    }
    if (!q.next()) {
        if (error)
            *error = failure(q);
        return std::nullopt;
    }
    return fromRecord(q);
}

// Same earliest-row rule as find, reading only art9.
std::optional<QString> art9(const QSqlDatabase &db, qint64 id, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT art9 FROM Clienti WHERE Id = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(id);
    q.exec();
    if (!q.next()) {
        if (error)
            *error = failure(q);
        return std::nullopt;
    }
    return q.value(0).toString();
}

// No ORDER BY, so with a shared code which row's RS comes back is up to the database.
QVariant name(const QSqlDatabase &db, qint64 id, QString *error)
{
    return firstValue(db, QStringLiteral("SELECT RS FROM Clienti WHERE Id = ?"), {id}, nullptr, error);
}

// Alphabetical sorts all matches by the dialect's folded RS, and firstValue takes the first.
// Stored takes the earliest stored match. The C++ '\\' is a single backslash in the SQL text.
QVariant idByName(const QSqlDatabase &db, const QString &pattern, NameOrder order, QString *error)
{
    const Dialect dialect = Dialect::of(db);
    const QString sql =
        order == NameOrder::Alphabetical
            ? QStringLiteral("SELECT Id FROM Clienti WHERE RS LIKE ? ESCAPE '\\' ORDER BY %1").arg(dialect.folded("RS"))
            : QStringLiteral("SELECT Id FROM Clienti WHERE RS LIKE ? ESCAPE '\\' ORDER BY rowid LIMIT 1");
    return firstValue(db, dialect.caseless(sql), {pattern}, nullptr, error);
}

// Duplicate codes come out in storage order.
bool all(const QSqlDatabase &db, QList<Customer> *rows, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM Clienti ORDER BY Id, rowid").arg(columns()));
    return readRows(db, q, rows, error);
}

// column and sortColumn are spliced into the SQL text, while value is bound. For a text column
// such as RS, textColumnSize > 0 sorts by the folded value; a column such as Id sorts as it is.
// rowid breaks ties.
bool search(const QSqlDatabase &db, const QString &column, const QVariant &value, const QString &sortColumn,
            QList<Customer> *rows, QString *error)
{
    QSqlQuery q(db);
    const Dialect dialect = Dialect::of(db);
    // Texts sort as on SQLite, without regard to case.
    const QString sort = dialect.ascending(
        textColumnSize(QStringLiteral("Clienti"), sortColumn) > 0 ? dialect.folded(sortColumn) : sortColumn);
    // Id is compared for equality, with value bound as given; every other column goes through
    // LIKE.
    if (column == QLatin1String("Id"))
        q.prepare(QStringLiteral("SELECT %1 FROM Clienti WHERE Id = ? ORDER BY %2, rowid").arg(columns(), sort));
    else
        q.prepare(dialect.caseless(QStringLiteral("SELECT %1 FROM Clienti WHERE %2 LIKE ? ESCAPE '\\' "
                                                  "ORDER BY %3, rowid")
                                       .arg(columns(), column, sort)));
    q.addBindValue(value);
    return readRows(db, q, rows, error);
}

// A null pattern lists every row. An empty but non-null pattern still runs LIKE '', which matches
// only empty names.
QSqlQuery idsAndNames(const QSqlDatabase &db, const QString &pattern)
{
    if (pattern.isNull())
        return runQuery(db, QStringLiteral("SELECT Id, RS FROM Clienti ORDER BY rowid"));
    return runQuery(db,
                    Dialect::of(db).caseless(
                        QStringLiteral("SELECT Id, RS FROM Clienti WHERE RS LIKE ? ESCAPE '\\' ORDER BY rowid")),
                    {pattern});
}

// id is pasted in as SQL, typically a column of the outer statement. LIMIT 1 keeps the subquery to
// one value even when codes repeat.
QString nameOf(const QString &id)
{
    return QStringLiteral("(SELECT c.RS FROM Clienti c WHERE c.Id = %1 LIMIT 1)").arg(id);
}

// The fourth column is true when some DDT of the customer has IdFattura 0. As in idsAndNames, only
// a null pattern drops the WHERE clause.
QSqlQuery withOpenDdts(const QSqlDatabase &db, const QString &pattern)
{
    QString sql = QStringLiteral("SELECT c.Id, c.RS, c.Pagamento, "
                                 "EXISTS (SELECT 1 FROM DDT d WHERE d.IdFattura = 0 AND d.IdCliente = c.Id) "
                                 "FROM Clienti c");
    if (pattern.isNull())
        return runQuery(db, sql + QStringLiteral(" ORDER BY c.rowid"));
    sql += QStringLiteral(" WHERE c.RS LIKE ? ESCAPE '\\'");
    return runQuery(db, Dialect::of(db).caseless(sql + QStringLiteral(" ORDER BY c.rowid")), {pattern});
}

// text and pattern fill the two placeholders. With text "", the first test is true for every row,
// so pattern is ignored.
QSqlQuery namesAndIds(const QSqlDatabase &db, const QString &text, const QString &pattern)
{
    return runQuery(db,
                    Dialect::of(db).caseless(QStringLiteral("SELECT RS, Id FROM Clienti WHERE ? = '' OR RS LIKE ? "
                                                            "ESCAPE '\\' ORDER BY rowid")),
                    {text, pattern});
}

QSqlQuery firstName(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db, QStringLiteral("SELECT RS FROM Clienti WHERE Id = ? ORDER BY rowid LIMIT 1"), {id});
}

// firstStored adds ORDER BY rowid, so the first row walked is the earliest stored; without it the
// order is up to the database.
QSqlQuery address(const QSqlDatabase &db, qint64 id, bool firstStored)
{
    if (firstStored)
        return runQuery(
            db, QStringLiteral("SELECT RS, Indirizzo, CAP, Citta, PI FROM Clienti WHERE Id = ? ORDER BY rowid"), {id});
    return runQuery(db, QStringLiteral("SELECT RS, Indirizzo, CAP, Citta, PI FROM Clienti WHERE Id = ?"), {id});
}

CustomerAddress addressFromRecord(const QSqlQuery &q)
{
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString()};
}

// Only prepares the statement; the caller binds an Id and runs it for each customer. LIMIT 1 has
// no ORDER BY, so with shared codes any one matching row may come back.
void prepareHeaderLookup(QSqlQuery &query)
{
    query.prepare(QStringLiteral("SELECT PI, RS, Indirizzo, CAP, Citta FROM Clienti WHERE Id = ? LIMIT 1"));
}

// Id is bound last so that bindFields' order serves both insert and update.
bool insert(const QSqlDatabase &db, const Customer &c, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Clienti (RS, PI, Indirizzo, CAP, Citta, Telefono, email, "
                             "note, Pagamento, art9, Id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bindFields(q, c);
    q.addBindValue(c.id);
    if (!q.exec()) {
        if (error)
            *error = db::errorText(q);
        return false;
    }
    return true;
}

// Binds ten fields, then the new Id, then oldId for the subquery. update(db, 7, c) with c.id 9
// recodes only the earliest row with Id 7, and other rows with 7 keep their code.
CustomerWrite update(const QSqlDatabase &db, qint64 oldId, const Customer &c, QString *error)
{
    QSqlQuery q(db);
    // Only the first row with the code, as a single record is edited.
    q.prepare(QStringLiteral("UPDATE Clienti SET RS = ?, PI = ?, Indirizzo = ?, CAP = ?, Citta = ?, "
                             "Telefono = ?, email = ?, note = ?, Pagamento = ?, art9 = ?, Id = ? "
                             "WHERE rowid = (SELECT rowid FROM Clienti WHERE Id = ? "
                             "ORDER BY rowid LIMIT 1)"));
    bindFields(q, c);
    q.addBindValue(c.id);
    q.addBindValue(oldId);
    return finishWrite(q, error);
}

// Same earliest-row rule: of several rows sharing the code, only one is deleted per call.
CustomerWrite remove(const QSqlDatabase &db, qint64 id, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM Clienti WHERE rowid = (SELECT rowid FROM Clienti "
                             "WHERE Id = ? ORDER BY rowid LIMIT 1)"));
    q.addBindValue(id);
    return finishWrite(q, error);
}

// Returns "" on success, otherwise the failure text.
QString removeAll(const QSqlDatabase &db)
{
    return failure(runQuery(db, QStringLiteral("DELETE FROM Clienti")));
}

} // namespace brevano::db::customers
