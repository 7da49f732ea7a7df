#pragma once
// User text inside LIKE patterns. Every pattern is used with ESCAPE '\', so
// that "%", "_" and "\" typed by the user match themselves ("50%" finds only
// names beginning with 50%).
#include <QString>

namespace brevano::db {

QString likeEscape(const QString &text);
QString likePrefix(const QString &text);   // begins with the text
QString likeContains(const QString &text); // contains the text
// The text with the wildcards a user may type, "*" any run and "?" one
// character; everything else matches itself.
QString likeWildcards(const QString &text);

} // namespace brevano::db
