#pragma once
// Fatture: the invoice register.
#include "documents/invoiceregister.h"
#include "print/pagefile.h"
#include "ui/shell/RegisterWindow.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace brevano::ui {

class InvoiceHeaderWindow;
class InvoiceEditor;
class YearChooser;

class InvoiceRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit InvoiceRegister(const WindowContext &context, QWidget *parent = nullptr);

    void aggiorna(const QList<documents::InvoiceRow> &rows);
    // Opening from the main toolbar: the first time, the list shows what an
    // empty quick search shows (this year's invoices while "Anno corrente"
    // is ticked); the search text takes the focus.
    void apri();
    // Runs the last search again, keeping the selected invoice: a window
    // opened from here changed its lines or instalments.
    void reload() { m_rows.reload(); }
    void aggiornamento(); // the quick search
    void monthSearch() override;
    void numberSearch() override;
    // Shows the invoice just saved in the entry window.
    void showInvoice(qint64 number, int year);

    InvoiceHeaderWindow *nuova();
    InvoiceHeaderWindow *modifica();
    InvoiceEditor *gestione();
    void elimina();
    void printAll();       // "Avvia"
    int writeEInvoices();  // "Fatture elettroniche": every listed invoice's XML file
    void printShownList(); // "Stampa Lista Fatture visualizzate"
    // "Stampa Lista fatture con pagamenti": the listed invoices by the chosen
    // payment state; "Stampa lista scadenze con importi": the month's due dates.
    void printPaymentList();
    void printDueDateList();
    // The print frame's column switches "Totale", "Pagato", "Residuo".
    print::ListColumns listColumns() const;
    void selectRow(int index);
    void focusSearch();

    const QList<documents::InvoiceRow> &rows() const { return m_rows.rows(); }
    QComboBox *fieldChoice() const { return m_field; }
    QCheckBox *currentYearBox() const { return m_currentYear; }
    QCheckBox *immediateBox() const { return m_immediate; }
    QGroupBox *printFrame() const { return m_printFrame; }
    QCheckBox *quantityBox() const { return m_quantity; }

protected:
    void actionTriggered(RegisterAction id) override;
    void quickSearch() override { aggiornamento(); }

private:
    void rowClicked();
    void buildPrintFrame();
    void togglePrintFrame();

    RegisterRows<documents::InvoiceRow> m_rows;
    bool m_opened = false;
    QPointer<InvoiceEditor> m_editor;
    QComboBox *m_field = nullptr;
    QCheckBox *m_immediate = nullptr;
    QCheckBox *m_currentYear = nullptr;
    QCheckBox *m_byMonth = nullptr;
    QCheckBox *m_byNumber = nullptr;
    QGroupBox *m_printFrame = nullptr;
    QCheckBox *m_quantity = nullptr;
    QComboBox *m_printMonth = nullptr;
    YearChooser *m_printYear = nullptr;
    QCheckBox *m_listColumns[3] = {};
};

} // namespace brevano::ui
