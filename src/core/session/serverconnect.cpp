/*
 * Connects the program to a PostgreSQL database the user names. connectToServer asks for the host,
 * port, database and user in turn, builds the address with DatabaseLocation, lets reachServer
 * settle any password, and reads the table names through tableNames. An empty database is given
 * the program's tables, and one holding other tables is refused. The database is then opened on
 * the session and its address written to dati.inf. An empty answer to any prompt cancels, and each
 * failure is shown through failed.
 */
#include "session/serverconnect.h"

#include "app/dialogs.h"
#include "app/statusline.h"
#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/dialect.h"
#include "db/schema.h"
#include "session/datafile.h"
#include "session/serverlogin.h"
#include "session/session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace brevano {

namespace {

const QString kTitle = QStringLiteral("Collega a un server PostgreSQL");

// The table names of the database at address; false when they cannot be read.
bool tableNames(const QString &address, QStringList *names, QString *error)
{
    const db::ScopedConnection probe(address);
    if (!probe.isOpen()) {
        *error = probe.error();
        return false;
    }
    QSqlQuery q(probe.database());
    if (!q.exec(db::Dialect::of(probe.database()).tableNamesSql())) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next())
        names->append(q.value(0).toString());
    return true;
}

void failed(Dialogs &dialogs, const QString &address, const QString &reason)
{
    dialogs.message(QStringLiteral("Impossibile collegarsi al database %1: %2").arg(address, reason),
                    QStringLiteral("Errore"), MessageIcon::Critical);
}

} // namespace

ServerConnectOutcome connectToServer(Session &session, Dialogs &dialogs, StatusLine &status)
{
    db::DatabaseLocation current = db::DatabaseLocation::parse(session.databasePath());
    // Without a valid server in use, the prompts start from localhost, port 5432, database brevano
    // and the login user taken from USER.
    if (!current.isServer() || !current.isValid())
        current = db::DatabaseLocation::server(QStringLiteral("localhost"), 5432, QStringLiteral("brevano"),
                                               qEnvironmentVariable("USER"));

    const QString host =
        dialogs.inputBox(QStringLiteral("Server (nome o indirizzo):"), kTitle, current.host()).trimmed();
    if (host.isEmpty())
        return ServerConnectOutcome::Cancelled;
    int port = 0;
    // The loop repeats until a port from 1 to 65535 is typed; a rejected answer such as "70000" or
    // "80a" is proposed again so it can be corrected.
    for (QString proposed = current.port() > 0 ? QString::number(current.port()) : QString();;) {
        const QString answer = dialogs.inputBox(QStringLiteral("Porta:"), kTitle, proposed).trimmed();
        if (answer.isEmpty())
            return ServerConnectOutcome::Cancelled;
        bool ok = false;
        port = answer.toInt(&ok);
        if (ok && port > 0 && port < 65536)
            break;
        dialogs.message(QStringLiteral("La porta \"%1\" non è valida: un numero da 1 a 65535.").arg(answer), kTitle,
                        MessageIcon::Warning);
        proposed = answer;
    }
    const QString database = dialogs.inputBox(QStringLiteral("Database:"), kTitle, current.database()).trimmed();
    if (database.isEmpty())
        return ServerConnectOutcome::Cancelled;
    const QString user = dialogs.inputBox(QStringLiteral("Utente:"), kTitle, current.user()).trimmed();
    if (user.isEmpty())
        return ServerConnectOutcome::Cancelled;

    // Options of the server in use are carried over; a file database has none to give.
    const db::DatabaseLocation location = db::DatabaseLocation::server(
        host, port, database, user, current.isServer() ? current.options() : QList<QPair<QString, QString>>{});
    const QString address = location.text();
    QString error;
    QStringList tables;
    // reachServer runs first, so a password it asks for is remembered before tableNames connects
    // again.
    if (!reachServer(dialogs, address, &error) || !tableNames(address, &tables, &error)) {
        failed(dialogs, address, error);
        return ServerConnectOutcome::Failed;
    }
    if (tables.isEmpty()) {
        if (!dialogs.askYesNo(QStringLiteral("Il database %1 non contiene tabelle. Creare ora le tabelle del "
                                             "programma?")
                                  .arg(address),
                              kTitle, MessageIcon::Question))
            return ServerConnectOutcome::Cancelled;
        if (!db::createDatabaseX(address, &error)) {
            failed(dialogs, address, error);
            return ServerConnectOutcome::Failed;
        }
    } else if (!tables.contains(db::Dialect(db::Engine::Postgres).storedName(QStringLiteral("Clienti")))) {
        failed(dialogs, address, QStringLiteral("il database contiene altre tabelle, non quelle del programma"));
        return ServerConnectOutcome::Failed;
    }
    if (!session.openDatabase(address, &error)) {
        // openDatabase clears the session's path when the open itself fails, but not when the
        // address is refused earlier, so the panel follows what the session still holds.
        status.setDatabasePanelEnabled(session.hasDatabase());
        failed(dialogs, address, error);
        return ServerConnectOutcome::Failed;
    }
    status.setDatabasePanelEnabled(true);
    status.setPanel(1, QStringLiteral("Ultima Operazione:"));
    status.setPanel(2, QStringLiteral("collegato al database ") + address + QStringLiteral(" - Database corrente."));
    // A dati.inf that cannot be written only brings a warning: the database stays open and the
    // outcome is still Connected.
    if (!writeDatabasePath(session.datiInfPath(), address, &error))
        dialogs.message(QStringLiteral("Il database %1 è in uso, ma non è stato possibile registrarlo in %2: %3")
                            .arg(address, session.datiInfPath(), error),
                        QStringLiteral("Attenzione"), MessageIcon::Warning);
    return ServerConnectOutcome::Connected;
}

} // namespace brevano
