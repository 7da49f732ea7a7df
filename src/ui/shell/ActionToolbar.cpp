/*
 * Helper functions for building toolbars whose buttons are known by an integer id rather than by
 * their captions. buttonToolbar builds the bar, and each button's action carries its id both as
 * its data and in the click callback. toolbarAction later finds the action again by that id. The
 * typed template overloads in the header cast a window's own enum to and from these integer ids.
 */
#include "ui/shell/ActionToolbar.h"

#include "app/dateformat.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

namespace brevano::ui {

QIcon themedIcon(const char *name, QStyle::StandardPixmap fallback)
{
    // The fallback icon is built before the theme is asked, and it is used whenever the theme has
    // no icon of that name.
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

QToolBar *buttonToolbar(QWidget *parent, const QList<ToolbarButton> &buttons, std::function<void(int id)> onClick)
{
    // The "tb1" name is given both as the window title and as the object name, so the bar can be
    // found with findChild.
    auto *bar = new QToolBar(QStringLiteral("tb1"), parent);
    bar->setObjectName(QStringLiteral("tb1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarButton &b : buttons) {
        if (b.separatorBefore)
            bar->addSeparator();
        const QString caption = QString::fromUtf8(b.caption);
        // A button with a null icon name gets a text-only action, and its fallback is then
        // ignored.
        QAction *a = b.icon ? bar->addAction(themedIcon(b.icon, b.fallback), caption) : bar->addAction(caption);
        a->setIconText(caption); // keeps "Info..." whole under its icon
        a->setData(b.id);
        const int id = b.id;
        // The id is copied into the lambda, so each action reports its own id even after the loop
        // variable has moved on.
        QObject::connect(a, &QAction::triggered, bar, [onClick, id] { onClick(id); });
    }
    return bar;
}

QAction *toolbarAction(const QToolBar *bar, int id)
{
    // Separators are skipped because their data is empty, and an empty QVariant converts to 0,
    // which would match a button with id 0.
    for (QAction *a : bar->actions())
        if (!a->isSeparator() && a->data().toInt() == id)
            return a;
    return nullptr;
}

QString monthCaption(int month)
{
    QString name = italianMonthName(month);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

} // namespace brevano::ui
