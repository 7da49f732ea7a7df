#pragma once
// dati.inf: one line, the database path. It lies beside the application
// folder: the folder's path with "dati.inf" appended directly, so the file of
// /opt/app is /opt/appdati.inf; only a root folder holds it inside.
#include <QString>

namespace brevano {

QString datiInfPath(const QString &applicationFolder);

// The first line of the file, or "" when the file is missing or empty.
QString readDatabasePath(const QString &datiInf);
// Replaces the file with the one line holding path.
bool writeDatabasePath(const QString &datiInf, const QString &path, QString *error = nullptr);

} // namespace brevano
