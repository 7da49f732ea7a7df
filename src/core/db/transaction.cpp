#include "db/transaction.h"

#include <QSqlError>

namespace brevano::db {

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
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
