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

class SupplierRegister : public RegisterWindow, public NewRecordTarget {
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

    // The pop-up menu at a point of the list (right button released).
    void showMenu(const QPoint &listPos);

    QLineEdit *searchText() const { return RegisterWindow::searchField(); }
    // The choice of the column searched (the text is searchText).
    QComboBox *searchField() const { return m_field; }
    SupplierDueDatesPanel *dueDates() const { return m_dueDates; }
    SupplierEditor *editor() const;
    SupplierMenu *menu() const;

    // The selected row's code and name ("" / 0 when none).
    qint64 selectedId() const;
    QString selectedName() const;

protected:
    void actionTriggered(RegisterAction id) override;
    void quickSearch() override { aggiornaRicerca(); }
    void rowActionsEnabled(bool enabled) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QList<registry::Supplier> &rows, const QString &error);
    void rowClicked();
    // The open editor gives way to the record asked for; false when it stays.
    bool releaseEditor();
    SupplierEditor *openEditor();

    QComboBox *m_field = nullptr;
    SupplierDueDatesPanel *m_dueDates = nullptr;
    QList<registry::Supplier> m_rows;
    QPointer<SupplierEditor> m_editor;
    QPointer<SupplierMenu> m_menu;
    bool m_rowActions = false;
};

} // namespace brevano::ui
