/*
 * Runs the Ri.Ba. command-line job. It checks the two dates, opens the job database and reads the
 * settings, then asks the riba module for the instalments that fall due in the range. Those kept
 * apart are reported on err, and the batch file is built from the eligible ones. The summary goes
 * to out, and the exit code comes from the cli constants.
 */
#include "app/ribajob.h"

#include "app/commandline.h"
#include "app/dateformat.h"
#include "riba/ribabatch.h"
#include "session/datafile.h"
#include "session/session.h"
#include "session/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace brevano {

namespace {

// Text that is not in year-month-day form gives an invalid date, which the caller reports as wrong
// usage.
QDate isoDate(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

int runRibaJob(const QStringList &args, Session &session, QTextStream &out, QTextStream &err)
{
    // With the wrong argument count both dates stay invalid, so one check covers count, format and
    // order; the same day given twice is allowed.
    const QDate from = args.size() == 4 ? isoDate(args.at(1)) : QDate();
    const QDate to = args.size() == 4 ? isoDate(args.at(2)) : QDate();
    if (!from.isValid() || !to.isValid() || from > to) {
        err << QStringLiteral("Uso: brevano riba DAL AL FILE (date AAAA-MM-GG, DAL non dopo AL)\n");
        return cli::kWrongUsage;
    }
    if (!cli::openJobDatabase(session, err))
        return cli::kFailed;
    // The company's name and address are those of the settings file.
    cli::readJobSettings(session, err);
    const QSqlDatabase db = session.sharedDatabase();
    const riba::RibaSelection selection = riba::ribaInstalments(db, from, to);
    if (!selection.error.isEmpty()) {
        err << QStringLiteral("Lettura del database non riuscita: %1\n").arg(selection.error);
        return cli::kFailed;
    }
    // Instalments that cannot be presented are listed but do not stop the job; missing says why
    // each was left out.
    for (const riba::RibaCandidate &c : selection.apart)
        err << QStringLiteral("Non presentata: fattura %1/%2, %3, scadenza %4 - %5\n")
                   .arg(c.invoice)
                   .arg(c.invoiceYear)
                   .arg(c.customerName, plainDate(c.due), c.missing);
    riba::RibaBatchRequest request;
    request.from = from;
    request.to = to;
    // Every eligible instalment is chosen, because the command line offers no selection.
    request.chosen = selection.eligible;
    request.now = QDateTime::currentDateTime();
    // Made absolute, so the path printed at the end is the full one whatever the current
    // directory.
    request.path = QFileInfo(args.at(3)).absoluteFilePath();
    const riba::RibaBatchResult r = riba::createRibaBatch(db, session.settings(), request);
    switch (r.outcome) {
    case riba::RibaBatchResult::Created: break;
    case riba::RibaBatchResult::NothingChosen:
        err << QStringLiteral("Nessuna scadenza Ri.Ba. da presentare dal %1 al %2.\n")
                   .arg(plainDate(from), plainDate(to));
        return cli::kFailed;
    // Any other outcome carries its own message.
    default: err << r.message << u'\n'; return cli::kFailed;
    }
    out << r.summary() << u'\n' << QStringLiteral("File: %1\n").arg(QDir::toNativeSeparators(request.path));
    return cli::kDone;
}

} // namespace brevano
