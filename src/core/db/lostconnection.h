#pragma once
// A server connection that the server dropped (stopped, restarted, the
// network gone). libpq notices it when a statement fails and marks the
// connection broken; Qt's driver then closes itself, and from there on runs
// no statement and reports no error for it either. Asking is a local look at
// libpq's state, never a round trip to the server.
#include <QSqlDatabase>
#include <QString>

class QSqlDriver;

namespace brevano::db {

// True for a server connection whose link is broken, or that a reconnection
// left closed; never for a SQLite file.
bool connectionLost(const QSqlDriver *driver);
bool connectionLost(const QSqlDatabase &db);

// "connessione al server persa (reason)", the reason on one line.
QString lostConnectionMessage(const QString &reason);

// reason as it is, or, when the connection behind driver is lost, the
// lost-connection message around it (around the reason the last
// reconnection failed, when one did).
QString withLostConnection(const QSqlDriver *driver, const QString &reason);

// Why the last reconnection of the connection behind driver failed ("" once
// one succeeded), so that the statements that then fail on it say why.
void noteReconnectionFailure(const QSqlDriver *driver, const QString &reason);

} // namespace brevano::db
