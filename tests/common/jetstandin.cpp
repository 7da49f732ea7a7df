/*
 * Serves a Jet catalogue from memory. The constructor copies every table and column of the
 * program's schema. Tests then remove tables, add rows or set failures, and the JetReader calls
 * read the result. Rows are kept per table name as value lists in column order, and readRows
 * replays them to the sink, optionally stopping with an error at a chosen row.
 */
#include "jetstandin.h"

#include "db/schema.h"

namespace brevano::test {

namespace {

legacy::JetType jetType(db::ColumnType type)
{
    switch (type) {
    case db::ColumnType::Long: return legacy::JetType::Long;
    case db::ColumnType::Double: return legacy::JetType::Double;
    case db::ColumnType::Date: return legacy::JetType::Date;
    case db::ColumnType::Text: return legacy::JetType::Text;
    case db::ColumnType::Memo: return legacy::JetType::Memo;
    }
    // Reached only for a value outside the listed enumerators.
    return legacy::JetType::Other;
}

} // namespace

StandInJetReader::StandInJetReader()
{
    for (const db::Table &t : db::tables()) {
        legacy::JetTable table{t.name, {}, 0};
        for (const db::Column &c : t.columns)
            table.columns.append({c.name, jetType(c.type), QStringLiteral("tipo"), c.size});
        files.append(table);
    }
}

void StandInJetReader::removeTable(const QString &name)
{
    files.removeIf([&](const legacy::JetTable &t) { return t.name == name; });
}

void StandInJetReader::addRow(const QString &table, const QVariantMap &values)
{
    // Each row is built in the table's column order. A column missing from values gets an invalid
    // QVariant (Null), and names that match no column are ignored. For a table not in files,
    // nothing is added.
    for (legacy::JetTable &t : files) {
        if (t.name != table)
            continue;
        legacy::JetRow row;
        for (const legacy::JetColumn &c : t.columns)
            row.append(values.value(c.name));
        rows[table].append(row);
        ++t.rowCount;
    }
}

bool StandInJetReader::open(const QString &, QString *error)
{
    if (openError.isEmpty())
        return true;
    *error = openError;
    return false;
}

QStringList StandInJetReader::tables() const
{
    QStringList names;
    for (const legacy::JetTable &t : files)
        names.append(t.name);
    return names;
}

bool StandInJetReader::describe(const QString &table, legacy::JetTable *definition, QString *error)
{
    for (const legacy::JetTable &t : files) {
        if (t.name == table) {
            *definition = t;
            return true;
        }
    }
    *error = QStringLiteral("la tabella %1 non esiste").arg(table);
    return false;
}

bool StandInJetReader::readRows(const QString &table, const RowSink &row, QString *error)
{
    const QList<legacy::JetRow> all = rows.value(table);
    // The default of -1 never matches an index, so no failure occurs. With failAfter["DDT"] = 2,
    // rows 0 and 1 reach the sink and the third read fails. A limit at or beyond the row count
    // never fires.
    const int limit = failAfter.value(table, -1);
    for (int i = 0; i < all.size(); ++i) {
        if (i == limit) {
            *error = QStringLiteral("pagina illeggibile");
            return false;
        }
        // A sink that returns false stops the read early, and the read still counts as successful.
        if (!row(all[i]))
            return true;
    }
    return true;
}

} // namespace brevano::test
