#pragma once
// ListinoIns: the article editor, a fixed-size window of its own. New or
// modify mode (the save button reads "Inserisci" or "Aggiorna"); in modify
// mode "Dettagli -->" shows the article's customer prices.
#include "registry/articleform.h"
#include "registry/pricelistregister.h"
#include "ui/shell/UnsavedEntry.h"
#include "ui/shell/WindowContext.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class PriceListRegister;

class ArticleEditor : public QWidget {
    Q_OBJECT
public:
    static ArticleEditor *openNew(const WindowContext &ctx, PriceListRegister *reg);
    static ArticleEditor *openForModify(const WindowContext &ctx, PriceListRegister *reg,
                                        const registry::PriceListRow &row);

    // controllo on the fields as they stand; shows the error line and enables
    // the save button when it passes.
    bool controllo();
    void salva();                // "Inserisci" / "Aggiorna"
    void annulla();              // "Annulla"
    void toggleSupplierPicker(); // ".."
    void toggleDetails();        // "Dettagli -->" / "<-- Dettagli"
    void aggiungi();             // "Aggiungi", three states
    void eliminaPrezzo();        // "Elimina" of the customer prices

    enum class AddState { Closed, NotReady, Ready };
    AddState addState() const { return m_addState; }

    // Controls, for the register and the tests.
    QLineEdit *codice() const { return m_codice; }
    QLineEdit *descrizione() const { return m_descrizione; }
    QLineEdit *fornitore() const { return m_fornitore; }
    QLineEdit *costo() const { return m_costo; }
    QLineEdit *prezzo() const { return m_prezzo; }
    QComboBox *iva() const { return m_iva; }
    QComboBox *unita() const { return m_unita; }
    QLineEdit *valoreMinimo() const { return m_valoreMinimo; }
    QLineEdit *attuali() const { return m_attuali; }
    QLabel *attualiLabel() const { return m_attualiLabel; }
    QPlainTextEdit *note() const { return m_note; }
    QLabel *errorLine() const { return m_errorText; }
    QLabel *infoLine() const { return m_info; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *supplierButton() const { return m_supplierButton; }
    QPushButton *detailsButton() const { return m_details; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deletePriceButton() const { return m_deletePrice; }
    QFrame *supplierPicker() const { return m_supplierPanel; }
    QLineEdit *supplierSearch() const { return m_supplierSearch; }
    QTreeWidget *supplierList() const { return m_supplierList; }
    QFrame *customerPicker() const { return m_customerPanel; }
    QLineEdit *customerSearch() const { return m_customerSearch; }
    QTreeWidget *customerList() const { return m_customerList; }
    QLabel *customerName() const { return m_customerName; }
    QLineEdit *customerPrice() const { return m_customerPrice; }
    QTreeWidget *priceList() const { return m_priceList; }
    qint64 supplierId() const { return m_supplierId; }
    QString loadedCode() const { return m_loadedCode; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The close box asks the question of "Annulla" before dropping typed data.
    void closeEvent(QCloseEvent *event) override;

private:
    // Fills the fields with the article opened for a change.
    void showArticle(const registry::PriceListRow &row);
    // The save found the article changed at another desk: asks whether to
    // read it again, dropping what was typed here.
    void offerReload();
    ArticleEditor(const WindowContext &ctx, PriceListRegister *reg);
    void build();
    void buildCustomerPanel(QWidget *panel);
    registry::ArticleForm form() const;
    void showForm(const registry::ArticleForm &f);
    void showErrors(const QString &line);
    void fieldInfo(QWidget *field);
    void leaveField(QWidget *field);
    void unitChanged();
    void fillSuppliers();
    void supplierChosen();
    void fillCustomers();
    void customerChosen();
    void checkCustomerPrice();
    void closeCustomerPicker();
    void fillPrices();
    void reloadRegisterAndClose();
    void paint(QWidget *w, const QColor &colour);
    QString noteText() const; // as stored, CR LF line ends
    QStringList fields() const;
    bool askCancel();

    WindowContext m_ctx;
    QPointer<PriceListRegister> m_register;
    QString m_loadedCode;
    QString m_loadedDescription;
    db::RowSnapshot m_loaded; // the base row as read when opened
    qint64 m_supplierId = 0;
    qint64 m_customerId = 0;
    bool m_checking = false;
    bool m_wide = false;
    AddState m_addState = AddState::Closed;
    UnsavedEntry m_unsaved;

    QFrame *m_errorFrame = nullptr;
    QLabel *m_errorIcon = nullptr;
    QLabel *m_errorText = nullptr;
    QLineEdit *m_codice = nullptr;
    QLineEdit *m_descrizione = nullptr;
    QLineEdit *m_fornitore = nullptr;
    QPushButton *m_supplierButton = nullptr;
    QLineEdit *m_costo = nullptr;
    QLineEdit *m_prezzo = nullptr;
    QComboBox *m_iva = nullptr;
    QList<double> m_vatRates; // in use, as read when the editor opened
    QComboBox *m_unita = nullptr;
    QLineEdit *m_valoreMinimo = nullptr;
    QLineEdit *m_attuali = nullptr;
    QLabel *m_attualiLabel = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QLabel *m_info = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_details = nullptr;
    QWidget *m_form = nullptr;

    QFrame *m_supplierPanel = nullptr;
    QLineEdit *m_supplierSearch = nullptr;
    QTreeWidget *m_supplierList = nullptr;

    QWidget *m_customerSide = nullptr;
    QTreeWidget *m_priceList = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_deletePrice = nullptr;
    QFrame *m_customerPanel = nullptr;
    QLineEdit *m_customerSearch = nullptr;
    QTreeWidget *m_customerList = nullptr;
    QLabel *m_customerName = nullptr;
    QLineEdit *m_customerPrice = nullptr;
};

} // namespace brevano::ui
