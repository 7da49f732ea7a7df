#include "app/backup.h"
#include "app/clock.h"
#include "db/databaselocation.h"
#include "db/integrity.h"
#include "db/serverdump.h"
#include "fixtures.h"
#include "session/datafile.h"
#include "session/session.h"
#include "session/startup.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>

using namespace brevano;

namespace {

// Returns an empty array when the file can't be opened, so two unreadable files would compare
// equal.
QByteArray checksum(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Returns the number of rows in Clienti, or -1 when the copy can't be opened, restored or queried.
// A broken copy therefore never matches an expected count.
int customers(const QString &path)
{
    // pg_dump's archive is read back into a database of its own.
    if (db::isServerArchive(path)) {
        test::TempDatabase scratch;
        QString error;
        if (!db::restoreServerDatabase(db::DatabaseLocation::parse(scratch.path()), QString(), path, &error)) {
            qWarning("%s", qPrintable(error));
            return -1;
        }
        QSqlQuery q(scratch.db());
        q.exec(QStringLiteral("SELECT count(*) FROM Clienti"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A file copy is opened through a Session, as the program's own database is.
    Session s;
    if (!s.openDatabase(path, nullptr))
        return -1;
    QSqlQuery q(s.sharedDatabase());
    q.exec(QStringLiteral("SELECT count(*) FROM Clienti"));
    return q.next() ? q.value(0).toInt() : -1;
}

// The copies of a server's database go to the backup folder of a folder of
// the program's; a file's copies stay beside it whatever that folder is.
QStringList backupNames(const test::TempDatabase &t)
{
    // The list is sorted by name, and since each copy is named base-YYYY-MM-DD, it is sorted by
    // date as well.
    return QDir(backup::backupFolder(t.path(), t.folder())).entryList(QDir::Files, QDir::Name);
}

// The ending of the copies: a file's are files, a server's pg_dump's archives.
QString copyEnding(const test::TempDatabase &t)
{
    return t.onServer() ? QStringLiteral(".dump") : QStringLiteral(".db");
}

QString copyBaseName(const test::TempDatabase &t)
{
    // A server copy is named after the database in the address, and a file copy after the file
    // name without its last extension.
    return t.onServer() ? db::DatabaseLocation::parse(t.path()).database() : QFileInfo(t.path()).completeBaseName();
}

// PATH for the test's length: a folder of stand-ins for the server's tools,
// before the system's folders, or alone (the tools are not installed).
class ToolFolder {
public:
    // The old PATH is kept so the destructor can put it back. Copying is deleted so that the
    // restore happens exactly once.
    explicit ToolFolder(bool alone) : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", alone ? m_dir.path().toLocal8Bit() : m_dir.path().toLocal8Bit() + ':' + m_path);
    }
    ~ToolFolder() { qputenv("PATH", m_path); }
    ToolFolder(const ToolFolder &) = delete;
    ToolFolder &operator=(const ToolFolder &) = delete;
    QString path() const { return m_dir.path(); }
    // A pg_dump that writes down its arguments and its PG* variables, then
    // writes "PGDMP" and its name into its --file, or with FAIL set writes
    // half of it and fails.
    void addRecordingDump(bool fail)
    {
        const QString script = m_dir.filePath(QStringLiteral("pg_dump"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each argument goes on its own line in "args", and the sorted PG* variables go in "env".
        // The loop takes whatever follows "--file=" as the output path.
        QTextStream(&f) << "#!/bin/sh\n"
                        << "printf '%s\\n' \"$@\" > '" << m_dir.filePath(QStringLiteral("args")) << "'\n"
                        << "env | grep '^PG' | sort > '" << m_dir.filePath(QStringLiteral("env")) << "'\n"
                        << "for a in \"$@\"; do case \"$a\" in --file=*) out=\"${a#--file=}\";; esac; done\n"
                        << (fail ? "printf 'PGDMP' > \"$out\"; echo 'pg_dump: error: connessione persa' >&2; exit 1\n"
                                 : "printf 'PGDMP stand-in' > \"$out\"\n");
        f.close();
        // Owner read, write and execute let the script be run by name through PATH.
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    QStringList lines(const QString &name) const
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Empty parts are skipped, so the trailing newline adds no empty entry. A missing file
        // gives an empty list.
        return QString::fromLocal8Bit(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void dailyCopyOncePerDayKeepsThirty();
    void dailyCopyFailureIsReported();
    void restoreKeepsSafetyCopy();
    void restoreRefusesDamagedCopy();
    void damagedDatabaseRefusedUnchanged();
    void damagedDatabaseRestoredFromLatestCopy();
    void linkChecks();
    void serverDumpGetsTheAddressThroughItsEnvironment();
    void serverCopyRenamedOnlyWhenDumpSucceeds();
    void missingDumpToolIsSaid();
    void restoreRefusesACopyOfTheOtherKind();
    void serverRestoreOfABrokenArchiveChangesNothing();
};

void BackupTest::dailyCopyOncePerDayKeepsThirty()
{
    test::TempDatabase t;
    test::addCustomer(t.db(), 1, "Rossi");
    const QDate first(2026, 3, 1);
    const QString root = t.folder();
    backup::DailyResult r = backup::makeDailyCopy(t.db(), t.path(), first, root);
    QCOMPARE(r.outcome, backup::DailyResult::Made);
    // A copy is named base name + "-2026-03-01" + ".db" or ".dump", and it holds the one customer
    // there was when it was made.
    QCOMPARE(QFileInfo(r.path).fileName(), copyBaseName(t) + QStringLiteral("-2026-03-01") + copyEnding(t));
    QCOMPARE(customers(r.path), 1);
    // A second start on the same day leaves the copy as it is.
    test::addCustomer(t.db(), 2, "Bianchi");
    // On the same day the result is AlreadyMade, and the copy still counts one customer although
    // Bianchi has been added, so it was not rewritten.
    QCOMPARE(backup::makeDailyCopy(t.db(), t.path(), first, root).outcome, backup::DailyResult::AlreadyMade);
    QCOMPARE(customers(r.path), 1);
    QCOMPARE(backupNames(t).size(), 1);

    // Days 2 to 30 add one copy each, reaching 30 copies with nothing removed.
    for (int day = 1; day < 30; ++day)
        QCOMPARE(backup::makeDailyCopy(t.db(), t.path(), first.addDays(day), root).outcome, backup::DailyResult::Made);
    QCOMPARE(backupNames(t).size(), 30);
    QVERIFY(r.removed.isEmpty());
    // The 31st copy removes the oldest one only.
    r = backup::makeDailyCopy(t.db(), t.path(), first.addDays(30), root);
    // Day 31, 2026-03-31, makes a copy and removes only the first day's. 2026-03-02 becomes the
    // oldest, and the new copy becomes latestCopy.
    QCOMPARE(r.outcome, backup::DailyResult::Made);
    QCOMPARE(r.removed, QStringList{backup::dailyCopyPath(t.path(), first, root)});
    const QStringList names = backupNames(t);
    QCOMPARE(names.size(), 30);
    QVERIFY(names.first().endsWith(QStringLiteral("-2026-03-02") + copyEnding(t)));
    QVERIFY(names.last().endsWith(QStringLiteral("-2026-03-31") + copyEnding(t)));
    QCOMPARE(backup::latestCopy(t.path(), root), backup::dailyCopyPath(t.path(), first.addDays(30), root));
}

void BackupTest::dailyCopyFailureIsReported()
{
    // A file where the backup folder should be: no copy can be made (as with
    // a folder that cannot be written, whoever runs the test).
    test::TempDatabase t;
    // A plain file takes the backup folder's path, so the folder can't be created there.
    QFile blocker(backup::backupFolder(t.path(), t.folder()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const backup::DailyResult r = backup::makeDailyCopy(t.db(), t.path(), QDate(2026, 3, 1), t.folder());
    QCOMPARE(r.outcome, backup::DailyResult::Failed);
    // The failure text starts with "Copia di sicurezza non riuscita: ", and the error itself
    // mentions "backup".
    QVERIFY(backup::dailyFailureText(r).startsWith(QStringLiteral("Copia di sicurezza non riuscita: ")));
    QVERIFY(r.error.contains(QStringLiteral("backup")));
    // The database itself is untouched and still answers.
    QVERIFY(QSqlQuery(t.db()).exec(QStringLiteral("SELECT count(*) FROM Clienti")));
}

void BackupTest::restoreKeepsSafetyCopy()
{
    test::TempDatabase t;
    test::addCustomer(t.db(), 1, "Rossi");
    const QString copy = QDir(t.folder()).filePath(QStringLiteral("copia.db"));
    QString error;
    // The copy holds one customer and the database gets a second one afterwards, so the counts
    // show which state ended up where.
    QVERIFY2(backup::copyDatabase(t.db(), copy, &error), qPrintable(error));
    test::addCustomer(t.db(), 2, "Bianchi");

    Session session;
    session.setApplicationFolder(t.folder());
    QVERIFY(session.openDatabase(t.path(), nullptr));
    const QDateTime now(QDate(2026, 3, 5), QTime(10, 11, 12));
    // Restoring at 2026-03-05 10:11:12 gives a safety copy stamped "-2026-03-05-101112" that still
    // holds both customers. The session reopens the same path, which now has the copy's single
    // customer.
    const backup::RestoreResult r = backup::restoreCopy(session, copy, now);
    QVERIFY2(r.restored, qPrintable(r.error));
    QCOMPARE(r.safetyCopy, backup::safetyCopyPath(t.path(), now, t.folder()));
    QVERIFY(r.safetyCopy.endsWith(QStringLiteral("-2026-03-05-101112") + copyEnding(t)));
    QCOMPARE(customers(r.safetyCopy), 2);
    QCOMPARE(session.databasePath(), t.path());
    QSqlQuery q(session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clienti")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // The safety copy is the newest copy of the database.
    QCOMPARE(backup::latestCopy(t.path(), t.folder()), r.safetyCopy);
}

void BackupTest::restoreRefusesDamagedCopy()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    test::TempDatabase t;
    test::addDdts(t, 40, 2026);
    const QString copy = QDir(t.folder()).filePath(QStringLiteral("copia.db"));
    QVERIFY(backup::copyDatabase(t.db(), copy, nullptr));
    Session session;
    QVERIFY(session.openDatabase(copy, nullptr));
    test::TempDatabase other;
    Session current;
    QVERIFY(current.openDatabase(other.path(), nullptr));
    const QByteArray before = checksum(other.path());

    // The damaged file is t's own database and is offered as the copy to restore into the other
    // database. That database's checksum must not change, and the session must keep its database.
    t.damageTable(QStringLiteral("DDT"));
    const backup::RestoreResult r = backup::restoreCopy(current, t.path(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    QVERIFY(!r.restored);
    // The refusal text contains "danneggiato", and no safety copy is made, since nothing gets
    // replaced.
    QVERIFY(r.error.contains(QStringLiteral("danneggiato")));
    QVERIFY(r.safetyCopy.isEmpty());
    QCOMPARE(checksum(other.path()), before);
    QVERIFY(current.hasDatabase());
}

void BackupTest::damagedDatabaseRefusedUnchanged()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    test::TempDatabase t;
    test::addDdts(t, 40, 2026);
    QVERIFY(backup::makeDailyCopy(t.db(), t.path(), QDate(2026, 3, 1)).outcome == backup::DailyResult::Made);
    t.damageTable(QStringLiteral("DDT"));
    const QByteArray before = checksum(t.path());
    const QStringList filesBefore = QDir(t.folder()).entryList(QDir::Files);

    QTemporaryDir app;
    Session session;
    session.setApplicationFolder(app.filePath(QStringLiteral("bin")));
    session.setWorkingFolder(app.path());
    session.setDatabaseOverride(t.path());
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {false};
    const FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    // At start-up the damaged database leads to a yes/no question first, and its text names the
    // 2026-03-01 daily copy with native separators. Answering no leaves no database open.
    const StartupResult r = start(session, dialogs, clock);
    QVERIFY(!r.databaseOpen);
    QVERIFY(!session.hasDatabase());
    QCOMPARE(dialogs.shown.first().kind, QStringLiteral("yesno"));
    QVERIFY(dialogs.shown.first().text.contains(
        QDir::toNativeSeparators(backup::dailyCopyPath(t.path(), QDate(2026, 3, 1)))));
    // Neither the damaged file nor the folder listing changes, so a refusal renames nothing and
    // writes no copy.
    QCOMPARE(checksum(t.path()), before);
    QCOMPARE(QDir(t.folder()).entryList(QDir::Files), filesBefore);
}

void BackupTest::damagedDatabaseRestoredFromLatestCopy()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    test::TempDatabase t;
    test::addDdts(t, 40, 2026);
    QVERIFY(backup::makeDailyCopy(t.db(), t.path(), QDate(2026, 3, 1)).outcome == backup::DailyResult::Made);
    t.damageTable(QStringLiteral("DDT"));
    const QByteArray damaged = checksum(t.path());

    QTemporaryDir app;
    Session session;
    session.setApplicationFolder(app.filePath(QStringLiteral("bin")));
    session.setWorkingFolder(app.path());
    session.setDatabaseOverride(t.path());
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {true};
    const FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(8, 9, 10)));
    // The same set-up, answered yes: the database is opened at its own path, restored from the
    // copy.
    const StartupResult r = start(session, dialogs, clock);
    QVERIFY(r.databaseOpen);
    QVERIFY(r.restoredFromCopy);
    QCOMPARE(session.databasePath(), t.path());
    QSqlQuery q(session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DDT")) && q.next());
    // All 40 DDT rows come back from the 2026-03-01 copy.
    QCOMPARE(q.value(0).toInt(), 40);
    // The damaged file is kept beside, renamed, byte for byte.
    const QString aside =
        QDir(t.folder())
            .filePath(QFileInfo(t.path()).completeBaseName() + QStringLiteral(".danneggiato-20260302-080910.db"));
    // The stamp in the kept file's name comes from the fixed clock: 2026-03-02 08:09:10 gives
    // "-20260302-080910".
    QCOMPARE(checksum(aside), damaged);
    QVERIFY(dialogs.messages().last().contains(QDir::toNativeSeparators(aside)));
    // dati.inf is not written by a run with its own database.
    QVERIFY(!QFileInfo::exists(session.datiInfPath()));
}

void BackupTest::linkChecks()
{
    test::TempDatabase t;
    test::addDdts(t, 3, 2026);
    test::addInvoice(t.db(), {1, "2026-02-01", 2026, {}, {}, 1});
    // Three DDTs and one invoice make a sound database, summed up as "Riepilogo: database
    // integro".
    db::IntegrityReport report = db::checkDatabase(t.db());
    QVERIFY2(report.sound(), qPrintable(report.text()));
    QVERIFY(report.text().contains(QStringLiteral("Riepilogo: database integro")));

    test::addDdtLine(t.db(), {10, "9", 0, 2026, 0});
    test::addDdtLine(t.db(), {11, "2", 0, 2026, 0});
    test::addDdtLine(t.db(), {12, "0", 2026, 0, 5});
    test::addInstalment(t.db(), {20, 2026, 1, 1});
    test::addInstalment(t.db(), {21, 2025, 1, 1});
    t.exec(QStringLiteral("UPDATE DDT SET IdFattura = 1, Anno = 2026 WHERE Numero = '1'"));
    t.exec(QStringLiteral("UPDATE DDT SET IdFattura = 8, Anno = 2026 WHERE Numero = '3'"));
    // The added rows and updates leave integrity intact but break links, reported in four groups.
    // Among them are a line of DDT 9, which doesn't exist, instalment 21 of invoice 1 in 2025, and
    // DDT 3 pointing at invoice 8.
    report = db::checkDatabase(t.db());
    QVERIFY(!report.sound());
    QVERIFY(report.integrityProblems.isEmpty());
    QCOMPARE(report.links.size(), 4);
    QCOMPARE(report.links[0].count, 1);
    QCOMPARE(report.links[0].items, QStringList{QStringLiteral("riga 10 del documento 9 (2026)")});
    QCOMPARE(report.links[1].count, 1);
    QCOMPARE(report.links[2].items, QStringList{QStringLiteral("scadenza 21 della fattura 1 (2025)")});
    QCOMPARE(report.links[3].count, 1);
    QVERIFY(report.links[3].items.first().startsWith(QStringLiteral("DDT 3 ")));
    // The summary counts integrity problems and missing links separately.
    QVERIFY(report.text().contains(QStringLiteral("Riepilogo: 0 problemi di integrità, 4 collegamenti mancanti.")));
}

void BackupTest::serverDumpGetsTheAddressThroughItsEnvironment()
{
    // Whatever the address holds reaches pg_dump through libpq's variables:
    // its command line, which any user of the computer can read, names only
    // the file.
    ToolFolder tools(false);
    tools.addRecordingDump(false);
    // The address carries user, host, port, database, sslmode, a percent-encoded option and
    // keepalives.
    const db::DatabaseLocation location = db::DatabaseLocation::parse(
        QStringLiteral("postgresql://mario@db.example:6543/negozio?sslmode=require&options=-cstatement_timeout%3D0"
                       "&keepalives=1"));
    QVERIFY2(location.isValid(), qPrintable(location.error()));
    const QString target = QDir(tools.path()).filePath(QStringLiteral("copia.dump"));
    QString error;
    QVERIFY2(db::dumpServerDatabase(location, QStringLiteral("segreta-123"), target, &error), qPrintable(error));
    const QStringList args = tools.lines(QStringLiteral("args"));
    // The command line holds only the format, --no-password and the output file: nothing from the
    // address, and not the password.
    QCOMPARE(args, (QStringList{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                QStringLiteral("--file=") + target}));
    const QStringList env = tools.lines(QStringLiteral("env"));
    // Each listed part of the address, and the password, arrives as a PG* variable. The %3D in
    // options arrives decoded as "=".
    for (const char *expected : {"PGHOST=db.example", "PGPORT=6543", "PGUSER=mario", "PGDATABASE=negozio",
                                 "PGPASSWORD=segreta-123", "PGSSLMODE=require", "PGOPTIONS=-cstatement_timeout=0"})
        QVERIFY2(env.contains(QString::fromLatin1(expected)), expected);
    QVERIFY(QFile(target).open(QIODevice::ReadOnly));

    // An address without port or password leaves libpq's own ones in place.
    const QProcessEnvironment base = [] {
        QProcessEnvironment e;
        e.insert(QStringLiteral("PGPORT"), QStringLiteral("5439"));
        e.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("dall-ambiente"));
        return e;
    }();
    // serverEnvironment starts from the given base. Values the address lacks, such as port and
    // password, stay as in the base, and the database is set. No PGUSER is added when neither the
    // address nor the base has one.
    const QProcessEnvironment plain =
        db::serverEnvironment(db::DatabaseLocation::parse(QStringLiteral("postgresql://localhost/negozio")), {}, base);
    QCOMPARE(plain.value(QStringLiteral("PGPORT")), QStringLiteral("5439"));
    QCOMPARE(plain.value(QStringLiteral("PGPASSWORD")), QStringLiteral("dall-ambiente"));
    QCOMPARE(plain.value(QStringLiteral("PGDATABASE")), QStringLiteral("negozio"));
    QVERIFY(!plain.contains(QStringLiteral("PGUSER")));
}

void BackupTest::serverCopyRenamedOnlyWhenDumpSucceeds()
{
    test::TempDatabase t;
    if (!t.onServer())
        QSKIP("a copy through pg_dump needs the database on a server");
    const QString target = QDir(t.folder()).filePath(QStringLiteral("copia.dump"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("copia di ieri");
    }
    // The old copy is written before the listing is taken, so the failed dump must leave both its
    // contents and the listing as they are.
    const QStringList before = QDir(t.folder()).entryList(QDir::Files | QDir::Hidden);
    {
        ToolFolder tools(false);
        tools.addRecordingDump(true);
        QString error;
        QVERIFY(!backup::copyDatabase(t.db(), target, &error));
        QVERIFY2(error.contains(QStringLiteral("connessione persa")), qPrintable(error));
        // Neither the half-written archive nor a leftover temporary file.
        QCOMPARE(QDir(t.folder()).entryList(QDir::Files | QDir::Hidden), before);
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("copia di ieri"));
        // The password of the connection reaches pg_dump, from memory or from
        // libpq's environment, and never its command line.
        const QString password = t.db().password().isEmpty() ? qEnvironmentVariable("PGPASSWORD") : t.db().password();
        QVERIFY(!password.isEmpty());
        QVERIFY(tools.lines(QStringLiteral("env")).contains(QStringLiteral("PGPASSWORD=") + password));
        QVERIFY(!tools.lines(QStringLiteral("args")).join(u' ').contains(password));
    }
    // The real pg_dump: a whole archive replaces the old copy.
    QString error;
    QVERIFY2(backup::copyDatabase(t.db(), target, &error), qPrintable(error));
    QVERIFY(db::isServerArchive(target));
    QVERIFY2(backup::checkCopy(target, &error), qPrintable(error));
    // The listing is unchanged: the new archive took the old name, and no temporary file is left.
    QCOMPARE(QDir(t.folder()).entryList(QDir::Files | QDir::Hidden), before);
}

void BackupTest::missingDumpToolIsSaid()
{
    test::TempDatabase t;
    // PATH holds only an empty folder, so pg_dump can't be found.
    const ToolFolder empty(true);
    const QString address = QStringLiteral("postgresql://localhost/negozio");
    QVERIFY(backup::missingToolText(address).startsWith(QStringLiteral("pg_dump non installato: ")));
    // The second argument leaves the start of the text as it is.
    QVERIFY(backup::missingToolText(address, true).startsWith(QStringLiteral("pg_dump non installato: ")));
    if (!t.onServer()) {
        // A file is copied by SQLite itself: nothing to install.
        QCOMPARE(backup::missingToolText(t.path()), QString());
        return;
    }
    // On a server, the database's own address gives the same text as any other server address. The
    // daily copy fails with that text after the general prefix and leaves no copy behind.
    QCOMPARE(backup::missingToolText(t.path()), backup::missingToolText(address));
    const backup::DailyResult r = backup::makeDailyCopy(t.db(), t.path(), QDate(2026, 3, 1), t.folder());
    QCOMPARE(r.outcome, backup::DailyResult::Failed);
    QVERIFY2(backup::dailyFailureText(r).startsWith(
                 QStringLiteral("Copia di sicurezza non riuscita: pg_dump non installato: ")),
             qPrintable(backup::dailyFailureText(r)));
    QCOMPARE(backupNames(t), QStringList());
}

void BackupTest::restoreRefusesACopyOfTheOtherKind()
{
    // A server's archive never lands over a database file, nor a file's copy
    // on a server.
    test::TempDatabase t;
    test::addCustomer(t.db(), 1, "Rossi");
    const QString copy = QDir(t.folder()).filePath(QStringLiteral("altra.copia"));
    {
        QFile f(copy);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The copy starts the way the other kind does: with a SQLite file header when testing on a
        // server, and with the pg_dump archive mark when testing on a file.
        f.write(t.onServer() ? QByteArray("SQLite format 3") + QByteArray(100, '\0')
                             : QByteArray("PGDMP\x01\x0e\x00 archivio di un server"));
    }
    Session session;
    session.setApplicationFolder(t.folder());
    QVERIFY(session.openDatabase(t.path(), nullptr));
    const backup::RestoreResult r = backup::restoreCopy(session, copy, QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    QVERIFY(!r.restored);
    // Either way the refusal mentions pg_dump, no safety copy is made, and the session keeps its
    // database with its one customer.
    QVERIFY2(r.error.contains(QStringLiteral("pg_dump")), qPrintable(r.error));
    QVERIFY(r.safetyCopy.isEmpty());
    QVERIFY(session.hasDatabase());
    QSqlQuery q(session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clienti")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void BackupTest::serverRestoreOfABrokenArchiveChangesNothing()
{
    test::TempDatabase t;
    if (!t.onServer())
        QSKIP("pg_restore needs the database on a server");
    test::addDdts(t, 40, 2026);
    const QString copy = QDir(t.folder()).filePath(QStringLiteral("copia.dump"));
    QString error;
    QVERIFY2(backup::copyDatabase(t.db(), copy, &error), qPrintable(error));
    // The archive's table of contents comes first and the rows after: cut
    // short, its contents still read and the last table's rows fail after
    // the others were restored.
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Dropping the last 16 bytes cuts into the rows at the end of the archive.
    QVERIFY(f.resize(f.size() - 16));
    f.close();
    // checkCopy still accepts the cut archive.
    QVERIFY2(backup::checkCopy(copy, &error), qPrintable(error));
    // Deleting DDT 40 leaves 39 rows, so any change made by the restore would show in the count.
    t.exec(QStringLiteral("DELETE FROM DDT WHERE Numero = '40'"));

    Session session;
    session.setApplicationFolder(t.folder());
    QVERIFY(session.openDatabase(t.path(), nullptr));
    const backup::RestoreResult r = backup::restoreCopy(session, copy, QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    QVERIFY(!r.restored);
    QVERIFY2(r.error.contains(QStringLiteral("pg_restore")), qPrintable(r.error));
    // The safety copy is made even though the restore then fails.
    QVERIFY(QFileInfo::exists(r.safetyCopy));
    // The database is as it was, and the session goes on with it.
    QVERIFY(session.hasDatabase());
    QSqlQuery q(session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DDT")) && q.next());
    // Still 39 rows: the deleted DDT is not back, and none of the others are gone.
    QCOMPARE(q.value(0).toInt(), 39);
}

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
