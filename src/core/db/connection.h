#pragma once
// Opening database files. The program never creates a database by opening a
// path: a missing file or a file that is not a database is an error with its
// reason.
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

// Opens (or reopens) the connection `name` on the database file at path,
// with durable writes and the program's pragmas, or, when path is a server
// address (databaselocation.h), on that PostgreSQL database. On failure the
// connection is removed and error holds the reason in Italian (for a server,
// with libpq's own words, which never hold the password).
bool openConnection(const QString &name, const QString &path, QString *error);
void closeConnection(const QString &name);

// The connection `name` on the server at address, opened again in place
// when the server dropped it (lostconnection.h), so that every copy of it
// works again; with the same address and the password kept in memory. True
// when it is usable (a file, a live link, or reopened). False when the
// server still cannot be reached (the reason then goes with the errors of
// its statements), or a transaction is still open on it.
bool reconnectIfLost(const QString &name, const QString &address);

// SQLite's quick check over the whole file (every page of every table and
// index, without comparing indexes to their tables). False for a damaged file,
// with problem saying what is wrong in Italian. Always true on a server.
bool quickCheck(const QSqlDatabase &db, QString *problem);

// A connection that lives as long as one operation.
class ScopedConnection {
public:
    explicit ScopedConnection(const QString &path);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase database() const;

private:
    QString m_name;
    QString m_error;
    bool m_open = false;
};

// Applied to every connection: durable commits, case-insensitive LIKE.
bool applyPragmas(QSqlDatabase &db, QString *error);

} // namespace brevano::db
