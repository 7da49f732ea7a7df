#pragma once
// A customer: one row of table Clienti, and the writes the program makes on it.
#include "db/tables/customerstable.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QSqlQuery;

namespace brevano::registry {

using db::Customer;
using db::CustomerWrite;

// The columns every customer read selects, in the order customerFromQuery reads them.
QString customerColumns();
// The customer at the query's current row.
Customer customerFromQuery(const QSqlQuery &query);

// The next customer code: highest Id + 1, or 1 for an empty table.
qint64 ultimoforn(const QSqlDatabase &db, QString *error = nullptr);

// The customer's art9 text when it is longer than 5 characters, otherwise ""
// (also for a customer that does not exist or has no art9). A failed read
// also answers "", with error (when given) saying why.
QString art9cliente(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// The first row with that code.
std::optional<Customer> findCustomer(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

bool insertCustomer(const QSqlDatabase &db, const Customer &customer, QString *error);
// Rewrites the row with code oldId, its code included (customer.id).
CustomerWrite updateCustomer(const QSqlDatabase &db, qint64 oldId, const Customer &customer, QString *error);
// Deletes only the Clienti row: documents, due dates and customer prices keep the code.
CustomerWrite deleteCustomer(const QSqlDatabase &db, qint64 id, QString *error);
// updateCustomer inside a transaction the caller holds.
CustomerWrite updateCustomerInTransaction(const QSqlDatabase &db, qint64 oldId, const Customer &customer,
                                          QString *error);

} // namespace brevano::registry
