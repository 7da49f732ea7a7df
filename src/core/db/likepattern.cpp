/*
 * Turns user text into LIKE patterns for ESCAPE '\': likeEscape puts a backslash before each \, %
 * and _, and the other helpers build on it.
 */
#include "db/likepattern.h"

namespace brevano::db {

QString likeEscape(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString likePrefix(const QString &text)
{
    return likeEscape(text) + u'%';
}

QString likeContains(const QString &text)
{
    return u'%' + likeEscape(text) + u'%';
}

QString likeWildcards(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // For example a*b_ gives a%b\_.
        if (c == u'*')
            out += u'%';
        else if (c == u'?')
            out += u'_';
        else
            out += likeEscape(QString(c));
    }
    return out;
}

} // namespace brevano::db
