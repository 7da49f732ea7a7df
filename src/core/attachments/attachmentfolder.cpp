/*
 * Builds attachment paths and names. The folder comes from the application folder or from the
 * user's data folder, and the paths of pictures and link files are joined onto it. The three
 * listed endings decide which files count as pictures and how an upper-case ending is stored.
 */
#include "attachments/attachmentfolder.h"

#include "session/userfolders.h"

#include <QDir>
#include <algorithm>

namespace brevano::attachments {

namespace {

// The endings are lower case only; both the listing test and the renaming read this table.
const char *const kListedEndings[] = {"gif", "jpg", "bmp"};

} // namespace

QString attachmentsFolderIn(const QString &applicationFolder)
{
    return QDir(applicationFolder).filePath(QStringLiteral("allegati"));
}

QString attachmentsFolderFor(const QString &applicationFolder, bool applicationFolderWritable,
                             const StandardLocations &locations)
{
    return attachmentsFolderIn(applicationFolderWritable ? applicationFolder : locations.appData);
}

QString picturePath(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

QString linkFilePath(const QString &folder, const QString &fileName)
{
    return picturePath(folder, fileName) + QStringLiteral(".xml");
}

QString pictureFileName(const QString &path)
{
    // Either separator counts, whichever comes last: "C:\a/b.jpg" gives "b.jpg".
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return slash < 0 ? QString() : path.mid(slash + 1);
}

bool isListedPicture(const QString &fileName)
{
    // The test is case-sensitive and ignores the dot, so "photo.JPG" is not listed while "xjpg"
    // is.
    const QString ending = fileName.right(3);
    for (const char *listed : kListedEndings)
        if (ending == QLatin1String(listed))
            return true;
    return false;
}

QString storedPictureName(const QString &fileName)
{
    const QString ending = fileName.right(3);
    for (const char *listed : kListedEndings)
        if (ending == QString::fromLatin1(listed).toUpper())
            return fileName.left(fileName.size() - 3) + QLatin1String(listed);
    return fileName;
}

QString listedKindsText()
{
    return QStringLiteral("gif, jpg o bmp");
}

} // namespace brevano::attachments
