#pragma once
// Table Listino: base articles (Idcliente Null) and customer prices (the same
// code CO with the customer's Id in Idcliente). Its columns, the row read from
// a query, and every statement the program runs on it. Statements come back
// run, to be walked by the caller and asked failure().
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

namespace brevano::db {

// One row of Listino as stored; a Null column is an invalid QVariant.
struct Article {
    QString co;
    QString descrizione;
    QVariant idFornitore;
    QVariant costo;
    QVariant prezzo;
    QVariant iva;
    QString note;
    QVariant idCliente;
    QVariant valoreMinimo;
    QVariant unita;
    QVariant attuali;
};

namespace pricelist {

// The select list that reads an Article (columns in the order of the struct).
QString columns();
Article fromRecord(const QSqlQuery &query);

// Base articles matching `condition` (an expression over the program's own
// column names with alias l, values bound), sorted by `order` then storage.
QSqlQuery baseArticles(const QSqlDatabase &db, const QString &condition, const QVariantList &values,
                       const QString &order);
// CO, Descrizione, Prezzo, IVA, Idfornitore of the base articles (Idcliente 0
// or Null), all or those whose description matches the LIKE pattern.
QSqlQuery basePicks(const QSqlDatabase &db, const QString &pattern);
// Whether some row holds the code (any customer).
QSqlQuery anyWithCode(const QSqlDatabase &db, const QString &code);
// The rowid of the base row of the code.
QSqlQuery baseRowid(const QSqlDatabase &db, const QString &code);
// A base article's ten columns (all but Idcliente).
QSqlQuery insertBase(const QSqlDatabase &db, const Article &article);
QSqlQuery updateBase(const QSqlDatabase &db, qint64 rowid, const Article &article);
// Every row whose code equals it, customer prices included.
QSqlQuery removeCode(const QSqlDatabase &db, const QString &code);

// CO, Descrizione, Prezzo, Idcliente of the customer's prices.
QSqlQuery customerPrices(const QSqlDatabase &db, qint64 idCliente);
// Idcliente, Prezzo and the customer's name of the article's customer prices.
QSqlQuery articleCustomerPrices(const QSqlDatabase &db, const QString &code);
QSqlQuery customerPriceExists(const QSqlDatabase &db, const QString &code, qint64 idCliente);
// CO, Descrizione, Costo, Prezzo, IVA, Idfornitore, note, Idcliente.
QSqlQuery insertCustomerPrice(const QSqlDatabase &db, const Article &price);
QSqlQuery removeCustomerPrice(const QSqlDatabase &db, const QString &code, qint64 idCliente);
// CO, Descrizione, Prezzo of the customer's prices by code.
// limited to `limit` rows.
QSqlQuery customerSheetPrices(const QSqlDatabase &db, qint64 idCliente, int limit);
// CO, Descrizione, Prezzo, IVA, ValoreMinimo, Unita of the rows whose
// `column` (CO or Descrizione) matches the LIKE pattern: base articles (Idcliente
// Null or 0) without a customer, otherwise that customer's prices.
QSqlQuery lineArticles(const QSqlDatabase &db, const QString &column, const QString &pattern,
                       std::optional<qint64> customerId);
// The same columns of the first four base articles (Idcliente Null) matching.
QSqlQuery receiptArticles(const QSqlDatabase &db, const QString &column, const QString &pattern);
// rowid and attuali of the row that keeps the code's stock: the last stored
// base row, or the last row when there is no base row.
QSqlQuery stockRow(const QSqlDatabase &db, const QString &code);
QSqlQuery setStock(const QSqlDatabase &db, qint64 rowid, qint64 stock);
// The description of the code, the base row first.
QString description(const QSqlDatabase &db, const QString &code);

} // namespace pricelist
} // namespace brevano::db
