/*
 * Prepares the session at start-up. placeFolders settles the application, user, working and
 * attachment folders and records any problems in the session. start, called afterwards, shows
 * those problems, reads the database path and the settings file, checks the logo and opens the
 * database. Problems reach the user only through Dialogs, and a database that fails to open still
 * lets start return normally.
 */
#include "app/startup.h"

#include "app/datafile.h"
#include "app/dialogs.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/userfolders.h"

#include <QDir>

#include <QFileInfo>
#include <QImageReader>

namespace brevano {

QString workingFolderFor(const QString &startFolder, const StandardLocations &locations)
{
    // The start folder is moved only when it is the home folder and a Documents location is known,
    // for example to Documents/Brevano; any other folder is kept as it is.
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
    // The folder is created only when it differs from the start folder; if creation fails, the
    // start folder stands in and the reason is kept.
    if (working == startFolder || QDir().mkpath(working)) {
        session.setWorkingFolder(working);
    } else {
        session.setWorkingFolder(startFolder);
        problems.append(QStringLiteral("Impossibile creare la cartella di lavoro %1: "
                                       "impostazioni, database nuovi e PDF restano in %2.")
                            .arg(QDir::toNativeSeparators(working), QDir::toNativeSeparators(startFolder)));
    }
    // A writable application folder holds the attachments itself; otherwise their folder, under
    // the user's data folder, is created here.
    if (!applicationFolderWritable) {
        const QString attachments = session.attachmentsFolder();
        if (!QDir().mkpath(attachments))
            problems.append(QStringLiteral("Impossibile creare la cartella degli allegati %1: "
                                           "gli allegati non sono disponibili.")
                                .arg(QDir::toNativeSeparators(attachments)));
    }
    // The problems are joined one per line, and an empty string means there was none, which start
    // tests.
    session.setFolderProblem(problems.join(u'\n'));
}

StartupResult start(Session &session, Dialogs &dialogs)
{
    StartupResult result;
    if (!session.folderProblem().isEmpty())
        dialogs.message(session.folderProblem(), QStringLiteral("Attenzione"), MessageIcon::Warning);
    // firstStart depends only on whether dati.inf exists, not on whether it holds a usable path.
    result.firstStart = !QFileInfo::exists(session.datiInfPath());
    const QString databasePath = readDatabasePath(session.datiInfPath());

    const SettingsReadResult read = readSettingsFile(session.settingsFilePath(), session.settings());
    result.settingsFilePresent = read.present;
    // A missing settings file counts as incomplete.
    result.settingsComplete = read.present && read.errorNumber == 0;
    // The logo is checked only when at least six lines of the file were applied; otherwise
    // logoFile is left as it was.
    if (read.present && read.linesApplied >= 6) {
        // The logo is kept only when it names a picture that can be loaded.
        QImageReader reader(session.settings().logoFile);
        if (!reader.canRead())
            session.settings().logoFile.clear();
    }
    if (read.errorNumber != 0)
        dialogs.message(read.message(), QStringLiteral("Attenzione"), MessageIcon::Critical);

    // An empty path leaves databaseOpen false and shows no message.
    if (!databasePath.isEmpty()) {
        QString error;
        result.databaseOpen = session.openDatabase(databasePath, &error);
        if (!result.databaseOpen)
            dialogs.message(QStringLiteral("Impossibile aprire il database \"%1\": %2.\n"
                                           "Il programma prosegue senza database.")
                                .arg(databasePath, error),
                            QStringLiteral("Attenzione"), MessageIcon::Critical);
    }
    return result;
}

QString noDatabaseText()
{
    return QStringLiteral("Nessun database aperto: creane uno con Opzioni ▸ Crea database vuoto.");
}

} // namespace brevano
