#pragma once
// Where attachments live and how their files are named: the folder
// "allegati" (of the application folder, or of the user's data folder for an
// installed program) holds each picture under its own name
// and, beside it, its link file (the picture's name + ".xml").
#include <QString>

namespace brevano {
struct StandardLocations;
}

namespace brevano::attachments {

// The attachments folder of an application folder.
QString attachmentsFolderIn(const QString &applicationFolder);

// The one place that says where attachments are kept: the program folder's
// "allegati" when the user can write to that folder (a build tree); the
// "allegati" of the user's data folder when not (an installed program), which
// the start-up creates when it is missing.
QString attachmentsFolderFor(const QString &applicationFolder, bool applicationFolderWritable,
                             const StandardLocations &locations);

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
