/*
 * Runs the electronic-invoice command-line job. It checks the arguments, opens the job database
 * and reads the settings, then lets the einvoice module write the file for one invoice, passing
 * today's date. The written path goes to out, and failures go to err with cli exit codes.
 */
#include "app/xmljob.h"

#include "app/commandline.h"
#include "einvoice/einvoicefile.h"
#include "session/datafile.h"
#include "session/session.h"
#include "session/settings.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace brevano {

int runXmlJob(const QStringList &args, Session &session, QTextStream &out, QTextStream &err)
{
    bool numberOk = false;
    bool yearOk = false;
    // The arguments are parsed only when there are exactly five; otherwise the ok flags stay false
    // and the check below rejects the call. Both values must be positive integers, so "0" or "12a"
    // is wrong usage.
    const qint64 number = args.size() == 5 ? args.at(2).toLongLong(&numberOk) : 0;
    const int year = args.size() == 5 ? args.at(3).toInt(&yearOk) : 0;
    if (args.size() != 5 || args.at(1) != QLatin1String("fattura") || !numberOk || !yearOk || number < 1 || year < 1) {
        err << QStringLiteral("Uso: brevano xml fattura NUMERO ANNO CARTELLA\n");
        return cli::kWrongUsage;
    }
    // The session adds the tables of our own when it opens the database.
    if (!cli::openJobDatabase(session, err))
        return cli::kFailed;
    // The company's data are those the window reads at its start.
    cli::readJobSettings(session, err);
    // A relative folder such as "out" is resolved against the current directory before anything is
    // written.
    const QString folder = QFileInfo(args.at(4)).absoluteFilePath();
    const einvoice::EInvoiceFileResult r = einvoice::writeEInvoiceFile(session.sharedDatabase(), session.settings(),
                                                                       number, year, folder, QDate::currentDate());
    if (!r.written()) {
        // The message is given the number and year so that it can name the invoice.
        err << r.message(number, year) << u'\n';
        return cli::kFailed;
    }
    out << QDir::toNativeSeparators(r.path) << u'\n';
    return cli::kDone;
}

} // namespace brevano
