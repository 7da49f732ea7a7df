#pragma once
// Windows-1252 text: the settings files, page files and handheld archives are
// stored in this code page with CR LF line ends, and must keep their exact bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brevano::cp1252 {

// Every byte maps to one character; the five bytes that Windows-1252 leaves
// undefined map to the C1 control of the same value, so decode/encode round-trips.
QString decode(const QByteArray &bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString &text);
// The characters of text that the code page cannot hold, each once, in order.
QString unencodable(const QString &text);

// Splits on CR LF (a lone CR or LF also ends a line); a final line without an
// end is still a line, a file ending in CR LF has no empty last line.
QStringList splitLines(const QString &text);

struct ReadResult {
    bool ok = false;
    QStringList lines;
    QString error; // why the file could not be read
};
ReadResult readLines(const QString &path);
// Writes every line followed by CR LF, replacing the file atomically: on any
// failure the old file stays as it was, false is returned and error says why.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace brevano::cp1252
