/*
 * Formats and rounds numbers on their decimal digits rather than on their binary value. toDecimal
 * turns a magnitude into a digit string with the position of its decimal point, and roundDecimal
 * cuts that string to a number of decimals, rounding half up. formatNumber, plainNumber and
 * roundHalfAway build their results from these two and add the sign back themselves, so halves
 * round away from zero.
 */
#include "app/numberformat.h"

#include <QByteArray>
#include <cmath>
#include <string>

namespace brevano {

namespace {

// The magnitude of a value as decimal digits: `digits` with `intDigits` of them
// before the decimal point. Taken from 15 significant digits, the precision a
// double reliably holds, so values typed as 2,675 are treated as 2,675.
struct Decimal {
    std::string digits;
    int intDigits = 0;
};

Decimal toDecimal(double magnitude)
{
    // d.dddddddddddddde[+-]xx, independent of the C locale
    const std::string s = QByteArray::number(magnitude, 'e', 14).toStdString();
    const auto e = s.find('e');
    Decimal d;
    // The point after the first digit is dropped: 2.675 gives "267500000000000" with intDigits 1.
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.intDigits = std::stoi(s.substr(e + 1)) + 1;
    if (magnitude == 0.0)
        d.intDigits = 1;
    // Values below 1 get leading zeros so that intDigits is never negative: 0.05 has exponent -2,
    // so one zero is added in front and intDigits becomes 0.
    if (d.intDigits <= 0) {
        d.digits.insert(0, std::string(static_cast<size_t>(-d.intDigits), '0'));
        d.intDigits = 0;
    }
    return d;
}

// Keeps intDigits + decimals digits, rounding the rest half up on the magnitude.
Decimal roundDecimal(Decimal d, int decimals)
{
    const int keep = d.intDigits + decimals;
    // Too few digits are padded with zeros, and there is nothing to round.
    if (static_cast<int>(d.digits.size()) <= keep) {
        d.digits.append(static_cast<size_t>(keep) - d.digits.size(), '0');
        return d;
    }
    // Only the first dropped digit is looked at: 2.675 to two decimals keeps "267", sees '5' and
    // gives "268".
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<size_t>(i)] == '9') {
                d.digits[static_cast<size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<size_t>(i)];
                break;
            }
        }
        // A carry through every digit, as with 9.99 to one decimal, adds a leading 1 and moves the
        // point one place right, giving "100" with intDigits 2.
        if (i < 0) {
            d.digits.insert(0, "1");
            ++d.intDigits;
        }
    }
    return d;
}

bool allZero(const std::string &s)
{
    return s.find_first_not_of('0') == std::string::npos;
}

} // namespace

QString formatNumber(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString();
    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
    // Every character after the point counts as a decimal, whatever it is.
    const int decimals = dot < 0 ? 0 : static_cast<int>(pattern.size() - dot - 1);
    const bool grouping = intPattern.contains(u',');
    // Only '0' characters set a minimum number of digits; '#' adds none, so "###" of 0 shows
    // nothing.
    const int minIntDigits = static_cast<int>(intPattern.count(u'0'));

    const Decimal d = roundDecimal(toDecimal(std::fabs(value)), decimals);
    std::string intPart = d.digits.substr(0, static_cast<size_t>(d.intDigits));
    const std::string fracPart = d.digits.substr(static_cast<size_t>(d.intDigits));
    const size_t firstNonZero = intPart.find_first_not_of('0');
    // Leading zeros are removed, then put back only up to minIntDigits.
    intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
    if (static_cast<int>(intPart.size()) < minIntDigits)
        intPart.insert(0, static_cast<size_t>(minIntDigits) - intPart.size(), '0');

    QString out;
    // There is no minus sign when the rounded value is all zeros, so -0.001 with "0.00" gives
    // "0,00".
    if (value < 0 && !(allZero(intPart) && allZero(fracPart)))
        out += u'-';
    const QString digits = QString::fromStdString(intPart);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A '.' goes before each digit whose number of remaining digits is a multiple of three:
        // 1234567 gives 1.234.567.
        if (grouping && i > 0 && (digits.size() - i) % 3 == 0)
            out += u'.';
        out += digits.at(i);
    }
    if (decimals > 0)
        out += u',' + QString::fromStdString(fracPart);
    return out;
}

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return QString();
    Decimal d = toDecimal(std::fabs(value));
    std::string intPart = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.intDigits)));
    // Values with more than 15 integer digits are filled with zeros so that the integer part keeps
    // its length.
    if (static_cast<int>(intPart.size()) < d.intDigits)
        intPart.append(static_cast<size_t>(d.intDigits) - intPart.size(), '0');
    std::string frac = static_cast<int>(d.digits.size()) > d.intDigits
                           ? d.digits.substr(static_cast<size_t>(d.intDigits))
                           : std::string();
    // Trailing zeros are dropped from the decimals, which gives the shortest form:
    // "305000000000000" with intDigits 2 becomes 30,5.
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    const size_t nz = intPart.find_first_not_of('0');
    // An empty or all-zero integer part shows as "0", as in 0,96.
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    QString out;
    if (value < 0 && !(intPart == "0" && frac.empty()))
        out += u'-';
    out += QString::fromStdString(intPart);
    if (!frac.empty())
        out += u',' + QString::fromStdString(frac);
    return out;
}

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const Decimal d = roundDecimal(toDecimal(std::fabs(value)), decimals);
    std::string text = d.digits.substr(0, static_cast<size_t>(d.intDigits));
    if (text.empty())
        text = "0";
    // The decimals are written after a C-locale point, followed by an extra "0" so that zero
    // decimals still make a valid number: 3 gives "3.0".
    text += "." + d.digits.substr(static_cast<size_t>(d.intDigits)) + "0";
    const double magnitude = QByteArray::fromStdString(text).toDouble();
    return value < 0 ? -magnitude : magnitude;
}

} // namespace brevano
