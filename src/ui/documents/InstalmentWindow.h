#pragma once
// ScadenzeIns: one instalment of the invoice open in the entry window, new
// ("Inserisci") or being changed ("Aggiorna").
#include "documents/duedateentry.h"
#include "ui/shell/WindowContext.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brevano::ui {

class InstalmentWindow : public QDialog {
    Q_OBJECT
public:
    // saved runs after a row was written, before the window closes.
    InstalmentWindow(const WindowContext &ctx, const documents::InvoiceRef &invoice, std::function<void()> saved,
                     QWidget *parent = nullptr);

    // A new instalment: "Insoluto", today, the default description.
    void startNew();
    // The instalment of the row, with "Aggiorna".
    void startChange(const documents::InstalmentRow &row);

    // "Inserisci"/"Aggiorna": true when the row was written and the window closed.
    bool save();

    QDateEdit *dateField() const { return m_valuta; }
    QLineEdit *amountField() const { return m_importo; }
    QComboBox *stateList() const { return m_stato; }
    QLineEdit *descriptionField() const { return m_descrizione; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    // Says when the invoice's instalments no longer add up to its total.
    QLabel *instalmentWarning() const { return m_warning; }

private:
    void checkInstalments();

    WindowContext m_ctx;
    documents::InvoiceRef m_invoice;
    std::function<void()> m_saved;
    qint64 m_id = 0; // the row being changed, 0 for a new one

    QDateEdit *m_valuta = nullptr;
    QLineEdit *m_importo = nullptr;
    QComboBox *m_stato = nullptr;
    QLineEdit *m_descrizione = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_warning = nullptr;
};

} // namespace brevano::ui
