/*
 * Formats dates and times from a pattern of letter runs, using Italian month and day names.
 * formatDateTime walks the pattern, gathers equal letters (in either case) into runs, and picks a
 * field by the letter and the run's length. formatDate and plainDate call it with a midnight time.
 * The afterHour flag carries state from one run to the next, so that an m run right after an h run
 * means minutes.
 */
#include "app/dateformat.h"

namespace brevano {

QString italianMonthName(int month)
{
    static const char *const names[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                        "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    // A number out of range gives an empty text rather than failing.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString italianDayName(int dayOfWeek)
{
    static const char *const names[] = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

QString formatDateTime(const QDateTime &when, const QString &pattern)
{
    const QDate date = when.date();
    const QTime time = when.time();
    auto pad = [](int v, int width) { return QString::number(v).rightJustified(width, u'0'); };
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        // Characters other than d, m, y, h, n and s, in either case, are copied one at a time.
        if (lower != u'd' && lower != u'm' && lower != u'y' && lower != u'h' && lower != u'n' && lower != u's') {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        // Letters are compared in lower case, so "Dd" is a run of two.
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == lower)
            ++run;
        i += run;
        switch (lower.unicode()) {
        case u'd':
            if (run >= 4)
                out += italianDayName(date.dayOfWeek());
            else if (run == 3)
                out += italianDayName(date.dayOfWeek()).left(3);
            else
                out += pad(date.day(), static_cast<int>(run));
            afterHour = false;
            break;
        case u'm':
            // A literal between the runs, such as the colon in "hh:mm", leaves the flag set, so
            // its mm means minutes; every other field run clears the flag.
            if (afterHour && run <= 2)
                out += pad(time.minute(), static_cast<int>(run));
            else if (run >= 4)
                out += italianMonthName(date.month());
            else if (run == 3)
                out += italianMonthName(date.month()).left(3);
            else
                out += pad(date.month(), static_cast<int>(run));
            afterHour = false;
            break;
        case u'y':
            // A run of three or more gives the four-digit year and a shorter run the last two
            // digits: 2024 with "yy" gives "24".
            out += run >= 3 ? pad(date.year(), 4) : pad(date.year() % 100, 2);
            afterHour = false;
            break;
        case u'h':
            // The width is capped at 2, so "hhh" still shows two digits.
            out += pad(time.hour(), static_cast<int>(std::min<qsizetype>(run, 2)));
            afterHour = true;
            break;
        case u'n':
            out += pad(time.minute(), static_cast<int>(std::min<qsizetype>(run, 2)));
            afterHour = false;
            break;
        case u's':
            out += pad(time.second(), static_cast<int>(std::min<qsizetype>(run, 2)));
            afterHour = false;
            break;
        }
    }
    return out;
}

QString formatDate(const QDate &date, const QString &pattern)
{
    return formatDateTime(QDateTime(date, QTime(0, 0)), pattern);
}

QString plainDate(const QDate &date)
{
    return formatDate(date, QStringLiteral("dd/mm/yyyy"));
}

} // namespace brevano
