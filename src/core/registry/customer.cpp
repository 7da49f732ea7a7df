/*
 * Gives the registry access to table Clienti: reads forward to the customers table helpers, while
 * updates and deletions also move or remove rows of the program's own tables that have an
 * IdCliente column. updateCustomer and deleteCustomer wrap that two-step change in their own
 * transaction; updateCustomerInTransaction runs the same steps inside one the caller already
 * holds.
 */
#include "registry/customer.h"

#include "db/dialect.h"
#include "db/owntables.h"
#include "db/query.h"
#include "db/transaction.h"

namespace brevano::registry {

QString customerColumns()
{
    return db::customers::columns();
}

Customer customerFromQuery(const QSqlQuery &r)
{
    return db::customers::fromRecord(r);
}

qint64 ultimoforn(const QSqlDatabase &db, QString *error)
{
    return db::customers::nextId(db, error);
}

QString art9cliente(const QSqlDatabase &db, qint64 id, QString *error)
{
    const std::optional<QString> text = db::customers::art9(db, id, error);
    // Five characters or fewer, a missing customer and a failed read all answer ""; "12345" gives
    // "" while "123456" is returned.
    return text && text->size() > 5 ? *text : QString();
}

std::optional<Customer> findCustomer(const QSqlDatabase &db, qint64 id, QString *error)
{
    return db::customers::find(db, id, error);
}

bool insertCustomer(const QSqlDatabase &db, const Customer &c, QString *error)
{
    return db::customers::insert(db, c, error);
}

namespace {

// Our own tables keyed by the customer's code (a column IdCliente) follow
// its row: a new code moves them, a deletion removes them, so that a code
// given again later does not inherit them.
bool followCustomer(const QSqlDatabase &db, qint64 oldId, std::optional<qint64> newId, QString *error)
{
    // Each own table is checked for a column named exactly IdCliente; the comparison is
    // case-sensitive.
    for (const db::Table &t : db::ownTables()) {
        bool keyed = false;
        for (const db::Column &c : t.columns)
            keyed = keyed || c.name == QLatin1String("IdCliente");
        // A rewrite that keeps the same code has nothing to move, so no statement runs for it.
        if (!keyed || (newId && *newId == oldId))
            continue;
        // The table name is quoted through the database's dialect before going into the statement
        // text.
        const QString table = db::Dialect::of(db).identifier(t.name);
        const QSqlQuery q =
            newId ? db::runQuery(db, QStringLiteral("UPDATE %1 SET IdCliente = ? WHERE IdCliente = ?").arg(table),
                                 {*newId, oldId})
                  : db::runQuery(db, QStringLiteral("DELETE FROM %1 WHERE IdCliente = ?").arg(table), {oldId});
        if (!db::succeeded(q)) {
            if (error)
                *error = db::failure(q);
            return false;
        }
    }
    return true;
}

CustomerWrite changeCustomerRows(const QSqlDatabase &db, qint64 oldId, const Customer *c, QString *error)
{
    const CustomerWrite done =
        c ? db::customers::update(db, oldId, *c, error) : db::customers::remove(db, oldId, error);
    // NotFound and Failed from the Clienti write return before any own table is touched.
    if (done != CustomerWrite::Done)
        return done;
    if (!followCustomer(db, oldId, c ? std::optional<qint64>(c->id) : std::nullopt, error))
        return CustomerWrite::Failed;
    return CustomerWrite::Done;
}

CustomerWrite changeCustomer(const QSqlDatabase &db, qint64 oldId, const Customer *c, QString *error)
{
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return CustomerWrite::Failed;
    }
    // Every early return here comes before commit, so nothing of a failed change is committed.
    const CustomerWrite done = changeCustomerRows(db, oldId, c, error);
    if (done != CustomerWrite::Done)
        return done;
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return CustomerWrite::Failed;
    }
    return CustomerWrite::Done;
}

} // namespace

CustomerWrite updateCustomer(const QSqlDatabase &db, qint64 oldId, const Customer &c, QString *error)
{
    return changeCustomer(db, oldId, &c, error);
}

CustomerWrite deleteCustomer(const QSqlDatabase &db, qint64 id, QString *error)
{
    return changeCustomer(db, id, nullptr, error);
}

CustomerWrite updateCustomerInTransaction(const QSqlDatabase &db, qint64 oldId, const Customer &c, QString *error)
{
    return changeCustomerRows(db, oldId, &c, error);
}

} // namespace brevano::registry
