/*
 * Starts the program: it sets Qt up for Italian, places the session's folders, and lets the
 * command line handle help, version and jobs. Only when the command line asks for it does the main
 * window open. Folders are placed before the command line runs, so jobs see the same working and
 * attachment folders as the window.
 */
#include "app/clock.h"
#include "app/commandline.h"
#include "app/version.h"
#include "session/session.h"
#include "session/startup.h"
#include "session/userfolders.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QtDialogs.h"
#include "ui/shell/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Help, version and the jobs open no window: they need no display.
    const bool headless = brevano::cli::runsWithoutWindow(argc, argv);
    // A QT_QPA_PLATFORM already set in the environment is kept. Otherwise runs without a window
    // use the offscreen platform, which has to be chosen before QApplication is constructed.
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevano"));
    QApplication::setApplicationVersion(brevano::versionText());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brevano.Brevano"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // The warning goes to stderr only for window runs, so headless output holds only what the jobs
    // write.
    if (!brevano::ui::installQtItalian(app) && !headless)
        std::fputs("Traduzioni italiane di Qt non trovate (pacchetto qt6-translations-l10n): "
                   "i testi propri di Qt restano in inglese.\n",
                   stderr);

    brevano::Session session;
    const QString programFolder = QCoreApplication::applicationDirPath();
    brevano::placeFolders(session, programFolder, brevano::isWritableFolder(programFolder), QDir::currentPath(),
                          brevano::systemLocations());

    {
        // The streams live in this block, so they are flushed and destroyed before the window
        // starts.
        QTextStream out(stdout);
        QTextStream err(stderr);
        const brevano::cli::Outcome outcome = brevano::cli::handle(app.arguments(), session, out, err);
        if (!outcome.startWindow)
            return outcome.exitCode;
    }

    brevano::SystemClock clock;
    brevano::ui::QtDialogs dialogs;

    // The boxes of the start-up (a settings file to check, a database that
    // cannot be opened, the first database) are centred on the main window.
    brevano::ui::MainWindow window(session, dialogs, clock);
    // The dialogs get the window as parent only once it exists, so the boxes raised by startUp are
    // centred on it.
    dialogs.setParent(&window);
    window.startUp();
    return app.exec();
}
