/*
 * Makes a freshly migrated database the one in use. The path is checked first, before anything
 * changes, so a path dati.inf cannot hold leaves the current database in use. Next the session
 * opens the file and the status line reports it. Only then is the path written to dati.inf.
 */
#include "legacy/migrateddatabase.h"

#include "app/dialogs.h"
#include "app/statusline.h"
#include "session/datafile.h"
#include "session/session.h"

#include <QDir>

namespace brevano::legacy {

bool useMigratedDatabase(Session &session, Dialogs &dialogs, StatusLine &status, const QString &path)
{
    // dati.inf must be able to hold the path, or the next start would open
    // another file; the database in use stays then.
    const QString problem = databasePathProblem(path);
    if (!problem.isEmpty()) {
        dialogs.message(QStringLiteral("Il database %1 è stato creato, ma non può diventare quello in uso: %2.")
                            .arg(QDir::toNativeSeparators(path), problem),
                        QStringLiteral("Attenzione"), MessageIcon::Warning);
        return false;
    }
    QString error;
    if (!session.openDatabase(path, &error)) {
        // On a failed open the database panel of the status line is switched off along with the
        // error message.
        status.setDatabasePanelEnabled(false);
        dialogs.message(
            QStringLiteral("Impossibile aprire il database %1: %2").arg(QDir::toNativeSeparators(path), error),
            QStringLiteral("Errore"), MessageIcon::Critical);
        return false;
    }
    status.setPanel(1, QStringLiteral("Ultima Operazione:"));
    status.setPanel(2, QStringLiteral("importato archivio Access in: ") + QDir::toNativeSeparators(path)
                           + QStringLiteral(" - Database corrente."));
    status.setDatabasePanelEnabled(true);
    // A failure to record the path only warns: the database is already open, so the answer is
    // still true.
    if (!writeDatabasePath(session.datiInfPath(), path, &error))
        dialogs.message(QStringLiteral("Il database %1 è in uso, ma non è stato possibile registrarlo in %2: %3")
                            .arg(QDir::toNativeSeparators(path), session.datiInfPath(), error),
                        QStringLiteral("Attenzione"), MessageIcon::Warning);
    return true;
}

} // namespace brevano::legacy
