#pragma once
// fornitorimenu: the small pop-up menu opened by a right click on the
// supplier list. It grows in a few steps, closes itself after five seconds
// without pointer movement or when it loses focus.
#include <QFrame>
#include <QTimer>
#include <functional>

class QLabel;

namespace brevano::ui {

class SupplierMenu : public QFrame {
    Q_OBJECT
public:
    enum class Entry { Search, Info, New, Change, Delete, Print, Exit };

    struct Actions {
        std::function<void()> info;
        std::function<void()> nuovo;
        std::function<void()> modifica;
        std::function<void()> elimina;
        std::function<void()> esci;
    };

    // editable: "Modifica" and "Elimina" are enabled (a supplier was clicked).
    SupplierMenu(const QString &supplierName, bool editable, Actions actions, QWidget *parent = nullptr);

    // Shows the menu at a screen position and starts its growth.
    void popupAt(const QPoint &globalPos);

    // Runs that entry as a click would.
    void activate(Entry id);
    QLabel *entry(Entry id) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void highlight(QLabel *entry);
    void grow();

    Actions m_actions;
    QList<QLabel *> m_entries;
    QList<Entry> m_ids; // of m_entries, in their order
    QTimer m_growth;
    QTimer m_idle;
    int m_step = 0;
};

} // namespace brevano::ui
