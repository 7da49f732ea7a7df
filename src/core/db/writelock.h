#pragma once
// Several desks writing to one database at once. A number (a document's, or
// the next Id of a table) is read free and then taken by the same write
// transaction, under a lock that a second desk waits for:
// - on a SQLite file every write transaction (db::Transaction) begins with
//   BEGIN IMMEDIATE, so it holds the file's write lock from its first read;
//   a desk that finds it taken waits up to the connection's busy timeout;
// - on the server (READ COMMITTED) the transaction takes an advisory lock,
//   per table and year for document numbers, per table for Ids, released by
//   its commit or rollback. Each statement after the lock sees what the
//   desk that held it committed.
// Within one transaction the locks are taken in one order: document numbers
// before Ids. A wait the server ends anyway (a deadlock, the lock timeout)
// fails the action with contentionMessage's words.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace brevano::db {

// The numbers of table (a schema table) in year: locked until the end of the
// open transaction on the server; nothing to do on SQLite, where the
// transaction already holds the write lock. Year 0 stands for the table's
// Ids. False with the reason when the lock could not be had. Outside a
// transaction the lock ends with the statement: call it inside the
// transaction that writes the number.
bool lockNumbers(const QSqlDatabase &db, const QString &table, int year, QString *error = nullptr);

// The text for an error that another desk's write caused (the file busy past
// the timeout, the server's lock timeout, a deadlock, a serialization
// failure); "" for any other error.
QString contentionMessage(const QSqlError &error);

// The error as the user reads it: contentionMessage when it is one,
// otherwise `otherwise`, or the engine's own words when that is "".
QString errorText(const QSqlError &error, const QString &otherwise = QString());

} // namespace brevano::db
