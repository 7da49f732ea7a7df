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
    const qint64 number = args.size() == 5 ? args.at(2).toLongLong(&numberOk) : 0;
    const int year = args.size() == 5 ? args.at(3).toInt(&yearOk) : 0;
    if (args.size() != 5 || args.at(1) != QLatin1String("fattura") || !numberOk || !yearOk || number < 1 || year < 1) {
        err << QStringLiteral("Uso: brevano xml fattura NUMERO ANNO CARTELLA\n");
        return cli::kWrongUsage;
    }
    // The database of --database, otherwise the one dati.inf records; the
    // session adds the tables of our own when it opens it.
    QString path = session.databaseOverride();
    if (path.isEmpty())
        path = readDatabasePath(session.datiInfPath());
    if (path.isEmpty()) {
        err << QStringLiteral("Nessun database: \"%1\" non ne indica uno. Usare --database FILE.\n")
                   .arg(QDir::toNativeSeparators(session.datiInfPath()));
        return cli::kFailed;
    }
    QString error;
    if (!session.openDatabase(path, &error)) {
        err << QStringLiteral("Impossibile aprire il database \"%1\": %2.\n").arg(path, error);
        return cli::kFailed;
    }
    // The company's data are those the window reads at its start.
    const SettingsReadResult read = readSettingsFile(session.settingsFilePath(), session.settings());
    if (read.errorNumber != 0)
        err << QStringLiteral("Attenzione: ") << read.message() << u'\n';
    const QString folder = QFileInfo(args.at(4)).absoluteFilePath();
    const einvoice::EInvoiceFileResult r = einvoice::writeEInvoiceFile(session.sharedDatabase(), session.settings(),
                                                                       number, year, folder, QDate::currentDate());
    if (!r.written()) {
        err << r.message(number, year) << u'\n';
        return cli::kFailed;
    }
    out << QDir::toNativeSeparators(r.path) << u'\n';
    return cli::kDone;
}

} // namespace brevano
