#pragma once
// Copies of a database on a PostgreSQL server: pg_dump writes the server's
// own archive of the database (custom format), pg_restore puts one back.
// The tools reach the server with the connection's parameters in libpq's
// environment (PGHOST, PGPORT, PGUSER, PGDATABASE, PGPASSWORD, PGSSLMODE,
// PGOPTIONS, ...), never on their command line, where other users of the
// computer could read them; they never ask for a password on a terminal.
#include "db/databaselocation.h"

#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

// The address of an open server connection, with the options it was opened
// with (connect_timeout included).
DatabaseLocation locationOf(const QSqlDatabase &db);

// base with libpq's variables for location and password ("" keeps what
// base says: PGPASSWORD, ~/.pgpass). Options without a variable of their
// own (keepalives, ...) only tune the connection and are left out.
QProcessEnvironment serverEnvironment(const DatabaseLocation &location, const QString &password,
                                      const QProcessEnvironment &base = QProcessEnvironment::systemEnvironment());

// "" when the tool (pg_dump, pg_restore) is on the PATH, otherwise
// "pg_dump non installato: ..." with the package that brings it.
QString missingToolText(const QString &tool);

// Runs pg_dump of location's database into file (written by pg_dump itself:
// the caller writes to a temporary name and renames it when this succeeds).
// False with the reason, pg_dump's own words included.
bool dumpServerDatabase(const DatabaseLocation &location, const QString &password, const QString &file, QString *error);

// Whether the file begins as pg_dump's archive does ("PGDMP").
bool isServerArchive(const QString &path);
// Reads the archive's table of contents (pg_restore --list); false with why.
bool checkServerArchive(const QString &path, QString *error);

// Replaces the contents of location's database with the archive, in one
// transaction: on any failure the database stays as it was.
bool restoreServerDatabase(const DatabaseLocation &location, const QString &password, const QString &archive,
                           QString *error);

} // namespace brevano::db
