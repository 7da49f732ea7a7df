#pragma once
// The customer register's list: every customer, or the quick search by a
// field's prefix (or by code) sorted by a field. One query per refresh.
#include "registry/customer.h"

#include <QList>
#include <QStringList>

namespace brevano::registry {

// The entries of "In:" and "Ordina per:", in their order: "Ragione Sociale",
// "PI", "Indirizzo", "CAP", "Citta", "Telefono", "Email", "Note", "ID".
QStringList customerSearchFields();

// Every customer, in code order.
bool allCustomers(const QSqlDatabase &db, QList<Customer> *rows, QString *error);

// field and sortField are entries of customerSearchFields(). For "ID" the
// text's leading numeric value must equal the code ("abc" looks for code 0);
// for the others the field must start with the text, case ignored. An unknown
// field is an error.
bool searchCustomers(const QSqlDatabase &db, const QString &field, const QString &text, const QString &sortField,
                     QList<Customer> *rows, QString *error);

} // namespace brevano::registry
