#pragma once
// Many rows written into a database file through SQLite's own interface: a
// migration binds hundreds of thousands of values, and binding them through
// QSqlQuery (which names every position anew) costs twice the whole copy.
// Statements are prepared once and their values bound, never spliced in.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace brevano::legacy {

class SqliteBulkWriter {
public:
    // Opens the existing database file for writing, with durable commits.
    explicit SqliteBulkWriter(const QString &path);
    // Rolls back what was not committed, and closes.
    ~SqliteBulkWriter();
    SqliteBulkWriter(const SqliteBulkWriter &) = delete;
    SqliteBulkWriter &operator=(const SqliteBulkWriter &) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // The engine's reason of the last failure.
    QString error() const { return m_error; }

    bool begin();
    bool commit();
    // One statement without values (a schema change).
    bool execute(const QString &sql);
    // The indexes made by a CREATE INDEX (not those of a key): name and
    // statement each. False with error() when they cannot be read.
    bool indexes(QList<QPair<QString, QString>> *found);

    // The statement the next rows go through (replaces the previous one).
    bool prepare(const QString &sql);
    // Values by position, from 0: Null, integers, doubles (bit for bit) and
    // texts.
    void bind(int index, const QVariant &value);
    enum class Step { Written, Refused, Failed };
    // Runs the statement with the bound values. Refused: a rule of the table
    // (a CHECK) refused the row; Failed: anything else (a full disk, an I/O
    // error); error() says why.
    Step step();

private:
    bool run(const char *sql);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    bool m_inTransaction = false;
    QString m_error;
};

} // namespace brevano::legacy
