/*
 * Reads chosen columns of named tables from a Jet file into lists of variant rows. readJetTables
 * opens the file once through makeJetReader and calls readOne for each request in order. readOne
 * finds the table and each column by case-insensitive name, then reads every row and converts each
 * requested value with plainStoredValue. The first failure stops all reading, and its reason
 * reaches the caller.
 */
#include "legacy/jetimportsource.h"

#include "legacy/jetreader.h"
#include "legacy/jetvalues.h"

namespace brevano::legacy {

namespace {

// Index of the first name equal to name ignoring case, or -1.
int indexOf(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool readOne(JetReader &reader, const JetColumnsRequest &request, QList<QVariantList> *rows, QString *error)
{
    const QStringList tables = reader.tables();
    const int table = indexOf(tables, request.table);
    if (table < 0) {
        *error = QStringLiteral("manca la tabella %1").arg(request.table);
        return false;
    }
    JetTable definition;
    if (!reader.describe(tables[table], &definition, error))
        return false;
    QStringList names;
    for (const JetColumn &c : definition.columns)
        names.append(c.name);
    // at maps each requested column to its index in the file's row. A missing column fails before
    // any row is read.
    QList<int> at;
    for (const QString &column : request.columns) {
        at.append(indexOf(names, column));
        if (at.last() < 0) {
            *error = QStringLiteral("manca la colonna %1.%2").arg(request.table, column);
            return false;
        }
    }
    // Kept apart from error so that a value conversion failure inside the callback can be told
    // from the reader's own failure. It carries table, column and 1-based row, as in
    // "Clienti.Nome, riga 4: …"; returning false stops readRows.
    QString valueError;
    const bool read = reader.readRows(
        tables[table],
        [&](const JetRow &row) {
            QVariantList values;
            values.reserve(at.size());
            for (int i = 0; i < at.size(); ++i) {
                QVariant stored;
                if (!plainStoredValue(row.value(at[i]), &stored, &valueError)) {
                    valueError = QStringLiteral("%1.%2, riga %3: %4")
                                     .arg(request.table, request.columns[i])
                                     .arg(rows->size() + 1)
                                     .arg(valueError);
                    return false;
                }
                values.append(stored);
            }
            rows->append(values);
            return true;
        },
        error);
    if (!valueError.isEmpty())
        *error = valueError;
    return read && valueError.isEmpty();
}

} // namespace

bool readJetTables(const QString &path, const QList<JetColumnsRequest> &requests, QList<QList<QVariantList>> *rows,
                   QString *error)
{
    const std::unique_ptr<JetReader> reader = makeJetReader();
    QString reason;
    bool ok = reader->open(path, &reason);
    // The failing request's partial rows are appended too, so *rows holds one list per request up
    // to and including the one that failed.
    for (qsizetype i = 0; ok && i < requests.size(); ++i) {
        QList<QVariantList> tableRows;
        ok = readOne(*reader, requests[i], &tableRows, &reason);
        rows->append(tableRows);
    }
    // error may be null; the reason is then dropped.
    if (!ok && error)
        *error = reason;
    return ok;
}

} // namespace brevano::legacy
