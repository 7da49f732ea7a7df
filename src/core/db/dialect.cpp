/*
 * Turns a connection's engine into the SQL pieces that differ between SQLite and PostgreSQL. Small
 * builders wrap one expression, and the rewriters caseless(), leadingNumbers() and quotedNames()
 * scan finished SQL with regular expressions and return it untouched on SQLite. Every answer
 * depends on the engine alone.
 */
#include "db/dialect.h"

#include <QRegularExpression>
#include <functional>

namespace brevano::db {

namespace {

// sql with each match of pattern replaced by what `with` makes of its first
// captured part.
QString replaceMatches(const QString &sql, const QRegularExpression &pattern,
                       const std::function<QString(const QString &)> &with)
{
    QString out;
    qsizetype at = 0;
    for (auto it = pattern.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Text between matches is copied as it is and the callback's result takes each match's
        // place; at marks the end of the last match, so the tail after it is added on return.
        out += sql.mid(at, m.capturedStart() - at) + with(m.captured(1));
        at = m.capturedEnd();
    }
    return out + sql.mid(at);
}

} // namespace

Dialect Dialect::of(const QSqlDatabase &db)
{
    // Any driver other than QPSQL is taken for a SQLite file.
    return Dialect(db.driverName() == QLatin1String("QPSQL") ? Engine::Postgres : Engine::Sqlite);
}

QString Dialect::like() const
{
    return isServer() ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
}

QString Dialect::caseless(const QString &sql) const
{
    if (!isServer())
        return sql;
    // "x LIKE" / "x NOT LIKE": the column's case-ignoring collation cannot
    // match patterns, so the match takes the ordinary one and ILIKE.
    static const QRegularExpression like(QStringLiteral("([\\w.\"]+)\\s+(NOT\\s+)?LIKE\\b"));
    // For example, on the server r.Nome NOT LIKE ? becomes r.Nome COLLATE brevano_match NOT ILIKE
    // ?; without NOT the second captured part is empty.
    return QString(sql).replace(like, QStringLiteral("\\1 COLLATE brevano_match \\2ILIKE"));
}

QString Dialect::folded(const QString &expr) const
{
    return expr;
}

QString Dialect::ascending(const QString &expr) const
{
    return isServer() ? expr + QStringLiteral(" NULLS FIRST") : expr;
}

QString Dialect::equalsIgnoringCase(const QString &expr) const
{
    // On the server the column's brevano_nocase collation already ignores case, so a plain = is
    // enough.
    return isServer() ? QStringLiteral("%1 = ?").arg(expr) : QStringLiteral("%1 = ? COLLATE NOCASE").arg(expr);
}

QString Dialect::yearOf(const QString &expr) const
{
    return isServer() ? QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr)
                      : QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr);
}

QString Dialect::leadingYear(const QString &expr) const
{
    return isServer() ? yearOf(expr) : QStringLiteral("CAST(substr(%1, 1, 4) AS INTEGER)").arg(expr);
}

QString Dialect::numericValue(const QString &expr) const
{
    if (!isServer())
        return QStringLiteral("CAST(%1 AS REAL)").arg(expr);
    // The pattern takes a leading sign, digits and point: '12/A' gives 12 and ' -3.5x' gives -3.5,
    // while 'A12' matches nothing, so substring yields Null and COALESCE makes it 0.
    return QStringLiteral("COALESCE(CAST(substring(%1 COLLATE brevano_match FROM "
                          "'^\\s*[-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)') AS double precision), 0)")
        .arg(expr);
}

QString Dialect::leadingNumbers(const QString &sql) const
{
    if (!isServer())
        return sql;
    // The operand: a name, or one call such as substr(d.Numero, 3).
    static const QRegularExpression cast(QStringLiteral("CAST\\(((?:[^()]|\\([^()]*\\))+) AS REAL\\)"));
    // For example CAST(substr(d.Numero, 3) AS REAL) becomes numericValue of substr(d.Numero, 3);
    // the pattern allows one level of parentheses inside the operand.
    return replaceMatches(sql, cast, [this](const QString &operand) { return numericValue(operand); });
}

QString Dialect::isoDate(const QString &expr) const
{
    return isServer() ? QStringLiteral("to_char(%1, 'YYYY-MM-DD')").arg(expr) : expr;
}

QString Dialect::identifier(const QString &name) const
{
    return u'"' + storedName(name) + u'"';
}

QString Dialect::storedName(const QString &name) const
{
    return isServer() ? name.toLower() : name;
}

QString Dialect::quotedNames(const QString &sql) const
{
    if (!isServer())
        return sql;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    // Each double-quoted name goes through identifier(): "RiBa" IN (0, 1) becomes "riba" IN (0, 1)
    // on the server.
    return replaceMatches(sql, quoted, [this](const QString &name) { return identifier(name); });
}

QStringList Dialect::collationSql() const
{
    if (!isServer())
        return {};
    // IF NOT EXISTS lets these run again on a database that already has them without failing.
    return {QStringLiteral("CREATE COLLATION IF NOT EXISTS brevano_nocase "
                           "(provider = icu, locale = 'und-u-ks-level2', deterministic = false)"),
            QStringLiteral("CREATE COLLATION IF NOT EXISTS brevano_match (provider = icu, locale = 'und')")};
}

QString Dialect::tableNamesSql() const
{
    // On the server only base tables of the current schema, so views are left out.
    return isServer() ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                       "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' "
                                       "ORDER BY table_name")
                      : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite_%' ORDER BY name");
}

} // namespace brevano::db
