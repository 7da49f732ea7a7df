#include "print/pagerenderer.h"
#include <cmath>

#include "print/printsink.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <deque>

namespace brevano::print {

namespace {

constexpr int kA4WidthTwips = 11906;
constexpr int kA4HeightTwips = 16838;

void paintStatus(QPainter &p, const PageElement &e)
{
    // The statement's status icons: a green tick for a paid invoice, a red
    // mark for an open one.
    if (e.text != QLatin1String("0") && e.text != QLatin1String("1"))
        return;
    const QRectF r = QRectF(e.geometry).adjusted(60, 60, -60, -60);
    const bool paid = e.text == QLatin1String("0");
    p.save();
    p.setPen(QPen(Qt::black, 15));
    p.setBrush(paid ? QColor(0x3C, 0xB0, 0x43) : QColor(0xD9, 0x30, 0x25));
    p.drawEllipse(r);
    p.setPen(QPen(Qt::white, 50, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (paid)
        p.drawPolyline(
            QPolygonF({r.center() + QPointF(-100, 0), r.center() + QPointF(-30, 90), r.center() + QPointF(110, -90)}));
    else
        p.drawLine(r.center() + QPointF(-90, 0), r.center() + QPointF(90, 0));
    p.restore();
}

// The fonts of one page, each made and measured once: a page form has a
// handful of faces and some hundred texts.
class PageFonts {
public:
    explicit PageFonts(QPainter &painter) : m_painter(painter) {}

    struct Face {
        FontStyle style;
        QFont font;
        QFontMetricsF metrics;
        mutable std::array<qreal, 256> advances; // of the Latin-1 characters, -1 until measured

        // The width of a text on one line. Page fonts do not kern, so a
        // Latin-1 text is as wide as its characters' advances together.
        qreal width(const QString &text) const
        {
            qreal sum = 0;
            for (const QChar c : text) {
                const ushort u = c.unicode();
                if (u >= 256)
                    return metrics.horizontalAdvance(text);
                if (advances[u] < 0)
                    advances[u] = metrics.horizontalAdvance(c);
                sum += advances[u];
            }
            return sum;
        }
    };
    const Face &face(const FontStyle &style)
    {
        for (const Face &f : m_faces)
            if (f.style.pointSize == style.pointSize && f.style.bold == style.bold && f.style.italic == style.italic
                && f.style.underline == style.underline && f.style.family == style.family)
                return f;
        const QFont font = pageFont(style);
        m_faces.push_back({style, font, QFontMetricsF(font, m_painter.device()), {}});
        m_faces.back().advances.fill(-1);
        return m_faces.back();
    }
    // Sets the painter's font unless it is already the one.
    void use(const QFont &font)
    {
        if (m_hasCurrent && m_current == font)
            return;
        m_painter.setFont(font);
        m_current = font;
        m_hasCurrent = true;
    }

private:
    QPainter &m_painter;
    std::deque<Face> m_faces;
    QFont m_current;
    bool m_hasCurrent = false;
};

int smallestPixelSize()
{
    return qRound(kSmallestTextPoints * 20);
}

// Draws one line of text in the field with its alignment, the line's top at
// the field's top.
void drawLine(QPainter &p, PageFonts &fonts, const QRectF &box, Qt::Alignment align, const QFont &font, qreal ascent,
              const QString &text, qreal width)
{
    qreal x = box.left();
    if (align & Qt::AlignRight)
        x = box.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    fonts.use(font);
    p.drawText(QPointF(x, box.top() + ascent), text);
}

// The largest size, between the smallest and the given font's, at which the
// text fits its box on one line; 0 when none does.
int lineFitSize(QFont font, const QRectF &box, const QString &text, const QPaintDevice *device, qreal widthAtDesign)
{
    const int smallest = smallestPixelSize();
    int size = qMin(font.pixelSize() - 1, int(font.pixelSize() * box.width() / widthAtDesign));
    for (; size >= smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font, const_cast<QPaintDevice *>(device)).horizontalAdvance(text) <= box.width())
            return size;
    }
    return 0;
}

bool wrapFits(const QFont &font, const QRectF &box, int flags, const QString &text, const QPaintDevice *device)
{
    const QRectF needed = QFontMetricsF(font, const_cast<QPaintDevice *>(device)).boundingRect(box, flags, text);
    return needed.width() <= box.width() + 0.5 && needed.height() <= box.height() + 0.5;
}

// The largest size, between the smallest and the given font's, at which the
// text wrapped at its blanks fits its box in width and height; 0 when none does.
// widthAtDesign (when known, for a text without breaks) bounds the search from
// above: wrapped, the text needs at least its width spread over whole lines,
// and a size's text is as much wider as the size is larger. Every size tried
// costs a font of its own, so the search starts where the answer lies.
int wrapFitSize(QFont font, const QRectF &box, int flags, const QString &text, const QPaintDevice *device,
                qreal widthAtDesign = 0, qreal lineHeightAtDesign = 0)
{
    int low = smallestPixelSize();
    int high = font.pixelSize();
    if (widthAtDesign > 0 && lineHeightAtDesign > 0 && box.width() > 0) {
        const qreal design = font.pixelSize();
        while (high > low) {
            const qreal scale = high / design;
            const qreal lines = std::ceil(widthAtDesign * scale / box.width());
            if (lines * lineHeightAtDesign * scale <= box.height() + 0.5)
                break;
            --high;
        }
        // Most texts fit at the bound or just below it.
        for (int tries = 0; tries < 2 && high >= low; ++tries, --high) {
            font.setPixelSize(high);
            if (wrapFits(font, box, flags, text, device))
                return high;
        }
    }
    int best = 0;
    while (low <= high) {
        const int mid = (low + high) / 2;
        font.setPixelSize(mid);
        if (wrapFits(font, box, flags, text, device)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

// The text as it is drawn: CR LF and CR as line breaks, without the line end
// a page file adds to a block; a field of one line turns breaks into blanks.
QString drawnText(const PageElement &e)
{
    QString text = e.text;
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (!e.multiLine)
        text.replace(u'\n', u' ');
    return text;
}

// A text is drawn at its designed size when it fits its field. Otherwise a
// field of one line shrinks the text on its line; a multi-line field (or a
// line too long even at the smallest size) wraps the text inside the box and
// shrinks it until all of it fits. Never below the smallest size: there a
// line keeps its start and ends in an ellipsis, and a block is cut at its
// box. No clip is needed otherwise, since a text never leaves its field.
void paintText(QPainter &p, PageFonts &fonts, const PageElement &e)
{
    if (e.border) {
        p.setPen(QPen(Qt::black, 15));
        p.setBrush(Qt::NoBrush);
        p.drawRect(e.geometry);
        p.setPen(Qt::black);
    }
    if (e.text.isEmpty())
        return;
    const QString text = drawnText(e);
    const PageFonts::Face &face = fonts.face(e.font);
    const QRectF box(e.geometry);
    const Qt::Alignment align = e.alignment & Qt::AlignHorizontal_Mask;
    const bool oneLine = !text.contains(u'\n');
    if (oneLine) {
        const qreal width = face.width(text);
        if (width <= box.width()) {
            drawLine(p, fonts, box, align, face.font, face.metrics.ascent(), text, width);
            return;
        }
        if (!e.multiLine) {
            if (const int size = lineFitSize(face.font, box, text, p.device(), width)) {
                QFont font = face.font;
                font.setPixelSize(size);
                const QFontMetricsF fitted(font, p.device());
                drawLine(p, fonts, box, align, font, fitted.ascent(), text, fitted.horizontalAdvance(text));
                return;
            }
        }
    }
    QFont font = face.font;
    const int flags = int(align) | Qt::AlignTop | Qt::TextWordWrap;
    const qreal widthAtDesign = oneLine ? face.width(text) : 0;
    if (const int size = wrapFitSize(font, box, flags, text, p.device(), widthAtDesign, face.metrics.height())) {
        font.setPixelSize(size);
        fonts.use(font);
        p.drawText(box, flags, text);
        return;
    }
    font.setPixelSize(smallestPixelSize());
    if (!e.multiLine) {
        const QFontMetricsF metrics(font, p.device());
        const QString cut = metrics.elidedText(text, Qt::ElideRight, box.width());
        drawLine(p, fonts, box, Qt::AlignLeft, font, metrics.ascent(), cut, metrics.horizontalAdvance(cut));
        return;
    }
    fonts.use(font);
    p.save();
    p.setClipRect(box);
    p.drawText(box, int(align) | Qt::AlignTop | Qt::TextWrapAnywhere, text);
    p.restore();
}

} // namespace

QString printFontFamily(const QString &family)
{
    const QString f = family.trimmed().toLower();
    if (f == QLatin1String("times new roman") || f == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("arial") || f == QLatin1String("ms sans serif") || f == QLatin1String("tahoma")
        || f == QLatin1String("small fonts") || f == QLatin1String("helvetica"))
        return QStringLiteral("Liberation Sans");
    if (f == QLatin1String("verdana"))
        return QStringLiteral("DejaVu Sans");
    if (f == QLatin1String("courier new") || f == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    return family.trimmed();
}

QFont pageFont(const FontStyle &face)
{
    QFont font(printFontFamily(face.family));
    font.setPixelSize(qMax(1, qRound(face.pointSize * 20)));
    font.setBold(face.bold);
    font.setItalic(face.italic);
    font.setUnderline(face.underline);
    // No kerning, as the page forms were designed; a text's width is then
    // the sum of its characters' advances.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

void paintPageForm(QPainter &p, const PageForm &form)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRect(0, 0, form.width(), form.height()), Qt::white);
    const auto &elements = form.elements();
    // Grounds first (grey boxes, the backgrounds of texts), then pictures,
    // then outlines and lines, then texts.
    for (const PageElement &e : elements) {
        if (!e.visible)
            continue;
        if (e.type == ElementType::Box && e.filled)
            p.fillRect(e.geometry, e.fill);
        else if ((e.type == ElementType::Label || e.type == ElementType::Field) && e.background.isValid())
            p.fillRect(e.geometry, e.background);
    }
    for (const PageElement &e : elements) {
        if (!e.visible || e.type != ElementType::Picture)
            continue;
        if (!e.picture.isNull() && e.geometry.width() > 0 && e.geometry.height() > 0)
            p.drawImage(QRectF(e.geometry), e.picture);
        else if (e.name == QLatin1String("stato"))
            paintStatus(p, e);
    }
    for (const PageElement &e : elements) {
        if (!e.visible)
            continue;
        if (e.type == ElementType::Box && !e.filled) {
            p.setPen(QPen(Qt::black, 15));
            p.setBrush(Qt::NoBrush);
            p.drawRect(e.geometry);
        } else if (e.type == ElementType::Line) {
            p.setPen(QPen(Qt::black, 15 * e.lineWidth));
            p.drawLine(e.line);
        }
    }
    PageFonts fonts(p);
    p.setPen(Qt::black);
    for (const PageElement &e : elements)
        if (e.visible && (e.type == ElementType::Field || e.type == ElementType::Label))
            paintText(p, fonts, e);
    p.restore();
}

void paintPageForm(QPainter &p, const PageForm &form, const QRectF &target)
{
    const qreal scale = qMin(target.width() / form.width(), target.height() / form.height());
    p.save();
    p.translate(target.topLeft());
    p.scale(scale, scale);
    paintPageForm(p, form);
    p.restore();
}

QPageLayout pageFormLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void paintPageOnSheet(QPainter &painter, QPagedPaintDevice &device, const PageForm &form)
{
    // Device pixels of one twip; the form sits in the middle of the sheet,
    // clear of the printers' unprintable borders.
    const qreal scaleX = device.logicalDpiX() / 1440.0;
    const qreal scaleY = device.logicalDpiY() / 1440.0;
    // A printer that keeps margins of its own starts the painter at the
    // printable area's corner, not the sheet's: that much less offset.
    const QRectF printable = device.pageLayout().paintRect(QPageLayout::Point);
    painter.save();
    painter.scale(scaleX, scaleY);
    // A form shorter than a page (the receipt) sits at the top of the sheet,
    // as high as a full form would.
    painter.translate((kA4WidthTwips - form.width()) / 2.0 - printable.left() * 20,
                      (kA4HeightTwips - qMax(form.height(), kPageFormHeight)) / 2.0 - printable.top() * 20);
    paintPageForm(painter, form);
    painter.restore();
}

bool printPageForms(PrintSink &sink, const QString &jobName, int count,
                    const std::function<const PageForm *(int page)> &pageAt, QString *error)
{
    QString reason;
    QPagedPaintDevice *device = sink.begin(jobName, pageFormLayout(), &reason);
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
    bool first = true;
    bool paged = true;
    for (int page = 1; page <= count; ++page) {
        const PageForm *form = pageAt(page);
        if (!form)
            continue;
        if (!first && !device->newPage())
            paged = false;
        first = false;
        paintPageOnSheet(painter, *device, *form);
    }
    const bool ended = painter.end();
    if (!paged || !ended) {
        if (error)
            *error = printFailure(sink, paged ? QStringLiteral("stampa non completata")
                                              : QStringLiteral("impossibile aggiungere una pagina"));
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

bool printDocument(PrintSink &sink, const QString &name, int count,
                   const std::function<const PageForm *(int page)> &pageAt, QString *error)
{
    if (!sink.onePagePerJob())
        return printPageForms(sink, name, count, pageAt, error);
    for (int page = 1; page <= count; ++page) {
        const PageForm *form = pageAt(page);
        if (form
            && !printPageForms(
                sink, name, 1, [form](int) { return form; }, error))
            return false;
    }
    return true;
}

bool writePageFormsPdf(const QString &path, const QString &title, int count,
                       const std::function<const PageForm *(int page)> &pageAt, QString *error)
{
    const std::unique_ptr<PdfFileSink> sink = PdfFileSink::toFile(path);
    return printPageForms(*sink, title, count, pageAt, error);
}

} // namespace brevano::print
