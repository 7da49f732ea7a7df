#pragma once
// The one painter of page forms: the preview, the printer and PDF files all
// show a page through it. Fonts map to their metric-compatible Liberation
// fonts, so that a page keeps its layout on any system.
#include "print/pageform.h"

#include <QFont>
#include <QPageLayout>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace brevano::print {

class PrintSink;

// "Times New Roman" → "Liberation Serif", "Arial" and the sans-serif system
// fonts → "Liberation Sans", "Courier New" → "Liberation Mono"; others as named.
QString printFontFamily(const QString &family);
// The smallest size, in points, to which a text that does not fit its field
// is shrunk.
inline constexpr double kSmallestTextPoints = 5;

// The font with its size in twips (1 point = 20 twips), for a painter whose
// coordinates are twips.
QFont pageFont(const FontStyle &face);

// Paints the form's visible elements; the painter's coordinates are twips
// with the form's top left corner at the origin. A text wider than its field
// is drawn smaller until it fits (down to kSmallestTextPoints), never cut at
// its start; a multi-line field wraps inside its box.
void paintPageForm(QPainter &painter, const PageForm &form);
// Paints the form scaled into target (device coordinates), keeping its proportions.
void paintPageForm(QPainter &painter, const PageForm &form, const QRectF &target);

// A4 portrait without margins: the form is placed on the sheet by the painter.
QPageLayout pageFormLayout();
// Paints the form on a sheet of the device at its twip geometry, centred on A4.
void paintPageOnSheet(QPainter &painter, QPagedPaintDevice &device, const PageForm &form);

// Prints pages 1..count as one document on the sink; pageAt(i) makes page i
// current and returns it (null to skip it). False (error says why) when the
// document could not be started or did not reach the sink.
bool printPageForms(PrintSink &sink, const QString &jobName, int count,
                    const std::function<const PageForm *(int page)> &pageAt, QString *error = nullptr);

// Prints the pages 1..count of one document named name: whole, on a sink
// that takes documents (a PDF file named after it), or one job per page on
// a printer. Stops at the first failure (error says why).
bool printDocument(PrintSink &sink, const QString &name, int count,
                   const std::function<const PageForm *(int page)> &pageAt, QString *error = nullptr);

// Writes pages 1..count into one PDF file at path (replacing it).
bool writePageFormsPdf(const QString &path, const QString &title, int count,
                       const std::function<const PageForm *(int page)> &pageAt, QString *error = nullptr);

} // namespace brevano::print
