/*
 * Each range ends on the first day after it, by QDate arithmetic, so December's range ends on the
 * first of January of the next year.
 */
#include "documents/yearrange.h"

#include "db/schema.h"

namespace brevano::documents {

DateRange yearRange(int year)
{
    return {db::toDbDate(QDate(year, 1, 1)), db::toDbDate(QDate(year + 1, 1, 1))};
}

DateRange monthRange(int year, int month)
{
    const QDate first(year, month, 1);
    return {db::toDbDate(first), db::toDbDate(first.addMonths(1))};
}

} // namespace brevano::documents
