#pragma once
// What the print benchmarks share: the plain-painter baseline and the
// processor clock.
#include "print/pageform.h"
#include "print/pagerenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <ctime>
#include <vector>

namespace brevano::bench {

// The baseline: a QPainter on a QPdfWriter writing each visible text of each
// page at its field's place in its font, nothing else.
inline void printWithPlainPainter(const std::vector<print::PageForm> &pages, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(print::pageFormLayout());
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / 1440.0, writer.logicalDpiY() / 1440.0);
    bool first = true;
    for (const print::PageForm &page : pages) {
        if (!first)
            writer.newPage();
        first = false;
        for (const print::PageElement &e : page.elements()) {
            if (!e.visible || e.text.isEmpty()
                || (e.type != print::ElementType::Field && e.type != print::ElementType::Label))
                continue;
            const QFont font = print::pageFont(e.font);
            painter.setFont(font);
            painter.drawText(QPointF(e.geometry.left(), e.geometry.top() + QFontMetricsF(font).ascent()), e.text);
        }
    }
}

// Milliseconds of processor time of this process: less disturbed than the
// clock by other programs on a busy machine.
inline double processorMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double best(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

} // namespace brevano::bench
