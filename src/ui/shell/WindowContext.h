#pragma once
// What a window uses of the program around it: the session, the dialogs, the
// clock, the status line and the child-window area of the main window.
#include "app/statusline.h"

#include <QList>

class QMainWindow;
class QMdiSubWindow;
class QSize;
class QWidget;

namespace brevano {
class Session;
class Dialogs;
class Clock;
} // namespace brevano

namespace brevano::ui {

// The buttons of the main toolbar, each opening a register (or the about box).
enum class MainAction { Suppliers, Customers, PriceList, Documents, Invoices, Receipts, Attachments, About };

// The child-window area.
class ChildWindows {
public:
    virtual ~ChildWindows() = default;
    // Shows a child window inside the main window: registers maximised, any
    // other window at its own size, centred in the area.
    virtual QMdiSubWindow *addChild(QWidget *child, bool maximised) = 0;
    // Brings forward the child window that shows child.
    virtual void activateChild(QWidget *child) = 0;
    // The register of that toolbar button when it is open.
    virtual QWidget *openRegister(MainAction button) const = 0;
    // The child windows shown in the area.
    virtual QList<QMdiSubWindow *> childWindows() const = 0;
    // The size of the area's visible part.
    virtual QSize areaSize() const = 0;
    // The main window itself: the parent of the windows of their own, of
    // boxes and menus; the print preview puts its toolbars on it.
    virtual QMainWindow &frame() = 0;
    // The register toolbar, hidden while the print preview shows its own.
    virtual void setMainToolbarVisible(bool visible) = 0;
    // The about box.
    virtual void showAbout() = 0;
};

struct WindowContext {
    Session &session;
    Dialogs &dialogs;
    const Clock &clock;
    StatusLine &status;
    ChildWindows &children;
};

} // namespace brevano::ui
