#include "db/writelock.h"

#include "db/dialect.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::db {

namespace {

// The first key of a table's advisory locks: a stable hash of its name
// (FNV-1a), the same on every desk and in every run.
qint32 tableKey(const QString &table)
{
    quint32 hash = 2166136261u;
    for (const char c : table.toLower().toUtf8()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<qint32>(hash);
}

// As long as the file's busy timeout: a desk does not wait for ever on
// another that stopped in the middle of a write.
const char *const kServerLockTimeout = "5s";

} // namespace

bool lockNumbers(const QSqlDatabase &db, const QString &table, int year, QString *error)
{
    if (!Dialect::of(db).isServer())
        return true;
    QSqlQuery q(db);
    // For the rest of the transaction (outside one, set_config does not warn
    // as SET LOCAL would).
    const bool ok =
        q.exec(QStringLiteral("SELECT set_config('lock_timeout', '%1', true)").arg(QLatin1String(kServerLockTimeout)))
        && q.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"));
    if (ok) {
        q.addBindValue(tableKey(table));
        q.addBindValue(year);
    }
    if (!ok || !q.exec()) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    return true;
}

QString contentionMessage(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // SQLite's result codes are numbers (an extended one keeps the primary
    // code in its low byte); the server's SQLSTATEs have five characters.
    bool numeric = false;
    const int sqliteCode = code.size() < 5 ? code.toInt(&numeric) & 0xff : 0;
    // SQLITE_BUSY, SQLITE_LOCKED; the server's lock_not_available (the lock
    // timeout), deadlock_detected, serialization_failure.
    if ((numeric && (sqliteCode == 5 || sqliteCode == 6)) || code == QLatin1String("55P03"))
        return QStringLiteral("il database è occupato da un'altra postazione che sta salvando e non si è liberato "
                              "in tempo: riprovare fra qualche istante");
    if (code == QLatin1String("40P01") || code == QLatin1String("40001"))
        return QStringLiteral("un'altra postazione stava salvando gli stessi dati nello stesso momento: "
                              "operazione annullata, riprovare");
    return QString();
}

QString errorText(const QSqlError &error, const QString &otherwise)
{
    if (const QString contention = contentionMessage(error); !contention.isEmpty())
        return contention;
    if (!otherwise.isEmpty())
        return otherwise;
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

} // namespace brevano::db
