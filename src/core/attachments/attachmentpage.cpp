/*
 * Builds the print form of one attachment: the picture is read at a print width and placed over
 * the whole page, with the picture's name as the caption.
 */
#include "attachments/attachmentpage.h"

#include "attachments/picture.h"

namespace brevano::attachments {

namespace {

// 10485 twips at 300 dots per inch.
constexpr int kPrintWidthPixels = kPageWidthTwips * 300 / 1440;

} // namespace

print::PageForm attachmentPageForm(const QString &picturePath, const QString &fileName, QString *error)
{
    print::PageForm form(QStringLiteral("AllegatoStampa"), fileName);
    const PictureRead read = readPicture(picturePath, kPrintWidthPixels);
    if (!read.ok()) {
        if (error)
            *error = pictureErrorText(read);
        // On failure the form is returned with its caption but no picture.
        return form;
    }
    form.addPicture(QStringLiteral("Image1"), -1, fullPageGeometry(read.naturalSize)).picture = read.image;
    return form;
}

} // namespace brevano::attachments
