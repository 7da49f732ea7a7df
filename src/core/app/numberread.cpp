#include "app/numberread.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>

namespace brevano {

double leadingValue(const QString &text)
{
    // Only ASCII signs, digits, points and exponent characters reach this buffer, so the narrowing
    // casts below keep them exactly.
    QByteArray number;
    bool digitsSeen = false;
    bool pointSeen = false;
    qsizetype i = 0;
    // Blanks before the number are skipped; a blank inside it ends it ("12 34" reads 12).
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t' || text.at(i) == u'\n' || text.at(i) == u'\r'))
        ++i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        number += static_cast<char>(text.at(i).unicode());
        ++i;
    }
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c.unicode());
            digitsSeen = true;
        } else if (c == u'.' && !pointSeen) {
            number += '.';
            pointSeen = true;
        } else {
            break;
        }
    }
    // A sign or a point with no digit ("-", ".", "+.") reads 0 without reaching the conversion.
    if (!digitsSeen)
        return 0.0;
    // An exponent only counts when digits follow it ("1e3" is 1000, "2e" is 2).
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E' || text.at(i) == u'd' || text.at(i) == u'D')) {
        qsizetype j = i + 1;
        QByteArray exponent = "e";
        if (j < text.size() && (text.at(j) == u'-' || text.at(j) == u'+'))
            exponent += static_cast<char>(text.at(j++).unicode());
        bool expDigits = false;
        while (j < text.size() && text.at(j) >= u'0' && text.at(j) <= u'9') {
            exponent += static_cast<char>(text.at(j++).unicode());
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    // A failed or infinite result reads 0, as "1e999" does.
    return ok && std::isfinite(v) ? v : 0.0;
}

std::optional<double> localeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The conversion must consume the whole trimmed text, so "12,5 kg" fails rather than reading
    // 12.5.
    const double v = QLocale(QLocale::Italian, QLocale::Italy).toDouble(t, &ok);
    // The conversion also takes "inf" and "nan": only finite values are numbers.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace brevano
