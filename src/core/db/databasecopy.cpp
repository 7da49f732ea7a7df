#include "db/databasecopy.h"

#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/dialect.h"
#include "db/owntables.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brevano::db {

namespace {

QList<Table> allTables()
{
    return tables() + ownTables();
}

bool hasTable(const QStringList &present, const QString &name)
{
    for (const QString &p : present)
        if (p.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString sameLocation(const QString &from, const QString &to)
{
    const DatabaseLocation a = DatabaseLocation::parse(from);
    const DatabaseLocation b = DatabaseLocation::parse(to);
    if (a.isServer() != b.isServer())
        return {};
    const bool same = a.isServer() ? a.text() == b.text()
                                   : QFileInfo(a.path()).absoluteFilePath() == QFileInfo(b.path()).absoluteFilePath();
    return same ? QStringLiteral("il database di partenza e quello di arrivo sono lo stesso") : QString();
}

// The target's schema: made when the database is empty, otherwise it must
// hold every table without a single row.
bool prepareTarget(QSqlDatabase &target, QString *error)
{
    if (target.tables().isEmpty())
        return createSchema(target, error);
    if (!ensureOwnTables(target, error))
        return false;
    const Dialect dialect = Dialect::of(target);
    const QStringList present = target.tables();
    for (const Table &t : allTables()) {
        if (!hasTable(present, t.name)) {
            *error = QStringLiteral("il database di arrivo non ha la tabella %1").arg(t.name);
            return false;
        }
        bool found = false;
        QString reason;
        const QVariant count = firstValue(
            target, QStringLiteral("SELECT count(*) FROM %1").arg(dialect.identifier(t.name)), {}, &found, &reason);
        if (!found) {
            *error = reason;
            return false;
        }
        if (count.toLongLong() > 0) {
            *error = QStringLiteral("il database di arrivo contiene già dei dati (tabella %1: %2 righe): "
                                    "si copia solo in un database vuoto")
                         .arg(t.name)
                         .arg(count.toLongLong());
            return false;
        }
    }
    return true;
}

// Dates travel as ISO text, the form both engines take.
QVariant portable(const QVariant &value)
{
    if (!value.isNull() && value.typeId() == QMetaType::QDate)
        return toDbDate(value.toDate());
    if (!value.isNull() && value.typeId() == QMetaType::QDateTime)
        return toDbDate(value.toDateTime().date());
    return value;
}

bool copyTable(const QSqlDatabase &source, const QSqlDatabase &target, const Table &table, qint64 *rows,
               QStringList *notes, QString *error)
{
    const Dialect from = Dialect::of(source);
    const Dialect to = Dialect::of(target);
    const QSqlRecord record = source.record(from.storedName(table.name));
    QStringList read;
    QStringList written;
    for (const Column &c : table.columns) {
        if (record.indexOf(c.name) < 0) {
            notes->append(
                QStringLiteral("%1.%2 manca nel database di partenza: lasciata vuota").arg(table.name, c.name));
            continue;
        }
        read.append(from.identifier(c.name));
        written.append(to.identifier(c.name));
    }
    // The registers list rows in the order they were written: the ten
    // tables by rowid; ours by their key.
    QStringList order;
    if (isSharedLayoutTable(table.name)) {
        order.append(QStringLiteral("rowid"));
    } else {
        for (const QString &k : table.key)
            order.append(from.identifier(k));
    }
    QSqlQuery in(source);
    in.setForwardOnly(true);
    const QString select = QStringLiteral("SELECT %1 FROM %2%3")
                               .arg(read.join(QStringLiteral(", ")), from.identifier(table.name),
                                    order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(u','));
    if (!in.exec(select)) {
        *error = QStringLiteral("lettura della tabella %1 non riuscita: %2").arg(table.name, failure(in));
        return false;
    }
    QStringList marks;
    for (int i = 0; i < written.size(); ++i)
        marks.append(QStringLiteral("?"));
    QSqlQuery out(target);
    if (!out.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(to.identifier(table.name), written.join(QStringLiteral(", ")),
                              marks.join(QStringLiteral(", "))))) {
        *error = QStringLiteral("scrittura della tabella %1 non riuscita: %2").arg(table.name, failure(out));
        return false;
    }
    *rows = 0;
    while (in.next()) {
        for (int i = 0; i < written.size(); ++i)
            out.bindValue(i, portable(in.value(i)));
        if (!out.exec()) {
            *error = QStringLiteral("scrittura della riga %1 della tabella %2 non riuscita: %3")
                         .arg(*rows + 1)
                         .arg(table.name, failure(out));
            return false;
        }
        ++*rows;
    }
    if (!failure(in).isEmpty()) {
        *error = QStringLiteral("lettura della tabella %1 non riuscita: %2").arg(table.name, failure(in));
        return false;
    }
    return true;
}

void copyInto(const ScopedConnection &source, const QString &to, DatabaseCopyReport &r)
{
    const ScopedConnection destination(to);
    if (!destination.isOpen()) {
        r.error = QStringLiteral("impossibile aprire il database di arrivo: %1").arg(destination.error());
        return;
    }
    QSqlDatabase in = source.database();
    QSqlDatabase out = destination.database();
    if (!prepareTarget(out, &r.error))
        return;
    const QStringList present = in.tables();
    // The source is read in one transaction too, so that the copy is of
    // one moment of it.
    const Transaction reading(in, Transaction::Mode::Read);
    Transaction writing(out);
    if (!writing.begun()) {
        r.error = writing.error();
        return;
    }
    for (const Table &t : allTables()) {
        qint64 rows = 0;
        if (!hasTable(present, t.name)) {
            r.notes.append(QStringLiteral("la tabella %1 manca nel database di partenza").arg(t.name));
        } else if (!copyTable(in, out, t, &rows, &r.notes, &r.error)) {
            r.rows.clear();
            return;
        }
        r.rows.append({t.name, rows});
    }
    if (!writing.commit()) {
        r.error = QStringLiteral("conferma della copia non riuscita: %1").arg(writing.error());
        r.rows.clear();
        return;
    }
    r.copied = true;
}

} // namespace

std::optional<bool> holdsRows(const QSqlDatabase &db, QString *error)
{
    const Dialect dialect = Dialect::of(db);
    const QStringList present = db.tables();
    for (const Table &t : allTables()) {
        if (!hasTable(present, t.name))
            continue;
        bool found = false;
        QString reason;
        firstValue(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(dialect.identifier(t.name)), {}, &found, &reason);
        if (!reason.isEmpty()) {
            if (error)
                *error = reason;
            return std::nullopt;
        }
        if (found)
            return true;
    }
    return false;
}

DatabaseCopyReport copyDatabaseBetween(const QString &from, const QString &to)
{
    DatabaseCopyReport r;
    r.error = sameLocation(from, to);
    if (!r.error.isEmpty())
        return r;
    const ScopedConnection source(from);
    if (!source.isOpen()) {
        r.error = QStringLiteral("impossibile aprire il database di partenza: %1").arg(source.error());
        return r;
    }
    const DatabaseLocation target = DatabaseLocation::parse(to);
    // A new file is made here, with its schema, and goes again when the
    // copy fails; anything else must exist.
    const bool newFile = !target.isServer() && !QFileInfo::exists(target.path());
    if (newFile && !createDatabaseX(target.path(), &r.error)) {
        r.error = QStringLiteral("impossibile creare il database di arrivo: %1").arg(r.error);
        return r;
    }
    copyInto(source, to, r);
    if (newFile && !r.copied)
        QFile::remove(target.path());
    return r;
}

} // namespace brevano::db
