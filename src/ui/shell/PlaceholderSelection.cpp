#include "ui/shell/PlaceholderSelection.h"

#include "app/placeholder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace brevano::ui {

namespace {

// Selects the whole text of a writable field that holds the placeholder.
bool selectPlaceholder(QObject *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        if (line->isReadOnly() || !isPlaceholder(line->text()))
            return false;
        line->selectAll();
        return true;
    }
    if (auto *text = qobject_cast<QPlainTextEdit *>(field)) {
        if (text->isReadOnly() || !isPlaceholder(text->toPlainText()))
            return false;
        text->selectAll();
        return true;
    }
    return false;
}

class PlaceholderSelector : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason
            && selectPlaceholder(watched)) {
            // A mouse press places the cursor after the focus arrives: select
            // again once the press has been handled.
            QMetaObject::invokeMethod(
                watched, [watched] { selectPlaceholder(watched); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void selectPlaceholdersOnFocus(QObject *owner)
{
    qApp->installEventFilter(new PlaceholderSelector(owner));
}

} // namespace brevano::ui
