#pragma once
// Table Clienti: its columns, the row read from a query, and every statement
// the program runs on it.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

class QSqlQuery;

namespace brevano::db {

// One row of Clienti; columns read as Null are held as empty texts.
struct Customer {
    qint64 id = 0;
    QString rs; // "Ragione Sociale"
    QString pi; // "Partita Iva"
    QString indirizzo;
    QString cap;
    QString citta;
    QString telefono;
    QString email;
    QString note;
    QString pagamento; // description~days1~days2~days3
    QString art9;
};

enum class CustomerWrite { Done, NotFound, Failed };

// The name and address block shown on documents.
struct CustomerAddress {
    QString rs;
    QString indirizzo;
    QString cap;
    QString citta;
    QString pi;
};

namespace customers {

// The columns every customer read selects, in the order fromRecord reads them.
QString columns();
// The customer at the query's current row.
Customer fromRecord(const QSqlQuery &query);

// Highest Id + 1, or 1 for an empty table; 0 on failure.
qint64 nextId(const QSqlDatabase &db, QString *error = nullptr);

// The first row with that code; nullopt when none or on failure (error set).
std::optional<Customer> find(const QSqlDatabase &db, qint64 id, QString *error = nullptr);
// The art9 column of the first row with that code; nullopt when there is no
// such row or the read failed (error then says why).
std::optional<QString> art9(const QSqlDatabase &db, qint64 id, QString *error = nullptr);
// RS of a row with that code, Null when none; error set on failure.
QVariant name(const QSqlDatabase &db, qint64 id, QString *error = nullptr);
// The Id of the first customer whose name matches the LIKE pattern ('\' as
// escape), taking names in alphabetical or in storage order; Null when none.
enum class NameOrder { Alphabetical, Stored };
QVariant idByName(const QSqlDatabase &db, const QString &pattern, NameOrder order, QString *error = nullptr);

// Every row in code order, or those whose `column` matches the LIKE pattern
// (or, for column "Id", equals the value), sorted by `sortColumn`. Only
// column names of this table reach the SQL text.
bool all(const QSqlDatabase &db, QList<Customer> *rows, QString *error);
bool search(const QSqlDatabase &db, const QString &column, const QVariant &value, const QString &sortColumn,
            QList<Customer> *rows, QString *error);

// Id and name of every customer in storage order, or of those whose name
// matches the LIKE pattern.
QSqlQuery idsAndNames(const QSqlDatabase &db, const QString &pattern = QString());
// The SQL expression for the name of the customer whose code is the
// expression `id` (a column of the enclosing statement): Null when none.
QString nameOf(const QString &id);
// Id, RS, Pagamento of the customers (all, or those whose name matches the
// LIKE pattern) in storage order, with whether they have a DDT not yet invoiced.
QSqlQuery withOpenDdts(const QSqlDatabase &db, const QString &pattern);

// RS and Id, in storage order, of every row when text is "", otherwise of
// those whose name matches the LIKE pattern.
QSqlQuery namesAndIds(const QSqlDatabase &db, const QString &text, const QString &pattern);
// RS of the first stored row with the code.
QSqlQuery firstName(const QSqlDatabase &db, qint64 id);

// RS, Indirizzo, CAP, Citta, PI of the rows with that code (in storage
// order when firstStored), to be walked by the caller.
QSqlQuery address(const QSqlDatabase &db, qint64 id, bool firstStored);
CustomerAddress addressFromRecord(const QSqlQuery &query);
// PI, RS, Indirizzo, CAP, Citta of one row with the code bound at run time:
// prepared once, bound and run per customer by the caller.
void prepareHeaderLookup(QSqlQuery &query);

bool insert(const QSqlDatabase &db, const Customer &customer, QString *error);
// Rewrites the first row with code oldId, its code included (customer.id).
CustomerWrite update(const QSqlDatabase &db, qint64 oldId, const Customer &customer, QString *error);
// Deletes the first row with that code.
CustomerWrite remove(const QSqlDatabase &db, qint64 id, QString *error);
// Empties the table.
QString removeAll(const QSqlDatabase &db);

} // namespace customers
} // namespace brevano::db
