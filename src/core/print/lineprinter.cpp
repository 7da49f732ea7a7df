/*
 * Builds a text report line by line and prints it. print() appends lines, newPage() marks the next
 * line as a page start, pages() cuts the lines into sheets, and send() paints those sheets on the
 * sink's paged device in one monospaced family.
 */
#include "print/lineprinter.h"

#include "print/printsink.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>
#include <vector>

namespace brevano::print {

namespace {

// The font is rebuilt for the device, so its metrics match the device's resolution.
QFont runFont(const QString &family, qreal pointSize, const TextRun &run, QPaintDevice *device)
{
    QFont f(family);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(pointSize);
    f.setBold(run.bold);
    f.setUnderline(run.underline);
    return QFont(f, device);
}

} // namespace

QString PrintLine::text() const
{
    QString out;
    for (const TextRun &r : runs)
        out += r.text;
    return out;
}

LinePrinter::LinePrinter(QString fontFamily, qreal pointSize, QPageLayout::Orientation orientation)
    : m_family(std::move(fontFamily)), m_pointSize(pointSize), m_orientation(orientation)
{}

QPageLayout LinePrinter::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), m_orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void LinePrinter::print(const QString &text, bool bold, bool underline)
{
    print(QList<TextRun>{TextRun{text, bold, underline}});
}

void LinePrinter::print(const QList<TextRun> &runs)
{
    PrintLine line;
    line.runs = runs;
    // A page request before the first line is dropped, so a report never opens with an empty
    // sheet. Any line clears the request, so several requests in a row count once.
    line.startsPage = m_pendingPage && !m_lines.isEmpty();
    m_pendingPage = false;
    m_lines.append(line);
}

void LinePrinter::newPage()
{
    m_pendingPage = true;
}

QStringList LinePrinter::texts() const
{
    QStringList out;
    for (const PrintLine &l : m_lines)
        out.append(l.text());
    return out;
}

// Five lines at two per page give sheets of 2, 2 and 1. A startsPage line closes the sheet early.
// With no lines one empty sheet is returned, so send() still prints a blank page.
QList<QList<PrintLine>> LinePrinter::pages(int linesPerPage) const
{
    linesPerPage = std::max(1, linesPerPage);
    QList<QList<PrintLine>> out;
    QList<PrintLine> page;
    for (const PrintLine &l : m_lines) {
        if (!page.isEmpty() && (l.startsPage || page.size() >= linesPerPage)) {
            out.append(page);
            page.clear();
        }
        page.append(l);
    }
    if (!page.isEmpty() || out.isEmpty())
        out.append(page);
    return out;
}

// The device height divided by the plain font's line spacing, rounded down and at least 1: a
// height of 1000 with spacing 45 gives 22.
int LinePrinter::linesPerPage(QPagedPaintDevice *device) const
{
    const QFontMetricsF fm(runFont(m_family, m_pointSize, TextRun{}, device), device);
    const qreal spacing = fm.lineSpacing();
    if (spacing <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::floor(device->height() / spacing)));
}

// Once the sink has given a device, every later failure cancels the sink before returning false. A
// failure of begin() itself leaves cancelling to the sink.
bool LinePrinter::send(PrintSink &sink, const QString &jobName, QString *error) const
{
    QString reason;
    QPagedPaintDevice *device = sink.begin(jobName, pageLayout(), &reason);
    if (!device) {
        if (error)
            *error = reason;
        return false;
    }
    QPainter painter;
    if (!painter.begin(device)) {
        if (error)
            *error = printFailure(sink, QStringLiteral("impossibile avviare la stampa"));
        sink.cancel();
        return false;
    }
    const QFont plain = runFont(m_family, m_pointSize, TextRun{}, device);
    const QFontMetricsF fm(plain, device);
    const qreal spacing = fm.lineSpacing();
    const QList<QList<PrintLine>> sheets = pages(linesPerPage(device));
    // The four faces (plain, bold, underlined, both), each made and measured once.
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    std::vector<Face> faces;
    // Bit 1 of k is bold and bit 2 underline, the same sum used to pick a face when drawing.
    for (int k = 0; k < 4; ++k) {
        const QFont f = runFont(m_family, m_pointSize, TextRun{QString(), (k & 1) != 0, (k & 2) != 0}, device);
        faces.push_back(Face{f, QFontMetricsF(f, device)});
    }
    for (int p = 0; p < sheets.size(); ++p) {
        if (p > 0 && !device->newPage()) {
            painter.end();
            if (error)
                *error = printFailure(sink, QStringLiteral("impossibile aggiungere una pagina"));
            sink.cancel();
            return false;
        }
        // The first baseline sits one ascent down, so the first line's top touches the device's
        // top.
        qreal baseline = fm.ascent();
        for (const PrintLine &line : sheets[p]) {
            qreal x = 0;
            for (const TextRun &run : line.runs) {
                const Face &face = faces[(run.bold ? 1 : 0) + (run.underline ? 2 : 0)];
                painter.setFont(face.font);
                painter.drawText(QPointF(x, baseline), run.text);
                // Only lines of several runs advance x. A single run is drawn at x 0, so no width
                // is measured.
                if (line.runs.size() > 1)
                    x += face.metrics.horizontalAdvance(run.text);
            }
            baseline += spacing;
        }
    }
    // End and finish are both checked: a painter that could not end cancels the sink, while a
    // failed finish reports the sink's reason.
    if (!painter.end()) {
        if (error)
            *error = printFailure(sink, QStringLiteral("stampa non completata"));
        sink.cancel();
        return false;
    }
    if (!sink.finish(&reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

} // namespace brevano::print
