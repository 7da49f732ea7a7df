#pragma once
// ClientiIns: the customer editor, for a new customer or the one chosen in the
// register. Checks the fields as the user goes, saves, and reloads the register.
#include "registry/customer.h"
#include "registry/customerform.h"
#include "ui/shell/UnsavedEntry.h"
#include "ui/shell/WindowContext.h"

#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class CustomerPricesPanel;
class CustomerEditorFrame;

class CustomerEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowTwips = 6555;
    static constexpr int kWideTwips = 10515;

    // reloadRegister reloads the customer register after a save.
    CustomerEditor(const WindowContext &ctx, std::function<void()> reloadRegister, QWidget *parent = nullptr);

    void openNew();
    void openExisting(const registry::Customer &row);

    // Validates, enables the save button accordingly, and shows a code problem
    // on the info line.
    bool controllo();
    registry::CustomerForm form() const;

    void salva();
    void annulla();
    void toggleDettagli();
    void togglePaymentPicker();
    void pickPaymentTerms(int row);

    QString info() const;
    QPushButton *saveButton() const { return m_save; }
    CustomerPricesPanel *pricesPanel() const { return m_prices; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The close box asks the question of "Annulla" before dropping typed data.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFields();
    void buildButtons();
    void buildPaymentPicker();
    void showFieldInfo(QWidget *field);
    // hasReason: the text says why the save button is disabled.
    void setInfo(const QString &text, bool hasReason = false);
    void fieldLeft(QWidget *field);
    void definisciChanged();
    void reloadPaymentPicker();
    QString noteText() const;
    void setNoteText(const QString &text);
    QStringList fields() const;
    bool askCancel();
    // The save found the customer changed at another desk: asks whether to
    // read it again, dropping what was typed here.
    void offerReload();

    WindowContext m_ctx;
    std::function<void()> m_reloadRegister;
    std::optional<qint64> m_editedId;
    db::RowSnapshot m_loaded; // the edited customer as read when opened
    QString m_registerName;
    UnsavedEntry m_unsaved;

    QLabel *m_info = nullptr;
    QString m_fieldInfo; // the last field's line
    bool m_infoHasReason = false;
    QMap<QWidget *, registry::CustomerField> m_infoFields;
    QLineEdit *m_text[11] = {};       // Text1..Text7, Text9, Text10 by their number
    QPlainTextEdit *m_note = nullptr; // Text8
    QLineEdit *m_sca[3] = {};
    QLineEdit *m_art9 = nullptr;   // Text14
    QCheckBox *m_define = nullptr; // Check1
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_dettagli = nullptr;
    QPushButton *m_situazione = nullptr;
    QFrame *m_picker = nullptr;
    QLineEdit *m_pickerSearch = nullptr;
    QTreeWidget *m_pickerList = nullptr;
    QWidget *m_left = nullptr;
    CustomerPricesPanel *m_prices = nullptr;
    QList<CustomerEditorFrame *> m_frames;
};

} // namespace brevano::ui
