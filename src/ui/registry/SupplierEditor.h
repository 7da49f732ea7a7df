#pragma once
// FornitoriIns: the supplier editor, for a new supplier or the one chosen in
// the register. It checks the fields while the user types and saves them.
#include "registry/supplier.h"
#include "registry/supplierform.h"
#include "ui/shell/UnsavedEntry.h"
#include "ui/shell/WindowContext.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace brevano::ui {

class SupplierEditor : public QWidget {
    Q_OBJECT
public:
    explicit SupplierEditor(const WindowContext &ctx, QWidget *parent = nullptr);

    // A new supplier: every field at its default, "Inserisci".
    void openNew();
    // The register's row: fields from it, "Aggiorna"; registerName is the
    // name the register shows for it (the status after the update).
    void openExisting(const registry::Supplier &row, const QString &registerName);

    // controllo: validates, enables the save button, returns the result.
    bool controllo();

    QString infoText() const;

    // Closes the editor's child window; typed data is dropped only after the
    // question of "Annulla". False when the editor stays open.
    bool closeWindow();

signals:
    // A supplier was written: the register lists every supplier again.
    void saved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *fieldWidget(registry::SupplierField field) const;
    QString fieldText(registry::SupplierField field) const;
    void setFieldText(registry::SupplierField field, const QString &text);
    void showFieldInfo(registry::SupplierField field);
    // hasReason: the text says why the save button is disabled.
    void setInfo(const QString &text, bool hasReason = false);
    void fieldLeft(registry::SupplierField field);
    void chooseType(bool carrier);
    void defineCodeToggled(bool checked);
    registry::SupplierForm form() const;
    void save();
    // The save found the supplier changed at another desk: asks whether to
    // read it again, dropping what was typed here.
    void offerReload();
    void cancel();
    bool askCancel();
    QStringList fields() const;

    WindowContext m_ctx;
    QLabel *m_info = nullptr;
    QString m_fieldInfo; // the last field's line
    bool m_infoHasReason = false;
    QLineEdit *m_lines[7] = {};         // Text1 .. Text7
    QPlainTextEdit *m_note = nullptr;   // Text8
    QLineEdit *m_code = nullptr;        // Text9
    QRadioButton *m_supplier = nullptr; // Option1
    QRadioButton *m_carrier = nullptr;  // Option2
    QLabel *m_supplierPicture = nullptr;
    QLabel *m_carrierPicture = nullptr;
    QCheckBox *m_defineCode = nullptr; // Check1
    QPushButton *m_save = nullptr;     // Command1
    QPushButton *m_cancel = nullptr;   // Command2
    bool m_isNew = true;
    qint64 m_editedId = 0;
    db::RowSnapshot m_loaded; // the edited supplier as read when opened
    QString m_registerName;
    UnsavedEntry m_unsaved;
};

} // namespace brevano::ui
