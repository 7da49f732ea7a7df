#include "app/startup.h"

#include "app/datafile.h"
#include "app/dialogs.h"
#include "app/session.h"
#include "app/settings.h"

#include <QFileInfo>
#include <QImageReader>

namespace brevano {

StartupResult start(Session &session, Dialogs &dialogs)
{
    StartupResult result;
    result.firstStart = !QFileInfo::exists(session.datiInfPath());
    const QString databasePath = readDatabasePath(session.datiInfPath());

    const SettingsReadResult read = readSettingsFile(session.settingsFilePath(), session.settings());
    result.settingsFilePresent = read.present;
    result.settingsComplete = read.present && read.errorNumber == 0;
    if (read.present && read.linesApplied >= 6) {
        // The logo is kept only when it names a picture that can be loaded.
        QImageReader reader(session.settings().logoFile);
        if (!reader.canRead())
            session.settings().logoFile.clear();
    }
    if (read.errorNumber != 0)
        dialogs.message(read.message(), QStringLiteral("Attenzione"), MessageIcon::Critical);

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
