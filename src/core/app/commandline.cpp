/*
 * Turns the program's arguments into one of three outcomes: help or version text, a job run
 * without a window, or a request to open the window with any --database choice stored in the
 * session. runsWithoutWindow scans the raw argv before the application exists. handle then does
 * the real parsing with QCommandLineParser and sends the first positional word to its job. The job
 * names in kJobs, the usage text and the chain of comparisons in handle must agree. The jobs share
 * one way to their database: jobDatabase takes the session's override, or else the path dati.inf
 * records, and openJobDatabase opens it in the session. Each job writes results to out and reasons
 * to err, and returns kDone, kFailed or kWrongUsage.
 */
#include "app/commandline.h"

#include "app/backup.h"
#include "app/copydatabasejob.h"
#include "app/importmdbjob.h"
#include "app/ribajob.h"
#include "app/version.h"
#include "app/xmljob.h"
#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/integrity.h"
#include "db/serverpassword.h"
#include "reports/documentpdf.h"
#include "session/datafile.h"
#include "session/session.h"
#include "session/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace brevano {
namespace cli {

namespace {

// One line per job, so that a new job is one added line.
// clang-format off
const QStringList kJobs = {
    QStringLiteral("pdf"),
    QStringLiteral("backup"),
    QStringLiteral("check"),
    QStringLiteral("import-mdb"),
    QStringLiteral("riba"),
    QStringLiteral("xml"),
    QStringLiteral("copy-database"),
};
// clang-format on

QString usageLines()
{
    // The same text ends the --help description and follows the message for an unknown job, so a
    // new job needs its lines here as well as in kJobs.
    return QStringLiteral("Lavori senza finestra:\n"
                          "  brevano pdf fattura|ddt|preventivo NUMERO ANNO FILE.pdf\n"
                          "      scrive il documento in un PDF, con le pagine dell'anteprima\n"
                          "  brevano backup FILE\n"
                          "      copia il database in FILE\n"
                          "  brevano check\n"
                          "      controlla l'integrità del database e i collegamenti tra le tabelle\n"
                          "  brevano import-mdb ARCHIVIO.mdb NUOVO.db\n"
                          "      crea NUOVO.db con tutti i dati dell'archivio Access ARCHIVIO.mdb\n"
                          "      (o li copia in un database vuoto di un server: postgresql://...)\n"
                          "  brevano riba DAL AL FILE\n"
                          "      distinta Ri.Ba. delle scadenze da DAL ad AL (AAAA-MM-GG), scritta in FILE (CBI)\n"
                          "  brevano xml fattura NUMERO ANNO CARTELLA\n"
                          "      scrive la fattura elettronica (FatturaPA) nella cartella e ne stampa il nome\n"
                          "  brevano copy-database DA A\n"
                          "      copia tutte le tabelle da un database (file o postgresql://...) a un altro vuoto\n");
}

// The job's database: the one of --database, otherwise the one dati.inf
// records; "" with the reason in err.
QString jobDatabase(const Session &session, QTextStream &err)
{
    // The override wins even when dati.inf names a database; overrideLocation has already made it
    // an absolute path or a server address.
    if (!session.databaseOverride().isEmpty())
        return session.databaseOverride();
    const QString path = readDatabasePath(session.datiInfPath());
    // An empty path means failure to every caller; the message is written here, so callers only
    // return.
    if (path.isEmpty())
        err << QStringLiteral("Nessun database: \"%1\" non ne indica uno. Usare --database FILE.\n")
                   .arg(QDir::toNativeSeparators(session.datiInfPath()));
    return path;
}

// A file named on the command line is taken from the current folder; a
// server address loses any password written into it, kept in memory only.
QString overrideLocation(const QString &value)
{
    // A file is resolved against the current folder, so "dati.db" run from /home/x becomes
    // /home/x/dati.db.
    const db::DatabaseLocation location = db::DatabaseLocation::parse(value);
    if (!location.isServer())
        return QFileInfo(value).absoluteFilePath();
    if (!location.typedPassword().isEmpty())
        db::rememberServerPassword(location.text(), location.typedPassword());
    return location.text();
}

int runPdf(const QStringList &args, Session &session, QTextStream &out, QTextStream &err)
{
    static const QStringList kinds = {QStringLiteral("fattura"), QStringLiteral("ddt"), QStringLiteral("preventivo")};
    bool yearOk = false;
    // The year is read only when there are exactly five arguments, so at(3) is never out of range.
    // The count includes the job's name, as in "pdf fattura 12 2024 out.pdf". A year that is not a
    // number, zero or negative is wrong usage.
    const int year = args.size() == 5 ? args.at(3).toInt(&yearOk) : 0;
    if (args.size() != 5 || !kinds.contains(args.at(1)) || !yearOk || year < 1) {
        err << QStringLiteral("Uso: brevano pdf fattura|ddt|preventivo NUMERO ANNO FILE.pdf\n");
        return kWrongUsage;
    }
    // The database is opened before the settings are read.
    if (!openJobDatabase(session, err))
        return kFailed;
    // The layout's settings are those the window reads at its start.
    readJobSettings(session, err);
    // args.at(1) has already been checked against kinds, so anything that is neither "fattura" nor
    // "ddt" is "preventivo".
    const print::StoredDocument kind = args.at(1) == QLatin1String("fattura") ? print::StoredDocument::Fattura
                                       : args.at(1) == QLatin1String("ddt")   ? print::StoredDocument::Ddt
                                                                              : print::StoredDocument::Preventivo;
    // The page files go to a folder of their own: a preview open in a
    // window keeps reading its own.
    QTemporaryDir pages;
    if (!pages.isValid()) {
        err << QStringLiteral("Impossibile creare una cartella temporanea: %1\n").arg(pages.errorString());
        return kFailed;
    }
    // The target is made absolute before writing, so the final message shows the full path even
    // for a relative FILE.
    const QString target = QFileInfo(args.at(4)).absoluteFilePath();
    const print::DocumentPdfResult r = print::writeStoredDocumentPdf(session.sharedDatabase(), session.settings(), kind,
                                                                     args.at(2), year, target, pages.path());
    // names is indexed by kinds.indexOf, so the two lists must keep the same order; the index
    // cannot be -1 because the kind was checked above.
    if (r.notFound) {
        static const QStringList names = {QStringLiteral("Fattura"), QStringLiteral("DDT"),
                                          QStringLiteral("Preventivo")};
        // Number and kind fill %1 and %2, then the year fills %3, e.g. "Fattura 12 del 2024 non
        // trovato.".
        err << QStringLiteral("%1 %2 del %3 non trovato.\n")
                   .arg(names.at(kinds.indexOf(args.at(1))), args.at(2))
                   .arg(year);
        return kFailed;
    }
    if (!r.written) {
        err << QStringLiteral("PDF non scritto: %1\n").arg(r.error);
        return kFailed;
    }
    // r.pages is the number of pages the PDF was written with.
    out << QStringLiteral("PDF salvato in: %1 (%2 pagine)\n").arg(QDir::toNativeSeparators(target)).arg(r.pages);
    return kDone;
}

int runBackup(const QStringList &args, Session &session, QTextStream &out, QTextStream &err)
{
    // The count includes the job's name: "backup FILE" is two arguments.
    if (args.size() != 2) {
        err << QStringLiteral("Uso: brevano backup FILE\n");
        return kWrongUsage;
    }
    if (!openJobDatabase(session, err))
        return kFailed;
    // A relative FILE is taken from the current folder; copyDatabase replaces any file already
    // there.
    const QString target = QFileInfo(args.at(1)).absoluteFilePath();
    QString error;
    if (!backup::copyDatabase(session.sharedDatabase(), target, &error)) {
        err << QStringLiteral("Copia non riuscita: %1\n").arg(error);
        return kFailed;
    }
    out << QStringLiteral("Copia del database salvata in: %1\n").arg(QDir::toNativeSeparators(target));
    return kDone;
}

int runCheck(const QStringList &args, Session &session, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << QStringLiteral("Uso: brevano check\n");
        return kWrongUsage;
    }
    // This job does not go through openJobDatabase, so the session never opens this database.
    const QString path = jobDatabase(session, err);
    if (path.isEmpty())
        return kFailed;
    // A damaged file is what the check is for: it is opened without the
    // quick check that refuses it in the window.
    db::ScopedConnection connection(path);
    if (!connection.isOpen()) {
        err << QStringLiteral("Impossibile aprire il database \"%1\": %2.\n").arg(path, connection.error());
        return kFailed;
    }
    const db::IntegrityReport report = db::checkDatabase(connection.database());
    out << QStringLiteral("Database: %1\n").arg(QDir::toNativeSeparators(path)) << report.text();
    // The report text goes to out even when the check fails. An error text means the check stopped
    // before the end; no error means it found problems. Both exit with kFailed.
    if (!report.sound()) {
        err << (report.error.isEmpty() ? QStringLiteral("Il controllo ha trovato dei problemi.\n")
                                       : QStringLiteral("Controllo non completato: %1\n").arg(report.error));
        return kFailed;
    }
    return kDone;
}

} // namespace

// Shared by the jobs that need the session's database; the check job opens its database by another
// way.
bool openJobDatabase(Session &session, QTextStream &err)
{
    const QString path = jobDatabase(session, err);
    if (path.isEmpty())
        return false;
    QString error;
    if (!session.openDatabase(path, &error)) {
        err << QStringLiteral("Impossibile aprire il database \"%1\": %2.\n").arg(path, error);
        return false;
    }
    return true;
}

void readJobSettings(Session &session, QTextStream &err)
{
    const SettingsReadResult read = readSettingsFile(session.settingsFilePath(), session.settings());
    // A settings file that cannot be read whole does not stop the job; it goes on with what the
    // session's settings hold after the read.
    if (read.errorNumber != 0)
        err << QStringLiteral("Attenzione: ") << read.message() << u'\n';
}

bool runsWithoutWindow(int argc, char **argv)
{
    // Starts at 1 to skip the program's name; the first word that is not an option decides.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--database") || a == QLatin1String("-d")) {
            // Skipping the value keeps "-d pdf" from being taken for the pdf job. The
            // "--database=FILE" form is one argument starting with '-', so the test below skips
            // it.
            ++i; // its value
            continue;
        }
        if (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("-v")
            || a == QLatin1String("--version") || a == QLatin1String("--help-all"))
            return true;
        // A first positional word that is not a job, such as a stray file name, answers false, and
        // the window path is taken.
        if (!a.startsWith(u'-'))
            return kJobs.contains(a);
    }
    // Only options other than help and version, or no arguments at all: the window is needed.
    return false;
}

Outcome handle(const QStringList &arguments, Session &session, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Brevano: clienti, listino, DDT, preventivi e fatture.\n\n")
                                     + usageLines());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Mostra questo aiuto ed esce."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Mostra la versione ed esce."));
    const QCommandLineOption database({QStringLiteral("d"), QStringLiteral("database")},
                                      QStringLiteral("Usa FILE come database per questa esecuzione, "
                                                     "senza cambiare dati.inf; oppure un database su server "
                                                     "PostgreSQL: postgresql://utente@host:porta/database."),
                                      QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(database);
    parser.addPositionalArgument(QStringLiteral("lavoro"),
                                 kJobs.join(QStringLiteral(", "))
                                     + QStringLiteral(", con i loro argomenti (vedi sopra)."),
                                 QStringLiteral("[lavoro argomenti...]"));
    Outcome outcome;
    // An unknown option or a -d without its value is wrong usage, and the session is left
    // unchanged.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << QStringLiteral("\nVedere brevano --help.\n");
        outcome.exitCode = kWrongUsage;
        return outcome;
    }
    // Help is tested before version, so asking for both prints only the help.
    if (parser.isSet(help)) {
        out << parser.helpText();
        return outcome;
    }
    if (parser.isSet(version)) {
        out << QStringLiteral("Brevano %1\n").arg(versionText());
        return outcome;
    }
    // The override is stored before the job check, so both the jobs and the window use it.
    if (parser.isSet(database))
        session.setDatabaseOverride(overrideLocation(parser.value(database)));
    const QStringList job = parser.positionalArguments();
    // With no job, exitCode stays kDone and the caller opens the window.
    if (job.isEmpty()) {
        outcome.startWindow = true;
        return outcome;
    }
    // Each job receives the whole positional list, its own name first, which is why the argument
    // counts above include it.
    if (job.first() == QLatin1String("pdf"))
        outcome.exitCode = runPdf(job, session, out, err);
    else if (job.first() == QLatin1String("backup"))
        outcome.exitCode = runBackup(job, session, out, err);
    else if (job.first() == QLatin1String("check"))
        outcome.exitCode = runCheck(job, session, out, err);
    else if (job.first() == QLatin1String("import-mdb"))
        outcome.exitCode = runImportMdbJob(job, session, out, err);
    else if (job.first() == QLatin1String("riba"))
        outcome.exitCode = runRibaJob(job, session, out, err);
    else if (job.first() == QLatin1String("xml"))
        outcome.exitCode = runXmlJob(job, session, out, err);
    else if (job.first() == QLatin1String("copy-database"))
        outcome.exitCode = runCopyDatabaseJob(job, session, out, err);
    else {
        // An unknown job is wrong usage, and the usage lines follow to show the known ones.
        err << QStringLiteral("Lavoro sconosciuto: \"%1\".\n").arg(job.first()) << usageLines();
        outcome.exitCode = kWrongUsage;
    }
    return outcome;
}

} // namespace cli
} // namespace brevano
