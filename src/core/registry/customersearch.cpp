#include "registry/customersearch.h"
#include "db/query.h"

#include "db/likepattern.h"

#include "app/numberread.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::registry {

namespace {

// Entry of the choices -> column of Clienti. Only these names reach the SQL text.
QString columnFor(const QString &field)
{
    static const QList<QPair<QString, QString>> map = {
        {QStringLiteral("Ragione Sociale"), QStringLiteral("RS")},
        {QStringLiteral("PI"), QStringLiteral("PI")},
        {QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo")},
        {QStringLiteral("CAP"), QStringLiteral("CAP")},
        {QStringLiteral("Citta"), QStringLiteral("Citta")},
        {QStringLiteral("Telefono"), QStringLiteral("Telefono")},
        {QStringLiteral("Email"), QStringLiteral("email")},
        {QStringLiteral("Note"), QStringLiteral("note")},
        {QStringLiteral("ID"), QStringLiteral("Id")},
    };
    for (const auto &p : map)
        if (p.first == field)
            return p.second;
    return QString();
}

bool readCustomers(QSqlQuery &q, QList<Customer> *rows, QString *error)
{
    q.setForwardOnly(true);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    QList<Customer> read;
    while (q.next())
        read.append(customerFromQuery(q));
    // A walk ended by a damaged page is an error, not a shorter list.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    *rows = read;
    return true;
}

} // namespace

QStringList customerSearchFields()
{
    return {QStringLiteral("Ragione Sociale"), QStringLiteral("PI"), QStringLiteral("Indirizzo"),
            QStringLiteral("CAP"), QStringLiteral("Citta"), QStringLiteral("Telefono"),
            QStringLiteral("Email"), QStringLiteral("Note"), QStringLiteral("ID")};
}

bool allCustomers(const QSqlDatabase &db, QList<Customer> *rows, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM Clienti ORDER BY Id, rowid").arg(customerColumns()));
    return readCustomers(q, rows, error);
}

bool searchCustomers(const QSqlDatabase &db, const QString &field, const QString &text,
                     const QString &sortField, QList<Customer> *rows, QString *error)
{
    const QString column = columnFor(field);
    const QString sort = columnFor(sortField);
    if (column.isEmpty() || sort.isEmpty()) {
        if (error)
            *error = QStringLiteral("campo di ricerca sconosciuto");
        return false;
    }
    QSqlQuery q(db);
    if (column == QLatin1String("Id")) {
        q.prepare(QStringLiteral("SELECT %1 FROM Clienti WHERE Id = ? ORDER BY %2, rowid")
                      .arg(customerColumns(), sort));
        q.addBindValue(leadingValue(text));
    } else {
        q.prepare(QStringLiteral("SELECT %1 FROM Clienti WHERE %2 LIKE ? ESCAPE '\\' "
                                 "ORDER BY %3, rowid")
                      .arg(customerColumns(), column, sort));
        q.addBindValue(db::likePrefix(text));
    }
    return readCustomers(q, rows, error);
}

} // namespace brevano::registry
