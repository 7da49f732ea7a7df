/*
 * Upgrades an older database one menu entry at a time. Each entry maps to an ordered list of
 * steps: a whole table, created with its indexes in one transaction, or one column added with
 * ALTER TABLE using the full schema's definition. applyAlignment opens its own connection on the
 * path, runs the steps in order and stops at the first failure; allinea runs it for a menu choice
 * and reports restart or failure.
 */
#include "db/alignment.h"

#include "app/dialogs.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"

namespace brevano::db {

namespace {

// The column as the full schema defines it (same type, size and text rules),
// under the name the older layout is given.
Column schemaColumn(const QString &table, const QString &name)
{
    const Table *t = findTable(table);
    Q_ASSERT(t);
    // c is a copy, so renaming it leaves the schema's column untouched; the requested column must
    // exist in the table's schema.
    for (Column c : t->columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
            // The returned column keeps every property of the schema's one but takes the casing of
            // the name as given.
            c.name = name;
            return c;
        }
    }
    Q_UNREACHABLE();
    return {};
}

struct Step {
    QString table;
    QString column; // empty: create the whole table
};

QList<Step> stepsOf(AlignmentEntry entry)
{
    switch (entry) {
    case AlignmentEntry::Attuali: return {{QStringLiteral("Listino"), QStringLiteral("attuali")}};
    case AlignmentEntry::RicevuteFiscali: return {{QStringLiteral("Ricevute"), QString()}};
    case AlignmentEntry::Articolo9Clienti: return {{QStringLiteral("Clienti"), QStringLiteral("Art9")}};
    // Three steps in this order: if the second fails, DDTd.ValoreMinimo stays added.
    case AlignmentEntry::ListinoUnitaValoreMinimo:
        return {{QStringLiteral("DDTd"), QStringLiteral("ValoreMinimo")},
                {QStringLiteral("Listino"), QStringLiteral("ValoreMinimo")},
                {QStringLiteral("Listino"), QStringLiteral("Unita")}};
    case AlignmentEntry::FornitoreScadenzario: return {{QStringLiteral("ScadenzeF"), QString()}};
    case AlignmentEntry::FornitoreSoloScadenza: return {{QStringLiteral("ScadenzeF"), QStringLiteral("Scadenza1")}};
    }
    return {};
}

// A new table comes with its lookup indexes, all in one change.
bool createTable(QSqlDatabase &db, const QString &name, QString *error)
{
    const Table *table = findTable(name);
    Q_ASSERT(table);
    QStringList statements{createTableSql(*table, Dialect::of(db))};
    // An index belongs to the table when its SQL contains " ON Table (", e.g. " ON Ricevute (" for
    // the Ricevute step.
    const QString on = QStringLiteral(" ON %1 (").arg(table->name);
    for (const QString &sql : createIndexSql())
        if (sql.contains(on))
            statements.append(sql);
    Transaction transaction(db);
    if (!transaction.begun()) {
        *error = transaction.error();
        return false;
    }
    for (const QString &sql : statements) {
        const QString reason = failure(runQuery(db, sql));
        // A failing statement returns before commit, so neither the table nor any of its indexes
        // is committed.
        if (!reason.isEmpty()) {
            *error = reason;
            return false;
        }
    }
    if (!transaction.commit()) {
        *error = transaction.error();
        return false;
    }
    return true;
}

bool addColumn(QSqlDatabase &db, const QString &table, const QString &column, QString *error)
{
    // SQLite refuses a column that exists under any case, and a missing table.
    const Dialect dialect = Dialect::of(db);
    *error =
        failure(runQuery(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                 .arg(dialect.identifier(table), columnSql(schemaColumn(table, column), dialect))));
    return error->isEmpty();
}

} // namespace

const QList<AlignmentEntry> &alignmentEntries()
{
    // Built once on the first call and shared by every caller.
    static const QList<AlignmentEntry> all{
        AlignmentEntry::Attuali,
        AlignmentEntry::RicevuteFiscali,
        AlignmentEntry::Articolo9Clienti,
        AlignmentEntry::ListinoUnitaValoreMinimo,
        AlignmentEntry::FornitoreScadenzario,
        AlignmentEntry::FornitoreSoloScadenza,
    };
    return all;
}

QString alignmentCaption(AlignmentEntry entry)
{
    switch (entry) {
    case AlignmentEntry::Attuali: return QStringLiteral("Attuali");
    case AlignmentEntry::RicevuteFiscali: return QStringLiteral("Ricevute Fiscali");
    case AlignmentEntry::Articolo9Clienti: return QStringLiteral("Articolo 9 Clienti");
    case AlignmentEntry::ListinoUnitaValoreMinimo: return QStringLiteral("Listino, Unita e Valore Minimo");
    case AlignmentEntry::FornitoreScadenzario: return QStringLiteral("Fornitore, scadenzario");
    case AlignmentEntry::FornitoreSoloScadenza: return QStringLiteral("Fornitore, solo scadenza");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

int applyAlignment(const QString &databasePath, AlignmentEntry entry, bool *complete, QString *error)
{
    QString reason;
    int done = 0;
    const QList<Step> steps = stepsOf(entry);
    // With no path or no connection, done stays 0 and complete is false.
    if (databasePath.isEmpty()) {
        reason = QStringLiteral("nessun database configurato");
    } else {
        ScopedConnection connection(databasePath);
        if (!connection.isOpen()) {
            reason = connection.error();
        } else {
            QSqlDatabase db = connection.database();
            for (const Step &step : steps) {
                const bool ok = step.column.isEmpty() ? createTable(db, step.table, &reason)
                                                      : addColumn(db, step.table, step.column, &reason);
                // The first failing step ends the entry; done counts only the steps before it,
                // which stay applied.
                if (!ok)
                    break;
                ++done;
            }
        }
    }
    if (complete)
        *complete = reason.isEmpty() && done == steps.size();
    if (error)
        *error = reason;
    return done;
}

bool allinea(const QString &databasePath, Dialogs &dialogs, AlignmentEntry entry)
{
    bool complete = false;
    // The step count is not used here; any failure, including no configured database, shows the
    // same critical message.
    applyAlignment(databasePath, entry, &complete);
    if (complete)
        dialogs.message(QStringLiteral("Riavviare l'applicazione"), QString());
    else
        dialogs.message(QStringLiteral("Attenzione procedura gia effettuata!"), QStringLiteral("Errore"),
                        MessageIcon::Critical);
    return complete;
}

} // namespace brevano::db
