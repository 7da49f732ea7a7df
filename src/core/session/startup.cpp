/*
 * Runs the program's start-up in two steps. First, placeFolders fixes the session's folders and
 * records any folder it cannot create. Then start reads the settings file into the session, shows
 * folder and settings problems, and opens the database named by the override or by dati.inf. start
 * depends on the folders placeFolders set and on the problem text it recorded. A database refused
 * as damaged leads to offerLatestCopy, which asks before restoring the latest backup copy; after
 * any failed open the run goes on without a database.
 */
#include "session/startup.h"

#include "app/backup.h"
#include "app/clock.h"
#include "app/dialogs.h"
#include "db/databaselocation.h"
#include "session/datafile.h"
#include "session/serverlogin.h"
#include "session/session.h"
#include "session/settings.h"
#include "session/userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace brevano {

namespace {

// The database opened but failed its check: with a copy in the backup folder,
// the user may have it restored, the damaged file being kept aside.
bool offerLatestCopy(Session &session, Dialogs &dialogs, const Clock &clock, const QString &databasePath,
                     const QString &error)
{
    // An empty result means no copy was found; the user is then only told, and nothing is asked.
    const QString copy = backup::latestCopy(databasePath);
    const QString refused = QStringLiteral("Impossibile aprire il database \"%1\": %2.\n").arg(databasePath, error);
    if (copy.isEmpty()) {
        dialogs.message(refused
                            + QStringLiteral("Nessuna copia di sicurezza nella cartella \"%1\".\n"
                                             "Il programma prosegue senza database.")
                                  .arg(QDir::toNativeSeparators(backup::backupFolder(databasePath))),
                        QStringLiteral("Attenzione"), MessageIcon::Critical);
        return false;
    }
    const QString question =
        refused
        + QStringLiteral("L'ultima copia di sicurezza è \"%1\" (salvata il %2).\n"
                         "Ripristinarla? Il file danneggiato viene conservato, rinominato, nella sua cartella.")
              .arg(QDir::toNativeSeparators(copy),
                   QFileInfo(copy).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    // Answering no leaves the damaged file untouched and the program without a database.
    if (!dialogs.askYesNo(question, QStringLiteral("Database danneggiato"), MessageIcon::Critical)) {
        dialogs.message(QStringLiteral("Il programma prosegue senza database."), QStringLiteral("Attenzione"),
                        MessageIcon::Information);
        return false;
    }
    // The time comes from the Clock given to start, not from the system directly, so a caller's
    // own Clock reaches the restore.
    const backup::RestoreResult r = backup::restoreOverDamaged(session, databasePath, copy, clock.now());
    if (!r.restored) {
        QString text = QStringLiteral("Ripristino non riuscito: %1.").arg(r.error);
        // setAside can be filled even when the restore failed, so the message also says where the
        // damaged file went.
        if (!r.setAside.isEmpty())
            text += QStringLiteral("\nIl file danneggiato è conservato come \"%1\".")
                        .arg(QDir::toNativeSeparators(r.setAside));
        dialogs.message(text + QStringLiteral("\nIl programma prosegue senza database."), QStringLiteral("Attenzione"),
                        MessageIcon::Critical);
        return false;
    }
    dialogs.message(QStringLiteral("Database ripristinato dalla copia \"%1\".\n"
                                   "Il file danneggiato è conservato come \"%2\".")
                        .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(r.setAside)),
                    QStringLiteral("Ripristino"), MessageIcon::Information);
    // Only this path returns true; start stores the result as both databaseOpen and
    // restoredFromCopy.
    return true;
}

} // namespace

QString workingFolderFor(const QString &startFolder, const StandardLocations &locations)
{
    // Example: started in the home folder with documents at ~/Documents, the working folder is
    // ~/Documents/Brevano. An empty documents location, or any other start folder, keeps the start
    // folder.
    if (!locations.documents.isEmpty() && sameFolder(startFolder, locations.home))
        return QDir(locations.documents).filePath(QStringLiteral("Brevano"));
    return startFolder;
}

void placeFolders(Session &session, const QString &applicationFolder, bool applicationFolderWritable,
                  const QString &startFolder, const StandardLocations &locations)
{
    session.setApplicationFolder(applicationFolder);
    session.setUserFolders(applicationFolderWritable, locations);
    QStringList problems;
    const QString working = workingFolderFor(startFolder, locations);
    // mkpath is tried only when the working folder differs from the start folder; the start folder
    // itself is taken as it is.
    if (working == startFolder || QDir().mkpath(working)) {
        session.setWorkingFolder(working);
    } else {
        // On failure the run falls back to the start folder, and the recorded problem says so.
        session.setWorkingFolder(startFolder);
        problems.append(QStringLiteral("Impossibile creare la cartella di lavoro %1: "
                                       "impostazioni, database nuovi e PDF restano in %2.")
                            .arg(QDir::toNativeSeparators(working), QDir::toNativeSeparators(startFolder)));
    }
    // Only a program folder that is not writable gets an attachments folder created here; mkpath
    // also creates any missing parents.
    if (!applicationFolderWritable) {
        const QString attachments = session.attachmentsFolder();
        if (!QDir().mkpath(attachments))
            problems.append(QStringLiteral("Impossibile creare la cartella degli allegati %1: "
                                           "gli allegati non sono disponibili.")
                                .arg(QDir::toNativeSeparators(attachments)));
    }
    // Problems are joined one per line. An empty string means there were none, which start checks
    // before showing anything.
    session.setFolderProblem(problems.join(u'\n'));
}

StartupResult start(Session &session, Dialogs &dialogs)
{
    // Uses the system clock; the three-argument form lets callers supply their own Clock.
    const SystemClock clock;
    return start(session, dialogs, clock);
}

StartupResult start(Session &session, Dialogs &dialogs, const Clock &clock)
{
    StartupResult result;
    if (!session.folderProblem().isEmpty())
        dialogs.message(session.folderProblem(), QStringLiteral("Attenzione"), MessageIcon::Warning);
    const bool overridden = !session.databaseOverride().isEmpty();
    // firstStart is set only with no override and no dati.inf. With an override, dati.inf is not
    // read at all.
    result.firstStart = !overridden && !QFileInfo::exists(session.datiInfPath());
    const QString databasePath = overridden ? session.databaseOverride() : readDatabasePath(session.datiInfPath());

    // The settings are read straight into the session's struct, so lines applied before an error
    // stay in effect.
    const SettingsReadResult read = readSettingsFile(session.settingsFilePath(), session.settings());
    result.settingsFilePresent = read.present;
    result.settingsComplete = read.present && read.errorNumber == 0;
    if (read.present && read.linesApplied >= 6) {
        // The logo is kept only when it names a picture that can be loaded.
        QImageReader reader(session.settings().logoFile);
        // A logo path QImageReader cannot read, such as a file that no longer exists, is emptied.
        if (!reader.canRead())
            session.settings().logoFile.clear();
    }
    if (read.errorNumber != 0)
        dialogs.message(read.message(), QStringLiteral("Attenzione"), MessageIcon::Critical);

    // An empty path skips opening without any message; the caller sees databaseOpen false.
    if (!databasePath.isEmpty()) {
        QString error;
        result.databaseOpen = openDatabaseAsking(session, dialogs, databasePath, &error);
        // lastOpenDamaged separates a database that opened but failed its check from one that
        // could not be opened. Only the former gets the offer to restore a copy.
        if (!result.databaseOpen && session.lastOpenDamaged())
            result.databaseOpen = result.restoredFromCopy =
                offerLatestCopy(session, dialogs, clock, databasePath, error);
        else if (!result.databaseOpen)
            dialogs.message(QStringLiteral("Impossibile aprire il database \"%1\": %2.\n"
                                           "Il programma prosegue senza database.")
                                .arg(db::DatabaseLocation::parse(databasePath).text(), error),
                            QStringLiteral("Attenzione"), MessageIcon::Critical);
    }
    return result;
}

QString noDatabaseText()
{
    return QStringLiteral("Nessun database aperto: creane uno con Opzioni ▸ Crea database vuoto.");
}

} // namespace brevano
