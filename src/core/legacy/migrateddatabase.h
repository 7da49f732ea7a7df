#pragma once
// The database a migration created becoming the one in use, as the database
// "Crea database vuoto" creates does.
#include <QString>

namespace brevano {

class Session;
class Dialogs;
class StatusLine;

namespace legacy {

// The session opens it, dati.inf records it and the status line says so. A
// failure is told in a message box; false then.
bool useMigratedDatabase(Session &session, Dialogs &dialogs, StatusLine &status, const QString &path);

} // namespace legacy
} // namespace brevano
