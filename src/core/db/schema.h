#pragma once
// The ten tables of a Brevano database. Columns keep their order, names and
// sizes; the engine itself refuses the empty string in every text column but
// the receipt line texts, and a text longer than its column's size.
#include "db/dialect.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace brevano::db {

enum class ColumnType { Long, Double, Date, Text, Memo };

struct Column {
    Column() = default;
    Column(QString n, ColumnType t, int sz = 0, bool empty = false, QString rule = {})
        : name(std::move(n)), type(t), size(sz), allowEmpty(empty), check(std::move(rule))
    {}
    QString name;
    ColumnType type = ColumnType::Long;
    int size = 0;            // Text only
    bool allowEmpty = false; // Text only: accepts ""
    QString check;           // a further rule on the value, as an SQL condition
};

struct Table {
    Table() = default;
    Table(QString n, QList<Column> cols, QStringList keyColumns = {})
        : name(std::move(n)), columns(std::move(cols)), key(std::move(keyColumns))
    {}
    QString name;
    QList<Column> columns;
    QStringList key; // the primary key's columns; none for the ten tables
};

// In creation order: Fornitori, Clienti, Listino, DDT, DDTd, Fatture,
// Scadenze, ScadenzeF, Pagamenti, Ricevute.
const QList<Table> &tables();
const Table *findTable(const QString &name); // case-insensitive
// The characters a Text column holds (case-insensitive names); 0 for a
// column that is not Text or does not exist. Entry fields take it as their
// limit.
int textColumnSize(const QString &table, const QString &column);

// "CREATE TABLE ..." for one table, and the column clause for one column (also
// used when an older database gains a column). On the server the names are
// in lower case, the types are integer, double precision, date, varchar(n)
// and text with the same rules, and each of the ten tables ends with a
// column "rowid" numbering its rows in insertion order, as SQLite's own rowid
// does, so that the statements naming rowid run on both.
QString createTableSql(const Table &table, const Dialect &dialect = Dialect());
QString columnSql(const Column &column, const Dialect &dialect = Dialect());
// Whether table is one of the ten (not one of our own).
bool isSharedLayoutTable(const QString &table);

// Lookup indexes of the registers; they add no column and change no result.
QStringList createIndexSql();

// Creates every table (the ten and our own, see owntables.h) and index on an
// open, empty database, in one transaction. A database that already holds a
// table is refused.
bool createSchema(QSqlDatabase &db, QString *error);

// Creates the database file `fileName` with the full schema, replacing a file
// of that name only once the new one is complete. Given a server address
// (databaselocation.h), creates the schema in that database, which must exist
// and hold no table. Leaves the program's current database alone.
bool createDatabaseX(const QString &fileName, QString *error);

// Dates are stored as ISO text.
QString toDbDate(const QDate &date);
QDate fromDbDate(const QVariant &value);

} // namespace brevano::db
