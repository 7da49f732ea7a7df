/*
 * Migrates a Jet archive into a new SQLite database file, or through a temporary file into an
 * empty server database. migrateJetFile chooses the route from the target text. migrateIntoFile
 * opens the reader, and planTables matches the file's tables and columns with db::tables(),
 * filling the report's lists. Each table is then copied by copyTable through one SqliteBulkWriter
 * transaction into a partial file beside the target, with the indexes dropped before the copy and
 * rebuilt after it. The result is checked and renamed onto the target, and PartialFile removes the
 * partial file on every other exit. MigrationReport holds the counts, refusals and check result
 * and renders them as text.
 */
#include "legacy/jetmigration.h"

#include "db/connection.h"
#include "db/databasecopy.h"
#include "db/databaselocation.h"
#include "db/schema.h"
#include "db/serverpassword.h"
#include "legacy/jetreader.h"
#include "legacy/jetvalues.h"
#include "legacy/sqlitebulkwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace brevano::legacy {

namespace {

// Only the first 50 refused values are kept as entries; refusedCount counts them all.
constexpr int kRefusedListed = 50;
// Progress is reported every 250 rows read, besides the start and end of each table.
constexpr qint64 kProgressEvery = 250;

// What the alignment entries add to a database of an older layout: a file
// without them migrates with them as the alignment creates them (columns
// Null, tables empty).
const QStringList kAlignedTables = {QStringLiteral("Ricevute"), QStringLiteral("ScadenzeF")};
// Entries are "Table.Column". One absent from the file is listed in addedColumns instead of being
// a reason to refuse the archive.
const QStringList kAlignedColumns = {QStringLiteral("Listino.attuali"),   QStringLiteral("Listino.ValoreMinimo"),
                                     QStringLiteral("Listino.Unita"),     QStringLiteral("Clienti.art9"),
                                     QStringLiteral("DDTd.ValoreMinimo"), QStringLiteral("ScadenzeF.Scadenza1")};

// The columns that name a row in the report: a code, or a number and year.
QStringList keyColumns(const QString &table)
{
    // Our table names are compared exactly here; any other table is named by its Id.
    if (table == QLatin1String("Listino"))
        return {QStringLiteral("CO"), QStringLiteral("Idcliente")};
    if (table == QLatin1String("DDT"))
        return {QStringLiteral("Numero"), QStringLiteral("Anno")};
    if (table == QLatin1String("Fatture"))
        return {QStringLiteral("Fattura"), QStringLiteral("Anno")};
    if (table == QLatin1String("Ricevute"))
        return {QStringLiteral("ricevuta"), QStringLiteral("anno")};
    return {QStringLiteral("Id")};
}

// Server addresses are shown as they are; file paths get native separators.
QString native(const QString &path)
{
    return db::isServerAddress(path) ? path : QDir::toNativeSeparators(path);
}

int indexOf(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// One table of ours and where its columns lie in the file's rows.
struct TablePlan {
    // Points into db::tables(), which outlives the plans.
    const db::Table *table = nullptr;
    QString source;          // the file's name of it; "" when the file lacks it
    QList<int> sourceColumn; // per column of ours: its index in the file's row, -1 when absent
    QList<int> keySource;    // the key columns' indexes in the file's row
    // The file's own row count, used as the expected total in progress steps.
    qint64 rowCount = 0;
};

// Matches the file's tables and columns with ours. False with the reason when
// the file is not of the layout.
bool planTables(JetReader &reader, QList<TablePlan> *plans, MigrationReport *report, QString *reason)
{
    const QStringList fileTables = reader.tables();
    QStringList missing;
    QStringList problems;
    for (const db::Table &table : db::tables()) {
        TablePlan plan;
        plan.table = &table;
        const int found = indexOf(fileTables, table.name);
        MigratedTable counts;
        counts.name = table.name;
        if (found < 0) {
            // A missing table blocks the migration unless it is one the alignment adds; either way
            // it is created empty.
            if (!kAlignedTables.contains(table.name))
                missing.append(table.name);
            counts.createdEmpty = true;
        } else {
            plan.source = fileTables[found];
            JetTable definition;
            QString error;
            if (!reader.describe(plan.source, &definition, &error)) {
                *reason = error;
                return false;
            }
            plan.rowCount = definition.rowCount;
            QStringList names;
            for (const JetColumn &c : definition.columns)
                names.append(c.name);
            for (const db::Column &column : table.columns) {
                const int at = indexOf(names, column.name);
                plan.sourceColumn.append(at);
                const QString full = table.name + u'.' + column.name;
                // An absent column is either added (aligned) or a problem. A present one is a
                // problem when fitsColumn rejects its file type, and the message names that type.
                if (at < 0 && kAlignedColumns.contains(full))
                    report->addedColumns.append(full);
                else if (at < 0)
                    problems.append(QStringLiteral("manca la colonna %1").arg(full));
                else if (!fitsColumn(definition.columns[at].type, column.type))
                    problems.append(
                        QStringLiteral("la colonna %1 è di tipo %2").arg(full, definition.columns[at].typeName));
            }
            // A key column the file lacks gets -1 here, and rowKey skips it.
            for (const QString &key : keyColumns(table.name))
                plan.keySource.append(indexOf(names, key));
            // Columns of the file that we do not have are only reported; they do not stop the
            // migration.
            for (const JetColumn &c : definition.columns) {
                bool ours = false;
                for (const db::Column &column : table.columns)
                    ours = ours || column.name.compare(c.name, Qt::CaseInsensitive) == 0;
                if (!ours)
                    report->unknownColumns.append(QStringLiteral("%1.%2 (%3)").arg(table.name, c.name, c.typeName));
            }
        }
        // One report entry and one plan per table of db::tables(), in the same order, so
        // migrateIntoFile can use index t for both.
        report->tables.append(counts);
        plans->append(plan);
    }
    for (const QString &name : fileTables) {
        bool ours = false;
        for (const db::Table &table : db::tables())
            ours = ours || table.name.compare(name, Qt::CaseInsensitive) == 0;
        if (!ours)
            report->unknownTables.append(name);
    }
    // Missing tables come first in the reason, in singular or plural form. The reason is ""
    // exactly when there are no problems.
    if (!missing.isEmpty())
        problems.prepend(missing.size() == 1
                             ? QStringLiteral("manca la tabella %1").arg(missing.first())
                             : QStringLiteral("mancano le tabelle %1").arg(missing.join(QStringLiteral(", "))));
    *reason = problems.join(QStringLiteral("; "));
    return problems.isEmpty();
}

// "riga 3 (Id 12)": the row's place in the file and its key as read.
QString rowKey(const TablePlan &plan, qint64 rowNumber, const JetRow &row)
{
    // For example, row 3 of Listino with CO "A1", and no Idcliente column in the file, gives "riga
    // 3 (CO A1)". A null key value reads "vuoto".
    QStringList parts;
    const QStringList keys = keyColumns(plan.table->name);
    for (int i = 0; i < keys.size(); ++i) {
        const int at = plan.keySource.value(i, -1);
        if (at < 0)
            continue;
        const QVariant v = row.value(at);
        parts.append(keys[i] + u' ' + (v.isNull() ? QStringLiteral("vuoto") : v.toString()));
    }
    QString key = QStringLiteral("riga %1").arg(rowNumber);
    if (!parts.isEmpty())
        key += QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
    return key;
}

void addRefused(MigrationReport *report, RefusedValue value)
{
    if (report->refused.size() < kRefusedListed)
        report->refused.append(std::move(value));
    // Counted even past the listed limit, which is what text() uses for "e altri".
    ++report->refusedCount;
}

// The half-made file and its companions, removed unless the migration
// completed.
class PartialFile {
public:
    // The destructor removes the file and its "-journal" and ".nuovo" companions unless keep() has
    // cleared the path. Copying is disabled so the removal happens once.
    explicit PartialFile(QString path) : m_path(std::move(path)) {}
    ~PartialFile()
    {
        if (m_path.isEmpty())
            return;
        for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral(".nuovo")})
            QFile::remove(m_path + suffix);
    }
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;
    void keep() { m_path.clear(); }

private:
    QString m_path;
};

// Cancelled, ReadFailed and WriteFailed each end the whole migration in migrateIntoFile.
enum class CopyEnd { Copied, Cancelled, ReadFailed, WriteFailed };

// Copies every row of one table; refused values are listed and, once there
// is one, nothing more is written (the copy will be dropped) but the reading
// goes on to list them all.
CopyEnd copyTable(JetReader &reader, SqliteBulkWriter &writer, const TablePlan &plan, int number, MigratedTable *counts,
                  MigrationReport *report, const MigrationProgressFn &progress, QString *reason)
{
    const db::Table &table = *plan.table;
    // Table number is 1-based out of all our tables; rows start at 0, and the expected total comes
    // from the plan.
    MigrationProgress step{table.name, number, int(db::tables().size()), 0, plan.rowCount};
    // A progress callback that returns false cancels the migration.
    if (progress && !progress(step))
        return CopyEnd::Cancelled;
    // A table the file lacks gets its start and done steps and no rows.
    if (plan.source.isEmpty()) {
        step.tableDone = true;
        return progress && !progress(step) ? CopyEnd::Cancelled : CopyEnd::Copied;
    }

    // Only the columns the file has go into the INSERT; the others are left to the table's
    // defaults.
    QList<int> targets; // our columns the file fills
    QStringList names;
    for (int c = 0; c < table.columns.size(); ++c) {
        if (plan.sourceColumn[c] < 0)
            continue;
        targets.append(c);
        names.append(u'"' + table.columns[c].name + u'"');
    }
    // One placeholder per listed column, so bind position i matches targets[i].
    if (!writer.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(table.name, names.join(QStringLiteral(", ")),
                                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))))) {
        *reason = writer.error();
        return CopyEnd::WriteFailed;
    }
    CopyEnd end = CopyEnd::Copied;
    const bool read = reader.readRows(
        plan.source,
        [&](const JetRow &row) {
            // After the increment, read is the 1-based position of this row, which rowKey shows.
            ++counts->read;
            bool refused = false;
            for (int i = 0; i < targets.size(); ++i) {
                const db::Column &column = table.columns[targets[i]];
                const StoredValue v = storedValue(row.value(plan.sourceColumn[targets[i]]), column);
                // A refused value skips its bind, but the row's other columns are still checked so
                // that all of its refusals are listed.
                if (!v.refusal.isEmpty()) {
                    addRefused(report, {table.name, rowKey(plan, counts->read, row), column.name, v.refusal});
                    refused = true;
                    continue;
                }
                counts->datesWithTime += v.timeDropped ? 1 : 0;
                writer.bind(i, v.value);
            }
            // Once any refusal exists, in this table or an earlier one, no further row is written;
            // reading goes on only to list the rest.
            if (!refused && report->refusedCount == 0) {
                // A rule of the table the checks above do not know refuses
                // the row; anything else (a full disk) ends the copy.
                const SqliteBulkWriter::Step written = writer.step();
                if (written == SqliteBulkWriter::Step::Written) {
                    ++counts->written;
                } else if (written == SqliteBulkWriter::Step::Refused) {
                    addRefused(report, {table.name, rowKey(plan, counts->read, row), QString(), writer.error()});
                } else {
                    *reason = writer.error();
                    end = CopyEnd::WriteFailed;
                    return false;
                }
            }
            step.rows = counts->read;
            // Checked only on every 250th row.
            if (progress && counts->read % kProgressEvery == 0 && !progress(step)) {
                end = CopyEnd::Cancelled;
                return false;
            }
            return true;
        },
        reason);
    // end is checked before read, because a stop from the callback also makes readRows return
    // false and must be reported as a cancel or a write failure.
    if (end != CopyEnd::Copied)
        return end;
    if (!read)
        return CopyEnd::ReadFailed;
    step.rows = counts->read;
    step.tableDone = true;
    if (progress && !progress(step))
        return CopyEnd::Cancelled;
    return CopyEnd::Copied;
}

} // namespace

int MigrationReport::datesWithTime() const
{
    int n = 0;
    for (const MigratedTable &t : tables)
        n += t.datesWithTime;
    return n;
}

// A failed or cancelled migration gives only the paths and one line; refusals give the count and
// the listed entries. Only a completed migration gives the per-table counts, the added and unknown
// columns and tables, the dates that lost their time, and the check.
QString MigrationReport::text() const
{
    QStringList out;
    out.append(QStringLiteral("Archivio: %1").arg(native(source)));
    out.append(QStringLiteral("Nuovo database: %1").arg(native(target)));
    if (outcome == Outcome::Failed || outcome == Outcome::Cancelled) {
        out.append(outcome == Outcome::Cancelled ? QStringLiteral("Importazione annullata: nessun database creato.")
                                                 : error);
        return out.join(u'\n') + u'\n';
    }
    if (outcome == Outcome::Refused) {
        out.append(
            QStringLiteral("Valori che il nuovo database non accetta: %1. Nessun database creato.").arg(refusedCount));
        for (const RefusedValue &v : refused)
            out.append(QStringLiteral("  %1, %2, colonna %3: %4")
                           .arg(v.table, v.key, v.column.isEmpty() ? QStringLiteral("-") : v.column, v.reason));
        // For example, 70 refusals with 50 listed end with "... e altri 20".
        if (refusedCount > refused.size())
            out.append(QStringLiteral("  ... e altri %1").arg(refusedCount - refused.size()));
        return out.join(u'\n') + u'\n';
    }
    out.append(QStringLiteral("Righe per tabella (lette / scritte):"));
    for (const MigratedTable &t : tables) {
        QString line = QStringLiteral("  %1: %2 / %3").arg(t.name).arg(t.read).arg(t.written);
        if (t.createdEmpty)
            line += QStringLiteral(" (assente nell'archivio: creata vuota)");
        out.append(line);
    }
    if (!addedColumns.isEmpty())
        out.append(QStringLiteral("Colonne assenti nell'archivio, aggiunte vuote: %1")
                       .arg(addedColumns.join(QStringLiteral(", "))));
    if (!unknownColumns.isEmpty())
        out.append(
            QStringLiteral("Colonne non riconosciute, non copiate: %1").arg(unknownColumns.join(QStringLiteral(", "))));
    if (!unknownTables.isEmpty())
        out.append(
            QStringLiteral("Tabelle non riconosciute, non copiate: %1").arg(unknownTables.join(QStringLiteral(", "))));
    QStringList withTime;
    for (const MigratedTable &t : tables)
        if (t.datesWithTime)
            withTime.append(QStringLiteral("%1: %2").arg(t.name).arg(t.datesWithTime));
    out.append(
        QStringLiteral("Date con un'ora del giorno, salvate senza l'ora: %1%2")
            .arg(datesWithTime())
            .arg(withTime.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(withTime.join(QStringLiteral(", ")))));
    QString copied;
    // Filled only when the file was copied into a server database.
    if (!serverRows.isEmpty()) {
        QStringList lines{QStringLiteral("Copiato nel database del server:")};
        qint64 total = 0;
        for (const auto &t : serverRows) {
            lines.append(QStringLiteral("  %1: %2 righe").arg(t.first).arg(t.second));
            total += t.second;
        }
        lines.append(QStringLiteral("Totale: %1 righe").arg(total));
        copied = lines.join(u'\n') + u'\n';
    }
    out.append(QStringLiteral("Controllo del nuovo database:"));
    // The check's own text follows the heading, then the server copy block if there is one.
    return out.join(u'\n') + u'\n' + check.text() + copied;
}

namespace {

// The migration into the file `target`; `shown` names the database in the
// messages (the file, or the server database it is copied into).
MigrationReport migrateIntoFile(JetReader &reader, const QString &source, const QString &target, const QString &shown,
                                const MigrationProgressFn &progress)
{
    MigrationReport report;
    const QFileInfo targetInfo(target);
    report.source = QFileInfo(source).absoluteFilePath();
    report.target = shown.isEmpty() ? targetInfo.absoluteFilePath() : shown;
    // Each failure returns a copy of the report marked Failed, keeping whatever planTables had
    // already filled in.
    auto fail = [&report](const QString &text) {
        report.outcome = MigrationReport::Outcome::Failed;
        report.error = text;
        return report;
    };
    auto failTarget = [&](const QString &reason) {
        return fail(QStringLiteral("Impossibile creare il database %1: %2.").arg(native(report.target), reason));
    };
    // An existing target is never replaced.
    if (targetInfo.exists())
        return failTarget(QStringLiteral("il file esiste già, e l'importazione crea sempre un database nuovo"));
    if (!targetInfo.absoluteDir().exists())
        return failTarget(QStringLiteral("la cartella non esiste"));

    QString reason;
    if (!reader.open(source, &reason))
        return fail(QStringLiteral("Impossibile leggere l'archivio %1: %2.").arg(native(report.source), reason));
    QList<TablePlan> plans;
    if (!planTables(reader, &plans, &report, &reason))
        return fail(QStringLiteral("L'archivio %1 non è un archivio di Brevano leggibile: %2.")
                        .arg(native(report.source), reason));

    // Built under a name of its own beside the target, and renamed into
    // place only once complete.
    QString partial;
    {
        // QTemporaryFile replaces XXXXXX with a unique name in the target's folder. Auto-removal
        // is off so the file survives the end of this scope, and PartialFile takes over its
        // removal.
        QTemporaryFile reserve(
            targetInfo.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.parziale").arg(targetInfo.fileName())));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return failTarget(reserve.errorString());
        partial = reserve.fileName();
    }
    // From here on, every return before keep() removes the partial file.
    PartialFile cleanup(partial);
    if (!db::createDatabaseX(partial, &reason))
        return failTarget(reason);
    {
        // The writer is scoped so that it is closed before the check opens the file on its own
        // connection.
        SqliteBulkWriter writer(partial);
        if (!writer.isOpen() || !writer.begin())
            return failTarget(writer.error());
        // The lookup indexes are built once over the copied rows, in the
        // same transaction and as the new database had them, rather than
        // grown row by row.
        QList<QPair<QString, QString>> indexes;
        // Each pair is an index name and the statement that creates it; the second part is run
        // again after the copy.
        if (!writer.indexes(&indexes))
            return failTarget(writer.error());
        for (const auto &index : std::as_const(indexes))
            if (!writer.execute(QStringLiteral("DROP INDEX \"%1\"").arg(index.first)))
                return failTarget(writer.error());
        // t is the same position in plans and in report.tables, as planTables appended them
        // together.
        for (int t = 0; t < plans.size(); ++t) {
            const CopyEnd end =
                copyTable(reader, writer, plans[t], t + 1, &report.tables[t], &report, progress, &reason);
            if (end == CopyEnd::Cancelled) {
                report.outcome = MigrationReport::Outcome::Cancelled;
                return report;
            }
            if (end == CopyEnd::ReadFailed)
                return fail(
                    QStringLiteral("Impossibile leggere l'archivio %1: %2.").arg(native(report.source), reason));
            if (end == CopyEnd::WriteFailed)
                return failTarget(reason);
            const MigratedTable &counts = report.tables[t];
            // With no refusals, every row read must have been written; any mismatch fails the
            // migration.
            if (report.refusedCount == 0 && counts.read != counts.written)
                return failTarget(QStringLiteral("della tabella %1 sono state lette %2 righe e scritte %3")
                                      .arg(counts.name)
                                      .arg(counts.read)
                                      .arg(counts.written));
        }
        // With refusals, nothing is committed and the partial file is removed, so no database is
        // created.
        if (report.refusedCount > 0) {
            report.outcome = MigrationReport::Outcome::Refused;
            return report;
        }
        for (const auto &index : std::as_const(indexes))
            if (!writer.execute(index.second))
                return failTarget(writer.error());
        if (!writer.commit())
            return failTarget(writer.error());
    }
    {
        db::ScopedConnection connection(partial);
        if (!connection.isOpen())
            return failTarget(connection.error());
        // The check must report no error and no integrity problems before the file is renamed.
        report.check = db::checkDatabase(connection.database());
        if (!report.check.error.isEmpty())
            return failTarget(QStringLiteral("controllo non riuscito (%1)").arg(report.check.error));
        if (!report.check.integrityProblems.isEmpty())
            return failTarget(QStringLiteral("il file scritto non è integro (%1)")
                                  .arg(report.check.integrityProblems.join(QStringLiteral("; "))));
    }
    // Never over a file: one that appeared meanwhile makes the rename fail.
    if (!QFile::rename(partial, targetInfo.absoluteFilePath()))
        return failTarget(QStringLiteral("impossibile dare al file il suo nome"));
    cleanup.keep();
    report.outcome = MigrationReport::Outcome::Done;
    return report;
}

// Checks that the server database is reachable and empty, builds the migration in a temporary
// file, and then copies that file into the server database.
MigrationReport migrateToServer(JetReader &reader, const QString &source, const db::DatabaseLocation &target,
                                const MigrationProgressFn &progress)
{
    const QString shown = target.text();
    MigrationReport report;
    report.source = QFileInfo(source).absoluteFilePath();
    report.target = shown;
    auto failTarget = [&report](const QString &reason) {
        report.outcome = MigrationReport::Outcome::Failed;
        report.error = QStringLiteral("Impossibile creare il database %1: %2.").arg(report.target, reason);
        return report;
    };
    if (!target.isValid())
        return failTarget(target.error());
    // The typed password is remembered under the location's text before any connection to it is
    // opened.
    if (!target.typedPassword().isEmpty())
        db::rememberServerPassword(shown, target.typedPassword());
    // An unreachable server, or a database holding data, is told before the
    // archive is read (the copy checks the database again).
    {
        const db::ScopedConnection probe(shown);
        if (!probe.isOpen())
            return failTarget(probe.error());
        QString reason;
        // nullopt means the question could not be answered; the reason is then in reason.
        const std::optional<bool> rows = db::holdsRows(probe.database(), &reason);
        if (!rows)
            return failTarget(reason);
        if (*rows)
            return failTarget(QStringLiteral("il database contiene già dei dati, e l'importazione scrive solo in un "
                                             "database vuoto"));
    }
    // The file and its folder go when the migration ends, whatever its end.
    const QTemporaryDir work;
    if (!work.isValid())
        return failTarget(QStringLiteral("cartella temporanea non disponibile (%1)").arg(work.errorString()));
    const QString file = work.filePath(QStringLiteral("migrazione.db"));
    // The report from the file migration replaces this one; its target is already the server text,
    // given as shown.
    report = migrateIntoFile(reader, source, file, shown, progress);
    if (report.outcome != MigrationReport::Outcome::Done)
        return report;
    // A failed copy goes through failTarget, which names the server database.
    const db::DatabaseCopyReport copy = db::copyDatabaseBetween(file, shown);
    if (!copy.copied)
        return failTarget(copy.error);
    report.serverRows = copy.rows;
    return report;
}

} // namespace

// Whether the target is a server address decides between the server route and a plain file.
MigrationReport migrateJetFile(JetReader &reader, const QString &source, const QString &target,
                               const MigrationProgressFn &progress)
{
    if (db::isServerAddress(target))
        return migrateToServer(reader, source, db::DatabaseLocation::parse(target), progress);
    return migrateIntoFile(reader, source, target, QString(), progress);
}

} // namespace brevano::legacy
