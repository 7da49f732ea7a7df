// A server that goes away while the program works on it: the action under
// way fails with a message and leaves nothing half-written, an action while
// the server is still down fails with the reason, and the next action once it
// is back reconnects through the same session. The test runs a private
// PostgreSQL cluster of its own (initdb and pg_ctl), since it stops it.
#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/lostconnection.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "documents/documentheader.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace brevano;

namespace {

const QDate kDay(2026, 5, 10);
// A port of the local host that nothing listens on now.
int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (s >= 0)
        close(s);
    return port;
}

const QString kHost = QStringLiteral("127.0.0.1");

// A PostgreSQL cluster in a temporary folder, on a free port of the local
// host. initdb refuses root: then the cluster belongs to the user postgres.
class PrivateServer {
public:
    PrivateServer()
    {
        m_bin = binFolder();
        if (m_bin.isEmpty()) {
            m_problem = QStringLiteral("initdb e pg_ctl di PostgreSQL non installati (pacchetto postgresql)");
            return;
        }
        if (!m_dir.isValid()) {
            m_problem = QStringLiteral("cartella temporanea non creata");
            return;
        }
        if (geteuid() == 0) {
            const passwd *owner = getpwnam("postgres");
            if (!owner || chown(QFile::encodeName(m_dir.path()).constData(), owner->pw_uid, owner->pw_gid) != 0) {
                m_problem = QStringLiteral("l'utente postgres non esiste: initdb non può girare come root");
                return;
            }
            m_runAs = QStringLiteral("postgres");
        }
        QString output;
        if (!run(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), QStringLiteral("brevano"),
                  QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
                 &output)) {
            m_problem = QStringLiteral("initdb non riuscito: ") + output;
            return;
        }
        QFile conf(dataFolder() + QStringLiteral("/postgresql.conf"));
        if (!conf.open(QIODevice::Append)) {
            m_problem = QStringLiteral("postgresql.conf non scrivibile");
            return;
        }
        m_port = freePort();
        conf.write(QStringLiteral("listen_addresses = '%1'\nunix_socket_directories = '%2'\nport = %3\nfsync = off\n")
                       .arg(kHost, m_dir.path())
                       .arg(m_port)
                       .toUtf8());
        conf.close();
        if (!start(&output))
            m_problem = QStringLiteral("il server di prova non parte: ") + output;
    }
    ~PrivateServer()
    {
        if (m_problem.isEmpty())
            run(QStringLiteral("pg_ctl"), {QStringLiteral("stop"), QStringLiteral("-D"), dataFolder(),
                                           QStringLiteral("-m"), QStringLiteral("immediate")});
    }

    // Why the cluster could not be made ("" when it runs).
    QString problem() const { return m_problem; }

    bool running() const
    {
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("status"), QStringLiteral("-D"), dataFolder()});
    }
    bool start(QString *output = nullptr)
    {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("start"), QStringLiteral("-w"), QStringLiteral("-D"), dataFolder(),
                    QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log"))},
                   output);
    }
    // As a power cut would: the server's processes end at once, and its
    // next start recovers from the journal.
    bool stopAtOnce(QString *output = nullptr)
    {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("stop"), QStringLiteral("-w"), QStringLiteral("-D"), dataFolder(),
                    QStringLiteral("-m"), QStringLiteral("immediate")},
                   output);
    }

    QString address(const QString &database) const
    {
        return db::DatabaseLocation::server(kHost, m_port, database, QStringLiteral("brevano")).text();
    }

    // A connection of the test's own, in the calling thread.
    QSqlDatabase connect(const QString &name, const QString &database) const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(kHost);
        db.setPort(m_port);
        db.setUserName(QStringLiteral("brevano"));
        db.setDatabaseName(database);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
        return db;
    }

private:
    static QString binFolder()
    {
        QDir versions(QStringLiteral("/usr/lib/postgresql"));
        QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
        for (const QString &v : names) {
            const QString bin = versions.filePath(v + QStringLiteral("/bin"));
            if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
                return bin;
        }
        return QString();
    }

    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }

    bool run(const QString &tool, const QStringList &args, QString *output = nullptr) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString program = m_bin + u'/' + tool;
        if (m_runAs.isEmpty())
            p.start(program, args);
        else
            p.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), m_runAs, QStringLiteral("--"), program} + args);
        const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (output)
            *output = QString::fromLocal8Bit(p.readAll()).simplified();
        return ok;
    }

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_runAs;
    QString m_problem;
    int m_port = 0;
};

int count(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

class LostConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void serverStoppedInTheMiddleOfAWrite();
    void transactionOnALostConnectionFails();

private:
    // A fresh Brevano database on the private server, opened by the session.
    void openFreshDatabase(const QString &name);

    std::unique_ptr<PrivateServer> m_server;
    std::unique_ptr<Session> m_session;
};

void LostConnectionTest::initTestCase()
{
    m_server = std::make_unique<PrivateServer>();
    if (!m_server->problem().isEmpty())
        QSKIP(qPrintable(m_server->problem()));
}

// Running at the start of each test, whatever the one before left.
void LostConnectionTest::init()
{
    QString output;
    if (!m_server->running())
        QVERIFY2(m_server->start(&output), qPrintable(output));
}

void LostConnectionTest::cleanupTestCase()
{
    m_session.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    m_server.reset();
}

void LostConnectionTest::openFreshDatabase(const QString &name)
{
    {
        QSqlDatabase admin = m_server->connect(QStringLiteral("admin"), QStringLiteral("postgres"));
        QVERIFY2(admin.isOpen(), qPrintable(admin.lastError().text()));
        QSqlQuery q(admin);
        QVERIFY2(q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name)),
                 qPrintable(q.lastError().text()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    QString error;
    QVERIFY2(db::createDatabaseX(m_server->address(name), &error), qPrintable(error));
    m_session = std::make_unique<Session>();
    QVERIFY2(m_session->openDatabase(m_server->address(name), &error), qPrintable(error));
}

void LostConnectionTest::serverStoppedInTheMiddleOfAWrite()
{
    openFreshDatabase(QStringLiteral("brevano_lost"));
    if (QTest::currentTestFailed())
        return;
    const QSqlDatabase shared = m_session->sharedDatabase();
    QVERIFY(test::addCustomer(shared, 1, QStringLiteral("Rossi")));
    QVERIFY(test::addDdt(shared, {QStringLiteral("12"), 0, 1, db::toDbDate(kDay), kDay.year(), 0, {}, "-"}));
    for (int id = 1; id <= 3; ++id)
        QVERIFY(test::addDdtLine(
            shared,
            {id, QStringLiteral("12"), 0, kDay.year(), 0, "0", QStringLiteral("riga"), 1, 10, {}, {}, {}, {}, 0, 20}));
    // The copy a window keeps from before the loss.
    const QSqlDatabase held = m_session->sharedDatabase();
    const documents::OpenedDocument opened = documents::openDocument(held, QStringLiteral("12"), kDay);
    QVERIFY2(opened.found, qPrintable(opened.error));
    documents::DocumentHeader header = opened.header;
    header.numero = QStringLiteral("13");

    // Renumbering DDT 12 moves its lines first, then its head, in one
    // transaction. Another desk holds the head's row: the save waits there,
    // with its lines moved, until the server goes away.
    {
        QSqlDatabase locker = m_server->connect(QStringLiteral("locker"), QStringLiteral("brevano_lost"));
        QVERIFY2(locker.isOpen(), qPrintable(locker.lastError().text()));
        QVERIFY(locker.transaction());
        QSqlQuery lock(locker);
        QVERIFY2(lock.exec(QStringLiteral("SELECT Numero FROM DDT WHERE Numero = '12' FOR UPDATE")) && lock.next(),
                 qPrintable(lock.lastError().text()));

        QAtomicInteger<int> saveReturned = 0;
        bool sawWait = false;
        bool stopped = false;
        QString stopOutput;
        std::unique_ptr<QThread> watcher(QThread::create([&] {
            {
                QSqlDatabase look = m_server->connect(QStringLiteral("watcher"), QStringLiteral("brevano_lost"));
                while (!saveReturned.loadAcquire() && !sawWait) {
                    sawWait = count(look, QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")) > 0;
                    if (!sawWait)
                        QThread::msleep(10);
                }
                look.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("watcher"));
            if (sawWait)
                stopped = m_server->stopAtOnce(&stopOutput);
        }));
        watcher->start();
        test::RecordingStatusLine status;
        const documents::SaveResult r =
            documents::ddt::aggiorna(m_session->sharedDatabase(), header, QStringLiteral("12"), status);
        saveReturned.storeRelease(1);
        watcher->wait();
        QVERIFY2(sawWait, "the save never waited for the locked row");
        QVERIFY2(stopped, qPrintable(stopOutput));

        QVERIFY(!r.saved);
        QVERIFY2(r.message.startsWith(QStringLiteral("Documento non salvato: connessione al server persa (")),
                 qPrintable(r.message));
        QVERIFY(db::connectionLost(held));
        locker.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));

    // Still down: the next action tries again, and fails with the reason.
    const documents::OpenedDocument whileDown =
        documents::openDocument(m_session->sharedDatabase(), QStringLiteral("12"), kDay);
    QVERIFY(!whileDown.found);
    QVERIFY2(whileDown.error.contains(QStringLiteral("connessione al server persa (server non raggiungibile (")),
             qPrintable(whileDown.error));

    QString output;
    QVERIFY2(m_server->start(&output), qPrintable(output));
    // Nothing of the interrupted save is stored: the lines kept their number.
    {
        QSqlDatabase look = m_server->connect(QStringLiteral("look"), QStringLiteral("brevano_lost"));
        QCOMPARE(count(look, QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = '12'")), 3);
        QCOMPARE(count(look, QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = '13'")), 0);
        QCOMPARE(count(look, QStringLiteral("SELECT count(*) FROM DDT WHERE Numero = '12'")), 1);
        look.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));

    // The next action reconnects through the same session and succeeds.
    test::RecordingStatusLine status;
    const documents::SaveResult again =
        documents::ddt::aggiorna(m_session->sharedDatabase(), header, QStringLiteral("12"), status);
    QVERIFY2(again.saved, qPrintable(again.message));
    QCOMPARE(count(m_session->sharedDatabase(), QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = '13'")), 3);
    // The copy kept from before works on the new connection too.
    QVERIFY(!db::connectionLost(held));
    QCOMPARE(count(held, QStringLiteral("SELECT count(*) FROM DDT WHERE Numero = '13'")), 1);
}

void LostConnectionTest::transactionOnALostConnectionFails()
{
    openFreshDatabase(QStringLiteral("brevano_guard"));
    if (QTest::currentTestFailed())
        return;
    const QSqlDatabase shared = m_session->sharedDatabase();
    QString output;
    {
        db::Transaction transaction(shared);
        QVERIFY2(transaction.begun(), qPrintable(transaction.error()));
        QVERIFY(test::addCustomer(shared, 1, QStringLiteral("Rossi")));
        QVERIFY2(m_server->stopAtOnce(&output), qPrintable(output));
        QVERIFY(!test::addCustomer(shared, 2, QStringLiteral("Bianchi")));
        QVERIFY2(m_server->start(&output), qPrintable(output));
        // Never on a new connection while the transaction is open: its
        // statements would each be kept on their own.
        QVERIFY(db::connectionLost(m_session->sharedDatabase()));
        QVERIFY(!transaction.commit());
        QVERIFY2(transaction.error().contains(QStringLiteral("connessione al server persa")),
                 qPrintable(transaction.error()));
        QVERIFY(!transaction.rollback());
    }
    // Once it has ended, the next action reconnects.
    const QSqlDatabase again = m_session->sharedDatabase();
    QVERIFY(!db::connectionLost(again));
    QCOMPARE(count(again, QStringLiteral("SELECT count(*) FROM Clienti")), 0);
    db::Transaction next(again);
    QVERIFY2(next.begun(), qPrintable(next.error()));
    QVERIFY(test::addCustomer(again, 3, QStringLiteral("Verdi")));
    QVERIFY2(next.commit(), qPrintable(next.error()));
    QCOMPARE(count(again, QStringLiteral("SELECT count(*) FROM Clienti")), 1);
}

QTEST_GUILESS_MAIN(LostConnectionTest)
#include "tst_lostconnection.moc"
