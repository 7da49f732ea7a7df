#pragma once
// The ledger's list printed as text lines ("Courier New" 10, landscape): the
// heading with the title and the period, then one line per list row.
#include "documents/ledger.h"

namespace brevano::print {
class LinePrinter;
}

namespace brevano::documents {

// "Vuoi stampare la lista di " + period label + "?", title "Stampa:".
QString ledgerPrintQuestion(const QString &periodLabel);

// Adds the lines of the list to printer. The amount columns are 12
// characters wide; an amount of ten million or more (13 characters and up)
// is printed whole and pushes the rest of its line to the right, as a
// description longer than its 56 characters does.
void printLedger(LedgerKind kind, const QString &title, const QString &periodLabel, const LedgerList &list,
                 print::LinePrinter &printer);

} // namespace brevano::documents
