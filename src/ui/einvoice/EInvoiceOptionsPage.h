#pragma once
// The options window's "Fattura elettronica " page: the company's data of the
// electronic invoice, the MPxx code of each payment description in use and
// the natures that carry the stamp duty.
#include "einvoice/einvoicesettings.h"
#include "ui/shell/OptionsPage.h"
#include "ui/shell/WindowContext.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace brevano::ui {

class EInvoiceOptionsPage : public OptionsPage {
    Q_OBJECT
public:
    EInvoiceOptionsPage(const WindowContext &ctx, QWidget *parent = nullptr);

    QString caption() const override { return QStringLiteral("Fattura elettronica "); }
    QString tip() const override { return QStringLiteral("Dati per la fattura elettronica (FatturaPA)"); }
    void load() override;
    bool save(QString *error) override;

    // The values as typed.
    db::EInvoiceCompany company() const;
    QList<einvoice::PaymentCode> paymentCodes() const;

private:
    WindowContext m_ctx;
    bool m_loaded = false;
    QComboBox *m_regime = nullptr;
    QLineEdit *m_provincia = nullptr;
    QLineEdit *m_nazione = nullptr;
    QLineEdit *m_codiceFiscale = nullptr;
    QComboBox *m_natura = nullptr;
    QLineEdit *m_paese = nullptr;
    QLineEdit *m_codice = nullptr;
    QListWidget *m_bollo = nullptr;
    QTableWidget *m_methods = nullptr;
    QLabel *m_info = nullptr;
};

} // namespace brevano::ui
