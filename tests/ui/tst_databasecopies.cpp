// "Salva copia del database...", "Ripristina da copia..." and the daily copy
// of the start, through the main window.
#include "app/backup.h"
#include "fixtures.h"
#include "uiworld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::test;

namespace {

// Fixed time for the test clock. The daily copy's file name and the safety copy's path both come
// from it, so the assertions below can rebuild them from the same value.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 20, 30));

// Counts the rows of Clienti through the given connection. Returns -1 when the query fails or
// yields no row, so a copy that cannot be read never matches a real count.
int customers(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT count(*) FROM Clienti")) && q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class DatabaseCopiesTest : public QObject {
    Q_OBJECT
private slots:
    void entriesBeforeCreateDatabase();
    void startMakesOneCopyADay();
    void startGoesOnWhenTheCopyFails();
    void saveCopyWhereChosen();
    void restoreAsksAndKeepsSafetyCopy_data();
    void restoreAsksAndKeepsSafetyCopy();
    void serverDatabaseGetsItsDailyCopy();
};

// Looks up "Opzioni" on the menu bar and requires the two copy entries to sit just before "Crea
// database vuoto", in that order.
void DatabaseCopiesTest::entriesBeforeCreateDatabase()
{
    UiWorld w(kNow);
    QMenu *options = nullptr;
    for (QAction *a : w.main->menuBar()->actions())
        if (a->text() == QLatin1String("Opzioni"))
            options = a->menu();
    QVERIFY(options);
    QStringList texts;
    for (QAction *a : options->actions())
        texts.append(a->text());
    const qsizetype create = texts.indexOf(QStringLiteral("Crea database vuoto"));
    // At least two entries must come before it, otherwise mid(create - 2, 3) would start before
    // the list and the comparison would fail for the wrong reason.
    QVERIFY(create >= 2);
    QCOMPARE(texts.mid(create - 2, 3),
             (QStringList{QStringLiteral("Salva copia del database..."), QStringLiteral("Ripristina da copia..."),
                          QStringLiteral("Crea database vuoto")}));
}

// At startup the SQLite file is copied once per clock day. A second start on the same day leaves
// the single file untouched, and a start on the next day adds a new one.
void DatabaseCopiesTest::startMakesOneCopyADay()
{
    BREVANO_SKIP_ON_SERVER(
        "copies of the SQLite file: a server's are pg_dump archives (serverDatabaseGetsItsDailyCopy, core tst_backup)");
    UiWorld w(kNow, [](const QSqlDatabase &db) { return test::addCustomer(db, 1, "Rossi"); });
    w.main->startUp();
    const QString today = backup::dailyCopyPath(w.db.path(), kNow.date());
    QVERIFY(QFileInfo::exists(today));
    const QDateTime made = QFileInfo(today).lastModified();
    // A repeat start on the same day must neither add a second file to the backup folder nor
    // rewrite today's file, which the unchanged modification time shows.
    w.main->startUp();
    QCOMPARE(QDir(backup::backupFolder(w.db.path())).entryList(QDir::Files).size(), 1);
    QCOMPARE(QFileInfo(today).lastModified(), made);
    // Moving the clock forward one day is what makes the next start write a fresh copy under the
    // new date's name.
    w.clock.set(kNow.addDays(1));
    w.main->startUp();
    QVERIFY(QFileInfo::exists(backup::dailyCopyPath(w.db.path(), kNow.date().addDays(1))));
}

void DatabaseCopiesTest::startGoesOnWhenTheCopyFails()
{
    BREVANO_SKIP_ON_SERVER(
        "copies of the SQLite file: a server's are pg_dump archives (serverDatabaseGetsItsDailyCopy, core tst_backup)");
    UiWorld w(kNow);
    // A file where the backup folder should be stops the copy whoever runs
    // the test (a read-only folder does not stop root).
    QFile blocker(backup::backupFolder(w.db.path()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // With the folder blocked, startup must still show the window and report the failure only in
    // the status panels, without any dialog.
    w.main->startUp();
    QVERIFY(w.main->isVisible());
    QCOMPARE(w.main->panel(1), QStringLiteral("Attenzione:"));
    QVERIFY2(w.main->panel(2).startsWith(QStringLiteral("Copia di sicurezza non riuscita: ")),
             qPrintable(w.main->panel(2)));
    QVERIFY(w.dialogs.shown.isEmpty());
    // The program goes on with its database.
    QVERIFY(w.session.hasDatabase());
    w.main->trigger(ui::MainAction::Customers);
    QVERIFY(w.main->openRegister(ui::MainAction::Customers));
}

void DatabaseCopiesTest::saveCopyWhereChosen()
{
    BREVANO_SKIP_ON_SERVER(
        "copies of the SQLite file: a server's are pg_dump archives (serverDatabaseGetsItsDailyCopy, core tst_backup)");
    UiWorld w(kNow, [](const QSqlDatabase &db) { return test::addCustomer(db, 1, "Rossi"); });
    const QString target = w.dir.filePath(QStringLiteral("chiavetta/copia"));
    QVERIFY(QDir().mkpath(w.dir.filePath(QStringLiteral("chiavetta"))));
    QString proposed;
    // The chooser records the starting path it is offered. It answers only a save request, with a
    // target that has no extension; any other request gets an empty string.
    w.main->setFileChooser([&](const QString &, const QString &start, bool save) {
        proposed = start;
        return save ? target : QString();
    });
    w.main->findChild<QAction *>(QStringLiteral("salvaCopiaDatabase"))->trigger();
    // The proposed name carries the fixed clock's date just before the ".db" suffix.
    QVERIFY(proposed.endsWith(QStringLiteral("-2026-03-05.db")));
    QCOMPARE(w.main->panel(1), QStringLiteral("Copia salvata in:"));
    // The saved file is the target with ".db" added, shown with native separators.
    QCOMPARE(w.main->panel(2), QDir::toNativeSeparators(target + QStringLiteral(".db")));
    QString error;
    QVERIFY2(backup::checkCopy(target + QStringLiteral(".db"), &error), qPrintable(error));
    // Opening the copy in a Session of its own shows that it is a usable database holding the
    // fixture's one customer.
    Session copy;
    QVERIFY(copy.openDatabase(target + QStringLiteral(".db"), nullptr));
    QCOMPARE(customers(copy.sharedDatabase()), 1);
}

// Runs the restore twice, once declining the confirmation and once accepting it.
void DatabaseCopiesTest::restoreAsksAndKeepsSafetyCopy_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void DatabaseCopiesTest::restoreAsksAndKeepsSafetyCopy()
{
    QFETCH(bool, yes);
    BREVANO_SKIP_ON_SERVER(
        "copies of the SQLite file: a server's are pg_dump archives (serverDatabaseGetsItsDailyCopy, core tst_backup)");
    UiWorld w(kNow, [](const QSqlDatabase &db) { return test::addCustomer(db, 1, "Rossi"); });
    const QString copy = w.dir.filePath(QStringLiteral("vecchia.db"));
    // The copy is taken while there is one customer. Adding Bianchi afterwards leaves the live
    // database with two, so the count after the restore tells which file is in use.
    QVERIFY(backup::copyDatabase(w.session.sharedDatabase(), copy, nullptr));
    test::addCustomer(w.db.db(), 2, "Bianchi");
    // An open register lets the test see whether the restore closes the windows bound to the old
    // database.
    w.main->trigger(ui::MainAction::Customers);
    QVERIFY(w.main->openRegister(ui::MainAction::Customers));
    // Only open requests get the copy's path; a save request would get an empty string.
    w.main->setFileChooser([&](const QString &, const QString &, bool save) { return save ? QString() : copy; });
    w.dialogs.yesNoAnswers = {yes};

    w.main->findChild<QAction *>(QStringLiteral("ripristinaDaCopia"))->trigger();
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown.first().kind, QStringLiteral("yesno"));
    QVERIFY(w.dialogs.shown.first().text.contains(QDir::toNativeSeparators(copy)));
    // The safety copy of the current database exists only when the restore was accepted.
    const QString safety = backup::safetyCopyPath(w.db.path(), kNow);
    QCOMPARE(QFileInfo::exists(safety), yes);
    // Windows closed by the restore are removed through deferred deletion. Those events must be
    // flushed before openRegister can report that the register is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.main->openRegister(ui::MainAction::Customers) == nullptr, yes);
    QVERIFY(w.session.hasDatabase());
    // Declining keeps both customers. Accepting brings back the copy's single customer, while the
    // safety copy keeps the two the database had before.
    QCOMPARE(customers(w.session.sharedDatabase()), yes ? 1 : 2);
    if (yes) {
        Session before;
        QVERIFY(before.openDatabase(safety, nullptr));
        QCOMPARE(customers(before.sharedDatabase()), 2);
        QCOMPARE(w.main->panel(1), QStringLiteral("Database ripristinato:"));
    }
}

// On a server the daily copy is pg_dump's archive, beside the attachments.
void DatabaseCopiesTest::serverDatabaseGetsItsDailyCopy()
{
    if (!serverRun())
        QSKIP("a database on a server: the server half of the suite");
    UiWorld w(kNow, [](const QSqlDatabase &db) { return test::addCustomer(db, 1, "Rossi"); });
    // An empty text from missingToolText is taken to mean pg_dump is available; otherwise the test
    // is skipped rather than failed.
    if (!backup::missingToolText(w.db.path()).isEmpty())
        QSKIP("pg_dump is not installed here");
    w.main->startUp();
    // Server copies live under a root taken from the session, and both the daily file's path and
    // the backup folder take it as an extra argument.
    const QString root = backup::serverCopiesRoot(w.session);
    const QString today = backup::dailyCopyPath(w.db.path(), kNow.date(), root);
    QVERIFY(today.endsWith(QStringLiteral("-2026-03-05.dump")));
    // On failure the status panel's text is printed, to show why the archive is empty or missing.
    QVERIFY2(QFileInfo(today).size() > 0, qPrintable(w.main->panel(2)));
    QVERIFY2(!w.main->panel(2).startsWith(QStringLiteral("Copia di sicurezza non riuscita")),
             qPrintable(w.main->panel(2)));
    const QDateTime made = QFileInfo(today).lastModified();
    // As with the SQLite file, a second start on the same day leaves one archive with its
    // modification time unchanged.
    w.main->startUp();
    QCOMPARE(QDir(backup::backupFolder(w.db.path(), root)).entryList(QDir::Files).size(), 1);
    QCOMPARE(QFileInfo(today).lastModified(), made);
}

QTEST_MAIN(DatabaseCopiesTest)
#include "tst_databasecopies.moc"
