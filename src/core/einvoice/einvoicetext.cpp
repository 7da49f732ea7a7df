/*
 * Turns amounts, decimals and free texts into the forms the electronic invoice's elements accept.
 * Amounts are built from whole cents, so no floating-point rounding enters them. Decimals print
 * eight places and drop trailing zeros down to two. Texts first have typographic forms and control
 * characters replaced by plain ones, then either have anything beyond Latin-1 replaced by '?' or
 * lose their accents for ASCII; they are cut after trimming.
 */
#include "einvoice/einvoicetext.h"

#include <QtMath>

namespace brevano::einvoice {

namespace {

QString trimmedDecimals(QString text)
{
    // Keeps two decimals at least.
    const qsizetype point = text.indexOf(u'.');
    // Zeros are chopped only while more than two decimals remain: "12.50000000" gives "12.50", and
    // "0.33333333" is left as it is.
    while (text.size() > point + 3 && text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString plainForms(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x20AC)
            out += QStringLiteral("EUR");
        else if (u == 0x2018 || u == 0x2019 || u == 0x201A || u == 0x2032)
            out += u'\'';
        else if (u == 0x201C || u == 0x201D || u == 0x201E || u == 0x2033)
            out += u'"';
        else if (u == 0x2013 || u == 0x2014 || u == 0x2212)
            out += u'-';
        else if (u == 0x2026)
            out += QStringLiteral("...");
        else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            out += u' ';
        else
            out += c;
    }
    return out;
}

QString cut(const QString &text, int maxLength)
{
    // Trimming before the cut keeps leading blanks from using up the length; trimming after it
    // keeps the cut from ending in a blank.
    return text.trimmed().left(maxLength).trimmed();
}

} // namespace

QString amountText(Money amount)
{
    const qint64 cents = amount.cents();
    // The sign is printed separately and the magnitude is split into units and cents: -5 cents
    // gives "-0.05", and 123450 gives "1234.50".
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString decimalText(double value)
{
    QString text = QString::number(value, 'f', 8);
    // A small negative value prints as "-0.00000000"; the sign is dropped when only zeros and the
    // point follow it.
    if (text.startsWith(u'-') && text.mid(1).remove(u'0').remove(u'.').isEmpty())
        text = text.mid(1); // no "-0.00"
    return trimmedDecimals(text);
}

QString rateText(double rate)
{
    return QString::number(rate, 'f', 2);
}

QString latinText(const QString &text, int maxLength)
{
    QString out = plainForms(text);
    for (QChar &c : out)
        if (c.unicode() > 0xFF)
            c = u'?';
    return cut(out, maxLength);
}

QString asciiText(const QString &text, int maxLength)
{
    QString out;
    for (const QChar c : plainForms(text)) {
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // The letter without its accent, when it has one.
        QString base;
        // Compatibility decomposition separates a letter from its accent and maps forms such as
        // superscripts to plain ones. Only the ASCII parts are kept, and a character with none
        // becomes '?'.
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_KD))
            if (d.unicode() < 0x80)
                base += d;
        out += base.isEmpty() ? QStringLiteral("?") : base;
    }
    return cut(out, maxLength);
}

QString codeText(const QString &text)
{
    QString out;
    // Besides whitespace, only dots and dashes are dropped; other signs such as '/' stay.
    for (const QChar c : text.toUpper())
        if (!c.isSpace() && c != u'.' && c != u'-')
            out += c;
    return out;
}

} // namespace brevano::einvoice
