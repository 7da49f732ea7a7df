#include "registry/customer.h"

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

CustomerWrite updateCustomer(const QSqlDatabase &db, qint64 oldId, const Customer &c, QString *error)
{
    return db::customers::update(db, oldId, c, error);
}

CustomerWrite deleteCustomer(const QSqlDatabase &db, qint64 id, QString *error)
{
    return db::customers::remove(db, id, error);
}

} // namespace brevano::registry
