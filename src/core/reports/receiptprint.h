#pragma once
// The receipt print: the form "Ricevuta", half a sheet carrying the same
// receipt twice side by side, printed at once without a preview.
#include "print/pageform.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

namespace brevano {
struct Settings;
}
namespace brevano::documents {
struct Receipt;
}

namespace brevano::print {

class PrintSink;

inline constexpr int kReceiptFormWidth = 11520;
inline constexpr int kReceiptFormHeight = 7710;
inline constexpr int kReceiptCopyOffset = 5520; // the right copy from the left one

// The form with both copies' elements at their places and the company header
// (the logo picture, or the company's name and address) drawn in both.
PageForm makeReceiptForm(const Settings &settings);

// Both copies: number, date, the 19 lines (quantities and amounts of 0 left
// empty) and the total in plain number form.
void fillReceiptForm(PageForm &form, const documents::Receipt &receipt);

// "Ricevuta 5-2026", the name of a receipt's print (its PDF file).
QString receiptDocumentName(qint64 number, int year);

// stamparicevuta: prints the receipts given as number and year, one page
// each in that order, as one document named name; receipts that do not exist
// are left out, and nothing is printed when none exists. False (error says
// why) when a receipt could not be read or the print did not reach the sink.
bool stamparicevute(PrintSink &sink, const QSqlDatabase &db, const Settings &settings,
                    const QList<std::pair<qint64, int>> &receipts, const QString &name, QString *error = nullptr);

} // namespace brevano::print
