#include "session/session.h"

#include "attachments/attachmentfolder.h"
#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/owntables.h"
#include "db/serverpassword.h"
#include "session/datafile.h"

#include <QAtomicInteger>
#include <QDir>

namespace brevano {

Session::~Session()
{
    closeDatabase();
}

bool Session::openDatabase(const QString &location, QString *error)
{
    // The current database is the one dati.inf records: a path that file
    // cannot hold is refused before anything changes. A server address is
    // kept without its password, which stays in memory only.
    m_lastOpenDamaged = false;
    const db::DatabaseLocation parsed = db::DatabaseLocation::parse(location);
    if (!parsed.isValid()) {
        if (error)
            *error = parsed.error();
        return false;
    }
    if (!parsed.typedPassword().isEmpty())
        db::rememberServerPassword(parsed.text(), parsed.typedPassword());
    const QString path = parsed.text();
    const QString problem = databasePathProblem(path);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    closeDatabase();
    static QAtomicInteger<quint64> counter;
    const QString name = QStringLiteral("brevano_shared_%1").arg(counter.fetchAndAddRelaxed(1));
    // A damaged file is refused as a whole: its reads would fail or, worse,
    // come back short, and its writes would land beside the damage.
    const bool opened = db::openConnection(name, path, error);
    if (!opened || !db::quickCheck(QSqlDatabase::database(name, false), error)) {
        m_lastOpenDamaged = opened;
        db::closeConnection(name);
        m_databasePath.clear();
        return false;
    }
    // An older database gains the tables of our own here, once.
    QSqlDatabase shared = QSqlDatabase::database(name, false);
    QString reason;
    if (!db::ensureOwnTables(shared, &reason)) {
        if (error)
            *error = reason;
        db::closeConnection(name);
        m_databasePath.clear();
        return false;
    }
    m_connectionName = name;
    m_databasePath = path;
    return true;
}

void Session::closeDatabase()
{
    if (!m_connectionName.isEmpty())
        db::closeConnection(m_connectionName);
    m_connectionName.clear();
}

QSqlDatabase Session::sharedDatabase() const
{
    if (m_connectionName.isEmpty())
        return QSqlDatabase();
    // Each action asks for the connection: one the server dropped during an
    // earlier action is opened again here, in place, so the copies windows
    // hold work again too. Still unreachable, it stays broken and the
    // action's statements fail with the reason.
    db::reconnectIfLost(m_connectionName, m_databasePath);
    return QSqlDatabase::database(m_connectionName, false);
}

QString Session::settingsFilePath() const
{
    return QDir(m_workingFolder).filePath(QString::fromLatin1(kSettingsFileName));
}

QString Session::datiInfPath() const
{
    return datiInfLocation(m_applicationFolder, m_applicationFolderWritable, m_locations);
}

QString Session::attachmentsFolder() const
{
    return attachments::attachmentsFolderFor(m_applicationFolder, m_applicationFolderWritable, m_locations);
}

} // namespace brevano
