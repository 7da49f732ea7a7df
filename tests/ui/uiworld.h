#pragma once
// What a window test stands on: a fresh database with the rows the test
// needs, a session open on it, dialogs answered by the test, a fixed clock
// and the main window shown offscreen.
#include "app/clock.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/shell/MainWindow.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace brevano::test {

struct UiWorld {
    explicit UiWorld(const QDateTime &now, const QStringList &rows = {}) : clock(now)
    {
        for (const QString &sql : rows)
            if (!db.exec(sql))
                qFatal("fixture row refused: %s", qPrintable(sql));
        open();
    }
    // The rows written by `fill` (with the builders of fixtures.h), which
    // answers false when one is refused.
    UiWorld(const QDateTime &now, const std::function<bool(const QSqlDatabase &)> &fill) : clock(now)
    {
        if (!fill(db.db()))
            qFatal("fixture row refused");
        open();
    }
    ~UiWorld() { main.reset(); }

    void open()
    {
        session.setApplicationFolder(dir.filePath(QStringLiteral("bin")));
        session.setWorkingFolder(dir.path());
        if (!session.openDatabase(db.path(), nullptr))
            qFatal("cannot open the test database");
        main = std::make_unique<ui::MainWindow>(session, dialogs, clock);
        main->show();
    }

    QTemporaryDir dir;
    TempDatabase db;
    Session session;
    ScriptedDialogs dialogs;
    FixedClock clock;
    std::unique_ptr<ui::MainWindow> main;
};

} // namespace brevano::test
