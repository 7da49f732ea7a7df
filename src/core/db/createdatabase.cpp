#include "db/createdatabase.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/statusline.h"
#include "db/databaselocation.h"
#include "db/schema.h"
#include "session/datafile.h"
#include "session/serverlogin.h"
#include "session/session.h"

#include <QDir>
#include <QFileInfo>

namespace brevano::db {

namespace {

// The schema in an empty database on a server, which then becomes the
// current database. The address is kept and shown without its password.
CreateOutcome createOnServer(Session &session, Dialogs &dialogs, StatusLine &status, const QString &answer)
{
    const DatabaseLocation location = DatabaseLocation::parse(answer);
    const QString address = location.text();
    QString error;
    if (!location.isValid() || !reachServer(dialogs, answer, &error) || !createDatabaseX(address, &error)) {
        dialogs.message(QStringLiteral("Impossibile creare il database %1: %2")
                            .arg(address, location.isValid() ? error : location.error()),
                        QStringLiteral("Errore"), MessageIcon::Critical);
        return CreateOutcome::Failed;
    }
    status.setPanel(1, QStringLiteral("Ultima Operazione:"));
    status.setPanel(2,
                    QStringLiteral("creato database vuoto in: ") + address + QStringLiteral(" - Database corrente."));
    status.setDatabasePanelEnabled(true);
    if (!session.openDatabase(address, &error)) {
        status.setDatabasePanelEnabled(false);
        dialogs.message(QStringLiteral("Impossibile aprire il database %1: %2").arg(address, error),
                        QStringLiteral("Errore"), MessageIcon::Critical);
        return CreateOutcome::Failed;
    }
    if (!writeDatabasePath(session.datiInfPath(), address, &error))
        dialogs.message(QStringLiteral("Il database %1 è in uso, ma non è stato possibile "
                                       "registrarlo in %2: %3")
                            .arg(address, session.datiInfPath(), error),
                        QStringLiteral("Attenzione"), MessageIcon::Warning);
    return CreateOutcome::Created;
}

} // namespace

CreateOutcome creaDatabaseVuoto(Session &session, Dialogs &dialogs, const Clock &clock, StatusLine &status)
{
    const QString answer = dialogs
                               .inputBox(QStringLiteral("Inserire il nome del file"), QStringLiteral("Richiesta:"),
                                         formatDate(clock.today(), QStringLiteral("mmmmyyyy")))
                               .trimmed();
    if (answer.isEmpty())
        return CreateOutcome::Cancelled;

    if (isServerAddress(answer))
        return createOnServer(session, dialogs, status, answer);

    const QString fileName = answer + QString::fromLatin1(kDatabaseSuffix);
    const QString folder = session.workingFolder();
    // The working folder, a separator unless it is the root, then the name; a
    // name given with its own absolute path stands as it is.
    const QString path = QDir::isAbsolutePath(fileName)
                             ? QDir::cleanPath(fileName)
                             : folder + (folder.size() > 1 ? QStringLiteral("/") : QString()) + fileName;

    // The new database becomes the one dati.inf records, so that file must be
    // able to hold its path; nothing is created otherwise.
    const QString problem = databasePathProblem(path);
    if (!problem.isEmpty()) {
        dialogs.message(QStringLiteral("Impossibile creare il database: ") + problem + u'.', QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return CreateOutcome::Failed;
    }

    if (QFileInfo::exists(path)
        && !dialogs.askYesNo(QStringLiteral("Il file %1 esiste già. Sostituirlo con un database vuoto?").arg(path),
                             QStringLiteral("Avviso:"), MessageIcon::Question))
        return CreateOutcome::Declined;

    const bool current = QFileInfo(path) == QFileInfo(session.databasePath());
    if (current)
        session.closeDatabase();
    QString error;
    if (!createDatabaseX(path, &error)) {
        QString text = QStringLiteral("Impossibile creare il database %1: %2").arg(path, error);
        QString reopen;
        if (current && !session.openDatabase(path, &reopen)) {
            status.setDatabasePanelEnabled(false);
            text += QStringLiteral("\nIl database precedente non è più aperto: %1.").arg(reopen);
        }
        dialogs.message(text, QStringLiteral("Errore"), MessageIcon::Critical);
        return CreateOutcome::Failed;
    }

    status.setPanel(1, QStringLiteral("Ultima Operazione:"));
    status.setPanel(2, QStringLiteral("creato database vuoto in: ") + path + QStringLiteral(" - Database corrente."));
    status.setDatabasePanelEnabled(true);

    if (!session.openDatabase(path, &error)) {
        status.setDatabasePanelEnabled(false);
        dialogs.message(QStringLiteral("Impossibile aprire il database %1: %2").arg(path, error),
                        QStringLiteral("Errore"), MessageIcon::Critical);
        return CreateOutcome::Failed;
    }
    if (!writeDatabasePath(session.datiInfPath(), path, &error))
        dialogs.message(QStringLiteral("Il database %1 è in uso, ma non è stato possibile "
                                       "registrarlo in %2: %3")
                            .arg(path, session.datiInfPath(), error),
                        QStringLiteral("Attenzione"), MessageIcon::Warning);
    return CreateOutcome::Created;
}

CreateOutcome offerFirstDatabase(Session &session, Dialogs &dialogs, const Clock &clock, StatusLine &status)
{
    if (!dialogs.askYesNo(QStringLiteral("Nessun database aperto: i dati si tengono in un database, "
                                         "che si crea con Opzioni ▸ Crea database vuoto.\n"
                                         "Creare adesso il primo database?"),
                          QStringLiteral("Avviso:"), MessageIcon::Question))
        return CreateOutcome::Declined;
    return creaDatabaseVuoto(session, dialogs, clock, status);
}

} // namespace brevano::db
