#include "db/transaction.h"

#include "db/dialect.h"
#include "db/lostconnection.h"
#include "db/writelock.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

namespace brevano::db {

namespace {

// SQLite refuses a BEGIN inside a transaction; the server only warns and
// goes on, so that a commit here would end the owner's transaction. Inside a
// transaction block a statement starts later than its transaction; alone,
// it is its own transaction and starts with it.
bool serverTransactionOpen(const QSqlDatabase &db)
{
    if (!Dialect::of(db).isServer())
        return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT now() <> statement_timestamp()")) && q.next() && q.value(0).toBool();
}

// Open transactions by connection name.
QMutex openMutex;
QHash<QString, int> &openTransactions()
{
    static QHash<QString, int> open;
    return open;
}

} // namespace

bool transactionOpen(const QSqlDatabase &db)
{
    const QMutexLocker lock(&openMutex);
    return openTransactions().value(db.connectionName()) > 0;
}

// SQLite's statements run through the connection itself, so that a failure
// keeps the engine's result code (the driver's own begin and commit drop it)
// and a write transaction can begin IMMEDIATE; the driver keeps no state of
// its own about a transaction.
// what: the driver's words for the step, kept in the reason as the driver
// itself gives them.
bool Transaction::run(const QString &sql, const char *what)
{
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    const QSqlError e = q.lastError();
    m_error = errorText(e, QSqlError(QString::fromLatin1(what), e.databaseText(), QSqlError::TransactionError).text());
    return false;
}

Transaction::Transaction(const QSqlDatabase &db, Mode mode) : m_db(db), m_server(Dialect::of(db).isServer())
{
    if (serverTransactionOpen(m_db)) {
        m_error = QStringLiteral("una transazione è già aperta su questa connessione");
        return;
    }
    if (m_server) {
        m_begun = m_db.transaction();
        if (!m_begun)
            m_error = failure();
    } else {
        m_begun = run(mode == Mode::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"),
                      "Unable to begin transaction");
    }
    setOpen(m_begun);
}

Transaction::~Transaction()
{
    rollback();
}

// A lost server link is told as such; another desk's lock in the words of
// writelock.h; anything else in the driver's.
QString Transaction::failure() const
{
    const QSqlError e = m_db.lastError();
    return withLostConnection(m_db.driver(), errorText(e, e.text()));
}

void Transaction::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    const QMutexLocker lock(&openMutex);
    int &count = openTransactions()[m_db.connectionName()];
    count += open ? 1 : -1;
    if (count <= 0)
        openTransactions().remove(m_db.connectionName());
}

bool Transaction::commit()
{
    if (!m_open)
        return m_committed;
    // A commit that failed (the file busy past the timeout) leaves the
    // transaction open: the rollback at the end of the scope undoes it.
    if (m_server ? !m_db.commit() : !run(QStringLiteral("COMMIT"), "Unable to commit transaction")) {
        if (m_server)
            m_error = failure();
        return false;
    }
    setOpen(false);
    m_committed = true;
    return true;
}

bool Transaction::rollback()
{
    if (!m_open)
        return true;
    setOpen(false);
    QSqlQuery q(m_db);
    if (m_server ? m_db.rollback() : q.exec(QStringLiteral("ROLLBACK")))
        return true;
    if (m_error.isEmpty())
        m_error = m_server ? failure() : errorText(q.lastError(), q.lastError().text());
    return false;
}

} // namespace brevano::db
