#pragma once
// What a window test stands on: a fresh database with the rows the test
// needs, a session open on it, dialogs answered by the test, a fixed clock
// and the main window shown offscreen.
#include "app/clock.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/shell/MainWindow.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace brevano::test {

struct UiWorld {
    explicit UiWorld(const QDateTime &now, const QStringList &rows = {}) : clock(now)
    {
        for (const QString &sql : rows)
            if (!db.exec(sql))
                qFatal("fixture row refused: %s", qPrintable(sql));
        session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
        session.setWorkingFolder(dir.path());
        if (!session.openDatabase(db.path(), nullptr))
            qFatal("cannot open the test database");
        main = std::make_unique<ui::MainWindow>(session, dialogs, clock);
        main->show();
    }
    ~UiWorld() { main.reset(); }

    QTemporaryDir dir;
    TempDatabase db;
    Session session;
    ScriptedDialogs dialogs;
    FixedClock clock;
    std::unique_ptr<ui::MainWindow> main;
};

} // namespace brevano::test
