#pragma once
// Dates and times as the user sees them, always with Italian names.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace brevano {

// Patterns are made of runs of d (d, dd, ddd weekday short, dddd weekday),
// m (m, mm, mmm month short, mmmm month), y (yy, yyyy), h (hours), n (minutes)
// and s (seconds); "mm" right after an hour run means minutes. Everything else
// is copied. "dd/mm/yyyy", "dddd, dd mmmm yyyy", "mmmm-yyyy", "mmmmyyyy", "hh:mm".
QString formatDateTime(const QDateTime &when, const QString &pattern);
QString formatDate(const QDate &date, const QString &pattern);

// The plain date text dd/mm/yyyy.
QString plainDate(const QDate &date);

QString italianMonthName(int month);   // 1..12, "gennaio".."dicembre"
QString italianDayName(int dayOfWeek); // 1 Monday .. 7 Sunday, "lunedì".."domenica"

} // namespace brevano
