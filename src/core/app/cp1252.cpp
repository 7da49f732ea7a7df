/*
 * Converts between Windows-1252 bytes and QString, and reads or writes whole files of CR LF lines
 * in that code page. decode and encode share one table for bytes 0x80..0x9F; every other byte
 * stands for the code point of the same value. unencodable finds characters by sending each one
 * through encode and then decode. readLines decodes and then splits; writeLines encodes each line
 * with a CR LF end and writes through QSaveFile, so the old file survives a failure.
 */
#include "app/cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace brevano::cp1252 {

namespace {
// 0x80..0x9F; 0 marks the bytes without a character of their own.
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        // Bytes with a nonzero table entry take that entry; every other byte, including the
        // zero-marked ones, becomes the code point equal to it, so decode never fails.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // ASCII and 0xA0..0xFF are their own byte values; only the characters in between need the
        // table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        // A character that is not found becomes '?', one byte per UTF-16 unit, so a surrogate pair
        // gives two.
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            // A zero entry stands for its own C1 code point, matching decode, so U+0080+i goes
            // back to byte 0x80+i.
            const char16_t mapped = kHigh[i] ? kHigh[i] : char16_t(0x80 + i);
            if (mapped == u) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(byte);
    }
    return out;
}

QString unencodable(const QString &text)
{
    QString out;
    for (QChar ch : text)
        if (decode(encode(QString(ch))) != QString(ch) && !out.contains(ch))
            out.append(ch);
    return out;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    bool pending = false; // a line has started that has not been ended yet
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR LF counts as one line end, while a lone CR or LF also ends a line: "a\r\rb" gives
        // "a", "", "b".
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            pending = false;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current.append(c);
            pending = true;
        }
    }
    // Only an unterminated last line is added here, so text that ends in a line end gets no empty
    // last line, and "" gives no lines.
    if (pending)
        lines.append(current);
    return lines;
}

ReadResult readLines(const QString &path)
{
    ReadResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = f.errorString();
        return r;
    }
    const QByteArray bytes = f.readAll();
    // readAll reports no status of its own, so the device error is checked after it.
    if (f.error() != QFileDevice::NoError) {
        r.error = f.errorString();
        return r;
    }
    r.ok = true;
    r.lines = splitLines(decode(bytes));
    return r;
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    // The new content goes to a temporary file beside the old one, unbuffered so
    // that every write reports its own failure (a full disk, a size limit); the
    // old file is replaced only when all of it has been written and synced.
    QSaveFile f(path);
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(f.errorString());
    // write may take fewer bytes than asked; the loop carries on from done, and a count of zero or
    // less is treated as a failure.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return fail(f.errorString());
        done += n;
    }
    // commit puts the temporary file in place of path; if it fails, the reason comes from
    // errorString.
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace brevano::cp1252
