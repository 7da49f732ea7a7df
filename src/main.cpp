#include "app/clock.h"
#include "app/session.h"
#include "app/startup.h"
#include "ui/app/MainWindow.h"
#include "ui/app/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevano"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    brevano::Session session;
    session.setApplicationFolder(QCoreApplication::applicationDirPath());
    session.setWorkingFolder(QDir::currentPath());
    brevano::SystemClock clock;
    brevano::ui::QtDialogs dialogs;

    brevano::start(session, dialogs);

    brevano::ui::MainWindow window(session, dialogs, clock);
    dialogs.setParent(&window);
    window.show();
    return app.exec();
}
