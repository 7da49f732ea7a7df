#pragma once
// Date conditions on ISO date columns: a year or a month is a half-open range
// of date texts, so an index on the column serves it.
#include <QDate>
#include <QString>

namespace brevano::documents {

struct DateRange {
    QString from;  // first day, inclusive
    QString until; // first day after the range, exclusive
};

DateRange yearRange(int year);
DateRange monthRange(int year, int month);

} // namespace brevano::documents
