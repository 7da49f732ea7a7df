/*
 * Writes rows in bulk into an existing SQLite file through one read-write connection, opened
 * without the create flag. One prepared statement at a time is kept in m_statement. prepare
 * replaces it, then bind and step run once per row, and the statement is reset after each step.
 * indexes and commit drop it too, so a statement must be prepared again after either. The last
 * failure's text stays in m_error. A transaction opened by begin and not committed is rolled back
 * by the destructor.
 */
#include "legacy/sqlitebulkwriter.h"

#include <QFile>

#include <sqlite3.h>

namespace brevano::legacy {

SqliteBulkWriter::SqliteBulkWriter(const QString &path)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a connection even when opening fails; its message is then more
        // precise than the code's generic text.
        m_error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return;
    }
    m_db = db;
    // As every connection of the program: rollback journal, full sync.
    if (!run("PRAGMA journal_mode=DELETE") || !run("PRAGMA synchronous=FULL")) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

SqliteBulkWriter::~SqliteBulkWriter()
{
    sqlite3_finalize(m_statement);
    // Covers a COMMIT that failed as well as a writer dropped midway, so no partial copy is kept.
    if (m_inTransaction)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
}

bool SqliteBulkWriter::run(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // The message exec allocated is preferred; it is freed in both cases.
    m_error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return false;
}

bool SqliteBulkWriter::begin()
{
    // m_inTransaction is true only when BEGIN succeeded, so the destructor never rolls back a
    // transaction that did not start.
    m_inTransaction = run("BEGIN");
    return m_inTransaction;
}

bool SqliteBulkWriter::commit()
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    if (!run("COMMIT"))
        return false; // still open: rolled back at the end
    m_inTransaction = false;
    return true;
}

bool SqliteBulkWriter::execute(const QString &sql)
{
    return run(sql.toUtf8().constData());
}

bool SqliteBulkWriter::indexes(QList<QPair<QString, QString>> *found)
{
    // This replaces any statement prepared before. Entries without CREATE text, which SQLite keeps
    // for indexes it makes for UNIQUE and PRIMARY KEY constraints, are left out.
    if (!prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
        return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_statement)) == SQLITE_ROW)
        found->append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, 0))),
                       QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, 1)))});
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    return rc == SQLITE_DONE;
}

bool SqliteBulkWriter::prepare(const QString &sql)
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

void SqliteBulkWriter::bind(int index, const QVariant &value)
{
    // Callers count columns from 0 and SQLite counts parameters from 1: bind(0, …) fills ?1.
    const int at = index + 1;
    if (value.isNull()) {
        sqlite3_bind_null(m_statement, at);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: sqlite3_bind_int64(m_statement, at, value.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(m_statement, at, value.toDouble()); break;
    // Any other type, a QString included, is bound as its text form in UTF-8.
    default: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since text dies at the end of this block.
        sqlite3_bind_text(m_statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

SqliteBulkWriter::Step SqliteBulkWriter::step()
{
    const int rc = sqlite3_step(m_statement);
    Step result = Step::Written;
    if (rc != SQLITE_DONE) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        // The low byte is the primary code whether extended codes are on or not: 1299, a NOT NULL
        // failure, gives 19, SQLITE_CONSTRAINT, so the row counts as refused and not as a failure.
        result = (rc & 0xff) == SQLITE_CONSTRAINT ? Step::Refused : Step::Failed;
    }
    // Clearing the bindings makes any parameter the next row does not bind go as Null, never as
    // the previous row's value.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    return result;
}

} // namespace brevano::legacy
