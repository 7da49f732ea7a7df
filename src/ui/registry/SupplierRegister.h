#pragma once
// Fornitori: the register of suppliers and carriers, with its quick search,
// toolbar, pop-up menu and due-date panel.
#include "registry/supplier.h"
#include "ui/shell/NewRecordTarget.h"
#include "ui/shell/RegisterWindow.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace brevano::ui {

class SupplierDueDatesPanel;
class SupplierEditor;
class SupplierMenu;

class SupplierRegister : public QWidget, public NewRecordTarget {
    Q_OBJECT
public:
    explicit SupplierRegister(const WindowContext &context, QWidget *parent = nullptr);

    // The main toolbar's "Fornitori": first search field, every supplier.
    void apri();
    // aggiorna: the list with every supplier, or with the quick search.
    void aggiornaTutti();
    void aggiornaRicerca();

    // NewRecordTarget: the editor for a new supplier.
    void aggiungiF() override;
    // The editor for the selected supplier; nothing on an empty list.
    void modifica();
    // Deletes the supplier with that code after confirmation.
    void elimina(qint64 id);

    // The toolbar's buttons, by caption.
    // A click of that toolbar button.
    void trigger(RegisterAction id);
    QAction *action(RegisterAction id) const;

    // The pop-up menu at a point of the list (right button released).
    void showMenu(const QPoint &listPos);

    QTreeWidget *list() const { return m_list; }
    QLineEdit *searchText() const { return m_search; }
    QComboBox *searchField() const { return m_field; }
    SupplierDueDatesPanel *dueDates() const { return m_dueDates; }
    SupplierEditor *editor() const;
    SupplierMenu *menu() const;

    // The selected row's code and name ("" / 0 when none).
    qint64 selectedId() const;
    QString selectedName() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QList<registry::Supplier> &rows, const QString &error);
    void rowClicked();
    void enableRowActions(bool enabled);
    // The open editor gives way to the record asked for; false when it stays.
    bool releaseEditor();
    SupplierEditor *openEditor();

    WindowContext m_ctx;
    QToolBar *m_toolbar = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_field = nullptr;
    QTreeWidget *m_list = nullptr;
    SupplierDueDatesPanel *m_dueDates = nullptr;
    QList<registry::Supplier> m_rows;
    QPointer<SupplierEditor> m_editor;
    QPointer<SupplierMenu> m_menu;
    bool m_rowActions = false;
};

} // namespace brevano::ui
