/*
 * Writes a page form's field texts to a page file and reads them back. makeSlots fixes, per page
 * kind, the order of the fields in the file. Writer and reader both walk that same list, so a file
 * is read correctly only with the kind it was written with. A single-line slot takes exactly one
 * file line. A multi-line slot takes lines until its marker, with the writer guarding the user's
 * lines that look like markers.
 */
#include "print/pagefile.h"

#include "app/cp1252.h"

#include <QFile>
#include <QList>

namespace brevano::print {

namespace {

// A field of the file: name and row, with -1 for a single field. An empty marker means a
// single-line field.
struct Slot {
    QString name;
    int index = -1;
    QString marker; // multi-line fields end with this line
};

// Adds rows 0..last inclusive, each row's columns in the given order. rows(s, 18, six columns)
// adds 19 × 6 = 114 slots.
void rows(QList<Slot> &list, int last, std::initializer_list<const char *> columns)
{
    for (int r = 0; r <= last; ++r)
        for (const char *c : columns)
            list.append({QString::fromLatin1(c), r, QString()});
}

void single(QList<Slot> &list, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        list.append({QString::fromLatin1(n), -1, QString()});
}

// The lines of each kind, in file order.
QList<Slot> makeSlots(PageKind kind)
{
    QList<Slot> s;
    const Slot spett{QStringLiteral("spett"), -1, QStringLiteral("FINESPETT")};
    const Slot note{QStringLiteral("note"), -1, QStringLiteral("FINENOTE")};
    switch (kind) {
    case PageKind::Fattura:
        single(s, {"datafattura", "fattura", "Text1"});
        rows(s, 18, {"articolo", "descrizione", "quantita", "prezzoU", "sconto", "prezzo"});
        // One line per rate row: the taxable amounts, then the VAT amounts.
        for (int r = 0; r < kInvoiceRateRows; ++r)
            s.append({invoiceTaxableField(r), -1, QString()});
        for (int r = 0; r < kInvoiceRateRows; ++r)
            s.append({invoiceVatField(r), -1, QString()});
        single(s, {"Text2", "Text3"});
        s << spett << note << Slot{QStringLiteral("scad"), -1, QStringLiteral("FINESCAD")};
        break;
    case PageKind::Bolla:
        single(s, {"datafattura", "fattura", "Text1"});
        rows(s, 18, {"articolo", "descrizione", "quantita", "prezzo"});
        s << spett << note;
        break;
    case PageKind::Preventivo:
        single(s, {"datafattura", "fattura", "Text1"});
        rows(s, 18, {"articolo", "descrizione", "quantita", "prezzo", "prezzoU", "sconto"});
        s << spett << note;
        break;
    case PageKind::EstrattoConto:
        single(s, {"Label1", "Label6"});
        rows(s, 22, {"stato", "docu", "totf", "pag", "res"});
        single(s, {"totfatt", "totpag", "totres"});
        break;
    case PageKind::ListaFatture:
        single(s, {"datastampa", "ricerca", "Label9"});
        rows(s, 55, {"fat", "dat", "cli", "tot", "pag", "res", "pro"});
        // The invoice list has a row 56 of tot, pag and res after rows 0..55.
        s << Slot{QStringLiteral("tot"), 56, QString()} << Slot{QStringLiteral("pag"), 56, QString()}
          << Slot{QStringLiteral("res"), 56, QString()};
        break;
    case PageKind::ListaListino:
        single(s, {"datastampa", "ricerca", "Label9"});
        rows(s, 55, {"fat", "dat", "cli", "tot", "pag", "res"});
        break;
    case PageKind::ListaClienti:
        single(s, {"datastampa", "ricerca", "Label9"});
        rows(s, 55, {"fat", "dat", "cli", "tot", "pag"});
        break;
    // This kind has no slots: its page file is empty and reading it changes nothing.
    case PageKind::ClientiDett: break;
    }
    return s;
}

// Indexed by the enum's value, so the kinds must run from 0 to ClientiDett without gaps.
const QList<Slot> &slotsOf(PageKind kind)
{
    // Made once: a print writes and reads them page after page.
    static const QList<QList<Slot>> kinds = [] {
        QList<QList<Slot>> all;
        for (int k = 0; k <= int(PageKind::ClientiDett); ++k)
            all.append(makeSlots(PageKind(k)));
        return all;
    }();
    return kinds.at(int(kind));
}

QString singleLine(QString text)
{
    // CR LF is replaced before lone CR and LF, so it becomes one blank rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

const QString kCrLf = QStringLiteral("\r\n");

bool isMarkerLine(QStringView line)
{
    return line == QLatin1String("FINESPETT") || line == QLatin1String("FINENOTE") || line == QLatin1String("FINESCAD");
}

// A multi-line text as it goes into a page file: a line of the user's that
// reads like a marker gets a trailing blank, so that it cannot end its field
// early. Lines are split as the reader splits them (CR LF, CR or LF).
QString guardMarkerLines(const QString &text)
{
    QString out;
    qsizetype start = 0;
    // The loop goes one past the end to emit the last line. Separators are copied as they are, so
    // CR LF gives an empty line between CR and LF, which is never a marker. "FINENOTE" becomes
    // "FINENOTE ".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text.at(i) != u'\r' && text.at(i) != u'\n')
            continue;
        const QStringView line = QStringView(text).mid(start, i - start);
        out += line;
        if (isMarkerLine(line))
            out += u' ';
        if (!end)
            out += text.at(i);
        start = i + 1;
    }
    return out;
}

} // namespace

QByteArray pageFileContent(const PageForm &form, PageKind kind)
{
    QString out;
    for (const Slot &slot : slotsOf(kind)) {
        const QString text = form.text(slot.name, slot.index);
        // A multi-line value is followed by CR LF and its marker. Since the reader adds CR LF to
        // each line it reads, a value read back always ends with CR LF.
        if (slot.marker.isEmpty())
            out += singleLine(text) + kCrLf;
        else
            out += guardMarkerLines(text) + kCrLf + slot.marker + kCrLf;
    }
    return cp1252::encode(out);
}

bool writePageFile(const QString &path, const PageForm &form, PageKind kind)
{
    QFile file(path);
    // An empty path is refused before trying to open it.
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray content = pageFileContent(form, kind);
    // The byte count catches a short write. close() flushes, and the error check after it catches
    // a failed flush.
    const bool written = file.write(content) == content.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool readPageFile(const QString &path, PageForm &form, PageKind kind, const ListColumns &columns)
{
    // Column visibility is set before reading, so it holds even when the read fails.
    if (kind == PageKind::ListaFatture) {
        form.setRowsVisible(QStringLiteral("tot"), 0, 56, columns.totale);
        form.setRowsVisible(QStringLiteral("pag"), 0, 56, columns.pagato);
        form.setRowsVisible(QStringLiteral("res"), 0, 56, columns.residuo);
    }
    const cp1252::ReadResult file = cp1252::readLines(path);
    if (!file.ok)
        return false;
    qsizetype next = 0;
    for (const Slot &slot : slotsOf(kind)) {
        // A slot the form lacks resolves to PageForm's detached element, so its line is consumed
        // but its text goes nowhere.
        PageElement &e = form.element(slot.name, slot.index);
        if (slot.marker.isEmpty()) {
            if (next >= file.lines.size())
                return false;
            e.text = file.lines.at(next++);
            continue;
        }
        e.text.clear();
        for (;;) {
            if (next >= file.lines.size())
                return false;
            const QString line = file.lines.at(next++);
            // The match must be exact: a guarded line such as "FINENOTE " is kept as text,
            // trailing blank included.
            if (line == slot.marker)
                break;
            e.text += line + kCrLf;
        }
    }
    if (kind == PageKind::Preventivo) {
        // The file keeps texts, not fonts: a long description gets its
        // small font back.
        for (int r = 0; r <= 17; ++r)
            fitQuoteDescriptionFont(form, r);
    }
    return true;
}

} // namespace brevano::print
