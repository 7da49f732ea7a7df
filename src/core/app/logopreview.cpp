/*
 * Turns the logo's typed position and size into the options window's miniature by scaling header
 * twips down to miniature twips. It also turns a dropped picture's pixels into the measure shown
 * in the size boxes. Every text is parsed through logoMeasure.
 */
#include "app/logopreview.h"

#include "app/numberformat.h"

#include <QLocale>
#include <cmath>

namespace brevano {

std::optional<double> logoMeasure(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The Italian form is tried first, and the C locale is used for texts it rejects.
    double v = QLocale(QLocale::Italian, QLocale::Italy).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    // A text that parses to infinity or NaN counts as no number at all.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {

std::optional<int> miniatureEdge(const QString &text, int edge, int miniature, int header)
{
    const std::optional<double> v = logoMeasure(text);
    if (!v)
        return std::nullopt;
    if (*v == 0)
        return edge;
    // The scale is miniature over header: a top of 3240 gives 360 + 990 = 1350.
    return edge + int(std::lround(*v * miniature / header));
}

} // namespace

std::optional<int> miniatureLogoTop(const QString &top)
{
    return miniatureEdge(top, kMiniatureTop, kMiniatureHeight, kHeaderHeight);
}

std::optional<int> miniatureLogoLeft(const QString &left)
{
    return miniatureEdge(left, kMiniatureLeft, kMiniatureWidth, kHeaderWidth);
}

std::optional<QSize> miniatureLogoSize(const QString &height, const QString &width)
{
    const std::optional<double> h = logoMeasure(height);
    const std::optional<double> w = logoMeasure(width);
    // A zero in either dimension gives no size rather than an empty box.
    if (!h || !w || *h == 0 || *w == 0)
        return std::nullopt;
    return QSize(int(std::lround(*w * kMiniatureWidth / kHeaderWidth)),
                 int(std::lround(*h * kMiniatureHeight / kHeaderHeight)));
}

int pictureHimetric(int pixels, int dotsPerMeter)
{
    // The resolution in whole dots per inch, as pictures state it (96 for
    // one that records none): 300 pixels make 7938.
    int dpi = int(std::lround(dotsPerMeter * 0.0254));
    if (dpi <= 0)
        dpi = 96;
    return int(std::lround(pixels * 2540.0 / dpi));
}

QString droppedPictureMeasure(int himetric)
{
    return plainNumber(himetric / 15.0);
}

} // namespace brevano
