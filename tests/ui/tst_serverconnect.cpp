// "Opzioni ▸ Collega a un server PostgreSQL...", through the main window. The
// connections that need a server run in the server half of the suite
// (`make test-pg`); the refusals run on both.
#include "db/databaselocation.h"
#include "session/datafile.h"
#include "uiworld.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::test;

namespace {

// Every UiWorld here runs on the same fixed clock.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 20, 30));

// Finds the menu action by its object name, checks its caption and triggers it. A failed QVERIFY
// returns only from this helper, but the failure is still recorded for the slot.
void trigger(UiWorld &w)
{
    auto *action = w.main->findChild<QAction *>(QStringLiteral("collegaServer"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Collega a un server PostgreSQL..."));
    action->trigger();
}

// Yields an empty array when the file cannot be opened, so a "contains" check on a missing file is
// false.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ServerConnectTest : public QObject {
    Q_OBJECT
private slots:
    void entryInOptionsMenu();
    void cancelledOrRefusedChangesNothing();
    void connectsAskingThePasswordAndRecordsTheAddressOnly();
    void emptyDatabaseGetsTheTablesWhenAsked();
};

void ServerConnectTest::entryInOptionsMenu()
{
    UiWorld w(kNow);
    QMenu *options = nullptr;
    // Finds the top-level menu by its caption; if several menus share that caption, the last one
    // wins.
    for (QAction *a : w.main->menuBar()->actions())
        if (a->text() == QStringLiteral("Opzioni"))
            options = a->menu();
    QVERIFY(options);
    QStringList texts;
    for (QAction *a : options->actions())
        texts.append(a->text());
    QVERIFY(texts.contains(QStringLiteral("Collega a un server PostgreSQL...")));
}

void ServerConnectTest::cancelledOrRefusedChangesNothing()
{
    UiWorld w(kNow);
    const QString before = w.session.databasePath();
    // Cancelled at the database's name.
    w.dialogs.inputAnswers = {QStringLiteral("localhost"), QStringLiteral("5432")};
    trigger(w);
    // The server in use is proposed, or one on this computer.
    const db::DatabaseLocation current = db::DatabaseLocation::parse(before);
    // Three prompts are expected: host, port and the unanswered database name.
    QCOMPARE(w.dialogs.shown.size(), 3);
    // Comparing against the current location lets the same check run whether the suite's database
    // is a file or on a server. A port of zero or less is proposed as an empty string.
    QCOMPARE(w.dialogs.shown.at(0).proposed, w.db.onServer() ? current.host() : QStringLiteral("localhost"));
    QCOMPARE(w.dialogs.shown.at(1).proposed, w.db.onServer()
                                                 ? (current.port() > 0 ? QString::number(current.port()) : QString())
                                                 : QStringLiteral("5432"));
    // A cancelled connection leaves the session on its original database.
    QCOMPARE(w.session.databasePath(), before);

    // A port that is no port is asked again; a server that does not answer
    // is told with its reason.
    w.dialogs.shown.clear();
    // The answers run host, then "porta", which is refused and asked again, then port 1, the
    // database and the user. Nothing is expected to answer on port 1 of the local machine.
    w.dialogs.inputAnswers = {QStringLiteral("127.0.0.1"), QStringLiteral("porta"), QStringLiteral("1"),
                              QStringLiteral("negozio"), QStringLiteral("mario")};
    trigger(w);
    const QStringList messages = w.dialogs.messages();
    // Two messages are expected: the invalid port, then the connection failure with its address in
    // URL form.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0), QStringLiteral("La porta \"porta\" non è valida: un numero da 1 a 65535."));
    QVERIFY2(messages.at(1).startsWith(
                 QStringLiteral("Impossibile collegarsi al database postgresql://mario@127.0.0.1:1/negozio: server "
                                "non raggiungibile (")),
             qPrintable(messages.at(1)));
    QCOMPARE(w.session.databasePath(), before);
    QVERIFY(w.session.hasDatabase());
    // A refused connection writes no dati.inf file.
    QVERIFY(!QFileInfo::exists(w.session.datiInfPath()));
}

void ServerConnectTest::connectsAskingThePasswordAndRecordsTheAddressOnly()
{
    // Only the server half of the suite has a PostgreSQL server to connect to.
    if (!serverRun())
        QSKIP("needs a PostgreSQL server (make test-pg)");
    UiWorld w(kNow);
    TempDatabase target;
    test::addCustomer(target.db(), 1, "Rossi");
    const db::DatabaseLocation where = db::DatabaseLocation::parse(target.path());
    // libpq finds no password of its own: the program asks for it.
    const QByteArray password = qgetenv("PGPASSWORD");
    QVERIFY(!password.isEmpty());
    qunsetenv("PGPASSWORD");
    w.dialogs.inputAnswers = {where.host(), QString::number(where.port()), where.database(), where.user()};
    w.dialogs.passwordAnswers = {QString::fromLocal8Bit(password)};
    trigger(w);
    qputenv("PGPASSWORD", password);

    QVERIFY2(w.dialogs.messages().isEmpty(), qPrintable(w.dialogs.messages().join(u'\n')));
    // The last dialog shown must be the password prompt.
    QCOMPARE(w.dialogs.shown.last().kind, QStringLiteral("password"));
    QCOMPARE(w.session.databasePath(), target.path());
    QSqlQuery q(w.session.sharedDatabase());
    // The session now reads the target database: exactly the one customer seeded into it.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clienti")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // dati.inf records the new location, and the password appears neither in that file nor in the
    // status panel.
    QCOMPARE(readDatabasePath(w.session.datiInfPath()), target.path());
    QVERIFY(!fileBytes(w.session.datiInfPath()).contains(password));
    QVERIFY(!w.main->panel(2).contains(QString::fromLocal8Bit(password)));
    QVERIFY2(w.main->panel(2).contains(target.path()), qPrintable(w.main->panel(2)));
}

void ServerConnectTest::emptyDatabaseGetsTheTablesWhenAsked()
{
    if (!serverRun())
        QSKIP("needs a PostgreSQL server (make test-pg)");
    UiWorld w(kNow);
    const QString before = w.session.databasePath();
    TempDatabase target;
    // Dropping and recreating the public schema leaves the target database with no tables at all.
    QVERIFY(target.exec(QStringLiteral("DROP SCHEMA public CASCADE")));
    QVERIFY(target.exec(QStringLiteral("CREATE SCHEMA public")));
    const db::DatabaseLocation where = db::DatabaseLocation::parse(target.path());
    const QStringList answers = {where.host(), QString::number(where.port()), where.database(), where.user()};

    // Declined: nothing changes.
    w.dialogs.inputAnswers = answers;
    // A no to the "no tables" question abandons the connection and leaves the old database in
    // place.
    w.dialogs.yesNoAnswers = {false};
    trigger(w);
    QCOMPARE(w.dialogs.shown.last().kind, QStringLiteral("yesno"));
    QVERIFY(w.dialogs.shown.last().text.contains(QStringLiteral("non contiene tabelle")));
    QCOMPARE(w.session.databasePath(), before);

    // The input answers are set again before the second run.
    w.dialogs.inputAnswers = answers;
    w.dialogs.yesNoAnswers = {true};
    trigger(w);
    QVERIFY2(w.dialogs.messages().isEmpty(), qPrintable(w.dialogs.messages().join(u'\n')));
    QCOMPARE(w.session.databasePath(), target.path());
    QSqlQuery q(w.session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clienti")) && q.next());
    // Accepting creates the tables empty, so Clienti has no rows.
    QCOMPARE(q.value(0).toInt(), 0);
}

QTEST_MAIN(ServerConnectTest)
#include "tst_serverconnect.moc"
