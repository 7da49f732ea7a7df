#include "app/clock.h"
#include "app/session.h"
#include "app/startup.h"
#include "app/userfolders.h"
#include "app/version.h"
#include "ui/app/MainWindow.h"
#include "ui/app/QtDialogs.h"
#include "ui/app/QtTranslations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevano"));
    QApplication::setApplicationVersion(brevano::versionText());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brevano.Brevano"));
    QCommandLineParser arguments;
    arguments.addVersionOption();
    arguments.process(app);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    if (!brevano::ui::installQtItalian(app))
        std::fputs("Traduzioni italiane di Qt non trovate (pacchetto qt6-translations-l10n): "
                   "i testi propri di Qt restano in inglese.\n",
                   stderr);

    brevano::Session session;
    const QString programFolder = QCoreApplication::applicationDirPath();
    brevano::placeFolders(session, programFolder, brevano::isWritableFolder(programFolder),
                          QDir::currentPath(), brevano::systemLocations());
    brevano::SystemClock clock;
    brevano::ui::QtDialogs dialogs;

    // The boxes of the start-up (a settings file to check, a database that
    // cannot be opened, the first database) are centred on the main window.
    brevano::ui::MainWindow window(session, dialogs, clock);
    dialogs.setParent(&window);
    window.startUp();
    return app.exec();
}
