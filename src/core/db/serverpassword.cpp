/*
 * Holds a process-wide map from address text to password, with one mutex shared by the three
 * accessors, so any thread may call them. needsPassword only inspects an error text.
 */
#include "db/serverpassword.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace brevano::db {

namespace {

// Function-local statics are built on first use, so the map and the mutex exist before any
// accessor takes the lock.
QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, QString> &passwords()
{
    static QHash<QString, QString> all;
    return all;
}

} // namespace

void rememberServerPassword(const QString &address, const QString &password)
{
    const QMutexLocker locker(&lock());
    passwords().insert(address, password);
}

QString serverPassword(const QString &address)
{
    const QMutexLocker locker(&lock());
    return passwords().value(address);
}

void forgetServerPassword(const QString &address)
{
    const QMutexLocker locker(&lock());
    passwords().remove(address);
}

// Plain, case-sensitive substring checks on the error text, matching either phrase anywhere in it.
bool needsPassword(const QString &connectionError)
{
    return connectionError.contains(QLatin1String("no password supplied"))
           || connectionError.contains(QLatin1String("password authentication failed"));
}

} // namespace brevano::db
