/*
 * Reaches a server before the session opens it, asking for a password only when the first try is
 * refused for want of one. reachServer remembers a typed password through
 * db::rememberServerPassword under the address without the password, so later connections to that
 * address find it. openDatabaseAsking runs reachServer before Session::openDatabase, and only for
 * server addresses.
 */
#include "session/serverlogin.h"

#include "app/dialogs.h"
#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/serverpassword.h"
#include "session/session.h"

namespace brevano {

bool reachServer(Dialogs &dialogs, const QString &address, QString *error)
{
    const db::DatabaseLocation parsed = db::DatabaseLocation::parse(address);
    if (!parsed.isValid()) {
        if (error)
            *error = parsed.error();
        return false;
    }
    if (!parsed.typedPassword().isEmpty())
        db::rememberServerPassword(parsed.text(), parsed.typedPassword());
    QString reason;
    {
        const db::ScopedConnection probe(parsed.text());
        if (probe.isOpen())
            return true;
        reason = probe.error();
    }
    // Any other refusal fails at once with the server's reason, without a prompt.
    if (!db::needsPassword(reason)) {
        if (error)
            *error = reason;
        return false;
    }
    const QString who = parsed.user().isEmpty() ? QStringLiteral("predefinito") : parsed.user();
    const QString where = parsed.host().isEmpty() ? QStringLiteral("locale") : parsed.host();
    const QString password = dialogs.passwordBox(
        QStringLiteral("Password dell'utente %1 per il database %2 sul server %3:").arg(who, parsed.database(), where),
        QStringLiteral("Collegamento al server"));
    // An empty or cancelled prompt reports the server's first reason rather than a blank one.
    if (password.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    db::rememberServerPassword(parsed.text(), password);
    const db::ScopedConnection retry(parsed.text());
    if (retry.isOpen())
        return true;
    // A wrong password is not tried again at the next connection.
    db::forgetServerPassword(parsed.text());
    if (error)
        *error = retry.error();
    return false;
}

bool openDatabaseAsking(Session &session, Dialogs &dialogs, const QString &location, QString *error)
{
    // File paths skip the server probe and go straight to openDatabase.
    if (db::isServerAddress(location) && !reachServer(dialogs, location, error))
        return false;
    return session.openDatabase(location, error);
}

} // namespace brevano
