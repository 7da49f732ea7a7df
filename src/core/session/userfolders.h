#pragma once
// The standard places of the user's own files, as the system names them. The
// rules that choose between them and the program's folder take them as
// parameters, so that tests can give their own.
#include <QString>

namespace brevano {

struct StandardLocations {
    QString home;      // the user's home folder
    QString appData;   // the program's data folder (~/.local/share/Brevano)
    QString documents; // the user's documents (~/Documenti, ~/Documents)
};

// The locations of this user on this system (QStandardPaths).
StandardLocations systemLocations();

// Whether the program may create files in folder: false for an installed
// program's folder (/usr/bin) when run by an ordinary user.
bool isWritableFolder(const QString &folder);

// Whether two paths name the same folder (symbolic links and "." resolved).
bool sameFolder(const QString &a, const QString &b);

} // namespace brevano
