#pragma once
// Whether a stored invoice carries the virtual stamp duty, for its print.
#include <QSqlDatabase>
#include <QString>

namespace brevano::einvoice {

// "Imposta di bollo assolta in modo virtuale".
QString stampDutyNotice();

// Whether invoice number/year of the customer carries the stamp: its lines
// at 0 % of the stamp natures add up to more than 77,47 €. A failed read
// answers false with error set.
bool invoiceCarriesStampDuty(const QSqlDatabase &db, qint64 number, int year, qint64 customerId,
                             QString *error = nullptr);

} // namespace brevano::einvoice
