#pragma once
// Numbering of DDTs, quotes and receipts. Numbers restart every calendar year;
// a quote's number is "P-" followed by its sequence number.
#include <QSqlDatabase>
#include <QString>

namespace brevano::documents {

// A document is a quote when its number begins with "P-".
bool isQuote(const QString &numero);

// A proposal is made from every number of the year or not at all: when the
// database cannot be read, the DDT and receipt numbers are 0, the quote number
// is "", and error holds the message to show.

// The next DDT number of the year: the highest numeric value of the year's
// numbers plus 1 (quotes count as 0 and never raise it), 1 for a new year.
qint64 ultimaDDT(const QSqlDatabase &db, int year, QString *error = nullptr);

// The next quote number of the year. A gap in the year's quote numbers is
// filled from its top end when the quote below the gap is numbered 2 or more:
// P-2, P-5 give P-4; P-1, P-3 give P-4; P-2, P-3, P-4 give P-5; none gives P-1.
QString ultimaPREV(const QSqlDatabase &db, int year, QString *error = nullptr);

// The next receipt number of the year: highest of the year plus 1, 1 for none.
qint64 ultimaRIC(const QSqlDatabase &db, int year, QString *error = nullptr);

// A DDT number in the form used to find its header: its numeric value in
// digits ("012" and "12" are both DDT 12). Quote numbers stay as they are.
QString canonicalNumber(const QString &numero);

} // namespace brevano::documents
