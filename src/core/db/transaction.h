#pragma once
// A transaction for the length of a scope: it begins when made and rolls
// back when the scope ends without a commit that succeeded. A begin that
// fails leaves the connection as it was (a transaction already open there
// stays its owner's).
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the begin failed; error() then says why.
    bool begun() const { return m_begun; }
    // True when committed; otherwise error() says why and the transaction
    // is still rolled back at the end of the scope.
    bool commit();
    // Ends it now, when what follows (a message) must not wait for the scope.
    void rollback();
    // The driver's reason of the failed begin or commit, "" when none failed.
    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    bool m_begun = false;
    bool m_open = false; // begun, and neither committed nor rolled back yet
    bool m_committed = false;
    QString m_error;
};

} // namespace brevano::db
