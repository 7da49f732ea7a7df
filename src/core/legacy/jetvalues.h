#pragma once
// A value read from a Jet file, in the form a Brevano database stores it:
// numbers as they are (a Double with its bits), dates as "YYYY-MM-DD" (the
// time of day dropped), texts checked against their column.
#include "db/schema.h"
#include "legacy/jetreader.h"

#include <QString>
#include <QVariant>

namespace brevano::legacy {

struct StoredValue {
    QVariant value;
    QString refusal;          // why the column refuses it; "" when it takes it
    bool timeDropped = false; // a date that had a time of day
};

// The value for the column, by the column's rules: a Null read from a text
// column that holds "" (a receipt's line text) becomes "", since the reader
// gives "" as Null; a text longer than the column, or "" where the column
// refuses it, is refused with the reason.
StoredValue storedValue(const QVariant &read, const db::Column &column);

// The value as read, in stored form, for a copy whose columns the database
// checks itself (the imports): Null stays Null, a date becomes "YYYY-MM-DD".
// False with the reason for a value the reader could not make out.
bool plainStoredValue(const QVariant &read, QVariant *stored, QString *error);

// Whether a column of the file's type can fill a column of ours.
bool fitsColumn(JetType type, db::ColumnType column);

// The characters of a text as the database counts them (code points).
qsizetype storedLength(const QString &text);

} // namespace brevano::legacy
