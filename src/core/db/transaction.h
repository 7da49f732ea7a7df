#pragma once
// A transaction for the length of a scope: it begins when made and rolls
// back when the scope ends without a commit that succeeded. A begin that
// fails leaves the connection as it was (a transaction already open there
// stays its owner's). On a server connection that was lost meanwhile every
// step fails with "connessione al server persa (…)": the server drops the
// interrupted transaction itself, so nothing of it is kept.
//
// A write transaction takes the database for writing as it begins (BEGIN
// IMMEDIATE on SQLite): what it reads before its first write is still so
// when it commits, and a second desk waits for it (see writelock.h). A
// transaction that only reads says so, and does not keep writers waiting
// for its begin.
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

class Transaction {
public:
    enum class Mode { Write, Read };
    explicit Transaction(const QSqlDatabase &db, Mode mode = Mode::Write);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the begin failed; error() then says why.
    bool begun() const { return m_begun; }
    // True when committed; otherwise error() says why and the transaction
    // is still rolled back at the end of the scope.
    bool commit();
    // Ends it now, when what follows (a message) must not wait for the scope.
    // False when the rollback could not run (the connection was lost: the
    // server has dropped the transaction); error() then says why, unless an
    // earlier failure already does.
    bool rollback();
    // The reason of the failed begin, commit or rollback, "" when none
    // failed: the driver's, the lost connection's, or the text of
    // writelock.h's contentionMessage when another desk kept the database
    // busy.
    QString error() const { return m_error; }

private:
    bool run(const QString &sql, const char *what);
    QString failure() const;
    void setOpen(bool open);

    QSqlDatabase m_db;
    bool m_server = false;
    bool m_begun = false;
    bool m_open = false; // begun, and neither committed nor rolled back yet
    bool m_committed = false;
    QString m_error;
};

// Whether a Transaction is open on db's connection (a reconnection waits for
// its end).
bool transactionOpen(const QSqlDatabase &db);

} // namespace brevano::db
