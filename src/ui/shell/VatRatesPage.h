#pragma once
// The options page "Aliquote IVA ": the VAT rates offered for new lines and
// articles, kept in the database (table AliquoteIVA). 0 % ("Esente") is
// always offered and is not listed.
#include "ui/shell/OptionsPage.h"
#include "ui/shell/WindowContext.h"

#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace brevano::ui {

class VatRatesPage : public OptionsPage {
    Q_OBJECT
public:
    VatRatesPage(const WindowContext &ctx, QWidget *parent = nullptr);

    QString caption() const override;
    QString tip() const override;
    void load() override;
    // A rate still typed in the entry field is added first; one that is
    // refused stops the save with its reason.
    bool save(QString *error) override;

    // The rates listed, highest first.
    QList<double> rates() const { return m_rates; }
    // "Aggiungi": the typed rate joins the list, or a message says why not.
    bool addTyped();
    // "Rimuovi": the selected rate leaves the list.
    void removeSelected();

    QLineEdit *rateField() const { return m_rate; }
    QListWidget *rateList() const { return m_list; }

private:
    void showRates();

    WindowContext m_ctx;
    QList<double> m_rates;
    QList<double> m_loadedRates;
    bool m_loaded = false;
    QListWidget *m_list = nullptr;
    QLineEdit *m_rate = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_problem = nullptr;
};

} // namespace brevano::ui
