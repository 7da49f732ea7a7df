#pragma once
// "Collega a un server PostgreSQL...": asks the server's host, port, database
// and user (proposing those of the server in use, or of a server on this
// computer), tests the connection, asking the password only when the server
// wants one libpq could not find (kept in memory for this run), offers to
// create the tables in a database that holds none, then opens the database
// and records its address, never a password, in dati.inf.
#include <QString>

namespace brevano {

class Session;
class Dialogs;
class StatusLine;

enum class ServerConnectOutcome { Cancelled, Failed, Connected };

ServerConnectOutcome connectToServer(Session &session, Dialogs &dialogs, StatusLine &status);

} // namespace brevano
