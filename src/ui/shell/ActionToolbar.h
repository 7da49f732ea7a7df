#pragma once
// Toolbars whose buttons are actions known by an id (a window's own enum),
// never by their captions.
#include <QIcon>
#include <QList>
#include <QStyle>
#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace brevano::ui {

// The desktop theme's icon of that name, Qt's standard icon without a theme.
QIcon themedIcon(const char *name, QStyle::StandardPixmap fallback);

struct ToolbarButton {
    int id;
    const char *caption;
    const char *icon = nullptr; // theme name; none: text only
    QStyle::StandardPixmap fallback = QStyle::SP_CustomBase;
    bool separatorBefore = false;
};

// A toolbar "tb1" with text under the icons; a click runs onClick with the
// button's id.
QToolBar *buttonToolbar(QWidget *parent, const QList<ToolbarButton> &buttons, std::function<void(int id)> onClick);
// The action of the button with that id.
QAction *toolbarAction(const QToolBar *bar, int id);

// The same, typed by a window's own enum of its buttons.
template <typename Id>
QToolBar *buttonToolbar(QWidget *parent, const QList<ToolbarButton> &buttons, std::function<void(Id id)> onClick)
{
    return buttonToolbar(parent, buttons, [onClick = std::move(onClick)](int id) { onClick(static_cast<Id>(id)); });
}
template <typename Id>
QAction *toolbarAction(const QToolBar *bar, Id id)
{
    return toolbarAction(bar, static_cast<int>(id));
}

// "Gennaio" … "Dicembre", the month options of the search frames.
QString monthCaption(int month);

} // namespace brevano::ui
