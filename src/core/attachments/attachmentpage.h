#pragma once
// The full-page view of an attachment (AllegatoStampa): a page form of the
// standard size, captioned with the picture's name, holding the picture at
// 360, 360 at its natural size, scaled to 10485 twips wide when wider.
#include "print/pageform.h"

#include <QString>

namespace brevano::attachments {

// The picture is read at a width that prints sharply on the page; a picture
// that cannot be read is an error (error says why) and the form is empty.
print::PageForm attachmentPageForm(const QString &picturePath, const QString &fileName, QString *error);

} // namespace brevano::attachments
