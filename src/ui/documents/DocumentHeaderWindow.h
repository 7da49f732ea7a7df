#pragma once
// DDTins: the header of a new DDT or quote, or of one being changed.
#include "documents/documentheader.h"
#include "ui/shell/UnsavedEntry.h"
#include "ui/shell/WindowContext.h"

#include <QDate>
#include <QDialog>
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

class DocumentHeaderWindow : public QDialog {
    Q_OBJECT
public:
    // Called after a save with the saved number and its year.
    using Saved = std::function<void(const QString &numero, int year)>;

    DocumentHeaderWindow(const WindowContext &ctx, Saved saved, QWidget *parent = nullptr);

    // A new document: today's date; the number is the proposal of its kind.
    void startNew(bool quote);
    // A change of the document shown in the register's row.
    bool startChange(const QString &numero, const QDate &data);

    void setCustomer(qint64 id, const QString &name);
    void setCarrier(qint64 id, const QString &name);
    documents::DocumentHeader header() const;
    bool controllo();
    bool save();

    QLineEdit *numberField() const { return m_numero; }
    QCheckBox *quoteBox() const { return m_preventivo; }
    QCheckBox *notToInvoiceBox() const { return m_nonFatturare; }
    QDateEdit *dateField() const { return m_data; }
    QPlainTextEdit *noteField() const { return m_note; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *infoLine() const { return m_info; }
    QLabel *destinationCaption() const { return m_destinationCaption; }
    QPlainTextEdit *destinationField() const { return m_destinazione; }
    QTreeWidget *customerPicker() const { return m_customerList; }

protected:
    // The close box and Esc ask before dropping typed data; "Annulla" does not.
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void annulla();
    // The save found the document changed (or deleted) at another desk.
    void changedElsewhere(const documents::SaveResult &result);
    QStringList fields() const;
    // Fills the number with the next one of its kind; a failed read leaves it
    // empty and is told.
    void proposeNumber(bool quote);
    void quoteToggled(bool on);
    void notToInvoiceToggled(bool on);
    void updateDestinationCaption();
    void appendToNote(const char *text);
    void togglePicker(QGroupBox *panel, QLineEdit *search);
    void fillCustomers();
    void fillCarriers();
    int currentYear() const;

    WindowContext m_ctx;
    Saved m_saved;
    QString m_opening; // number of the document being changed, "" when new
    QDate m_openingDate;
    db::RowSnapshot m_loaded; // its row as read when opened
    bool m_loading = false;
    UnsavedEntry m_unsaved;

    QLineEdit *m_numero = nullptr;
    QCheckBox *m_preventivo = nullptr;
    QCheckBox *m_nonFatturare = nullptr;
    QDateEdit *m_data = nullptr;
    QLineEdit *m_cliente = nullptr;
    qint64 m_idCliente = 0;
    QLineEdit *m_vettore = nullptr;
    QString m_idVettore;
    QPlainTextEdit *m_note = nullptr;
    QLabel *m_destinationCaption = nullptr;
    QPlainTextEdit *m_destinazione = nullptr;
    QLabel *m_info = nullptr;
    QPushButton *m_save = nullptr;

    QGroupBox *m_customerPanel = nullptr;
    QLineEdit *m_customerSearch = nullptr;
    QTreeWidget *m_customerList = nullptr;
    QGroupBox *m_carrierPanel = nullptr;
    QLineEdit *m_carrierSearch = nullptr;
    QTreeWidget *m_carrierList = nullptr;
};

} // namespace brevano::ui
