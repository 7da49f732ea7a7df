/*
 * Finds the separate updater program in the application folder and phrases the message shown when
 * it is absent.
 */
#include "app/updater.h"

#include <QDir>
#include <QFileInfo>

namespace brevano {

QString updaterFileName()
{
    return QStringLiteral("Brevanoupdater.exe");
}

QString findUpdater(const QString &applicationFolder)
{
    const QDir folder(applicationFolder);
    // The name with ".exe" is tried first, then the bare one; the first that is a regular file
    // wins, so a folder with that name is skipped.
    for (const QString &name : {updaterFileName(), QStringLiteral("Brevanoupdater")}) {
        const QFileInfo file(folder.filePath(name));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

QString noUpdaterText(const QString &applicationFolder)
{
    return QStringLiteral("Il programma di aggiornamento %1 non si trova nella cartella del programma (%2): "
                          "Brevano non è stato aggiornato e resta aperto.")
        .arg(updaterFileName(), QDir::toNativeSeparators(applicationFolder));
}

} // namespace brevano
