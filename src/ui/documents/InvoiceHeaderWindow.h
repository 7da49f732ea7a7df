#pragma once
// FattureIns: the header of a new invoice ("Inserimento Fatture:") or of one
// being changed ("Aggiorna Fattura:"), which also lists and edits its
// instalments.
#include "documents/duedateentry.h"
#include "documents/invoiceheader.h"
#include "ui/shell/UnsavedEntry.h"
#include "ui/shell/WindowContext.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class InstalmentWindow;

class InvoiceHeaderWindow : public QDialog {
    Q_OBJECT
public:
    // Called after a save with the saved number and year, so that the opener
    // can show that invoice.
    using Saved = std::function<void(qint64 number, int year)>;

    InvoiceHeaderWindow(const WindowContext &ctx, Saved saved, QWidget *parent = nullptr);

    // A new invoice: today's date and the proposed number.
    void startNew();
    // The invoice of that number and date, with its instalments; false when
    // it is not there.
    bool startChange(qint64 number, const QDate &date);

    bool isUpdate() const { return !m_former.isEmpty(); }
    documents::InvoiceHeader header() const;
    bool controllo();
    bool save();
    void setCustomer(qint64 id, const QString &name, const QString &pagamento);

    // The instalment frame.
    void aggiorna(); // reloads the list and "Pagata:"
    void crea();
    InstalmentWindow *aggiungi();
    InstalmentWindow *modifica();
    void elimina();
    void selectInstalment(int row);

    QLineEdit *numberField() const { return m_numero; }
    QDateEdit *dateField() const { return m_data; }
    QLabel *infoLine() const { return m_info; }
    QPlainTextEdit *noteField() const { return m_note; }
    QLabel *customerLabel() const { return m_cliente; }
    QPushButton *pickerButton() const { return m_pickerButton; }
    QGroupBox *pickerPanel() const { return m_pickerPanel; }
    QLineEdit *customerSearch() const { return m_search; }
    QTreeWidget *customerPicker() const { return m_customers; }
    QLineEdit *paymentField() const { return m_pagamento; }
    QLineEdit *daysField(int k) const { return m_sca[k - 1]; }
    QCheckBox *paidBox() const { return m_pagate; }
    QPushButton *createButton() const { return m_crea; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QGroupBox *dueDateFrame() const { return m_dueFrame; }
    QTreeWidget *dueDateList() const { return m_dueList; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *deleteButton() const { return m_delete; }
    QLabel *paidLabel() const { return m_paid; }
    // Says when the instalments no longer add up to the invoice's total.
    QLabel *instalmentWarning() const { return m_warning; }

signals:
    // The instalment list was read again: on opening and after every
    // instalment created, changed or deleted.
    void instalmentsChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    // The save found the invoice changed (or deleted) at another desk.
    void changedElsewhere(const documents::InvoiceSave &result);
    void buildDueDateFrame();
    void togglePicker();
    void fillCustomers();
    void pickCustomer();
    void cancel();
    QStringList fields() const;
    void applyHeight();
    void enableCrea();
    documents::InvoiceRef invoice() const;
    const documents::InstalmentRow *selectedInstalment() const;

    WindowContext m_ctx;
    Saved m_saved;
    QString m_former; // the number opened for changing, "" when new
    qint64 m_openedNumber = 0;
    db::RowSnapshot m_loaded; // its row as read when opened
    int m_invoiceYear = 0;    // the year of the invoice being changed
    qint64 m_clienteId = 0;
    bool m_loading = false;
    UnsavedEntry m_unsaved;
    QList<documents::InstalmentRow> m_rows;

    QLineEdit *m_numero = nullptr;
    QDateEdit *m_data = nullptr;
    QLabel *m_info = nullptr;
    QLabel *m_cliente = nullptr;
    QPushButton *m_pickerButton = nullptr;
    QGroupBox *m_pickerPanel = nullptr;
    QLineEdit *m_search = nullptr;
    QTreeWidget *m_customers = nullptr;
    QLineEdit *m_pagamento = nullptr;
    QLineEdit *m_sca[3] = {};
    QCheckBox *m_pagate = nullptr;
    QPushButton *m_crea = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;

    QGroupBox *m_dueFrame = nullptr;
    QTreeWidget *m_dueList = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_delete = nullptr;
    QLabel *m_paid = nullptr;
    QLabel *m_warning = nullptr;
};

} // namespace brevano::ui
