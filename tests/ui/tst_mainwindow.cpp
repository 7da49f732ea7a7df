/*
 * Builds MainWindow directly on a Session, ScriptedDialogs and a FixedClock, in a temporary folder
 * made fresh by init and removed by cleanup. The tests cover the toolbar and menus, the status
 * panels, "nuovo" being routed to the active child, registers that need an open database, the tips
 * on the status panels and their position, the creation of an empty database from the menu and at
 * first start, and the window placement kept in QSettings between runs. A database is opened only
 * in the tests that need one.
 */
#include "app/clock.h"
#include "app/version.h"
#include "db/schema.h"
#include "session/datafile.h"
#include "session/session.h"
#include "session/startup.h"
#include "testsupport.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/NewRecordTarget.h"
#include "ui/shell/TipWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace brevano;
using brevano::ui::MainWindow;

namespace {

// A child window that counts the "nuovo" requests it receives, so the test can see that the action
// reached it.
class FakeRegister : public QWidget, public ui::NewRecordTarget {
public:
    int created = 0;
    void aggiungiF() override { ++created; }
};

// Separators appear as "|", so the expected list shows the toolbar's exact order and grouping.
QStringList toolbarLayout(const QToolBar *bar)
{
    QStringList out;
    for (const QAction *a : bar->actions())
        out.append(a->isSeparator() ? QStringLiteral("|") : a->text());
    return out;
}

QStringList menuTitles(const QMenuBar *bar)
{
    QStringList out;
    for (const QAction *a : bar->actions())
        out.append(a->text());
    return out;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolbarAndMenus();
    void attachmentsNeedTheirFolder();
    void statusPanels();
    void newRecordGoesToActiveRegister();
    void registersNeedADatabase();
    void tips();
    void tipPosition_data();
    void tipPosition();
    void createEmptyDatabaseFromMenu();
    void firstStart_data();
    void firstStart();
    void placementKeptBetweenRuns();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Session> m_session;
    test::ScriptedDialogs m_dialogs;
    FixedClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(17, 5))};
};

void MainWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_session = std::make_unique<Session>();
    // The application folder lies under the temporary folder and is created here; the working
    // folder, where new databases go, is the temporary folder itself.
    m_session->setApplicationFolder(m_dir->filePath(QStringLiteral("bin")));
    m_session->setWorkingFolder(m_dir->path());
    QDir().mkpath(m_session->applicationFolder());
    // Scripted answers and recorded dialogs are reset so none carry over from the previous test.
    m_dialogs = test::ScriptedDialogs();
}

void MainWindowTest::cleanup()
{
    // The session goes first, while the folder it used still exists.
    m_session.reset();
    m_dir.reset();
}

void MainWindowTest::toolbarAndMenus()
{
    MainWindow w(*m_session, m_dialogs, m_clock);
    QCOMPARE(w.windowTitle(), QStringLiteral("Brevano"));
    QCOMPARE(toolbarLayout(w.mainToolbar()),
             QStringList({"Fornitori", "|", "Clienti", "|", "Listino", "|", "DDT / Prev.", "|", "Fatture", "|",
                          "Ricevute Fiscali", "|", "Allegati", "|", "Info..."}));
    QCOMPARE(menuTitles(w.menuBar()), QStringList({"File", "Modifica", "Opzioni", "Info.."}));
    const QList<QAction *> menus = w.menuBar()->actions();
    // File, the first menu, is disabled with no database open.
    QVERIFY(!menus[0]->isEnabled());
    // "Ctrl+N" belongs to the first action of Modifica, the same "nuovo" routed to the active
    // child.
    QCOMPARE(menus[1]->menu()->actions().first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QStringList options;
    for (const QAction *a : menus[2]->menu()->actions())
        options.append(a->text());
    QCOMPARE(options,
             QStringList({"Opzioni generali", "Allinea", "Sincronizza", "Importa", "Salva copia del database...",
                          "Ripristina da copia...", "Crea database vuoto", "Collega a un server PostgreSQL..."}));
}

void MainWindowTest::attachmentsNeedTheirFolder()
{
    {
        MainWindow w(*m_session, m_dialogs, m_clock);
        // Whether Attachments is enabled is decided when the window is built, from whether the
        // attachments folder exists then.
        QVERIFY(!w.toolbarAction(ui::MainAction::Attachments)->isEnabled());
        // Creating the folder later does not enable it.
        QDir().mkpath(m_session->attachmentsFolder());
        QVERIFY(!w.toolbarAction(ui::MainAction::Attachments)->isEnabled());
    }
    MainWindow w(*m_session, m_dialogs, m_clock);
    QVERIFY(w.toolbarAction(ui::MainAction::Attachments)->isEnabled());
    // Suppliers is enabled with no database; triggering it reports the missing database instead.
    QVERIFY(w.toolbarAction(ui::MainAction::Suppliers)->isEnabled());
}

void MainWindowTest::statusPanels()
{
    MainWindow w(*m_session, m_dialogs, m_clock);
    QCOMPARE(w.panel(1), QStringLiteral("Informazioni prodotto:"));
    QCOMPARE(w.panel(2), QStringLiteral("Versione: ") + versionText());
    QCOMPARE(versionText(), QStringLiteral("1.0.0"));
    // With no database the "DB" panel, label "sb1_3", is disabled; opening or creating a database
    // enables it.
    QCOMPARE(w.panel(3), QStringLiteral("DB"));
    // The date panel shows the fixed clock's day.
    QCOMPARE(w.panel(4), QStringLiteral("12/12/2026"));
    QVERIFY(!w.findChild<QLabel *>(QStringLiteral("sb1_3"))->isEnabled());
}

void MainWindowTest::newRecordGoesToActiveRegister()
{
    MainWindow w(*m_session, m_dialogs, m_clock);
    w.show();
    QAction *nuovo = w.findChild<QAction *>(QStringLiteral("nuovo"));
    // No child window: nothing happens and nothing is reported.
    nuovo->trigger();
    QVERIFY(m_dialogs.shown.isEmpty());

    auto *plain = new QWidget;
    // A child that is no NewRecordTarget gets nothing and no dialog is shown either.
    w.addChild(plain, true);
    nuovo->trigger();
    QVERIFY(m_dialogs.shown.isEmpty());

    auto *reg = new FakeRegister;
    w.addChild(reg, true);
    nuovo->trigger();
    // Once the active child is a NewRecordTarget, one "nuovo" gives exactly one aggiungiF call.
    QCOMPARE(reg->created, 1);
}

void MainWindowTest::registersNeedADatabase()
{
    int opened = 0;
    QStringList afterOpen;
    // Installs a Customers factory that counts windows built and a hook that records each time the
    // window is opened or brought forward.
    auto install = [&](MainWindow &w) {
        w.setRegister(
            ui::MainAction::Customers,
            [&](const ui::WindowContext &) {
                ++opened;
                return new QWidget;
            },
            [&](QWidget *) { afterOpen.append(QStringLiteral("reload")); });
    };
    const QString noDatabase = QStringLiteral("Nessun database aperto: creane uno con Opzioni ▸ Crea database vuoto.");
    {
        MainWindow w(*m_session, m_dialogs, m_clock);
        install(w);
        // Every button that needs a database says how to get one, also those
        // with no window behind them yet.
        using ui::MainAction;
        for (const MainAction button :
             {MainAction::Suppliers, MainAction::Customers, MainAction::PriceList, MainAction::Documents,
              MainAction::Invoices, MainAction::Receipts, MainAction::Attachments}) {
            m_dialogs.shown.clear();
            // The panel is cleared before each button so the check below sees the message written
            // by that button alone.
            w.setPanel(2, QString());
            w.trigger(button);
            QCOMPARE(m_dialogs.messages(), QStringList{noDatabase});
            QCOMPARE(w.panel(1), QStringLiteral("Attenzione:"));
            QCOMPARE(w.panel(2), noDatabase);
        }
        // The factory is never called while no database is open.
        QCOMPARE(opened, 0);
    }
    m_dialogs.shown.clear();
    test::TempDatabase database;
    QVERIFY(m_session->openDatabase(database.path(), nullptr));
    MainWindow w(*m_session, m_dialogs, m_clock);
    install(w);
    w.trigger(ui::MainAction::Customers);
    w.trigger(ui::MainAction::Customers);
    // The second trigger finds the window already open and does not build another, but the hook
    // runs both times, so afterOpen has 2 entries.
    QCOMPARE(opened, 1); // one instance, brought forward again
    QCOMPARE(afterOpen.size(), 2);
    QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
    // The register opens maximised in the MDI area, the only subwindow there.
    QVERIFY(w.mdiArea()->subWindowList().first()->isMaximized());
    QCOMPARE(w.panel(1), QStringLiteral("Clienti:"));
    QCOMPARE(w.panel(2), QStringLiteral("Nessun cliente selezionato..."));
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("sb1_3"))->isEnabled());
    QVERIFY(m_dialogs.shown.isEmpty());
}

void MainWindowTest::tips()
{
    MainWindow w(*m_session, m_dialogs, m_clock);
    w.show();
    // With no database the DB panel gives no tip; the date panel does.
    w.statusPanelClicked(3); // no database: nothing
    QVERIFY(!w.tipWindow());
    w.statusPanelClicked(4);
    QVERIFY(w.tipWindow());
    // The tip text comes from the fixed clock, 12/12/2026 at 17:05.
    QCOMPARE(w.tipWindow()->text(), QStringLiteral("Data: sabato, dicembre 2026 Ora: 17:05"));
    // The tip grows to its full height over time, so QTRY waits for it.
    QTRY_COMPARE(w.tipWindow()->height(), w.tipWindow()->fullHeight());

    test::TempDatabase database;
    QVERIFY(m_session->openDatabase(database.path(), nullptr));
    QPointer<ui::TipWindow> first = w.tipWindow();
    w.statusPanelClicked(3);
    // A new tip closes the one before; the QPointer becomes null once that window is deleted.
    QTRY_VERIFY(!first); // the previous tip closes
    QCOMPARE(w.tipWindow()->text(), QStringLiteral("Database: - ") + database.path());
}

void MainWindowTest::tipPosition_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("expected");
    // Main window at (100, 50), 800 x 600 pixels; tip 200 pixels wide.
    QTest::newRow("normal, database") << false << int(ui::TipKind::Database) << QPoint(700, 650 - 6);
    QTest::newRow("normal, date") << false << int(ui::TipKind::Date) << QPoint(700, 650 - 20);
    // Maximised, both coordinates move 33 further in, and the date tip is raised by 46 in place of
    // 20.
    QTest::newRow("maximised, database") << true << int(ui::TipKind::Database) << QPoint(700 - 33, 650 - 33);
    QTest::newRow("maximised, date") << true << int(ui::TipKind::Date) << QPoint(700 - 33, 650 - 46);
}

void MainWindowTest::tipPosition()
{
    QFETCH(bool, maximised);
    QFETCH(int, kind);
    QFETCH(QPoint, expected);
    QCOMPARE(ui::TipWindow::position(QRect(100, 50, 800, 600), 200, maximised, static_cast<ui::TipKind>(kind)),
             expected);
}

void MainWindowTest::createEmptyDatabaseFromMenu()
{
    MainWindow w(*m_session, m_dialogs, m_clock);
    // The name typed in the input box becomes "nuovo.db" in the working folder, which is opened as
    // current.
    m_dialogs.inputAnswers << QStringLiteral("nuovo");
    w.findChild<QAction *>(QStringLiteral("creaDatabaseVuoto"))->trigger();
    const QString path = m_dir->path() + QStringLiteral("/nuovo.db");
    QCOMPARE(m_session->databasePath(), path);
    QCOMPARE(w.panel(1), QStringLiteral("Ultima Operazione:"));
    QVERIFY(w.panel(2).contains(path));
    QVERIFY(w.findChild<QLabel *>(QStringLiteral("sb1_3"))->isEnabled());
}

void MainWindowTest::firstStart_data()
{
    // "-" means no dati.inf is written; an empty string writes the file with an empty path.
    QTest::addColumn<QString>("datiInf"); // "-": no file at all
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("created");
    QTest::newRow("no dati.inf, Yes") << QStringLiteral("-") << true << true << true;
    QTest::newRow("no dati.inf, No") << QStringLiteral("-") << false << true << false;
    // Not the first start: the file was written once, even if it is empty now.
    QTest::newRow("empty dati.inf") << QString() << true << false << false;
}

void MainWindowTest::firstStart()
{
    QFETCH(QString, datiInf);
    QFETCH(bool, yes);
    QFETCH(bool, offered);
    QFETCH(bool, created);
    // Any value other than "-" is written to dati.inf before start-up, so the start is not the
    // first one.
    if (datiInf != QLatin1String("-"))
        QVERIFY(writeDatabasePath(m_session->datiInfPath(), datiInf));
    m_dialogs.yesNoAnswers << yes;
    m_dialogs.inputAnswers << QStringLiteral("primo");

    MainWindow w(*m_session, m_dialogs, m_clock);
    const StartupResult started = w.startUp();
    QVERIFY(w.isVisible());
    QCOMPARE(started.firstStart, datiInf == QLatin1String("-"));
    QCOMPARE(!m_dialogs.shown.isEmpty() && m_dialogs.shown.first().kind == QLatin1String("yesno"), offered);
    if (offered) {
        QCOMPARE(m_dialogs.shown.first().title, QStringLiteral("Avviso:"));
        QVERIFY(m_dialogs.shown.first().text.contains(QStringLiteral("Creare adesso il primo database?")));
    }
    // Yes goes on as "Crea database vuoto": its name box, then the database
    // is made, opened and recorded in dati.inf.
    const QString path = m_dir->path() + QStringLiteral("/primo.db");
    // Offered and accepted gives the yes/no and the name box, 2 dialogs; refused gives only the
    // yes/no; not offered gives none.
    QCOMPARE(m_dialogs.shown.size(), offered ? (yes ? 2 : 1) : 0);
    QCOMPARE(QFileInfo::exists(path), created);
    QCOMPARE(m_session->hasDatabase(), created);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("sb1_3"))->isEnabled(), created);
    if (created) {
        // The second dialog is the name box, answered "primo", which gives primo.db in the working
        // folder.
        QCOMPARE(m_dialogs.shown[1].kind, QStringLiteral("input"));
        QCOMPARE(m_session->databasePath(), path);
        QCOMPARE(readDatabasePath(m_session->datiInfPath()), path);
        QCOMPARE(w.panel(2),
                 QStringLiteral("creato database vuoto in: ") + path + QStringLiteral(" - Database corrente."));
    }
}

void MainWindowTest::placementKeptBetweenRuns()
{
    // The test programs keep these settings in a folder of their own.
    QVERIFY(
        !QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brevano"), QStringLiteral("Brevano"))
             .fileName()
             .startsWith(QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/.config")));
    const QRect placed(140, 90, 700, 480);
    {
        MainWindow first(*m_session, m_dialogs, m_clock);
        first.show();
        first.setGeometry(placed);
        // Events are processed before closing so the window's size and position are in place when
        // close stores them.
        QTest::qWait(0);
        QVERIFY(first.close());
    }
    {
        MainWindow second(*m_session, m_dialogs, m_clock);
        second.show();
        // The second window is placed where the first was closed, and not maximised.
        QCOMPARE(second.geometry(), placed);
        QVERIFY(!second.isMaximized());
        second.showMaximized();
        QTest::qWait(0);
        QVERIFY(second.close());
    }
    MainWindow third(*m_session, m_dialogs, m_clock);
    third.show();
    // Closed maximised, the third window starts maximised.
    QVERIFY(third.isMaximized());
    third.showNormal();
    QTest::qWait(0);
    // Going back to normal restores the geometry stored before maximising, not a default one.
    QCOMPARE(third.geometry(), placed); // the size it had before being maximised
    // The stored placement is cleared so later runs start without it.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brevano"), QStringLiteral("Brevano"))
        .clear();
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
