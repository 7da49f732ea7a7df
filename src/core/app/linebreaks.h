#pragma once
// Multi-line texts (notes, descriptions) are stored with CR LF line ends and
// edited with plain line feeds.
#include <QString>

namespace brevano {

inline QString storedLines(const QString &shown)
{
    QString t = shown;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.replace(u'\n', QStringLiteral("\r\n"));
}

inline QString shownLines(const QString &stored)
{
    QString t = stored;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace brevano
