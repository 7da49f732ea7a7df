/*
 * Loads attachment pictures through QImageReader, scaled to a maximum width, and works out the
 * sizes the preview and full-page views give them in twips.
 */
#include "attachments/picture.h"

#include <QImageReader>
#include <cmath>

namespace brevano::attachments {

PictureRead readPicture(const QString &path, int maxWidth)
{
    PictureRead read;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    read.naturalSize = natural;
    // Readers that cannot scale while reading ignore the size: the picture
    // is then scaled once read.
    if (maxWidth > 0 && natural.isValid() && natural.width() > maxWidth) {
        // The height keeps the proportions and is at least 1: 4000 x 3000 read at 800 wide gives
        // 3000 * 800 / 4000 = 600.
        const int height = std::max(1, int(std::lround(double(natural.height()) * maxWidth / natural.width())));
        reader.setScaledSize(QSize(maxWidth, height));
    }
    read.image = reader.read();
    if (read.image.isNull()) {
        read.errorNumber = static_cast<int>(reader.error());
        read.error = reader.errorString();
        return read;
    }
    // A format that cannot tell its size before decoding takes the natural size from the decoded
    // image, which is still unscaled at this point.
    if (!natural.isValid())
        read.naturalSize = read.image.size();
    // A reader that cannot scale while reading gives the whole picture.
    if (maxWidth > 0 && read.image.width() > maxWidth)
        read.image = read.image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    return read;
}

QString pictureErrorText(const PictureRead &read)
{
    return QStringLiteral("Errore:") + QString::number(read.errorNumber) + QStringLiteral(", ") + read.error;
}

QRect fullPageGeometry(const QSize &naturalSize)
{
    // Example: 800 x 600 pixels is 12000 x 9000 twips, wider than 10485, so the height becomes
    // lround(9000 * 10485 / 12000) = 7864.
    int width = naturalSize.width() * kTwipsPerPixel;
    int height = naturalSize.height() * kTwipsPerPixel;
    if (width > kPageWidthTwips) {
        height = int(std::lround(double(height) * kPageWidthTwips / width));
        width = kPageWidthTwips;
    }
    return QRect(kPageMarginTwips, kPageMarginTwips, width, height);
}

int previewWidth(const QSize &naturalSize)
{
    // 3495 / 15 = 233 pixels: a 1000-pixel picture shows 233 wide, a 200-pixel one 200.
    return std::min(naturalSize.width(), kPreviewWidthTwips / kTwipsPerPixel);
}

} // namespace brevano::attachments
