#pragma once
// Where attachments live and how their files are named: the folder
// "allegati" of the application folder holds each picture under its own name
// and, beside it, its link file (the picture's name + ".xml").
#include <QString>

namespace brevano::attachments {

// The attachments folder of an application folder. The one place that says
// where attachments are kept.
QString attachmentsFolderIn(const QString &applicationFolder);

// The picture fileName inside folder, and its link file.
QString picturePath(const QString &folder, const QString &fileName);
QString linkFilePath(const QString &folder, const QString &fileName);

// Everything after the last "\" or "/" of a path; "" when it has none.
QString pictureFileName(const QString &path);

// Whether the register lists a file of that name: its last three characters
// are exactly "gif", "jpg" or "bmp".
bool isListedPicture(const QString &fileName);

// The name a picture is saved under: an upper-case ending "JPG", "GIF" or
// "BMP" becomes lower case, so that the register lists the saved picture.
QString storedPictureName(const QString &fileName);

// "gif, jpg o bmp": the kinds the register lists, for messages.
QString listedKindsText();

} // namespace brevano::attachments
