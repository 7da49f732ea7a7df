#pragma once
// Suppliers and carriers (table Fornitori): reading the register, quick
// search, deletion and the name lookup used by other windows.
#include "db/tables/supplierstable.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano::registry {

using db::Supplier;

// TIPO values.
inline const QString supplierType()
{
    return QStringLiteral("F");
}
inline const QString carrierType()
{
    return QStringLiteral("V");
}

// The icon a row of the register shows: a TIPO that is neither "F" nor "V"
// takes the icon of the row before it (none for the first row).
enum class SupplierIcon { None, Supplier, Carrier };
QList<SupplierIcon> supplierIcons(const QList<Supplier> &rows);

// Every supplier, in the order they are stored.
QList<Supplier> allSuppliers(const QSqlDatabase &db, QString *error = nullptr);

// The choices of the quick search's "In:" box, in order ("Ragione Sociale",
// "PI", "Indirizzo", "CAP", "Citta", "Telefono", "Email", "Note").
QStringList supplierSearchFields();

// Suppliers whose field starts with text (case-insensitive; quotes, % and _
// are matched as themselves), in the order they are stored. An unknown field
// finds nothing.
QList<Supplier> searchSuppliers(const QSqlDatabase &db, const QString &field, const QString &text,
                                QString *error = nullptr);

// nomefornitore: the name of the supplier with that code, "" when none.
QString supplierName(const QSqlDatabase &db, qint64 id);

// Deletes the supplier with that code (the first row holding it). Articles,
// DDTs and movements that refer to it are left as they are.
enum class SupplierDeleteOutcome { Deleted, Missing, Failed };
SupplierDeleteOutcome deleteSupplier(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

} // namespace brevano::registry
