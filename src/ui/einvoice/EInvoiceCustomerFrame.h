#pragma once
// The customer editor's "Fattura elettronica" frame: recipient code, PEC,
// province, country, private person with fiscal code, and the nature of the
// customer's lines at 0 %; it says where the invoice will be delivered.
#include "db/tables/einvoicecustomerstable.h"
#include "ui/registry/CustomerEditorFrame.h"
#include "ui/shell/WindowContext.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace brevano::ui {

class EInvoiceCustomerFrame : public CustomerEditorFrame {
    Q_OBJECT
public:
    EInvoiceCustomerFrame(const WindowContext &ctx, QWidget *parent = nullptr);

    void load(std::optional<qint64> customerId) override;
    bool isUsable() const override { return m_usable; }
    QStringList values() const override;
    QString problem() const override;
    registry::CustomerExtraWrite write() const override;

    db::EInvoiceCustomer typed() const;
    QLabel *deliveryLabel() const { return m_delivery; }

private:
    void changed();

    WindowContext m_ctx;
    bool m_usable = true;
    bool m_loading = false;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_pec = nullptr;
    QLineEdit *m_provincia = nullptr;
    QLineEdit *m_nazione = nullptr;
    QCheckBox *m_private = nullptr;
    QLineEdit *m_fiscal = nullptr;
    QComboBox *m_nature = nullptr;
    QLabel *m_delivery = nullptr;
};

} // namespace brevano::ui
