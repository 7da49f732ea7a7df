#pragma once
// Small look-ups used around documents. A look-up that finds nothing answers
// an empty text or 0.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::documents {

QString clientedesc(const QSqlDatabase &db, qint64 id);    // customer name
QString fornitoredesc(const QSqlDatabase &db, qint64 id);  // supplier or carrier name
// Destinazione of the document of that number dated in the year of data ("" when
// none or Null).
QString fornitoredest(const QSqlDatabase &db, const QString &numero, const QDate &data);
// Id of the first customer, in name order, whose name contains text; 0 if none.
qint64 trovacliente(const QSqlDatabase &db, const QString &text);
// Year of the invoice that holds the document of that number dated in the year
// of data: the document's Anno while it is invoiced; 0 when it is not (or gone).
qint64 fattann(const QSqlDatabase &db, const QString &numero, const QDate &data);
// Whether the document of that number and year has lines.
bool contaDDT(const QSqlDatabase &db, const QString &numero, int year);

// The customer and carrier pickers of the document header: Id and name,
// optionally only names beginning with a prefix.
struct PickRow {
    qint64 id = 0;
    QString name;
};
QList<PickRow> pickCustomers(const QSqlDatabase &db, const QString &prefix);
QList<PickRow> pickCarriers(const QSqlDatabase &db, const QString &prefix);

} // namespace brevano::documents
