#include "app/backup.h"
#include "app/clock.h"
#include "db/integrity.h"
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

using namespace brevano;

namespace {

QByteArray checksum(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

int customers(const QString &path)
{
    Session s;
    if (!s.openDatabase(path, nullptr))
        return -1;
    QSqlQuery q(s.sharedDatabase());
    q.exec(QStringLiteral("SELECT count(*) FROM Clienti"));
    return q.next() ? q.value(0).toInt() : -1;
}

QStringList backupNames(const QString &databasePath)
{
    return QDir(backup::backupFolder(databasePath)).entryList(QDir::Files, QDir::Name);
}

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
};

void BackupTest::dailyCopyOncePerDayKeepsThirty()
{
    test::TempDatabase t;
    test::addCustomer(t.db(), 1, "Rossi");
    const QDate first(2026, 3, 1);
    backup::DailyResult r = backup::makeDailyCopy(t.db(), t.path(), first);
    QCOMPARE(r.outcome, backup::DailyResult::Made);
    QCOMPARE(QFileInfo(r.path).fileName(), QFileInfo(t.path()).completeBaseName() + QStringLiteral("-2026-03-01.db"));
    QCOMPARE(customers(r.path), 1);
    // A second start on the same day leaves the copy as it is.
    test::addCustomer(t.db(), 2, "Bianchi");
    QCOMPARE(backup::makeDailyCopy(t.db(), t.path(), first).outcome, backup::DailyResult::AlreadyMade);
    QCOMPARE(customers(r.path), 1);
    QCOMPARE(backupNames(t.path()).size(), 1);

    for (int day = 1; day < 30; ++day)
        QCOMPARE(backup::makeDailyCopy(t.db(), t.path(), first.addDays(day)).outcome, backup::DailyResult::Made);
    QCOMPARE(backupNames(t.path()).size(), 30);
    QVERIFY(r.removed.isEmpty());
    // The 31st copy removes the oldest one only.
    r = backup::makeDailyCopy(t.db(), t.path(), first.addDays(30));
    QCOMPARE(r.outcome, backup::DailyResult::Made);
    QCOMPARE(r.removed, QStringList{backup::dailyCopyPath(t.path(), first)});
    const QStringList names = backupNames(t.path());
    QCOMPARE(names.size(), 30);
    QVERIFY(names.first().endsWith(QStringLiteral("-2026-03-02.db")));
    QVERIFY(names.last().endsWith(QStringLiteral("-2026-03-31.db")));
    QCOMPARE(backup::latestCopy(t.path()), backup::dailyCopyPath(t.path(), first.addDays(30)));
}

void BackupTest::dailyCopyFailureIsReported()
{
    // A file where the backup folder should be: no copy can be made (as with
    // a folder that cannot be written, whoever runs the test).
    test::TempDatabase t;
    QFile blocker(backup::backupFolder(t.path()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const backup::DailyResult r = backup::makeDailyCopy(t.db(), t.path(), QDate(2026, 3, 1));
    QCOMPARE(r.outcome, backup::DailyResult::Failed);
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
    QVERIFY2(backup::copyDatabase(t.db(), copy, &error), qPrintable(error));
    test::addCustomer(t.db(), 2, "Bianchi");

    Session session;
    QVERIFY(session.openDatabase(t.path(), nullptr));
    const QDateTime now(QDate(2026, 3, 5), QTime(10, 11, 12));
    const backup::RestoreResult r = backup::restoreCopy(session, copy, now);
    QVERIFY2(r.restored, qPrintable(r.error));
    QCOMPARE(r.safetyCopy, backup::safetyCopyPath(t.path(), now));
    QVERIFY(r.safetyCopy.endsWith(QStringLiteral("-2026-03-05-101112.db")));
    QCOMPARE(customers(r.safetyCopy), 2);
    QCOMPARE(session.databasePath(), t.path());
    QSqlQuery q(session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clienti")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // The safety copy is the newest copy of the database.
    QCOMPARE(backup::latestCopy(t.path()), r.safetyCopy);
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

    t.damageTable(QStringLiteral("DDT"));
    const backup::RestoreResult r = backup::restoreCopy(current, t.path(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    QVERIFY(!r.restored);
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
    const StartupResult r = start(session, dialogs, clock);
    QVERIFY(!r.databaseOpen);
    QVERIFY(!session.hasDatabase());
    QCOMPARE(dialogs.shown.first().kind, QStringLiteral("yesno"));
    QVERIFY(dialogs.shown.first().text.contains(
        QDir::toNativeSeparators(backup::dailyCopyPath(t.path(), QDate(2026, 3, 1)))));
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
    const StartupResult r = start(session, dialogs, clock);
    QVERIFY(r.databaseOpen);
    QVERIFY(r.restoredFromCopy);
    QCOMPARE(session.databasePath(), t.path());
    QSqlQuery q(session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DDT")) && q.next());
    QCOMPARE(q.value(0).toInt(), 40);
    // The damaged file is kept beside, renamed, byte for byte.
    const QString aside =
        QDir(t.folder())
            .filePath(QFileInfo(t.path()).completeBaseName() + QStringLiteral(".danneggiato-20260302-080910.db"));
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
    QVERIFY(report.text().contains(QStringLiteral("Riepilogo: 0 problemi di integrità, 4 collegamenti mancanti.")));
}

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
