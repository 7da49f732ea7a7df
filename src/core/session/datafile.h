#pragma once
// dati.inf: one line, the database path. It lies beside the application
// folder: the folder's path with "dati.inf" appended directly, so the file of
// /opt/app is /opt/appdati.inf; only a root folder holds it inside.
#include <QString>

namespace brevano {

struct StandardLocations;

QString datiInfPath(const QString &applicationFolder);

// Where dati.inf is read and written for this run: beside a program folder the
// user can write to (datiInfPath above, as in a build tree); in the user's data
// folder, as "dati.inf", when the program's folder is not writable (an
// installed program in /usr/bin).
QString datiInfLocation(const QString &applicationFolder, bool applicationFolderWritable,
                        const StandardLocations &locations);

// The first line of the file, or "" when the file is missing or empty.
QString readDatabasePath(const QString &datiInf);
// Why dati.inf cannot record path ("" when it can): the file is Windows-1252,
// and a path with another character would come back changed at the next start.
QString databasePathProblem(const QString &path);

// Replaces the file with the one line holding path.
bool writeDatabasePath(const QString &datiInf, const QString &path, QString *error = nullptr);

} // namespace brevano
