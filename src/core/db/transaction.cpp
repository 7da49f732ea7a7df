#include "db/transaction.h"

#include "db/dialect.h"
#include "db/lostconnection.h"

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

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    if (serverTransactionOpen(m_db)) {
        m_error = QStringLiteral("una transazione è già aperta su questa connessione");
        return;
    }
    m_begun = m_db.transaction();
    setOpen(m_begun);
    if (!m_begun)
        m_error = failure();
}

Transaction::~Transaction()
{
    rollback();
}

QString Transaction::failure() const
{
    return withLostConnection(m_db.driver(), m_db.lastError().text());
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
    if (!m_db.commit()) {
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
    if (m_db.rollback())
        return true;
    if (m_error.isEmpty())
        m_error = failure();
    return false;
}

} // namespace brevano::db
