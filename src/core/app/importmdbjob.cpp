/*
 * Runs the Jet archive migration from the command line. It builds a reader, passes it the source
 * and target arguments, and writes per-table progress to err while the migration runs. The outcome
 * in the report then decides which stream gets the result and which exit code is returned.
 */
#include "app/importmdbjob.h"

#include "app/commandline.h"
#include "legacy/jetmigration.h"
#include "legacy/jetreader.h"

#include <QTextStream>

namespace brevano::cli {

int runImportMdbJob(const QStringList &args, Session &, QTextStream &out, QTextStream &err)
{
    if (args.size() != 3) {
        err << QStringLiteral("Uso: brevano import-mdb ARCHIVIO.mdb NUOVO.db|postgresql://...\n");
        return kWrongUsage;
    }
    const std::unique_ptr<legacy::JetReader> reader = legacy::makeJetReader();
    const legacy::MigrationReport report =
        legacy::migrateJetFile(*reader, args.at(1), args.at(2), [&err](const legacy::MigrationProgress &p) {
            // One line per table, once its rows are all copied.
            if (p.tableDone) {
                err << QStringLiteral("Tabella %1 di %2: %3, %4 righe\n")
                           .arg(p.tableNumber)
                           .arg(p.tableCount)
                           .arg(p.table)
                           .arg(p.rows);
                err.flush();
            }
            // Returning true lets the migration go on; this callback never asks it to stop.
            return true;
        });
    using Outcome = legacy::MigrationReport::Outcome;
    if (report.outcome == Outcome::Done) {
        out << report.text();
        return kDone;
    }
    // A refusal prints the whole report text; any other failure prints only its error message.
    if (report.outcome == Outcome::Refused)
        err << report.text();
    else
        err << report.error << u'\n';
    return kFailed;
}

} // namespace brevano::cli
