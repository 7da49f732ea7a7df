#include "app/datafile.h"

#include "app/cp1252.h"

#include <QDir>
#include <QFileInfo>

namespace brevano {

QString datiInfPath(const QString &applicationFolder)
{
    QString folder = QDir::cleanPath(applicationFolder);
    // A root keeps its separator ("/", "C:/"); any other folder is given
    // without a trailing one.
    if (folder.size() > 1 && folder.endsWith(u'/') && !folder.endsWith(QLatin1String(":/")))
        folder.chop(1);
    return folder + QStringLiteral("dati.inf");
}

QString readDatabasePath(const QString &datiInf)
{
    if (!QFileInfo::exists(datiInf))
        return QString();
    const cp1252::ReadResult r = cp1252::readLines(datiInf);
    if (!r.ok || r.lines.isEmpty())
        return QString();
    return r.lines.first();
}

bool writeDatabasePath(const QString &datiInf, const QString &path, QString *error)
{
    return cp1252::writeLines(datiInf, {path}, error);
}

} // namespace brevano
