/*
 * Turns the register's search choices into a query on Clienti. columnFor maps each displayed entry
 * to a fixed column name. searchCustomers refuses any entry that does not map before passing the
 * column, value and sort column to db::customers::search. The ID entry searches by a number, every
 * other entry by an escaped LIKE prefix.
 */
#include "registry/customersearch.h"
#include "db/likepattern.h"

#include "app/numberread.h"

#include <QVariant>

namespace brevano::registry {

namespace {

// Entry of the choices -> column of Clienti. Only these names reach the SQL text.
QString columnFor(const QString &field)
{
    // A linear lookup over nine pairs; the entry must equal the displayed text exactly, case
    // included, or it maps to an empty name and searchCustomers rejects it.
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

} // namespace

QStringList customerSearchFields()
{
    return {QStringLiteral("Ragione Sociale"),
            QStringLiteral("PI"),
            QStringLiteral("Indirizzo"),
            QStringLiteral("CAP"),
            QStringLiteral("Citta"),
            QStringLiteral("Telefono"),
            QStringLiteral("Email"),
            QStringLiteral("Note"),
            QStringLiteral("ID")};
}

bool allCustomers(const QSqlDatabase &db, QList<Customer> *rows, QString *error)
{
    return db::customers::all(db, rows, error);
}

bool searchCustomers(const QSqlDatabase &db, const QString &field, const QString &text, const QString &sortField,
                     QList<Customer> *rows, QString *error)
{
    const QString column = columnFor(field);
    const QString sort = columnFor(sortField);
    // Both the search field and the sort field are checked, so an unknown sort entry fails the
    // search just as an unknown field does.
    if (column.isEmpty() || sort.isEmpty()) {
        if (error)
            *error = QStringLiteral("campo di ricerca sconosciuto");
        return false;
    }
    // On "ID", text "12abc" searches code 12 through leadingValue; on "Ragione Sociale", "Ros"
    // becomes an escaped prefix pattern, so a "%" typed in it is matched as a character.
    const QVariant value =
        column == QLatin1String("Id") ? QVariant(leadingValue(text)) : QVariant(db::likePrefix(text));
    return db::customers::search(db, column, value, sort, rows, error);
}

} // namespace brevano::registry
