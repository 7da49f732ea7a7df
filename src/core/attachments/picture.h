#pragma once
// Reading an attachment's picture through Qt's image readers, scaled while
// it is read: a large photo is never decoded at full size to be shown small.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace brevano::attachments {

// On screen one pixel is 15 twips: a picture's natural size in twips.
inline constexpr int kTwipsPerPixel = 15;
// The editor's preview is at most this wide.
inline constexpr int kPreviewWidthTwips = 3495;
// The full-page view places the picture at 360, 360, at most this wide.
inline constexpr int kPageMarginTwips = 360;
inline constexpr int kPageWidthTwips = 10485;

struct PictureRead {
    QImage image;      // null when the picture could not be read
    QSize naturalSize; // in pixels, as the file says
    int errorNumber = 0;
    QString error; // the reader's description
    bool ok() const { return !image.isNull(); }
};

// Reads the picture at path, at most maxWidth pixels wide (keeping its
// proportions; 0: its natural size).
PictureRead readPicture(const QString &path, int maxWidth);

// "Errore:" + number + ", " + description.
QString pictureErrorText(const PictureRead &read);

// Where the full-page view puts a picture of that natural size: at 360,
// 360, its natural size, scaled to 10485 twips wide when it is wider.
QRect fullPageGeometry(const QSize &naturalSize);

// The picture's width in pixels in the preview (natural, at most 3495 twips).
int previewWidth(const QSize &naturalSize);

} // namespace brevano::attachments
