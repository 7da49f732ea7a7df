/*
 * Test helpers that share one process. ScriptedDialogs records every box shown and answers from
 * queued replies. TempDatabase creates a fresh database per instance: a SQLite file, or, when
 * BREVANO_TEST_PGHOST is set, a PostgreSQL database of its own. TempDatabase also makes tables
 * refuse changes with triggers and damages SQLite pages on purpose. The file also provides bulk
 * DDT rows, a file-size limit that makes writes fail as on a full disk, and running a program
 * offscreen. A static constructor redirects user settings before main runs.
 */
#include "testsupport.h"

#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Every test program keeps the user's own settings (the main window's place)
// in a temporary folder of its own, never in the real configuration folder;
// it is set before any window reads them.
void isolateUserSettings()
{
    // Being static, the folder lives until the program exits, so the settings path stays valid for
    // every test, and QTemporaryDir removes it then.
    static QTemporaryDir folder;
    // Test mode moves the QStandardPaths locations away from the user's real ones as well.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

} // namespace

// Runs during static initialisation, before main and so before any window reads its settings.
Q_CONSTRUCTOR_FUNCTION(isolateUserSettings)

namespace brevano::test {

bool ScriptedDialogs::askYesNo(const QString &text, const QString &title, MessageIcon icon)
{
    shown.append({QStringLiteral("yesno"), text, title, icon, {}});
    // Answers are used once each, in queue order. With the queue empty the answer is "no".
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title, const QString &proposed)
{
    shown.append({QStringLiteral("input"), prompt, title, MessageIcon::None, proposed});
    // An empty queue answers with an empty string, as a cancelled box would.
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

void ScriptedDialogs::message(const QString &text, const QString &title, MessageIcon icon)
{
    shown.append({QStringLiteral("message"), text, title, icon, {}});
}

QString ScriptedDialogs::passwordBox(const QString &prompt, const QString &title)
{
    shown.append({QStringLiteral("password"), prompt, title, MessageIcon::None, {}});
    return passwordAnswers.isEmpty() ? QString() : passwordAnswers.takeFirst();
}

QStringList ScriptedDialogs::messages() const
{
    // Only plain message boxes are collected, in the order shown; yes/no, input and password boxes
    // are left out.
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == QLatin1String("message"))
            out.append(s.text);
    return out;
}

bool serverRun()
{
    // Server mode is chosen only by a non-empty BREVANO_TEST_PGHOST.
    return !qEnvironmentVariableIsEmpty("BREVANO_TEST_PGHOST");
}

namespace {

// The connection that makes and drops the test databases on the server (its
// maintenance database "postgres"); user, port and password from libpq's
// environment (PGUSER, PGPORT, PGPASSWORD).
QSqlDatabase serverAdmin()
{
    const QString name = QStringLiteral("brevano_test_admin");
    // The admin connection is registered once under a fixed name, and later calls reuse it.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    admin.setHostName(qEnvironmentVariable("BREVANO_TEST_PGHOST"));
    admin.setDatabaseName(QStringLiteral("postgres"));
    // Server tests cannot run without this connection, so the failure ends the program.
    if (!admin.open())
        qFatal("cannot reach the test server: %s", qPrintable(admin.lastError().text()));
    // Hides PostgreSQL notices such as the one DROP DATABASE IF EXISTS prints for a missing
    // database.
    QSqlQuery(admin).exec(QStringLiteral("SET client_min_messages TO warning"));
    return admin;
}

void serverExec(const QString &sql)
{
    QSqlQuery q(serverAdmin());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

} // namespace

TempDatabase::TempDatabase()
{
    // The counter is shared by all instances in the process, giving connection names test_1,
    // test_2 and so on.
    static int counter = 0;
    m_name = QStringLiteral("test_%1").arg(++counter);
    if (serverRun()) {
        // A database of its own per test database, dropped with it.
        m_serverDatabase = QStringLiteral("brevano_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter);
        // Drops any database left under the same name by an earlier run.
        serverExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_serverDatabase));
        // template0 and UTF8 make the database start empty with a known encoding.
        serverExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_serverDatabase));
        m_path = db::DatabaseLocation::server(qEnvironmentVariable("BREVANO_TEST_PGHOST"),
                                              qEnvironmentVariableIntValue("PGPORT"), m_serverDatabase,
                                              qEnvironmentVariable("PGUSER"))
                     .text();
    } else {
        m_path = m_dir.filePath(QStringLiteral("test.db"));
    }
    QString error;
    // The schema is created first, then a connection is opened under m_name. A failure of either
    // step ends the program.
    if (!db::createDatabaseX(m_path, &error))
        qFatal("cannot create test database: %s", qPrintable(error));
    if (!db::openConnection(m_name, m_path, &error))
        qFatal("cannot open test database: %s", qPrintable(error));
}

TempDatabase::~TempDatabase()
{
    // The connection is closed before the drop. WITH (FORCE) also ends any other session still
    // using the database. A failed drop only warns, because this is a destructor.
    db::closeConnection(m_name);
    if (!m_serverDatabase.isEmpty()) {
        QSqlQuery q(serverAdmin());
        if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase)))
            qWarning("cannot drop %s: %s", qPrintable(m_serverDatabase), qPrintable(q.lastError().text()));
    }
}

QSqlDatabase TempDatabase::db() const
{
    // Passing false returns the registered connection without trying to open it again.
    return QSqlDatabase::database(m_name, false);
}

bool TempDatabase::exec(const QString &sql)
{
    QSqlQuery q(db());
    if (!q.exec(sql)) {
        qWarning("SQL failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// On SQLite, one trigger raises ABORT with the message. On the server, a plpgsql function raising
// the message is created, plus a row trigger of the same name calling it. The event is SQL text
// such as INSERT or UPDATE, and the message is placed inside single quotes in the statement.
bool TempDatabase::refuse(const QString &name, const QString &event, const QString &table, const QString &message)
{
    if (!onServer())
        return exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                        .arg(name, event, table, message));
    return exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$BEGIN RAISE EXCEPTION '%2'; END$$")
                    .arg(name, message))
           && exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                       .arg(name, event, table));
}

// Undoes refuse() with the same name. The server also needs the table name and drops the function
// too.
bool TempDatabase::dropRefusal(const QString &name, const QString &table)
{
    if (!onServer())
        return exec(QStringLiteral("DROP TRIGGER %1").arg(name));
    return exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table))
           && exec(QStringLiteral("DROP FUNCTION %1()").arg(name));
}

void TempDatabase::damageTable(const QString &table, bool indexes)
{
    if (onServer())
        qFatal("damageTable needs a SQLite file: skip the test on the server (BREVANO_SKIP_ON_SERVER)");
    QList<qint64> roots;
    int pageSize = 0;
    {
        QSqlQuery q(db());
        // The second bound value is the indexes flag. When it is true, the root pages of the
        // table's indexes are damaged as well.
        q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = ? AND (type = 'table' OR ?)"));
        q.addBindValue(table);
        q.addBindValue(indexes);
        if (q.exec())
            while (q.next())
                roots.append(q.value(0).toLongLong());
        if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
            pageSize = q.value(0).toInt();
    }
    if (roots.isEmpty() || pageSize < 512)
        qFatal("cannot find the pages of table %s", qPrintable(table));
    // The connection is closed before the file's bytes are overwritten, and reopened at the end.
    db::closeConnection(m_name);

    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite))
        qFatal("cannot open %s", qPrintable(m_path));
    // Pages are numbered from 1, so page n starts at (n - 1) * pageSize.
    auto pageAt = [&](qint64 page) {
        file.seek((page - 1) * pageSize);
        return file.read(pageSize);
    };
    // Reads four bytes at the given offset as a big-endian unsigned number.
    auto number = [](const QByteArray &bytes, int at) {
        return (qint64(static_cast<unsigned char>(bytes.at(at))) << 24)
               | (qint64(static_cast<unsigned char>(bytes.at(at + 1))) << 16)
               | (qint64(static_cast<unsigned char>(bytes.at(at + 2))) << 8)
               | qint64(static_cast<unsigned char>(bytes.at(at + 3)));
    };
    for (qint64 target : roots) {
        // An interior page (type 2 for an index, 5 for a table) keeps its
        // right-most child at bytes 8..11; a b-tree of one page is damaged at
        // its root.
        QByteArray page = pageAt(target);
        // Follows right-most children down to a leaf. A short read also ends the walk, so a page
        // past the end of the file is not followed.
        while (page.size() == pageSize
               && (static_cast<unsigned char>(page.at(0)) == 0x02 || static_cast<unsigned char>(page.at(0)) == 0x05)) {
            target = number(page, 8);
            page = pageAt(target);
        }
        file.seek((target - 1) * pageSize);
        // Overwrites the first 16 bytes of the chosen page with 0xFF.
        if (file.write(QByteArray(16, char(0xFF))) != 16)
            qFatal("cannot damage %s", qPrintable(m_path));
    }
    // A new change counter (and the matching "valid for" number) makes every
    // connection drop the pages it keeps in memory.
    QByteArray header = pageAt(1);
    // A counter of 7 becomes 8 and is written as bytes 00 00 00 08.
    const qint64 counter = number(header, 24) + 1;
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((counter >> (24 - 8 * i)) & 0xFF);
    for (qint64 at : {24, 92}) {
        file.seek(at);
        file.write(bytes);
    }
    if (!file.flush())
        qFatal("cannot damage %s", qPrintable(m_path));
    file.close();

    QString error;
    // Reopening under the same name keeps db() and exec() working after the damage.
    if (!db::openConnection(m_name, m_path, &error))
        qFatal("cannot reopen test database: %s", qPrintable(error));
}

// Adds count DDTs for customer 1 in one transaction. The customer is inserted only when missing,
// so the function can be called more than once on a database. Numbers run "1" to count as text.
void addDdts(TempDatabase &database, int count, int year)
{
    QSqlDatabase db = database.db();
    QSqlQuery q(db);
    db.transaction();
    q.exec(QStringLiteral("INSERT INTO Clienti (Id, RS) SELECT 1, 'Rossi Mario' "
                          "WHERE NOT EXISTS (SELECT 1 FROM Clienti WHERE Id = 1)"));
    q.prepare(QStringLiteral("INSERT INTO DDT (Numero, IdFattura, IdCliente, Data, Anno, IDvettore, note) "
                             "VALUES (?, 0, 1, ?, ?, 0, ?)"));
    const QDate first(year, 1, 1);
    for (int n = 1; n <= count; ++n) {
        q.addBindValue(QString::number(n));
        // Dates spread over the year by (n - 1) * 365 / count days. With count 4 in a non-leap
        // year, the offsets 0, 91, 182 and 273 give 1 January, 2 April, 2 July and 1 October. A
        // count of 0 adds no rows and never divides.
        q.addBindValue(first.addDays((n - 1) * 365 / count).toString(Qt::ISODate));
        q.addBindValue(year);
        q.addBindValue(QStringLiteral("Consegna n. %1 in cantiere, scarico a cura del cliente").arg(n));
        if (!q.exec())
            qFatal("cannot add DDT %d: %s", n, qPrintable(q.lastError().text()));
    }
    if (!db.commit())
        qFatal("cannot add DDTs: %s", qPrintable(db.lastError().text()));
}

FullDisk::FullDisk(qint64 bytes)
{
    // Without this, a write past the limit would kill the process with SIGXFSZ; ignored, the write
    // fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes. The old value is kept so the destructor can restore it.
    m_previous = static_cast<qint64>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
}

ProgramRun runProgram(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets GUI programs run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    ProgramRun r;
    // After two minutes, a failed start or a crash, the run is returned as default-built and no
    // output is read.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace brevano::test
