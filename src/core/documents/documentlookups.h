#pragma once
// Small look-ups used around documents. A look-up that finds nothing answers
// an empty text or 0; so does one that cannot read the database, and then
// error (when given) says why.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::documents {

QString clientedesc(const QSqlDatabase &db, qint64 id, QString *error = nullptr);   // customer name
QString fornitoredesc(const QSqlDatabase &db, qint64 id, QString *error = nullptr); // supplier or carrier name
// Destinazione of the document of that number dated in the year of data ("" when
// none or Null).
QString fornitoredest(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error = nullptr);
// Id of the first customer, in name order, whose name contains text; 0 if none.
// A failed read also answers 0, with error (when given) saying why.
qint64 trovacliente(const QSqlDatabase &db, const QString &text, QString *error = nullptr);
// Year of the invoice that holds the document of that number dated in the year
// of data: the document's Anno while it is invoiced; 0 when it is not (or gone).
// A failed read also answers 0, with error (when given) saying why.
qint64 fattann(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error = nullptr);
// Whether the document of that number and year has lines. A failed read
// answers false with error (when given) saying why.
bool contaDDT(const QSqlDatabase &db, const QString &numero, int year, QString *error = nullptr);

// The customer and carrier pickers of the document header: Id and name,
// optionally only names beginning with a prefix.
struct PickRow {
    qint64 id = 0;
    QString name;
};
QList<PickRow> pickCustomers(const QSqlDatabase &db, const QString &prefix, QString *error = nullptr);
QList<PickRow> pickCarriers(const QSqlDatabase &db, const QString &prefix, QString *error = nullptr);

} // namespace brevano::documents
