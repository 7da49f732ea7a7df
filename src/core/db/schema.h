#pragma once
// The ten tables of a Brevano database. Columns keep their order, names and
// sizes; the engine itself refuses the empty string in every text column but
// the receipt line texts, and a text longer than its column's size.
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
// used when an older database gains a column).
QString createTableSql(const Table &table);
QString columnSql(const Column &column);

// Lookup indexes of the registers; they add no column and change no result.
QStringList createIndexSql();

// Creates every table (the ten and our own, see owntables.h) and index on an
// open, empty database, in one transaction.
bool createSchema(QSqlDatabase &db, QString *error);

// Creates the database file `fileName` with the full schema, replacing a file
// of that name only once the new one is complete. Leaves the program's
// current database alone.
bool createDatabaseX(const QString &fileName, QString *error);

// Dates are stored as ISO text.
QString toDbDate(const QDate &date);
QDate fromDbDate(const QVariant &value);

} // namespace brevano::db
