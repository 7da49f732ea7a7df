#include "db/transaction.h"

#include "db/dialect.h"
#include "db/writelock.h"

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
            m_error = errorText(m_db.lastError(), m_db.lastError().text());
    } else {
        m_begun = run(mode == Mode::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"),
                      "Unable to begin transaction");
    }
    m_open = m_begun;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return m_committed;
    // A commit that failed (the file busy past the timeout) leaves the
    // transaction open: the rollback at the end of the scope undoes it.
    if (m_server ? !m_db.commit() : !run(QStringLiteral("COMMIT"), "Unable to commit transaction")) {
        if (m_server)
            m_error = errorText(m_db.lastError(), m_db.lastError().text());
        return false;
    }
    m_open = false;
    m_committed = true;
    return true;
}

void Transaction::rollback()
{
    if (m_open) {
        if (m_server)
            m_db.rollback();
        else
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    }
    m_open = false;
}

} // namespace brevano::db
