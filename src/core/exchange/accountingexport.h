#pragma once
// The sales-invoice export for the accounting package APRI by Zucchetti:
// the program asks for the period and reports it on the status line; no file
// format is defined for the package, so nothing is written.
#include <QString>
#include <optional>

namespace brevano {
class Clock;
class Dialogs;
class StatusLine;
} // namespace brevano

namespace brevano::exchange {

// The month typed in the month box: a whole number 1 to 12, blanks around it
// allowed; nothing for anything else.
std::optional<int> accountingExportMonth(const QString &typed);

// "Esportazione fatture di marzo 2024 ad applicativo Zucchetti tm(c)": the
// month's Italian name and the year as typed.
QString accountingExportText(int month, const QString &year);

// The dialogue of "Esportazione Applicativo APRI - ZUCCHETTI tm(c)": the
// question, the month (an empty answer stops, one not 1 to 12 is refused with
// a message), the year, then the status line. True when it got that far.
bool esportaFattureZucchetti(Dialogs &dialogs, StatusLine &status, const Clock &clock);

} // namespace brevano::exchange
