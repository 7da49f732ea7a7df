#pragma once
// dati.inf: one line, the database path. It lies beside the application
// folder: the folder's path with "dati.inf" appended directly, so the file of
// /opt/app is /opt/appdati.inf; only a root folder holds it inside.
#include <QString>

namespace brevano {

QString datiInfPath(const QString &applicationFolder);

// The first line of the file, or "" when the file is missing or empty.
QString readDatabasePath(const QString &datiInf);
// Why dati.inf cannot record path ("" when it can): the file is Windows-1252,
// and a path with another character would come back changed at the next start.
QString databasePathProblem(const QString &path);

// Replaces the file with the one line holding path.
bool writeDatabasePath(const QString &datiInf, const QString &path, QString *error = nullptr);

} // namespace brevano
