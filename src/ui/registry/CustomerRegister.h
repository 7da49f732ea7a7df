#pragma once
// Clienti: the customer register. Lists the customers, searches them, opens
// the customer editor, deletes customers, keeps the payment terms and offers
// the customer prints.
#include "registry/customer.h"
#include "ui/shell/RegisterWindow.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;
class QTreeView;

namespace brevano::ui {

class CustomerEditor;
class CustomerMenu;
class CustomerListModel;
class CustomerPaymentTermsPanel;
class CustomerPrintPanel;

// "Modifica" ▸ "Nuovo" (Ctrl+N) does not reach this register: its own
// "Nuovo" button opens the editor.
class CustomerRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit CustomerRegister(const WindowContext &context, QWidget *parent = nullptr);
    ~CustomerRegister() override;

    // From the main toolbar: both choices back to their first entry, every customer listed.
    void apri();
    // aggiorna with every customer, and with the quick search as it stands.
    void aggiornaTutti();
    void aggiornaRicerca();

    void nuovo();
    void modifica();
    void elimina(qint64 id);
    void showMenu(const QPoint &globalPos);

    std::optional<registry::Customer> selectedCustomer() const;
    bool selectRow(int row); // as a click on the row
    CustomerListModel *model() const { return m_model; }
    QTreeView *list() const { return modelList(); }
    QLineEdit *searchText() const { return RegisterWindow::searchField(); }
    // The choice of the column searched (the text is searchText).
    QComboBox *searchField() const { return m_field; }
    CustomerEditor *editor() const;
    CustomerMenu *menu() const;
    CustomerPrintPanel *printPanel() const { return m_print; }
    CustomerPaymentTermsPanel *paymentTermsPanel() const { return m_payments; }

protected:
    void actionTriggered(RegisterAction id) override;
    void quickSearch() override { aggiornaRicerca(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(QList<registry::Customer> rows, const QString &error, bool ok);
    void rowClicked();
    // The open editor gives way to another customer; false when it stays.
    bool releaseEditor();
    void openEditor(const std::optional<registry::Customer> &row);
    void togglePrintPanel();
    void togglePaymentTermsPanel();
    void printList();      // "Tutti i clienti"
    void printAnalitica(); // "Analitica"

    QComboBox *m_field = nullptr;
    QComboBox *m_sort = nullptr;
    CustomerListModel *m_model = nullptr;
    CustomerPrintPanel *m_print = nullptr;
    CustomerPaymentTermsPanel *m_payments = nullptr;
    QPointer<CustomerEditor> m_editor;
    QPointer<CustomerMenu> m_menu;
};

} // namespace brevano::ui
