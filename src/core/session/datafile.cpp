/*
 * Finds, reads and writes dati.inf, the one-line Windows-1252 file that records the database path,
 * and explains why a path cannot be recorded there.
 */
#include "session/datafile.h"

#include "app/cp1252.h"
#include "session/userfolders.h"

#include <QDir>
#include <QFileInfo>

namespace brevano {

QString datiInfPath(const QString &applicationFolder)
{
    QString folder = QDir::cleanPath(applicationFolder);
    // The root keeps its separator; any other folder is given without one.
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder + QStringLiteral("dati.inf");
}

QString datiInfLocation(const QString &applicationFolder, bool applicationFolderWritable,
                        const StandardLocations &locations)
{
    if (applicationFolderWritable)
        return datiInfPath(applicationFolder);
    return QDir(locations.appData).filePath(QStringLiteral("dati.inf"));
}

QString readDatabasePath(const QString &datiInf)
{
    if (!QFileInfo::exists(datiInf))
        return QString();
    const cp1252::ReadResult r = cp1252::readLines(datiInf);
    // A failed read counts as no path, like an empty file, so the caller gets "" either way.
    if (!r.ok || r.lines.isEmpty())
        return QString();
    return r.lines.first();
}

QString databasePathProblem(const QString &path)
{
    const QString bad = cp1252::unencodable(path);
    if (bad.isEmpty())
        return QString();
    // Each character the encoding lacks is quoted and joined with ", ", so two such characters
    // appear as "x", "y" in the message.
    QStringList shown;
    for (QChar ch : bad)
        shown.append(QStringLiteral("\"%1\"").arg(ch));
    return QStringLiteral("il percorso %1 contiene %2, che il file dati.inf (codifica Windows-1252) "
                          "non può registrare: al prossimo avvio il database non sarebbe ritrovato. "
                          "Scegliere una cartella e un nome senza questi caratteri")
        .arg(path, shown.join(QStringLiteral(", ")));
}

bool writeDatabasePath(const QString &datiInf, const QString &path, QString *error)
{
    return cp1252::writeLines(datiInf, {path}, error);
}

} // namespace brevano
