/*
 * Implements the application's main window: a multiple-document area for the child windows, a
 * toolbar of register buttons, the menus, and four clickable status-bar panels. Each register
 * button gets a factory through setRegister, and trigger opens that register once, maximised, then
 * reuses the same sub-window. Database operations (restore, create, server connection) and closing
 * the program first call closeChildWindows. That call closes the windows opened from each window
 * before the window itself, and it stops when any window refuses to close. The window's geometry
 * is restored from the user settings and saved there when the window closes.
 */
#include "ui/shell/MainWindow.h"

#include "ui/shell/UserSettings.h"

#include "app/backup.h"
#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/version.h"
#include "db/alignment.h"
#include "db/createdatabase.h"
#include "db/databaseimport.h"
#include "session/serverconnect.h"
#include "session/session.h"
#include "session/startup.h"
#include "ui/exchange/JetImport.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/NewRecordTarget.h"
#include "ui/shell/PlaceholderSelection.h"
#include "ui/shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

namespace brevano::ui {

namespace {

// restorePlacement reads the stored geometry under this key, and savePlacement writes it there.
const auto kPlacementKey = QStringLiteral("mainWindow/geometry");

// A status-bar panel that reports clicks.
class PanelLabel : public QLabel {
public:
    // A sunken, framed label with a 2-pixel margin that runs onClick when it is clicked.
    PanelLabel(std::function<void()> onClick, QWidget *parent) : QLabel(parent), m_onClick(std::move(onClick))
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setMargin(2);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // The callback runs only when the left button is released inside the label, so a press
        // dragged out of the label and released elsewhere does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

MainWindow::MainWindow(Session &session, Dialogs &dialogs, const Clock &clock, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_dialogs(dialogs), m_clock(clock)
{
    setObjectName(QStringLiteral("Brev1"));
    setWindowTitle(QStringLiteral("Brevano"));
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QBrush(Qt::white));
    // A child window that closes (a saved editor, a preview) hands over to
    // the one that was active before it, not to the oldest one.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A register stays maximised behind an editor without making it so; an
    // editor larger than the area is reached with the scroll bars.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    buildToolbar();
    buildMenus();
    buildStatusBar();

    // Attachments are kept in the application folder's "allegati"; without it
    // the button stays disabled until the program ends.
    if (!QDir(m_session.attachmentsFolder()).exists())
        toolbarAction(MainAction::Attachments)->setEnabled(false);

    // The design size is given in twips and converted to pixels. restorePlacement, called later,
    // replaces it whenever a placement has been stored.
    resize(twipsToPixels(11880), twipsToPixels(8190));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // This centres the window on the primary screen's available area. Without a primary
        // screen, the window stays where Qt places it.
        move(area.center() - rect().center());
    }
    // Every file choice goes through this member: save picks the save dialog and any other value
    // picks the open dialog. QFileDialog returns an empty string when the user cancels, and
    // callers treat that as "do nothing".
    m_chooseFile = [this](const QString &title, const QString &start, bool save) {
        const QString filter = QStringLiteral("Database (*.db);;Tutti i file (*)");
        return save ? QFileDialog::getSaveFileName(this, title, start, filter)
                    : QFileDialog::getOpenFileName(this, title, start, filter);
    };
    // This runs after the centring above, so a stored placement overrides the centred design size.
    restorePlacement();
    installRegisters(*this);
    selectPlaceholdersOnFocus(this);
}

StartupResult MainWindow::startUp()
{
    // The database panel is updated only after start has run, because the session may gain a
    // database during start.
    const StartupResult result = start(m_session, m_dialogs, m_clock);
    setDatabasePanelEnabled(m_session.hasDatabase());
    // The window is shown before the daily backup runs, so a failure written into panels 1 and 2
    // appears in a visible window.
    show();
    if (m_session.hasDatabase()) {
        // The first start of a day copies the database to its backup
        // folder; a copy that fails is told and the program goes on.
        const backup::DailyResult daily = backup::makeDailyCopy(m_session.sharedDatabase(), m_session.databasePath(),
                                                                m_clock.today(), backup::serverCopiesRoot(m_session));
        if (daily.outcome == backup::DailyResult::Failed) {
            setPanel(1, QStringLiteral("Attenzione:"));
            setPanel(2, backup::dailyFailureText(daily));
        }
    }
    // The first-database offer is made only on a first start that ended without a database.
    // Whatever happens in it, start's own result is returned unchanged.
    if (result.firstStart && !m_session.hasDatabase())
        db::offerFirstDatabase(m_session, m_dialogs, m_clock, *this);
    return result;
}

void MainWindow::restorePlacement()
{
    // The first run keeps the design size, centred on the screen.
    const QByteArray placement = userSettings().value(kPlacementKey).toByteArray();
    // An empty value means no placement has been stored, or none could be read, and the design
    // size stays.
    if (!placement.isEmpty())
        restoreGeometry(placement);
}

void MainWindow::savePlacement() const
{
    // Only the window's place is lost when this write fails: the next run
    // opens at the design size, so nothing is reported.
    QSettings settings = userSettings();
    settings.setValue(kPlacementKey, saveGeometry());
}

MainWindow::~MainWindow()
{
    // Destroyed while shown (the event loop quit, a test): its own windows,
    // then itself, are hidden while all of them are still whole. The focus
    // leaving a field runs that window's handlers, which reach back to this
    // main window.
    QList<QPointer<QWidget>> own;
    // This collects every top-level widget whose chain of parents reaches this window. QPointer
    // lets a widget deleted while the others are being hidden be skipped.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        QWidget *p = w->parentWidget();
        while (p && p != this)
            p = p->parentWidget();
        if (p == this)
            own.append(w);
    }
    for (const QPointer<QWidget> &w : std::as_const(own))
        if (w)
            w->hide();
    hide();
    // The tip window is closed separately from the widgets hidden above.
    if (m_tip)
        m_tip->close();
}

void MainWindow::buildToolbar()
{
    // Every button after the first has separatorBefore set to true, so a separator stands between
    // each pair of buttons. Wrapping the lambda in std::function<void(MainAction)> selects the
    // template overload, which casts each int id back to MainAction.
    m_toolbar = buttonToolbar(
        this,
        {{int(MainAction::Suppliers), "Fornitori", "system-users", QStyle::SP_DirHomeIcon},
         {int(MainAction::Customers), "Clienti", "user-identity", QStyle::SP_FileDialogContentsView, true},
         {int(MainAction::PriceList), "Listino", "x-office-spreadsheet", QStyle::SP_FileDialogListView, true},
         {int(MainAction::Documents), "DDT / Prev.", "document-new", QStyle::SP_FileIcon, true},
         {int(MainAction::Invoices), "Fatture", "x-office-document", QStyle::SP_FileDialogDetailedView, true},
         {int(MainAction::Receipts), "Ricevute Fiscali", "document-print", QStyle::SP_DialogApplyButton, true},
         {int(MainAction::Attachments), "Allegati", "mail-attachment", QStyle::SP_DirOpenIcon, true},
         {int(MainAction::About), "Info...", "help-about", QStyle::SP_MessageBoxInformation, true}},
        std::function<void(MainAction)>([this](MainAction button) { trigger(button); }));
    m_toolbar->setMovable(false);
    addToolBar(m_toolbar);
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Apri"));
    file->addAction(QStringLiteral("Salva"));
    file->addAction(QStringLiteral("Salva con nome"));
    file->addSeparator();
    file->addAction(QStringLiteral("Esci"));
    // Every entry of the File menu, and the menu title itself, is disabled.
    for (QAction *a : file->actions())
        a->setEnabled(false);
    file->menuAction()->setEnabled(false);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("Modifica"));
    QAction *nuovo = edit->addAction(QStringLiteral("Nuovo"));
    nuovo->setObjectName(QStringLiteral("nuovo"));
    // Only while the main window is active: typed in a window of its own
    // (an editor), Ctrl+N must not reach the register behind it.
    nuovo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    nuovo->setShortcutContext(Qt::WindowShortcut);
    connect(nuovo, &QAction::triggered, this, &MainWindow::newRecord);

    QMenu *options = menuBar()->addMenu(QStringLiteral("Opzioni"));
    QAction *general = options->addAction(QStringLiteral("Opzioni generali"));
    general->setObjectName(QStringLiteral("opzioniGenerali"));
    connect(general, &QAction::triggered, this, &MainWindow::showOptions);
    QMenu *align = options->addMenu(QStringLiteral("Allinea"));
    // One Allinea entry is added per alignment entry, and each lambda captures its own entry by
    // value.
    for (const db::AlignmentEntry entry : db::alignmentEntries())
        connect(align->addAction(db::alignmentCaption(entry)), &QAction::triggered, this,
                [this, entry] { db::allinea(m_session.databasePath(), m_dialogs, entry); });
    auto importAction = [this](QMenu *menu, const QString &caption, db::ImportEntry entry) {
        QAction *action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, [this, entry] { db::importa(m_session, m_dialogs, entry); });
        return action;
    };
    QMenu *sync = options->addMenu(QStringLiteral("Sincronizza"));
    importAction(sync, QStringLiteral("Clienti - Orvante"), db::ImportEntry::OrvanteCustomers);
    QMenu *import = options->addMenu(QStringLiteral("Importa"));
    importAction(import, QStringLiteral("Fornitori"), db::ImportEntry::Suppliers);
    importAction(import, QStringLiteral("Clienti"), db::ImportEntry::Customers);
    // The entry is created but hidden, so its action still exists in the menu.
    importAction(import, QStringLiteral("Listino - DDT - Fatture"), db::ImportEntry::PriceListDocuments)
        ->setVisible(false);
    addJetImportEntry(import, *this);
    QAction *save = options->addAction(QStringLiteral("Salva copia del database..."));
    save->setObjectName(QStringLiteral("salvaCopiaDatabase"));
    connect(save, &QAction::triggered, this, &MainWindow::saveDatabaseCopy);
    QAction *restore = options->addAction(QStringLiteral("Ripristina da copia..."));
    restore->setObjectName(QStringLiteral("ripristinaDaCopia"));
    connect(restore, &QAction::triggered, this, &MainWindow::restoreDatabaseCopy);
    QAction *create = options->addAction(QStringLiteral("Crea database vuoto"));
    create->setObjectName(QStringLiteral("creaDatabaseVuoto"));
    connect(create, &QAction::triggered, this, &MainWindow::createEmptyDatabase);
    QAction *server = options->addAction(QStringLiteral("Collega a un server PostgreSQL..."));
    server->setObjectName(QStringLiteral("collegaServer"));
    // The open windows show the rows of the database about to be left.
    connect(server, &QAction::triggered, this, [this] {
        if (closeChildWindows())
            connectToServer(m_session, m_dialogs, *this);
    });

    QMenu *info = menuBar()->addMenu(QStringLiteral("Info.."));
    connect(info->addAction(QStringLiteral("Informazioni")), &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sb1"));
    bar->setSizeGripEnabled(false);
    // Panels are numbered 1 to 4 for setPanel, panel and the click callback, while m_panels is
    // indexed from 0. Only panel 2 gets a stretch factor of 1, so it takes all spare width.
    for (int i = 0; i < 4; ++i) {
        auto *label = new PanelLabel([this, i] { statusPanelClicked(i + 1); }, bar);
        label->setObjectName(QStringLiteral("sb1_%1").arg(i + 1));
        m_panels[i] = label;
        bar->addPermanentWidget(label, i == 1 ? 1 : 0);
    }
    setPanel(1, QStringLiteral("Informazioni prodotto:"));
    setPanel(2, QStringLiteral("Versione: ") + versionText());
    setPanel(3, QStringLiteral("DB"));
    setPanel(4, plainDate(m_clock.today()));
    // buildStatusBar already sets the database panel's state here. startUp sets it again once
    // start has run.
    setDatabasePanelEnabled(m_session.hasDatabase());
}

void MainWindow::setPanel(int panel, const QString &text)
{
    // A panel number outside 1–4 is ignored without any error.
    if (panel >= 1 && panel <= 4)
        m_panels[panel - 1]->setText(text);
}

QString MainWindow::panel(int panel) const
{
    // A panel number outside 1–4 returns an empty string.
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

void MainWindow::setDatabasePanelEnabled(bool enabled)
{
    // Index 2 is panel 3, the "DB" panel. Its enabled state follows whether the session has a
    // database.
    m_panels[2]->setEnabled(enabled);
}

QAction *MainWindow::toolbarAction(MainAction button) const
{
    return ui::toolbarAction(m_toolbar, button);
}

WindowContext MainWindow::context()
{
    // The main window itself fills both of the last two places.
    return {m_session, m_dialogs, m_clock, *this, *this};
}

void MainWindow::setRegister(MainAction button, RegisterFactory create, RegisterAfterOpen afterOpen)
{
    // A button that is missing from this map, such as Attachments or About, gets empty captions.
    // trigger then leaves panels 1 and 2 unchanged for that button.
    static const QMap<MainAction, QPair<QString, QString>> panels = {
        {MainAction::Suppliers, {QStringLiteral("Fornitori:"), QStringLiteral("Nessun fornitore selezionato...")}},
        {MainAction::Customers, {QStringLiteral("Clienti:"), QStringLiteral("Nessun cliente selezionato...")}},
        {MainAction::PriceList, {QStringLiteral("Listino:"), QStringLiteral("Nessun oggetto selezionato...")}},
        {MainAction::Documents,
         {QStringLiteral("DDT / Prev.:"), QStringLiteral("Nessun Documento Di Trasporto / Preventivo selezionato...")}},
        {MainAction::Invoices, {QStringLiteral("Fatture:"), QStringLiteral("Nessuna fattura selezionata...")}},
        {MainAction::Receipts, {QStringLiteral("Ricevute:"), QStringLiteral("Nessuna ricevuta selezionata...")}},
    };
    RegisterEntry entry;
    entry.panel1 = panels.value(button).first;
    entry.panel2 = panels.value(button).second;
    entry.create = std::move(create);
    entry.afterOpen = std::move(afterOpen);
    // A second call for the same button replaces the whole entry.
    m_registers.insert(button, entry);
}

QWidget *MainWindow::openRegister(MainAction button) const
{
    const auto it = m_registers.constFind(button);
    // This returns null when the button has no entry or no window recorded for it.
    return it != m_registers.constEnd() && it->window ? it->window->widget() : nullptr;
}

QList<QMdiSubWindow *> MainWindow::childWindows() const
{
    return m_mdi->subWindowList();
}

QSize MainWindow::areaSize() const
{
    // This is the viewport's size, so visible scroll bars are not counted.
    return m_mdi->viewport()->size();
}

void MainWindow::setMainToolbarVisible(bool visible)
{
    m_toolbar->setVisible(visible);
}

void MainWindow::activateChild(QWidget *child)
{
    // Only a widget placed directly inside a sub-window is activated. Any other widget is ignored.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget()))
        m_mdi->setActiveSubWindow(sub);
}

QMdiSubWindow *MainWindow::addChild(QWidget *child, bool maximised)
{
    // A window that was given its size keeps it; any other takes the size
    // its contents ask for (a fixed-size editor, the size it is fixed at).
    const bool sized = child->testAttribute(Qt::WA_Resized);
    const QSize given = child->size();
    QMdiSubWindow *sub = m_mdi->addSubWindow(child);
    // Closing the sub-window deletes it together with the child widget.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The filter lets eventFilter refuse a sub-window's close while windows opened from it stay
    // open.
    sub->installEventFilter(this);
    if (maximised) {
        sub->showMaximized();
    } else {
        sub->showNormal();
        // Asked once inside the frame: a window alone has wider margins.
        const QSize own = sized ? given : child->sizeHint().expandedTo(child->minimumSizeHint());
        const QSize area = m_mdi->viewport()->size();
        const QMargins frame = sub->contentsMargins(); // title bar and border
        // For example, own 400×300 with frame margins of 4, 30, 4, 4 gives 408×334. In an 800×600
        // area this stays 408×334, and the line below moves it to (196, 133).
        sub->resize(own.grownBy(frame).boundedTo(area));
        sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
    }
    m_mdi->setActiveSubWindow(sub);
    return sub;
}

void MainWindow::centreOnArea(QWidget *window) const
{
    // The area is taken in global coordinates because the window being placed is a top-level
    // window, not a sub-window.
    const QRect area(m_mdi->viewport()->mapToGlobal(QPoint(0, 0)), m_mdi->viewport()->size());
    QPoint topLeft = area.center() - QPoint(window->width() / 2, window->height() / 2);
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // Only the top-left is clamped, so the title bar stays on screen. For example, a 1200×900
        // window over an area centred at (500, 400) would start at (−100, −50) and is moved to the
        // available area's left and top.
        topLeft.setX(std::max(topLeft.x(), available.left()));
        topLeft.setY(std::max(topLeft.y(), available.top()));
    }
    window->move(topLeft);
}

void MainWindow::trigger(MainAction button)
{
    // About works with or without a database. Every other button needs one.
    if (button == MainAction::About) {
        showAbout();
        return;
    }
    if (!m_session.hasDatabase()) {
        setPanel(1, QStringLiteral("Attenzione:"));
        setPanel(2, noDatabaseText());
        m_dialogs.message(noDatabaseText(), QStringLiteral("Attenzione"), MessageIcon::Information);
        return;
    }
    auto it = m_registers.find(button);
    // A button with no entry, or with no factory, does nothing.
    if (it == m_registers.end() || !it->create)
        return;
    if (!it->window) {
        QWidget *w = it->create(context());
        // A factory that returns null leaves no window and leaves the panels unchanged.
        if (!w)
            return;
        it->window = addChild(w, true);
    } else {
        // A register that is already open is reused: it is maximised again and activated, not
        // created a second time.
        it->window->showMaximized();
        m_mdi->setActiveSubWindow(it->window);
    }
    if (!it->panel1.isEmpty()) {
        setPanel(1, it->panel1);
        setPanel(2, it->panel2);
    }
    // afterOpen runs on every trigger, both for a newly created window and for a reused one.
    if (it->afterOpen)
        it->afterOpen(it->window->widget());
}

void MainWindow::statusPanelClicked(int panel)
{
    // Only panels 3 and 4 react to clicks. Panel 3 does nothing without a database, and panels 1
    // and 2 never react.
    if (panel == 3) {
        if (!m_session.hasDatabase())
            return;
        showTip(QStringLiteral("Database: - ") + m_session.databasePath(), 0, static_cast<int>(TipKind::Database));
    } else if (panel == 4) {
        const QDateTime now = m_clock.now();
        showTip(QStringLiteral("Data: ") + formatDateTime(now, QStringLiteral("dddd, mmmm yyyy"))
                    + QStringLiteral(" Ora: ") + formatDateTime(now, QStringLiteral("hh:mm")),
                1, static_cast<int>(TipKind::Date));
    }
}

void MainWindow::showTip(const QString &text, int iconIndex, int kind)
{
    // Only one tip is kept: any earlier tip is closed first.
    if (m_tip)
        m_tip->close();
    // Icon index 0 gives the disk icon. Any other index gives the calendar icon.
    const QIcon icon = iconIndex == 0 ? themedIcon("drive-harddisk", QStyle::SP_DriveHDIcon)
                                      : themedIcon("x-office-calendar", QStyle::SP_FileDialogInfoView);
    m_tip = new TipWindow(text, icon, this);
    // A minimised window has no useful frame geometry to place the tip from, so the tip is then
    // left where it opens.
    if (!isMinimized())
        m_tip->move(TipWindow::position(frameGeometry(), m_tip->width(), isMaximized(), static_cast<TipKind>(kind)));
    m_tip->show();
    m_tip->activateWindow();
}

void MainWindow::newRecord()
{
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    if (!sub)
        return;
    // Ctrl+N acts only when the active sub-window's widget implements NewRecordTarget. Otherwise
    // it does nothing.
    if (auto *target = dynamic_cast<NewRecordTarget *>(sub->widget()))
        target->aggiungiF();
}

void MainWindow::createEmptyDatabase()
{
    // The open windows show and act on the rows of the database in use: they
    // close before it changes, and a window that keeps its typed data keeps
    // the database too.
    if (!closeChildWindows())
        return;
    db::creaDatabaseVuoto(m_session, m_dialogs, m_clock, *this);
}

void MainWindow::saveDatabaseCopy()
{
    if (!m_session.hasDatabase()) {
        m_dialogs.message(noDatabaseText(), QStringLiteral("Attenzione"), MessageIcon::Information);
        return;
    }
    const QString missing = backup::missingToolText(m_session.databasePath());
    if (!missing.isEmpty()) {
        m_dialogs.message(missing + u'.', QStringLiteral("Salva copia del database"), MessageIcon::Warning);
        return;
    }
    const QString root = backup::serverCopiesRoot(m_session);
    // When the daily copy path has a "/backup/" segment, it is removed, so the proposal sits one
    // folder up. For example, a/backup/b.db becomes a/b.db.
    const QString proposed = backup::dailyCopyPath(m_session.databasePath(), m_clock.today(), root)
                                 .replace(QStringLiteral("/backup/"), QStringLiteral("/"));
    QString path = m_chooseFile(QStringLiteral("Salva copia del database"), proposed, true);
    if (path.isEmpty())
        return;
    // A name typed without a suffix takes the proposal's suffix. For example, "copia" becomes
    // "copia.db" when the proposal ends in .db.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".") + QFileInfo(proposed).suffix();
    QString error;
    if (!backup::copyDatabase(m_session.sharedDatabase(), path, &error)) {
        m_dialogs.message(QStringLiteral("Copia del database non salvata: %1.").arg(error), QStringLiteral("Errore"),
                          MessageIcon::Critical);
        return;
    }
    setPanel(1, QStringLiteral("Copia salvata in:"));
    setPanel(2, QDir::toNativeSeparators(path));
}

void MainWindow::restoreDatabaseCopy()
{
    if (!m_session.hasDatabase()) {
        m_dialogs.message(noDatabaseText(), QStringLiteral("Attenzione"), MessageIcon::Information);
        return;
    }
    const QString missing = backup::missingToolText(m_session.databasePath(), true);
    if (!missing.isEmpty()) {
        m_dialogs.message(missing + u'.', QStringLiteral("Ripristina da copia"), MessageIcon::Warning);
        return;
    }
    const QString folder = backup::backupFolder(m_session.databasePath(), backup::serverCopiesRoot(m_session));
    const QString copy = m_chooseFile(QStringLiteral("Ripristina da copia"), folder, false);
    if (copy.isEmpty())
        return;
    // The steps run in this order: tool check, file choice, confirmation, then closing the
    // windows. A cancel at any step leaves both the database and the windows untouched.
    if (!m_dialogs.askYesNo(QStringLiteral("Sostituire il database \"%1\" con la copia \"%2\"?\n"
                                           "Il database attuale viene prima salvato nella cartella \"%3\".")
                                .arg(QDir::toNativeSeparators(m_session.databasePath()), QDir::toNativeSeparators(copy),
                                     QDir::toNativeSeparators(folder)),
                            QStringLiteral("Ripristina da copia"), MessageIcon::Question))
        return;
    // The open windows show the rows of the database about to be replaced.
    if (!closeChildWindows())
        return;
    const backup::RestoreResult r = backup::restoreCopy(m_session, copy, m_clock.now());
    // The panel is updated even on failure, because the session may be left without a database.
    setDatabasePanelEnabled(m_session.hasDatabase());
    if (!r.restored) {
        QString text = QStringLiteral("Ripristino non riuscito: %1.").arg(r.error);
        if (!r.safetyCopy.isEmpty())
            text += QStringLiteral("\nIl database com'era prima è salvato in \"%1\".")
                        .arg(QDir::toNativeSeparators(r.safetyCopy));
        m_dialogs.message(text, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    setPanel(1, QStringLiteral("Database ripristinato:"));
    setPanel(2, QStringLiteral("copia di sicurezza del precedente in ") + QDir::toNativeSeparators(r.safetyCopy));
}

bool MainWindow::closeOwnWindows(QWidget *owner)
{
    // A window opened from another lies deeper in the chain of parents: a
    // line window closes before the editor that opened it.
    QList<QPair<int, QPointer<QWidget>>> own;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w == owner || !w->isVisible())
            continue;
        int depth = 0;
        QWidget *p = w->parentWidget();
        for (; p && p != owner; p = p->parentWidget())
            ++depth;
        if (p == owner)
            own.append({depth, w});
    }
    // Deeper windows close first, and windows at equal depth keep their top-level order. For
    // example, an editor at depth 0 and a line window opened from it at depth 1 close as the line
    // window, then the editor.
    std::stable_sort(own.begin(), own.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &entry : std::as_const(own))
        if (entry.second && entry.second->isVisible() && !entry.second->close())
            return false;
    return true;
}

bool MainWindow::closeChildWindows()
{
    if (!closeOwnWindows(this))
        return false;
    // Sub-windows close newest first. Each close passes through eventFilter, which first closes
    // that sub-window's own windows.
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (!(*it)->close())
            return false;
    return true;
}

bool MainWindow::event(QEvent *event)
{
    // The windows of their own opened from here (the customer and article
    // editors) open centred on the child-window area, unless they place
    // themselves.
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // The filter is installed on every widget child, so eventFilter receives their Show
        // events.
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && watched->parent() == this) {
        auto *w = static_cast<QWidget *>(watched);
        // A window is centred on every Show, unless Qt::WA_Moved shows it was placed explicitly.
        if (w->windowType() == Qt::Window && !w->testAttribute(Qt::WA_Moved))
            centreOnArea(w);
    }
    // A child window takes the windows opened from it along when it closes.
    if (event->type() == QEvent::Close && qobject_cast<QMdiSubWindow *>(watched)
        && !closeOwnWindows(static_cast<QWidget *>(watched))) {
        // Ignoring the event and returning true stops the sub-window from closing.
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showAbout()
{
    // The dialog is modal and lives on the stack, so it is destroyed when exec returns.
    AboutWindow about(this);
    about.exec();
}

OptionsWindow *MainWindow::optionsWindow()
{
    // The options window is created on first use and then kept, so later calls reuse the same
    // window.
    if (!m_options)
        m_options = new OptionsWindow(context());
    return m_options;
}

void MainWindow::showOptions()
{
    optionsWindow()->apri();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, whatever else is open; a
    // window that keeps its typed data keeps the program running.
    if (!closeChildWindows()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The placement is saved only for an accepted close. closeAllWindows then closes every
    // remaining top-level window, including ones not owned by this window.
    if (event->isAccepted()) {
        savePlacement();
        QApplication::closeAllWindows();
    }
}

} // namespace brevano::ui
