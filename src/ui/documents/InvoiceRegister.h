#pragma once
// Fatture: the invoice register.
#include "documents/invoiceregister.h"
#include "print/pagefile.h"
#include "ui/shell/LastSearch.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolBar;
class QTreeWidget;

namespace brevano::ui {

class MainWindow;
class InvoiceHeaderWindow;
class InvoiceEditor;
class MonthSearchFrame;
class YearChooser;

class InvoiceRegister : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceRegister(MainWindow &main, QWidget *parent = nullptr);

    void aggiorna(const QList<documents::InvoiceRow> &rows);
    // Opening from the main toolbar: the first time, the list shows what an
    // empty quick search shows (this year's invoices while "Anno corrente"
    // is ticked); the search text takes the focus.
    void apri();
    // Runs the last search again, keeping the selected invoice: a window
    // opened from here changed its lines or instalments.
    void reload();
    void aggiornamento();  // the quick search
    void monthSearch();
    void numberSearch();
    // Shows the invoice just saved in the entry window.
    void showInvoice(qint64 number, int year);

    void toolbarClicked(const QString &caption);
    InvoiceHeaderWindow *nuova();
    InvoiceHeaderWindow *modifica();
    InvoiceEditor *gestione();
    void elimina();
    void printAll();  // "Avvia"
    void printShownList();  // "Stampa Lista Fatture visualizzate"
    // "Stampa Lista fatture con pagamenti": the listed invoices by the chosen
    // payment state; "Stampa lista scadenze con importi": the month's due dates.
    void printPaymentList();
    void printDueDateList();
    // The print frame's column switches "Totale", "Pagato", "Residuo".
    print::ListColumns listColumns() const;
    void selectRow(int index);
    void focusSearch();

    const QList<documents::InvoiceRow> &rows() const { return m_rows; }
    QTreeWidget *list() const { return m_list; }
    QAction *action(const QString &caption) const;
    QLineEdit *searchField() const { return m_search; }
    QComboBox *fieldChoice() const { return m_field; }
    QCheckBox *currentYearBox() const { return m_currentYear; }
    QCheckBox *immediateBox() const { return m_immediate; }
    QGroupBox *printFrame() const { return m_printFrame; }
    QCheckBox *quantityBox() const { return m_quantity; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readFailed(const QString &error);
    void rowClicked();
    void enableRowActions(bool enabled);
    void buildPrintFrame();
    const documents::InvoiceRow *selected() const;
    int currentYear() const;
    using Rows = QList<documents::InvoiceRow>;
    // A search's rows; none with the reason when its read failed, none
    // without one when there was nothing to search for.
    struct Found {
        std::optional<Rows> rows;
        QString error;
    };
    // Shows the rows of search and keeps it as the last search.
    void runSearch(const std::function<std::optional<Rows>(QString *error)> &search);
    // The rows found, or the read error told while the list keeps what it
    // shows; whether rows were shown.
    bool show(const Found &found);

    MainWindow &m_main;
    QList<documents::InvoiceRow> m_rows;
    LastSearch<Found> m_lastSearch;
    bool m_opened = false;
    QPointer<InvoiceEditor> m_editor;
    QToolBar *m_toolbar = nullptr;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_field = nullptr;
    QCheckBox *m_immediate = nullptr;
    QCheckBox *m_currentYear = nullptr;
    QCheckBox *m_byMonth = nullptr;
    QCheckBox *m_byNumber = nullptr;
    MonthSearchFrame *m_monthFrame = nullptr;
    QGroupBox *m_numberFrame = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_until = nullptr;
    YearChooser *m_numberYear = nullptr;
    QGroupBox *m_printFrame = nullptr;
    QCheckBox *m_quantity = nullptr;
    QComboBox *m_printMonth = nullptr;
    YearChooser *m_printYear = nullptr;
    QCheckBox *m_listColumns[3] = {};
};

} // namespace brevano::ui
