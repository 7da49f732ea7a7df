/*
 * Escapes and flattens text for hand-written XML through a fixed chain of replacements applied to
 * a copy.
 */
#include "app/pulisci.h"

namespace brevano {

QString pulisci(const QString &text)
{
    QString s = text;
    // The ampersand goes first, so the "&" of the later "&quot;" is not escaped a second time.
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(QChar(0x00B0), u'o');
    s.replace(u'"', QStringLiteral("&quot;"));
    s.replace(QStringLiteral("\r\n"), QString());
    s.replace(QChar(0x00B2), u'2');
    s.replace(QChar(0x00E0), QStringLiteral("a'"));
    s.replace(QChar(0x00E8), QStringLiteral("e'"));
    return s;
}

} // namespace brevano
