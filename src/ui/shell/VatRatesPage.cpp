/*
 * Builds the VAT options page: a list of rates, a field for a new rate, add and remove buttons,
 * and a red problem label. load() reads the offered rates into m_rates and keeps a copy in
 * m_loadedRates. Add and remove change only m_rates and the list, and save() writes to the
 * database only when the two differ. When reading fails or no database is open, every control is
 * disabled and save() writes nothing, so a list that was never read is never written back.
 */
#include "ui/shell/VatRatesPage.h"

#include "app/dialogs.h"
#include "registry/vatrates.h"
#include "session/session.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace brevano::ui {

VatRatesPage::VatRatesPage(const WindowContext &ctx, QWidget *parent) : OptionsPage(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("aliquoteIVA"));
    auto *grid = new QGridLayout(this);
    auto *intro = new QLabel(QStringLiteral("Aliquote IVA proposte per le nuove righe di DDT, preventivi e fatture "
                                            "e per gli articoli del listino. Esente (0%) è sempre proposta; le "
                                            "righe già registrate conservano la loro aliquota."),
                             this);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0, 1, 3);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("aliquote"));
    grid->addWidget(m_list, 1, 0, 3, 1);
    m_rate = new QLineEdit(this);
    m_rate->setObjectName(QStringLiteral("nuovaAliquota"));
    // Six characters are enough for a rate such as "22" or "10,5".
    m_rate->setMaxLength(6);
    m_rate->setPlaceholderText(QStringLiteral("es. 22"));
    m_add = new QPushButton(QStringLiteral("Aggiungi"), this);
    m_add->setObjectName(QStringLiteral("aggiungiAliquota"));
    m_remove = new QPushButton(QStringLiteral("Rimuovi"), this);
    m_remove->setObjectName(QStringLiteral("rimuoviAliquota"));
    grid->addWidget(new QLabel(QStringLiteral("Aliquota %:"), this), 1, 1);
    grid->addWidget(m_rate, 1, 2);
    grid->addWidget(m_add, 2, 2);
    grid->addWidget(m_remove, 3, 2);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("errore"));
    m_problem->setStyleSheet(QStringLiteral("color: red;"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    grid->addWidget(m_problem, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);

    connect(m_add, &QPushButton::clicked, this, &VatRatesPage::addTyped);
    connect(m_rate, &QLineEdit::returnPressed, this, &VatRatesPage::addTyped);
    connect(m_remove, &QPushButton::clicked, this, &VatRatesPage::removeSelected);
}

QString VatRatesPage::caption() const
{
    return QStringLiteral("Aliquote IVA ");
}

QString VatRatesPage::tip() const
{
    return QStringLiteral("Aliquote IVA proposte per le nuove righe e per gli articoli.");
}

void VatRatesPage::load()
{
    registry::OfferedVatRates offered;
    if (m_ctx.session.hasDatabase())
        offered = registry::offeredVatRates(m_ctx.session.sharedDatabase());
    else
        offered.error = QStringLiteral("Nessun database aperto: le aliquote IVA sono conservate nel database.");
    // The page counts as loaded only when reading gave no error.
    m_loaded = offered.error.isEmpty();
    m_rates = offered.rates;
    m_loadedRates = offered.rates;
    m_rate->clear();
    // Rates that could not be read are not shown as an empty list, which a
    // save would then write back.
    m_problem->setText(offered.error);
    m_problem->setVisible(!m_loaded);
    for (QWidget *w : {static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_rate), static_cast<QWidget *>(m_add),
                       static_cast<QWidget *>(m_remove)})
        w->setEnabled(m_loaded);
    showRates();
}

bool VatRatesPage::save(QString *error)
{
    // Reports success without writing anything, so an unread list never replaces the stored one.
    if (!m_loaded)
        return true;
    // A rate left in the field counts as part of the save. Typing "22" without pressing "Aggiungi"
    // adds it here. A refused rate returns false with its reason in *error, when one is given, and
    // nothing is written.
    if (!m_rate->text().trimmed().isEmpty()) {
        const registry::VatRateAddition added = registry::addVatRate(m_rates, m_rate->text());
        if (!added.error.isEmpty()) {
            if (error)
                *error = added.error;
            return false;
        }
        m_rates = added.rates;
        m_rate->clear();
        showRates();
    }
    // The lists are compared element by element, so the same rates in the same order count as
    // unchanged and cause no database write.
    if (m_rates == m_loadedRates)
        return true;
    if (!registry::saveVatRates(m_ctx.session.sharedDatabase(), m_rates, error))
        return false;
    // After a successful write the saved list becomes the new baseline, so a second save with no
    // edits writes nothing.
    m_loadedRates = m_rates;
    return true;
}

bool VatRatesPage::addTyped()
{
    // On a refusal, m_rates and the typed text stay as they were, so the user can correct the
    // entry.
    const registry::VatRateAddition added = registry::addVatRate(m_rates, m_rate->text());
    if (!added.error.isEmpty()) {
        m_ctx.dialogs.message(added.error, QStringLiteral("Attenzione"), MessageIcon::Warning);
        return false;
    }
    m_rates = added.rates;
    m_rate->clear();
    showRates();
    return true;
}

void VatRatesPage::removeSelected()
{
    // The list row matches the index in m_rates because showRates lists m_rates in order. Row -1,
    // meaning nothing is selected, does nothing.
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_rates.size())
        return;
    m_rates.removeAt(row);
    showRates();
}

void VatRatesPage::showRates()
{
    // The whole list is rebuilt from m_rates after every change.
    m_list->clear();
    for (double rate : std::as_const(m_rates))
        m_list->addItem(registry::vatRateText(rate));
}

} // namespace brevano::ui
