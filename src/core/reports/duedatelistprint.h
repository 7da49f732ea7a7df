#pragma once
// The due-date printout of a month (stampascadenze): every due date of the
// invoices dated in the month, by due date, four text lines each in
// "Courier New" 10 on landscape sheets, nine a page, with a total per due
// month and a grand total.
#include "print/lineprinter.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano {
class Dialogs;
struct Settings;
} // namespace brevano

namespace brevano::print {

class PrintSink;

struct DueDateLine {
    QDate due;
    QDate invoiceDate;
    qint64 number = 0;
    double amount = 0;
    QString metodo;
    QString customer; // PI + " " + RS
    QString address;  // Indirizzo + " " + CAP + " " + Citta
};

// The due dates of the invoices dated in month/year (of customers that
// exist), ordered by due date, then invoice number: one statement. When the
// database cannot be read the list is empty and error says why.
QList<DueDateLine> dueDatesOfMonth(const QSqlDatabase &db, int year, int month, QString *error = nullptr);

// The month from the register's choice "01 - Gennaio" .. "12 - Dicembre": the
// number in its first two characters; 0 when there is none.
int monthOfChoice(const QString &choice);

// Prints the lines of the month's due dates on printer: page heads, four
// lines per due date, month totals, a new page after nine, the grand total.
void layoutDueDateList(LinePrinter &printer, const Settings &settings, int year, int month,
                       const QList<DueDateLine> &rows);

// "Scadenze gennaio-2026": the print's name (its PDF file).
QString dueDateListName(int year, int month);

enum class DueDatePrintOutcome { Printed, Nothing, Declined, Failed };
// stampascadenze: reads the month's due dates; none: "Non ci sono scadenze nel
// periodo selezionato!"; otherwise asks whether to print them and prints on
// sink. Failed (error says why) when the read or the print failed.
DueDatePrintOutcome stampascadenze(const QSqlDatabase &db, Dialogs &dialogs, const Settings &settings, PrintSink &sink,
                                   int year, int month, QString *error = nullptr);

} // namespace brevano::print
