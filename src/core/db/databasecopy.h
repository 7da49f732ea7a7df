#pragma once
// Moving a whole Brevano database between a file and a server (or any two
// locations, see databaselocation.h): every table of the layout and of our
// own, row by row in the source's order, in one transaction on the target.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace brevano::db {

struct DatabaseCopyReport {
    bool copied = false;
    QString error;                      // why nothing was copied
    QList<QPair<QString, qint64>> rows; // table, rows copied, in schema order
    QStringList notes;                  // tables or columns the source lacks
};

// Copies the database at `from` into `to`. The target is a file that does
// not exist yet (created), or a database, file or server, that is empty or
// holds the schema without a single row; a target with data is refused. The
// copy is all or nothing: one transaction on the target. Columns the source
// lacks (an older database) stay Null.
DatabaseCopyReport copyDatabaseBetween(const QString &from, const QString &to);

// Whether a table of the layout or of our own holds a row (a copy's target
// must hold none); nullopt, with error saying why, when that could not be read.
std::optional<bool> holdsRows(const QSqlDatabase &db, QString *error);

} // namespace brevano::db
