#pragma once
// Where the data lives: a database file (a path) or a database on a
// PostgreSQL server, named by libpq's address form
//   postgresql://user@host:port/database?option=value&...
// The options (sslmode, connect_timeout, ...) go to libpq as they are. A
// password is never part of the address the program keeps, shows or writes:
// one typed into the address is taken out and held in memory only (see
// serverpassword.h); otherwise libpq finds it itself (PGPASSWORD, ~/.pgpass).
#include <QList>
#include <QPair>
#include <QString>

namespace brevano::db {

// True when text is a server address (it begins with "postgresql://" or
// "postgres://"); anything else is a file path.
bool isServerAddress(const QString &text);

class DatabaseLocation {
public:
    // A path stays as it is; an address is read into its parts. An address
    // that cannot be read leaves isValid() false and error() saying why.
    static DatabaseLocation parse(const QString &text);
    // An address from its parts (empty host, port or user: libpq's default).
    static DatabaseLocation server(const QString &host, int port, const QString &database, const QString &user,
                                   const QList<QPair<QString, QString>> &options = {});

    bool isServer() const { return m_server; }
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // File: the path. Server: the address without any password, the text that
    // dati.inf, the status line and every message show.
    QString text() const;

    QString path() const { return m_path; }
    QString host() const { return m_host; }
    int port() const { return m_port; } // 0: libpq's default
    QString database() const { return m_database; }
    QString user() const { return m_user; }
    const QList<QPair<QString, QString>> &options() const { return m_options; }
    // libpq's keyword=value pairs of the options, for the driver's connect
    // options ("sslmode=require;connect_timeout=5").
    QString connectOptions() const;
    // A password written into the address itself, kept here only until the
    // caller hands it to the in-memory store.
    QString typedPassword() const { return m_password; }

private:
    bool m_server = false;
    QString m_error;
    QString m_path;
    QString m_host;
    int m_port = 0;
    QString m_database;
    QString m_user;
    QString m_password;
    QList<QPair<QString, QString>> m_options;
};

} // namespace brevano::db
