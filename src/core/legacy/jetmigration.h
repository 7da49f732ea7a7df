#pragma once
// Moving a shop's archive from a Jet file (.mdb of the ten-table layout) to a
// new Brevano database: the database is created as "Crea database vuoto"
// creates one, every table copied in one transaction, the links checked, and
// the file renamed into place only when all of it succeeded. It never writes
// into an existing file; whatever stops it leaves no file behind. A target on
// a PostgreSQL server is reached through a file: the archive is migrated into
// a temporary file as above, which is then copied into the server database
// (empty, or holding the tables without a row) in one transaction and removed.
#include "db/integrity.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace brevano::legacy {

class JetReader;

struct MigrationProgress {
    QString table;          // the table being copied
    int tableNumber = 0;    // 1-based
    int tableCount = 0;     // the ten tables
    qint64 rows = 0;        // rows of the table copied so far
    qint64 tableRows = 0;   // rows the file records for it
    bool tableDone = false; // the table's last call: every row copied
};
// Called as the copy goes on; answering false cancels it.
using MigrationProgressFn = std::function<bool(const MigrationProgress &)>;

struct MigratedTable {
    QString name;
    qint64 read = 0;
    qint64 written = 0;
    bool createdEmpty = false; // missing from the file (an older layout)
    int datesWithTime = 0;     // dates stored without the time of day they had
};

struct RefusedValue {
    QString table;
    QString key; // "riga 3 (Id 12)"
    QString column;
    QString reason;
};

struct MigrationReport {
    enum class Outcome {
        Done,      // the new database is in place
        Refused,   // values the new database does not accept: listed, nothing created
        Failed,    // the file, the target or the copy failed: error says why
        Cancelled, // stopped by the progress callback: nothing created
    };
    Outcome outcome = Outcome::Failed;
    QString source;
    QString target;
    QString error;
    QList<MigratedTable> tables;
    QStringList addedColumns;    // "Listino.attuali": pieces of the newer layout the file lacked
    QStringList unknownColumns;  // "Clienti.Fax (Text)": not copied
    QStringList unknownTables;   // not copied
    QList<RefusedValue> refused; // the first ones found
    int refusedCount = 0;        // all of them
    db::IntegrityReport check;   // the new database, once copied
    // A server target: the rows copied into it per table, in schema order.
    QList<QPair<QString, qint64>> serverRows;

    int datesWithTime() const;
    // The report shown to the user (Italian), one line each.
    QString text() const;
};

// Migrates the Jet file `source`, read through `reader` (not yet open), into
// the new database file `target`, which must not exist, or into the server
// database named by the address `target` (see databaselocation.h).
MigrationReport migrateJetFile(JetReader &reader, const QString &source, const QString &target,
                               const MigrationProgressFn &progress = {});

} // namespace brevano::legacy
