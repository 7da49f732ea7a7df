#pragma once
// Brev1: the multiple-document main window with the register toolbar, the
// menus and the four-panel status bar.
#include "app/statusline.h"
#include "session/startup.h"
#include "ui/shell/OptionsWindow.h"
#include "ui/shell/TipWindow.h"
#include "ui/shell/WindowContext.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QAction;

namespace brevano {
class Session;
class Dialogs;
class Clock;
} // namespace brevano

namespace brevano::ui {

class MainWindow : public QMainWindow, public StatusLine, public ChildWindows {
    Q_OBJECT
public:
    MainWindow(Session &session, Dialogs &dialogs, const Clock &clock, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The program's start: reads dati.inf and the settings file and opens the
    // database (problems are told in boxes over this window), shows the
    // window, and on the very first start (no dati.inf) offers to create the
    // first database.
    StartupResult startUp();

    Session &session() { return m_session; }
    Dialogs &dialogs() { return m_dialogs; }
    const Clock &clock() const { return m_clock; }
    QMdiArea *mdiArea() const { return m_mdi; }
    // What the windows opened from here are given of it.
    WindowContext context();

    // StatusLine
    void setPanel(int panel, const QString &text) override;
    QString panel(int panel) const override;
    void setDatabasePanelEnabled(bool enabled) override;

    // A toolbar button that opens a register: the window is made on the first
    // click, then brought forward and maximised; afterOpen runs on every click.
    // Without a database the button says how to create one.
    using RegisterFactory = std::function<QWidget *(const WindowContext &)>;
    using RegisterAfterOpen = std::function<void(QWidget *)>;
    void setRegister(MainAction button, RegisterFactory create, RegisterAfterOpen afterOpen = {});
    // ChildWindows
    QWidget *openRegister(MainAction button) const override;
    QMdiSubWindow *addChild(QWidget *child, bool maximised) override;
    void activateChild(QWidget *child) override;
    QList<QMdiSubWindow *> childWindows() const override;
    QSize areaSize() const override;
    QMainWindow &frame() override { return *this; }
    void setMainToolbarVisible(bool visible) override;
    // Closes every window opened from the main window: the windows of their
    // own (entry windows, editors) first, then the child windows. Each may ask
    // before dropping typed data; false when one stays open.
    bool closeChildWindows();

    // A click of the main toolbar's button: opens its register.
    void trigger(MainAction button);
    void statusPanelClicked(int panel);
    // "Modifica" ▸ "Nuovo": aggiungiF on the active child window, if it has one.
    void newRecord();
    void createEmptyDatabase();
    // "Salva copia del database...": an online copy where the user chooses.
    void saveDatabaseCopy();
    // "Ripristina da copia...": after a question, the database in use is
    // copied to its backup folder and replaced by the chosen copy.
    void restoreDatabaseCopy();
    // The file boxes of the two entries (the tests answer them): save tells
    // a file to write from a file to read; "" when cancelled.
    using FileChooser = std::function<QString(const QString &title, const QString &start, bool save)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void showAbout() override;
    // "Opzioni generali": the options window, made on first use.
    void showOptions();
    OptionsWindow *optionsWindow();
    // The handheld page's operations, set before the options window is made.

    QToolBar *mainToolbar() const { return m_toolbar; }
    QAction *toolbarAction(MainAction button) const;
    TipWindow *tipWindow() const { return m_tip; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RegisterEntry {
        QString panel1;
        QString panel2;
        RegisterFactory create;
        RegisterAfterOpen afterOpen;
        QPointer<QMdiSubWindow> window;
    };

    void buildToolbar();
    void buildMenus();
    void buildStatusBar();
    void showTip(const QString &text, int iconIndex, int kind);
    // Closes the windows of their own opened from owner, the deepest first.
    bool closeOwnWindows(QWidget *owner);
    // Centres a window of its own on the child-window area, on screen.
    void centreOnArea(QWidget *window) const;
    // Size, position and maximised state, kept between runs.
    void restorePlacement();
    void savePlacement() const;

    Session &m_session;
    Dialogs &m_dialogs;
    const Clock &m_clock;
    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_panels[4] = {};
    QMap<MainAction, RegisterEntry> m_registers;
    QPointer<TipWindow> m_tip;
    QPointer<OptionsWindow> m_options;
    FileChooser m_chooseFile;
};

// Wires every register window of the program to its toolbar button.
void installRegisters(MainWindow &window);

} // namespace brevano::ui
