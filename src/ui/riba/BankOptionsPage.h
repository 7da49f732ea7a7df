#pragma once
// The options window's "Banca " page: the company's collecting bank for the
// Ri.Ba. batches (SIA code, ABI, CAB, account or IBAN, short name, tax
// code) and which payment descriptions are collected by Ri.Ba.
#include "ui/shell/OptionsPage.h"
#include "ui/shell/WindowContext.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace brevano::ui {

class BankOptionsPage : public OptionsPage {
    Q_OBJECT
public:
    BankOptionsPage(const WindowContext &ctx, QWidget *parent = nullptr);

    QString caption() const override { return QStringLiteral("Banca "); }
    QString tip() const override { return QStringLiteral("Banca dell'azienda e distinte Ri.Ba."); }
    void load() override;
    bool save(QString *error) override;

    // "sia", "abi", "cab", "conto", "nomeBreve", "codiceFiscale".
    QLineEdit *field(const QString &name) const;
    // The payment descriptions, column 1 ticked for Ri.Ba.
    QTreeWidget *terms() const { return m_terms; }
    QLabel *message() const { return m_message; }

private:
    WindowContext m_ctx;
    QLineEdit *m_fields[6] = {};
    QTreeWidget *m_terms = nullptr;
    QLabel *m_message = nullptr;
    bool m_loaded = false;
};

} // namespace brevano::ui
