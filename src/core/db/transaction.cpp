#include "db/transaction.h"

#include "db/dialect.h"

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

} // namespace

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    if (serverTransactionOpen(m_db)) {
        m_error = QStringLiteral("una transazione è già aperta su questa connessione");
        return;
    }
    m_begun = m_open = m_db.transaction();
    if (!m_begun)
        m_error = m_db.lastError().text();
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return m_committed;
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        return false;
    }
    m_open = false;
    m_committed = true;
    return true;
}

void Transaction::rollback()
{
    if (m_open)
        m_db.rollback();
    m_open = false;
}

} // namespace brevano::db
