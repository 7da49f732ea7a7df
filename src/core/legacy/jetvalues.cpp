/*
 * Turns a value read from a Jet file into the value a new database column stores. storedValue
 * applies the column's rules: its type, its size counted in code points by storedLength, and
 * whether it takes "". An UnreadableValue carried in the row becomes a refusal with its reason.
 * plainStoredValue keeps the value as read, apart from dates, for copies whose columns the
 * database checks itself. fitsColumn answers which file types may fill which column types.
 */
#include "legacy/jetvalues.h"

#include <QDateTime>

namespace brevano::legacy {

namespace {

// True only for the UnreadableValue marker the reader puts in place of a value; reason is written
// only then.
bool isUnreadable(const QVariant &v, QString *reason)
{
    if (v.userType() != qMetaTypeId<UnreadableValue>())
        return false;
    *reason = v.value<UnreadableValue>().reason;
    return true;
}

} // namespace

qsizetype storedLength(const QString &text)
{
    qsizetype n = 0;
    // A surrogate pair counts once, since only its low half is skipped: "a😀" has size 3 and a
    // stored length of 2.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++n;
    return n;
}

bool fitsColumn(JetType type, db::ColumnType column)
{
    switch (column) {
    // Currency is missing here because the reader gives it as a double, so it fills only a Double
    // column.
    case db::ColumnType::Long: return type == JetType::Long || type == JetType::Integer || type == JetType::Byte;
    case db::ColumnType::Double:
        return type == JetType::Double || type == JetType::Single || type == JetType::Long || type == JetType::Integer
               || type == JetType::Byte || type == JetType::Currency;
    case db::ColumnType::Date: return type == JetType::Date;
    case db::ColumnType::Text:
    case db::ColumnType::Memo: return type == JetType::Text || type == JetType::Memo;
    }
    // Reached only by a ColumnType value outside the enumerators.
    return false;
}

StoredValue storedValue(const QVariant &read, const db::Column &column)
{
    StoredValue out;
    // An unreadable value leaves the value Null with the refusal set, so the caller must look at
    // refusal before using value.
    if (isUnreadable(read, &out.refusal))
        return out;
    // A Null goes on as Null for every other column; whether the column takes a Null is not
    // checked here.
    if (read.isNull()) {
        if (column.type == db::ColumnType::Text && column.allowEmpty)
            out.value = QStringLiteral(""); // not a null QString: that binds as Null
        return out;
    }
    switch (column.type) {
    case db::ColumnType::Long: out.value = qint64(read.toLongLong()); break;
    case db::ColumnType::Double: out.value = read.toDouble(); break;
    case db::ColumnType::Date: {
        const QDateTime at = read.toDateTime();
        out.value = at.date().toString(Qt::ISODate);
        // A stored 2001-05-04 12:30 gives "2001-05-04" with timeDropped true; only exact midnight
        // leaves it false.
        out.timeDropped = at.time() != QTime(0, 0);
        break;
    }
    case db::ColumnType::Text:
    case db::ColumnType::Memo: {
        const QString text = read.toString();
        const qsizetype length = storedLength(text);
        // The empty check comes first, so "" in a column that refuses it gets that reason and
        // never the length one.
        if (text.isEmpty() && !(column.type == db::ColumnType::Text && column.allowEmpty))
            out.refusal = QStringLiteral("testo vuoto, che la colonna non ammette");
        else if (column.type == db::ColumnType::Text && length > column.size)
            out.refusal =
                QStringLiteral("testo di %1 caratteri, la colonna ne ammette %2").arg(length).arg(column.size);
        else
            out.value = text;
        break;
    }
    }
    return out;
}

bool plainStoredValue(const QVariant &read, QVariant *stored, QString *error)
{
    QString reason;
    if (isUnreadable(read, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    // Only a date changes form; every other value, Null included, is passed on untouched.
    if (read.typeId() == QMetaType::QDateTime)
        *stored = read.toDateTime().date().toString(Qt::ISODate);
    else
        *stored = read;
    return true;
}

} // namespace brevano::legacy
