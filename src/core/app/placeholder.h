#pragma once
// Text columns refuse the empty string, so an editor stores "-" for a field
// left empty: the placeholder, followed by a line end in notes.
#include <QString>

namespace brevano {

inline QString placeholderText()
{
    return QStringLiteral("-");
}

// Whether a field holds the placeholder alone (line ends after it allowed).
inline bool isPlaceholder(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == u'\n' || text.at(end - 1) == u'\r'))
        --end;
    return end == 1 && text.at(0) == u'-';
}

} // namespace brevano
