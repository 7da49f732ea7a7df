#pragma once
// Passwords of database servers, for this run only: given at a prompt (or
// typed into an address) and held in memory, never written anywhere. Keyed by
// the address without password (DatabaseLocation::text()).
#include <QString>

namespace brevano::db {

void rememberServerPassword(const QString &address, const QString &password);
// "" when none was given: libpq then looks for one itself (PGPASSWORD,
// ~/.pgpass).
QString serverPassword(const QString &address);
void forgetServerPassword(const QString &address);

// Whether the server's refusal asks for a password (none given, or a wrong
// one), so that a prompt may offer to type it.
bool needsPassword(const QString &connectionError);

} // namespace brevano::db
