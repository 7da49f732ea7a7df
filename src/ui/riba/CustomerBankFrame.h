#pragma once
// The customer editor's frame "Banca (Ri.Ba.):": the ABI and CAB of the
// bank the customer pays its Ri.Ba. from, and the bank's name.
#include "ui/registry/CustomerEditorFrame.h"
#include "ui/shell/WindowContext.h"

class QLabel;
class QLineEdit;

namespace brevano::ui {

class CustomerBankFrame : public CustomerEditorFrame {
    Q_OBJECT
public:
    CustomerBankFrame(const WindowContext &ctx, QWidget *parent = nullptr);

    void load(std::optional<qint64> customerId) override;
    bool isUsable() const override { return m_usable; }
    QStringList values() const override;
    QString problem() const override;
    registry::CustomerExtraWrite write() const override;

    QLineEdit *abi() const { return m_abi; }
    QLineEdit *cab() const { return m_cab; }
    QLineEdit *bank() const { return m_bank; }

private:
    WindowContext m_ctx;
    QLineEdit *m_abi = nullptr;
    QLineEdit *m_cab = nullptr;
    QLineEdit *m_bank = nullptr;
    QLabel *m_message = nullptr;
    bool m_usable = true;
};

} // namespace brevano::ui
