#pragma once
// "Importa" and "Sincronizza": rows copied from another database in the
// working folder into the current one. The other database is only read; the
// copy of one entry is written in one transaction, so an entry that fails
// leaves nothing behind.
#include <QString>

namespace brevano {

class Dialogs;
class Session;

namespace db {

enum class ImportEntry {
    Suppliers,          // "Importa" ▸ "Fornitori"
    Customers,          // "Importa" ▸ "Clienti"
    OrvanteCustomers,   // "Sincronizza" ▸ "Clienti - Orvante": replaces every customer
    PriceListDocuments, // "Importa" ▸ "Listino - DDT - Fatture" (kept out of sight)
};

// Reads every mapped source table of sourcePath in full (opened read-only; a
// ".mdb" path through the Jet reader, dates stored as "YYYY-MM-DD"),
// then appends the rows to the database at currentPath in source order, codes
// as they are; the synchronisation deletes the current customers first, in
// the same transaction. False with the reason when anything fails, and then
// the current database is as it was. rows (when given) counts the rows added.
bool importDatabase(const QString &currentPath, const QString &sourcePath, ImportEntry entry, QString *error,
                    int *rows = nullptr);

// The menu entry: asks the source's name (without ".db", in the working
// folder; a Jet file "<name>.mdb" when there is no "<name>.db"), asks before
// replacing the customers, copies and tells the outcome.
// True when the copy was made.
bool importa(const Session &session, Dialogs &dialogs, ImportEntry entry);

} // namespace db
} // namespace brevano
