/*
 * Paints the supplier and carrier pictures on a transparent square pixmap of any size, and hands
 * out cached 16-pixel icons for the register's list. Every coordinate and pen width is a fraction
 * of the side s, so one drawing serves the list icon and the larger editor picture alike.
 */
#include "ui/registry/SupplierIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace brevano::ui {

namespace {

// A crate of goods: the supplier.
void drawSupplier(QPainter &p, qreal s)
{
    // The pen is s/16 wide, so at 16 pixels the outline is one pixel and at 64 it is four.
    p.setPen(QPen(QColor(110, 70, 20), s / 16));
    p.setBrush(QColor(214, 160, 82));
    const QRectF box(s * 0.15, s * 0.3, s * 0.7, s * 0.55);
    p.drawRect(box);
    // The two diagonals of the box draw the crossed slats of the crate.
    p.drawLine(QPointF(box.left(), box.top()), QPointF(box.right(), box.bottom()));
    p.drawLine(QPointF(box.right(), box.top()), QPointF(box.left(), box.bottom()));
    p.setBrush(QColor(236, 196, 120));
    QPainterPath lid;
    // The lid is a four-sided shape from the box's top edge up to 0.15·s, leaning right so its far
    // corner sits 0.05·s past the box.
    lid.moveTo(box.left(), box.top());
    lid.lineTo(box.left() + s * 0.1, s * 0.15);
    lid.lineTo(box.right() + s * 0.05, s * 0.15);
    lid.lineTo(box.right(), box.top());
    lid.closeSubpath();
    p.drawPath(lid);
}

// A lorry: the carrier.
void drawCarrier(QPainter &p, qreal s)
{
    p.setPen(QPen(QColor(20, 50, 110), s / 16));
    p.setBrush(QColor(70, 130, 210));
    p.drawRect(QRectF(s * 0.05, s * 0.25, s * 0.55, s * 0.45));
    p.setBrush(QColor(200, 60, 50));
    QPainterPath cab;
    cab.moveTo(s * 0.6, s * 0.7);
    cab.lineTo(s * 0.6, s * 0.38);
    cab.lineTo(s * 0.8, s * 0.38);
    cab.lineTo(s * 0.95, s * 0.55);
    cab.lineTo(s * 0.95, s * 0.7);
    cab.closeSubpath();
    p.drawPath(cab);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(s * 0.22, s * 0.76), s * 0.1, s * 0.1);
    p.drawEllipse(QPointF(s * 0.78, s * 0.76), s * 0.1, s * 0.1);
}

} // namespace

QPixmap supplierPicture(bool carrier, int size)
{
    QPixmap pm(size, size);
    // Without the transparent fill the pixmap's contents are undefined, and only the drawn shapes
    // must show around the picture.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (carrier)
        drawCarrier(p, size);
    else
        drawSupplier(p, size);
    return pm;
}

QIcon supplierListIcon(registry::SupplierIcon kind)
{
    switch (kind) {
    case registry::SupplierIcon::Supplier: {
        // A function static: the icon is painted on the first call only and the same QIcon is
        // returned on every later call.
        static const QIcon icon(supplierPicture(false, 16));
        return icon;
    }
    case registry::SupplierIcon::Carrier: {
        static const QIcon icon(supplierPicture(true, 16));
        return icon;
    }
    // None, and any value not listed, falls through to the null icon.
    case registry::SupplierIcon::None: break;
    }
    return QIcon();
}

} // namespace brevano::ui
