#pragma once
// What differs between the two engines a Brevano database lives on: a SQLite
// file (text columns compare and sort without regard to case, dates are ISO
// text) and a PostgreSQL database (case-sensitive text, a date type, names
// folded to lower case). Statements that differ ask the dialect of their
// connection for the piece; the rest of the SQL is common to both.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano::db {

enum class Engine { Sqlite, Postgres };

class Dialect {
public:
    explicit Dialect(Engine engine = Engine::Sqlite) : m_engine(engine) {}
    // From the connection's driver.
    static Dialect of(const QSqlDatabase &db);

    Engine engine() const { return m_engine; }
    bool isServer() const { return m_engine == Engine::Postgres; }

    // The operator of a pattern match that ignores case ("LIKE", "ILIKE"),
    // always used with ESCAPE '\' (see likepattern.h).
    QString like() const;
    // A statement whose LIKE matches ignore case on this engine: as it is on
    // SQLite, each LIKE made ILIKE on the server.
    QString caseless(const QString &sql) const;
    // A text column compared or sorted without regard to case: as it is,
    // since the text columns ignore case on both engines (COLLATE NOCASE on
    // SQLite, brevano_nocase on the server).
    QString folded(const QString &expr) const;
    // A sort key in the order SQLite gives it, Null before every value: as
    // it is on SQLite, with NULLS FIRST on the server (which sorts Null last).
    QString ascending(const QString &expr) const;
    // "expr = ?" ignoring case, for one bound text.
    QString equalsIgnoringCase(const QString &expr) const;
    // The year of a date expression, as an integer.
    QString yearOf(const QString &expr) const;
    // The year as the first four characters of the stored ISO text on SQLite
    // (what a text that is no date gives stays as it was); the date's year on
    // the server.
    QString leadingYear(const QString &expr) const;
    // A text's leading number as SQLite's CAST(expr AS REAL) reads it (0 when
    // it does not begin with one), for ordering document numbers.
    QString numericValue(const QString &expr) const;
    // A statement whose CAST(text AS REAL) read leading numbers as on SQLite:
    // as it is on SQLite, each made numericValue() on the server.
    QString leadingNumbers(const QString &sql) const;
    // A date expression as ISO text (YYYY-MM-DD).
    QString isoDate(const QString &expr) const;
    // A name as the engine keeps it, quoted: the server folds unquoted names
    // to lower case, so tables and columns are made in lower case there and
    // the common SQL names them without quotes.
    QString identifier(const QString &name) const;
    // The same name unquoted, as the engine's catalogue lists it (for
    // QSqlDatabase::record and tables()).
    QString storedName(const QString &name) const;
    // A condition or expression written with quoted names ("RiBa" IN (0, 1))
    // with those names as identifier() gives them.
    QString quotedNames(const QString &sql) const;
    // On the server, the collations the schema uses: brevano_nocase, which
    // the text columns carry so that = and ORDER BY ignore case as SQLite's
    // COLLATE NOCASE does, and brevano_match, the ordinary one a pattern match
    // needs (ILIKE refuses a collation that ignores case). None on SQLite.
    QStringList collationSql() const;
    // The ordinary tables of the database, one per row, by name.
    QString tableNamesSql() const;

private:
    Engine m_engine;
};

} // namespace brevano::db
