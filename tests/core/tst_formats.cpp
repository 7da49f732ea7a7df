/*
 * Pins the app's text conversions to fixed tables, one data function feeding each test slot rows
 * that a single call must reproduce. The conversions covered are number patterns with point
 * grouping and comma decimal, plain numbers, half-away rounding, reading a leading number, reading
 * a locale number, Italian dates, and fitting multi-line text to a stored length while keeping the
 * cursor in place. independentOfSystemLocale runs the same kinds of calls under a comma-decimal C
 * locale, to show the results do not depend on it.
 */
#include "app/dateformat.h"
#include "app/linebreaks.h"
#include "app/numberformat.h"
#include "app/numberread.h"

#include <QTest>
#include <clocale>

using namespace brevano;

class FormatsTest : public QObject {
    Q_OBJECT
private slots:
    void numberPatterns_data();
    void numberPatterns();
    void plainNumbers_data();
    void plainNumbers();
    void rounding_data();
    void rounding();
    void leadingValues_data();
    void leadingValues();
    void localeNumbers_data();
    void localeNumbers();
    void dates_data();
    void dates();
    void independentOfSystemLocale();
    void storedLengthLimit_data();
    void storedLengthLimit();
};

void FormatsTest::numberPatterns_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Rows of value, pattern and expected text. In a pattern, '#' shows a digit only when needed
    // and '0' always shows one, ',' groups thousands with a point, and '.' marks a comma decimal.
    // So 0 with '###' gives an empty string, and 0 with '######.00' gives ',00'.
    const struct {
        double v;
        const char *p;
        const char *e;
    } rows[] = {
        {1234567.891, "###,###,##0.00", "1.234.567,89"},
        {0, "###,###,##0.00", "0,00"},
        {0.5, "###,###,##0.00", "0,50"},
        {-1234.5, "###,###,##0.00", "-1.234,50"},
        {2.675, "###,###,##0.00", "2,68"},
        {1.005, "###,###,##0.00", "1,01"},
        {999.995, "###,###,##0.00", "1.000,00"},
        {-0.001, "###,###,##0.00", "0,00"},
        {0.5, "###,###,###.00", ",50"},
        {1234.5, "###,###,###.00", "1.234,50"},
        {120, "###,###.00", "120,00"},
        {1234.5678, "###,###.000", "1.234,568"},
        {0, "#####0.00", "0,00"},
        {1234.5, "#####0.00", "1234,50"},
        {98765.432, "######0.00", "98765,43"},
        {12.345, "##########.00", "12,35"},
        {0.25, "########0.00", "0,25"},
        {7, "######.00", "7,00"},
        {0, "######.00", ",00"},
        {20, "##0.00", "20,00"},
        {0, "###", ""},
        {0.4, "###", ""},
        {-2.5, "###", "-3"},
        {2.5, "###", "3"},
        {1234, "###", "1234"},
        {0, "####0", "0"},
        {41.5, "####0", "42"},
        {12, "000000", "000012"},
        {1234567, "000000", "1234567"},
        {1234567890, "###,###,###,##0", "1.234.567.890"},
        {0, "###,###,###,##0", "0"},
    };
    // The rows pin the rounding. Halves go away from zero (2.5 → 3, -2.5 → -3), and values stored
    // just under a half still round up (2.675 → 2,68, 1.005 → 1,01). A carry adds a group (999.995
    // → 1.000,00), a value rounding to zero loses its sign (-0.001 → 0,00), and '0' places pad
    // without cutting (1234567 with six zeros keeps all seven digits).
    for (const auto &r : rows)
        QTest::addRow("%s of %g", r.p, r.v) << r.v << QString::fromLatin1(r.p) << QString::fromLatin1(r.e);
}

void FormatsTest::numberPatterns()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(value, pattern), expected);
}

void FormatsTest::plainNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half") << 30.5 << "30,5";
    QTest::newRow("whole") << 20.0 << "20";
    QTest::newRow("fraction") << 0.96 << "0,96";
    QTest::newRow("negative") << -100.0 << "-100";
    // 0.1 + 0.2 is not exactly 0.3 in binary, yet it prints as 0,3: plainNumber drops the noise
    // and writes no trailing zeros, with a comma decimal.
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0,3";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("large") << 1234567.25 << "1234567,25";
    QTest::newRow("small") << 0.0005 << "0,0005";
}

void FormatsTest::plainNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(plainNumber(value), expected);
}

void FormatsTest::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    // 2.675 and 1.005 are stored just below the half, and 19.99 * 3 just below 59.97, yet
    // roundHalfAway must still give the decimal answer. QCOMPARE on doubles compares with a small
    // tolerance.
    QTest::newRow("2,675") << 2.675 << 2 << 2.68;
    QTest::newRow("1,005") << 1.005 << 2 << 1.01;
    QTest::newRow("-2,5") << -2.5 << 0 << -3.0;
    QTest::newRow("line total") << 19.99 * 3 << 2 << 59.97;
    QTest::newRow("already round") << 12.3 << 2 << 12.3;
}

void FormatsTest::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(roundHalfAway(value, decimals), expected);
}

void FormatsTest::leadingValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // leadingValue reads the number at the front with a point as decimal and ignores the rest. A
    // comma or a blank ends it, and leading blanks and line breaks are skipped. A sign followed by
    // a blank, no digits at all, or an overflowing exponent give 0. An 'e' with no digits after it
    // is left out.
    QTest::newRow("comma stops") << "12,50" << 12.0;
    QTest::newRow("zero comma") << "0,50" << 0.0;
    QTest::newRow("point") << "3.5x" << 3.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("text") << "abc" << 0.0;
    QTest::newRow("leading blank") << " 1" << 1.0;
    QTest::newRow("blank ends the number") << " 1 2" << 1.0;
    QTest::newRow("blank between groups") << "12 34" << 12.0;
    QTest::newRow("day count with a blank") << "3 0" << 3.0;
    QTest::newRow("blank after the sign") << "- 7" << 0.0;
    QTest::newRow("leading line break") << "\r\n 30 giorni" << 30.0;
    QTest::newRow("negative") << "-7" << -7.0;
    QTest::newRow("second point") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent without digits") << "2e" << 2.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("too large") << "1e999" << 0.0;
}

void FormatsTest::leadingValues()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(leadingValue(text), expected);
}

void FormatsTest::localeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");
    // localeNumber wants the whole text, blanks aside, to be a number with a comma decimal and
    // point groups. Anything else gives no value, as does any infinite or NaN result, an overflow
    // included.
    QTest::newRow("comma") << "12,50" << true << 12.5;
    QTest::newRow("grouped") << "1.234,5" << true << 1234.5;
    QTest::newRow("blanks") << " 7 " << true << 7.0;
    QTest::newRow("negative") << "-0,5" << true << -0.5;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("text") << "a,b" << false << 0.0;
    QTest::newRow("trailing text") << "12x" << false << 0.0;
    for (const char *notFinite : {"inf", "-inf", "+inf", "INF", "nan", "NaN", "infinity", "1e999"})
        QTest::newRow(notFinite) << notFinite << false << 0.0;
}

void FormatsTest::localeNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, expected);
    const std::optional<double> v = localeNumber(text);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, expected);
}

void FormatsTest::dates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    const QDate d(2026, 12, 12);
    // Patterns use mm for the month, mmmm and dddd for full Italian month and weekday names, and
    // dd pads the day to two digits.
    QTest::newRow("plain") << d << "dd/mm/yyyy"
                           << "12/12/2026";
    QTest::newRow("plain pads") << QDate(2005, 3, 7) << "dd/mm/yyyy"
                                << "07/03/2005";
    QTest::newRow("long") << d << "dddd, dd mmmm yyyy"
                          << "sabato, 12 dicembre 2026";
    QTest::newRow("accented day") << QDate(2026, 12, 15) << "dddd, dd mmmm yyyy"
                                  << QString::fromUtf8("martedì, 15 dicembre 2026");
    QTest::newRow("month year") << d << "dddd, mmmm yyyy"
                                << "sabato, dicembre 2026";
    QTest::newRow("dash") << QDate(2005, 10, 1) << "mmmm-yyyy"
                          << "ottobre-2005";
    QTest::newRow("file name") << QDate(2005, 10, 1) << "mmmmyyyy"
                               << "ottobre2005";
}

void FormatsTest::dates()
{
    QFETCH(QDate, date);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatDate(date, pattern), expected);
}

void FormatsTest::independentOfSystemLocale()
{
    // The C library's numeric locale must not leak into our formats.
    const char *previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the C library may overwrite the string setlocale returns at its next
    // call.
    const std::string saved = previous ? previous : "C";
    // Either comma-decimal locale will do; with neither installed the check cannot be made.
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        QSKIP("no comma-decimal C locale installed");
    QCOMPARE(formatNumber(2.675, QStringLiteral("##0.00")), QStringLiteral("2,68"));
    // A point must still read as a decimal under a comma locale.
    QCOMPARE(leadingValue(QStringLiteral("3.5")), 3.5);
    QCOMPARE(formatDateTime(QDateTime(QDate(2026, 1, 5), QTime(9, 7)), QStringLiteral("hh:mm")),
             QStringLiteral("09:07"));
    std::setlocale(LC_ALL, saved.c_str());
}

void FormatsTest::storedLengthLimit_data()
{
    // "|" marks the cursor in the text and in the expected text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    // The stored form ends lines with CR LF, so each shown line end counts two: 'ab\ncd' is five
    // shown characters and six stored. Cutting removes text just before the cursor and keeps what
    // follows it, or cuts the end when the cursor is at the start. A line end that would not fit
    // is dropped whole, and text shown with CR LF comes back with a lone line feed.
    QTest::newRow("fits") << "ab\ncd|" << 6 << "ab\ncd|";
    QTest::newRow("a line end counts two") << "ab\ncd|" << 5 << "ab\nc|";
    QTest::newRow("typed in the middle, old end kept") << "abX|cd" << 4 << "ab|cd";
    QTest::newRow("pasted in the middle") << "aXYZ|b" << 3 << "aX|b";
    QTest::newRow("line end typed at the limit dropped whole") << "abc\n|" << 4 << "abc|";
    QTest::newRow("CR LF never split") << "ab\n|" << 3 << "ab|";
    QTest::newRow("cursor at the start: the end goes") << "|abcdef" << 4 << "|abcd";
    QTest::newRow("shown with CR LF") << "a\r\nb|" << 4 << "a\nb|";
}

void FormatsTest::storedLengthLimit()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    // The marker's index is the cursor. The marker is taken out of the text, and fitStoredLength
    // moves the cursor through the pointer to match the cut.
    qsizetype cursor = text.indexOf(u'|');
    const QString shown = QString(text).remove(u'|');
    QString fitted = fitStoredLength(shown, limit, &cursor);
    // Every row checks the invariants: the result fits the limit, and its stored form never ends
    // in a CR left from a split CR LF.
    QVERIFY(storedLength(fitted) <= limit);
    QVERIFY(!storedLines(fitted).endsWith(u'\r'));
    QCOMPARE(fitted.insert(cursor, u'|'), expected);
}

QTEST_GUILESS_MAIN(FormatsTest)
#include "tst_formats.moc"
