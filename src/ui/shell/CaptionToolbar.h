#pragma once
// Toolbars whose buttons are told apart by their captions, a click being
// dispatched on the caption.
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QStyle>
#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace brevano::ui {

// The desktop theme's icon of that name, Qt's standard icon without a theme.
QIcon themedIcon(const char *name, QStyle::StandardPixmap fallback);

struct ToolbarButton {
    const char *caption;
    const char *icon = nullptr;  // theme name; none: text only
    QStyle::StandardPixmap fallback = QStyle::SP_CustomBase;
    bool separatorBefore = false;
};

// A toolbar "tb1" with text under the icons.
QToolBar *buttonToolbar(QWidget *parent, const QList<ToolbarButton> &buttons,
                        std::function<void(const QString &caption)> onClick);
// The same from captions only; "|" places a separator.
QToolBar *captionToolbar(QWidget *parent, const QStringList &captions,
                         std::function<void(const QString &caption)> onClick);
QAction *actionByCaption(const QToolBar *bar, const QString &caption);

// "Gennaio" … "Dicembre", the month options of the search frames.
QString monthCaption(int month);

} // namespace brevano::ui
