#pragma once
// Opening the session's database, asking for the server's password when the
// server wants one that libpq could not find (PGPASSWORD, ~/.pgpass). The
// password typed is kept in memory for this run only.
#include <QString>

namespace brevano {

class Session;
class Dialogs;

// Connects once to the server address, and when the server refuses for want
// of a password, asks for it and tries once more. A cancelled prompt fails
// with the server's reason; a wrong password is forgotten.
bool reachServer(Dialogs &dialogs, const QString &address, QString *error);

// Session::openDatabase, after reachServer for a server address.
bool openDatabaseAsking(Session &session, Dialogs &dialogs, const QString &location, QString *error);

} // namespace brevano
