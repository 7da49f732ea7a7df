#pragma once
// Table ProgressiviFatturaElettronica (ours): the progressive of every invoice
// file written (five digits or capital letters, counting in base 36 from
// 00001), so that no file name is ever given twice.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace brevano::db::einvoiceprogressives {

// The progressive after the highest one given; "" with error set on a failed
// read or when all are taken.
QString next(const QSqlDatabase &db, QString *error = nullptr);
// Records a progressive given to invoice number/year, written on date.
bool record(const QSqlDatabase &db, const QString &progressive, int year, qint64 number, const QDate &date,
            QString *error = nullptr);

} // namespace brevano::db::einvoiceprogressives
