#pragma once
// Register toolbars: buttons told apart by their captions, a click dispatched
// on the caption.
#include <QStringList>
#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace brevano::ui {

// "|" in captions places a separator.
QToolBar *captionToolbar(QWidget *parent, const QStringList &captions,
                         std::function<void(const QString &caption)> onClick);
QAction *actionByCaption(const QToolBar *bar, const QString &caption);

// "Gennaio" … "Dicembre", the month options of the search frames.
QString monthCaption(int month);

} // namespace brevano::ui
