/*
 * Reads the rows of each snapshot part into sorted, engine-neutral texts and reads them again at
 * save time to compare. readRows builds a SELECT from the declared names, binds the key values and
 * encodes each row as length-prefixed normalised values. add keeps the result in a new Part, and
 * compare rereads every part with locking to tell None, Changed, Deleted or Unread. The refusal
 * texts put masculine or feminine endings into a fixed sentence after the noun with its article.
 */
#include "db/rowsnapshot.h"

#include "db/dialect.h"
#include "db/query.h"
#include "db/schema.h"

#include <algorithm>

namespace brevano::db {

namespace {

// The match ignores case, so a name given in any case finds its column, and the SQL then uses the
// declared spelling.
const Column *findColumn(const Table &table, const QString &name)
{
    for (const Column &c : table.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool isRowid(const QString &name)
{
    return name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0;
}

// One value as a text that is the same for the same stored value on either
// engine: whole numbers as numbers, doubles exactly (17 digits), dates as ISO
// text whatever the driver gives, texts as they are; Null apart.
QString normalised(const QVariant &value, ColumnType type)
{
    // Each text starts with a tag: N for Null, V for a value read as its column's kind, T for one
    // that was not. So Null, a number and the same digits held as text never compare equal.
    if (value.isNull())
        return QStringLiteral("N");
    QString text;
    bool ok = false;
    switch (type) {
    case ColumnType::Long: text = QString::number(value.toLongLong(&ok)); break;
    // With 17 digits, 0.1 gives "0.10000000000000001", so two doubles that differ only in their
    // last bit give different texts.
    case ColumnType::Double: text = QString::number(value.toDouble(&ok), 'g', 17); break;
    case ColumnType::Date:
        // fromDbDate reads only the first ten characters, so a date-and-time text and a plain ISO
        // date of the same day give the same text.
        if (const QDate d = fromDbDate(value); d.isValid()) {
            text = d.toString(Qt::ISODate);
            ok = true;
        }
        break;
    case ColumnType::Text:
    // Text and Memo leave ok false, so they always take the T branch with the value's text as it
    // is.
    case ColumnType::Memo: break;
    }
    // A value that is not of its column's kind (SQLite keeps what it is given)
    // compares as its text.
    if (!ok)
        return QStringLiteral("T") + value.toString();
    return QStringLiteral("V") + text;
}

} // namespace

bool RowSnapshot::readRows(const QSqlDatabase &db, const Part &part, bool lock, QStringList *rows, QString *error)
{
    const Table *table = findTable(part.table);
    // The bound values are matched to the "?" marks by position, so a part with no key, or with
    // different counts of key columns and values, is refused before any SQL is built.
    if (!table || part.keyColumns.isEmpty() || part.keyColumns.size() != part.keyValues.size()) {
        if (error)
            *error = QStringLiteral("Tabella o chiave non dichiarata: ") + part.table;
        return false;
    }
    const Dialect dialect = Dialect::of(db);
    QStringList where;
    for (const QString &key : part.keyColumns) {
        // rowid is taken as a key only for the ten tables, which have one on both engines. For our
        // own tables it must be a declared column, or the part is refused.
        if (isRowid(key) && isSharedLayoutTable(table->name)) {
            where.append(QStringLiteral("rowid = ?"));
        } else if (const Column *c = findColumn(*table, key)) {
            where.append(dialect.identifier(c->name) + QStringLiteral(" = ?"));
        } else {
            if (error)
                *error = QStringLiteral("Colonna non dichiarata: ") + part.table + u'.' + key;
            return false;
        }
    }
    QList<Column> compared;
    for (const QString &name : part.columns) {
        const Column *c = findColumn(*table, name);
        if (!c) {
            if (error)
                *error = QStringLiteral("Colonna non dichiarata: ") + part.table + u'.' + name;
            return false;
        }
        compared.append(*c);
    }
    // An empty list compares every declared column in declared order; otherwise the columns are
    // compared in the order given.
    if (part.columns.isEmpty())
        compared = table->columns;
    QStringList columns;
    for (const Column &c : std::as_const(compared))
        columns.append(dialect.identifier(c.name));
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(columns.join(QStringLiteral(", ")), dialect.identifier(table->name),
                           where.join(QStringLiteral(" AND ")));
    // SQLite holds the whole file for the writing transaction; the server
    // locks the rows read.
    if (lock && dialect.isServer())
        sql += QStringLiteral(" FOR UPDATE");
    QSqlQuery q = runQuery(db, sql, part.keyValues);
    rows->clear();
    while (q.next()) {
        QString row;
        for (int i = 0; i < compared.size(); ++i) {
            const QString value = normalised(q.value(i), compared.at(i).type);
            // Length first, so that no text can pass for two values.
            row += QString::number(value.size()) + u':' + value;
        }
        rows->append(row);
    }
    // Asked after the walk, so a read that ends early with an error fails instead of passing as
    // fewer rows.
    if (const QString reason = failure(q); !reason.isEmpty()) {
        if (error)
            *error = readFailedMessage(reason);
        return false;
    }
    // The SELECT has no ORDER BY, so sorting keeps the comparison from depending on the order in
    // which the engine returns rows.
    std::sort(rows->begin(), rows->end());
    return true;
}

bool RowSnapshot::add(const QSqlDatabase &db, const QString &table, const QStringList &keyColumns,
                      const QVariantList &keyValues, QString *error, const QStringList &columns)
{
    Part part{table, keyColumns, keyValues, columns, {}};
    // The rows are read without a lock; on failure no part is added.
    if (!readRows(db, part, false, &part.rows, error))
        return false;
    m_parts.append(part);
    return true;
}

StoredChange RowSnapshot::compare(const QSqlDatabase &db, QString *error) const
{
    StoredChange result = StoredChange::None;
    for (int i = 0; i < m_parts.size(); ++i) {
        const Part &part = m_parts.at(i);
        QStringList now;
        if (!readRows(db, part, true, &now, error))
            return StoredChange::Unread;
        // Only the first part can give Deleted, and only when it had rows before and has none now.
        // A later part that lost all its rows counts as Changed.
        if (i == 0 && !part.rows.isEmpty() && now.isEmpty())
            return StoredChange::Deleted;
        // The loop goes on after a change, so a later part whose read fails still makes the result
        // Unread.
        if (now != part.rows)
            result = StoredChange::Changed;
    }
    return result;
}

namespace {

// Replaces every "%o" with "a" or "o": "stat%o" gives "stata" for a feminine noun.
QString endings(const QString &text, bool feminine)
{
    return QString(text).replace(QLatin1String("%o"), feminine ? QStringLiteral("a") : QStringLiteral("o"));
}

} // namespace

QString changedElsewhereQuestion(RecordNoun noun)
{
    // The noun is read as UTF-8 so that accented letters show right; the sentence after it starts
    // with its own space.
    return QString::fromUtf8(noun.withArticle)
           + endings(QStringLiteral(" è stat%o modificat%o da un'altra postazione dopo che è stat%o apert%o qui. "
                                    "Ricaricarl%o? Le modifiche fatte qui andranno perse."),
                     noun.feminine);
}

QString deletedElsewhereMessage(RecordNoun noun)
{
    return QString::fromUtf8(noun.withArticle)
           + endings(QStringLiteral(" è stat%o eliminat%o da un'altra postazione dopo che è stat%o apert%o qui: "
                                    "nessuna modifica salvata."),
                     noun.feminine);
}

} // namespace brevano::db
