#include "registry/customer.h"
#include "db/query.h"

#include "db/nextid.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::registry {

QString customerColumns()
{
    return QStringLiteral("Id, RS, PI, Indirizzo, CAP, Citta, Telefono, email, note, Pagamento, art9");
}

Customer customerFromQuery(const QSqlQuery &r)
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

qint64 ultimoforn(const QSqlDatabase &db, QString *error)
{
    return db::nextId(db, QStringLiteral("Clienti"), error);
}

QString art9cliente(const QSqlDatabase &db, qint64 id, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT art9 FROM Clienti WHERE Id = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(id);
    q.exec();
    if (!q.next()) {
        if (error)
            *error = db::failure(q);
        return QString();
    }
    const QString text = q.value(0).toString();
    return text.size() > 5 ? text : QString();
}

std::optional<Customer> findCustomer(const QSqlDatabase &db, qint64 id, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM Clienti WHERE Id = ? ORDER BY rowid LIMIT 1")
                  .arg(customerColumns()));
    q.addBindValue(id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    if (!q.next()) {
        if (error)
            *error = db::failure(q);
        return std::nullopt;
    }
    return customerFromQuery(q);
}

namespace {

void bindFields(QSqlQuery &q, const Customer &c)
{
    for (const QString *v : {&c.rs, &c.pi, &c.indirizzo, &c.cap, &c.citta, &c.telefono, &c.email,
                             &c.note, &c.pagamento, &c.art9})
        q.addBindValue(*v);
}

} // namespace

bool insertCustomer(const QSqlDatabase &db, const Customer &c, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Clienti (RS, PI, Indirizzo, CAP, Citta, Telefono, email, "
                             "note, Pagamento, art9, Id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bindFields(q, c);
    q.addBindValue(c.id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

CustomerWrite updateCustomer(const QSqlDatabase &db, qint64 oldId, const Customer &c,
                             QString *error)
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
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return CustomerWrite::Failed;
    }
    return q.numRowsAffected() > 0 ? CustomerWrite::Done : CustomerWrite::NotFound;
}

CustomerWrite deleteCustomer(const QSqlDatabase &db, qint64 id, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM Clienti WHERE rowid = (SELECT rowid FROM Clienti "
                             "WHERE Id = ? ORDER BY rowid LIMIT 1)"));
    q.addBindValue(id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return CustomerWrite::Failed;
    }
    return q.numRowsAffected() > 0 ? CustomerWrite::Done : CustomerWrite::NotFound;
}

} // namespace brevano::registry
