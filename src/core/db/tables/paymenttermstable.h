#pragma once
// Table Pagamenti (ready-made payment terms): its row, and every statement the
// program runs on it. Reads come back run, to be walked by the caller.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace brevano::db {

struct PaymentTermRow {
    qint64 id = 0;
    QString descrizione;
};

namespace paymentterms {

PaymentTermRow fromRecord(const QSqlQuery &query);

qint64 nextId(const QSqlDatabase &db, QString *error = nullptr);

// Every row in code order; those whose description matches the LIKE pattern.
QSqlQuery all(const QSqlDatabase &db);
QSqlQuery search(const QSqlDatabase &db, const QString &pattern);
// The rows of the code, in storage order.
QSqlQuery byId(const QSqlDatabase &db, qint64 id);

// Writes, returning the statement run.
QSqlQuery insert(const QSqlDatabase &db, const PaymentTermRow &row);
QSqlQuery update(const QSqlDatabase &db, const PaymentTermRow &row);
QSqlQuery remove(const QSqlDatabase &db, qint64 id);

} // namespace paymentterms
} // namespace brevano::db
