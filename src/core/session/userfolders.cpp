/*
 * Gives the user's standard folders as Qt reports them, plus two path tests used by the rules that
 * place the program's folders.
 */
#include "session/userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace brevano {

StandardLocations systemLocations()
{
    StandardLocations l;
    l.home = QDir::homePath();
    l.appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    l.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return l;
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool sameFolder(const QString &a, const QString &b)
{
    // Empty paths never match, not even each other.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist. Such paths fall back to cleaned
    // absolute paths, which resolve "." and ".." but not symbolic links.
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

} // namespace brevano
