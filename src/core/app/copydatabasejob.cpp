/*
 * Resolves the two command-line locations, copies one database into the other and reports the
 * outcome. location() turns a file argument into an absolute path, or gives a server address
 * without its typed password after handing that password to the server-password store.
 * runCopyDatabaseJob prints every note of the copy report to err, then either the error or the row
 * count of each table and a total to out.
 */
#include "app/copydatabasejob.h"

#include "app/commandline.h"
#include "db/databasecopy.h"
#include "db/databaselocation.h"
#include "db/serverpassword.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace brevano {

namespace {

// A file is taken from the current folder; an address loses any password
// written into it (kept in memory for this run), so that no output shows it.
QString location(const QString &argument)
{
    const db::DatabaseLocation l = db::DatabaseLocation::parse(argument);
    // Anything that does not parse as a server address is taken as a file path relative to the
    // current folder.
    if (!l.isServer())
        return QFileInfo(argument).absoluteFilePath();
    if (!l.typedPassword().isEmpty())
        db::rememberServerPassword(l.text(), l.typedPassword());
    return l.text();
}

QString shown(const QString &location)
{
    // Server addresses are printed as they are; file paths get the platform's native separators.
    return db::isServerAddress(location) ? location : QDir::toNativeSeparators(location);
}

} // namespace

int runCopyDatabaseJob(const QStringList &args, Session &session, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(session);
    // The two locations are read from positions 1 and 2, so exactly three entries are required.
    if (args.size() != 3) {
        err << QStringLiteral("Uso: brevano copy-database DA A\n");
        return cli::kWrongUsage;
    }
    const QString from = location(args.at(1));
    const QString to = location(args.at(2));
    const db::DatabaseCopyReport r = db::copyDatabaseBetween(from, to);
    // Notes are printed whether or not the copy succeeded, and before any error.
    for (const QString &note : r.notes)
        err << QStringLiteral("Attenzione: ") << note << u'\n';
    if (!r.copied) {
        err << QStringLiteral("Copia non eseguita: %1.\n").arg(r.error);
        return cli::kFailed;
    }
    out << QStringLiteral("Database copiato da %1 a %2:\n").arg(shown(from), shown(to));
    qint64 total = 0;
    for (const auto &t : r.rows) {
        // A field width of -12 left-aligns the table name in 12 columns.
        out << QStringLiteral("  %1: %2 righe\n").arg(t.first, -12).arg(t.second);
        total += t.second;
    }
    out << QStringLiteral("Totale: %1 righe\n").arg(total);
    return cli::kDone;
}

} // namespace brevano
