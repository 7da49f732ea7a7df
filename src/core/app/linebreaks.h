#pragma once
// Multi-line texts (notes, descriptions) are stored with CR LF line ends and
// edited with plain line feeds; their length limits count what is stored.
#include <QString>
#include <algorithm>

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

// How many characters an edited text takes once stored: a line end is CR LF.
inline qsizetype storedLength(const QString &shown)
{
    return storedLines(shown).size();
}

// An edited text cut to at most limit stored characters by dropping what was
// just typed or pasted: the characters before *cursor, back to where the text
// fits (*cursor moves with them). Only when that is not enough is the end cut.
// A line end is dropped whole, never half of its CR LF.
inline QString fitStoredLength(const QString &shown, qsizetype limit, qsizetype *cursor)
{
    QString t = shownLines(shown);
    qsizetype at = cursor ? std::clamp<qsizetype>(*cursor, 0, t.size()) : t.size();
    qsizetype excess = storedLength(t) - limit;
    qsizetype from = at;
    while (excess > 0 && from > 0) {
        --from;
        excess -= t.at(from) == u'\n' ? 2 : 1;
    }
    t.remove(from, at - from);
    at = from;
    while (excess > 0 && !t.isEmpty()) {
        excess -= t.back() == u'\n' ? 2 : 1;
        t.chop(1);
    }
    if (cursor)
        *cursor = std::min(at, t.size());
    return t;
}

} // namespace brevano
