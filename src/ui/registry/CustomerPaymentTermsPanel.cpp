/*
 * Lists the shared database's payment terms and edits one of them at a time in a frame that starts
 * hidden. Clicking a row re-reads it, keeps a snapshot of it, and fills in the description and the
 * three day fields. Inserisci clears the code for a new row, while Aggiorna keeps it. ok then
 * saves either through aggiornaPagamento, which can report the row as deleted or changed
 * elsewhere, or through salvaPagamento. Whether Aggiorna is enabled serves as the insert-or-update
 * flag that ok reads, and each successful save or delete reloads the list.
 */
#include "ui/registry/CustomerPaymentTermsPanel.h"

#include "app/dialogs.h"
#include "registry/customerregister.h"
#include "registry/paymentterms.h"
#include "session/session.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

using namespace registry;

CustomerPaymentTermsPanel::CustomerPaymentTermsPanel(const WindowContext &context, QWidget *parent)
    : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("paymentTermsPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("Lv2"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Descrizione")});
    // Column 0 holds the row id for rowClicked but is never shown.
    m_list->setColumnHidden(0, true);
    m_list->setColumnWidth(1, twipsToPixels(3800));
    m_list->setMinimumWidth(twipsToPixels(3800) + 24);
    layout->addWidget(m_list, 1);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });

    auto *buttons = new QHBoxLayout;
    m_inserisci = new QPushButton(QStringLiteral("Inserisci"), this);
    m_aggiorna = new QPushButton(QStringLiteral("Aggiorna"), this);
    m_elimina = new QPushButton(QStringLiteral("Elimina"), this);
    m_inserisci->setObjectName(QStringLiteral("cmdInserisci"));
    m_aggiorna->setObjectName(QStringLiteral("cmdAggiorna"));
    m_elimina->setObjectName(QStringLiteral("cmdElimina"));
    m_aggiorna->setEnabled(false);
    m_elimina->setEnabled(false);
    for (QPushButton *b : {m_inserisci, m_aggiorna, m_elimina})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_inserisci, &QPushButton::clicked, this, &CustomerPaymentTermsPanel::inserisci);
    connect(m_aggiorna, &QPushButton::clicked, this, &CustomerPaymentTermsPanel::aggiorna);
    connect(m_elimina, &QPushButton::clicked, this, &CustomerPaymentTermsPanel::elimina);

    m_frame = new QGroupBox(QStringLiteral("Dati metodo di pagamento:  "), this);
    m_frame->setObjectName(QStringLiteral("frameMetodo"));
    auto *grid = new QGridLayout(m_frame);
    m_descrizione = new QLineEdit(m_frame);
    m_descrizione->setObjectName(QStringLiteral("txtDescrizione"));
    m_descrizione->setMaxLength(240);
    grid->addWidget(m_descrizione, 0, 0, 1, 4);
    for (int i = 0; i < 3; ++i) {
        m_days[i] = new QLineEdit(m_frame);
        m_days[i]->setObjectName(QStringLiteral("txtGiorni%1").arg(i + 1));
        m_days[i]->setMaxLength(3);
        m_days[i]->setMaximumWidth(40);
        grid->addWidget(m_days[i], 1, i);
    }
    auto *ok = new QPushButton(QStringLiteral("Ok"), m_frame);
    ok->setObjectName(QStringLiteral("cmdOk"));
    grid->addWidget(ok, 1, 3);
    connect(ok, &QPushButton::clicked, this, &CustomerPaymentTermsPanel::ok);
    layout->addWidget(m_frame);
    // The frame stays hidden until Inserisci or Aggiorna opens it.
    m_frame->hide();
}

void CustomerPaymentTermsPanel::aggiorna2()
{
    QList<PaymentTermRow> rows;
    QString error;
    if (!allPaymentTerms(m_ctx.session.sharedDatabase(), &rows, &error)) {
        showError(error);
        return;
    }
    // The list is cleared only after a successful read, so a failed read leaves the old rows on
    // screen.
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    for (const PaymentTermRow &r : rows)
        items.append(new QTreeWidgetItem({QString::number(r.id), r.descrizione}));
    m_list->addTopLevelItems(items);
}

void CustomerPaymentTermsPanel::reset()
{
    m_descrizione->clear();
    m_code = 0;
    m_inserisci->setText(QStringLiteral("Inserisci"));
}

void CustomerPaymentTermsPanel::rowClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    m_frame->hide();
    // The id is stored as text; text that is not a number gives 0, which elimina treats as no row
    // chosen.
    m_code = item->text(0).toLongLong();
    m_rowText = item->text(1);
    // The row as stored now, not as the list read it some time ago.
    m_loaded = db::RowSnapshot();
    if (loadRow())
        item->setText(1, m_rowText);
    else
        m_loaded = db::RowSnapshot();
    const PaymentTerms terms = splitPaymentTerms(m_rowText);
    m_descrizione->setText(terms.description);
    m_days[0]->setText(terms.days1);
    m_days[1]->setText(terms.days2);
    m_days[2]->setText(terms.days3);
    m_aggiorna->setEnabled(true);
    m_elimina->setEnabled(true);
}

bool CustomerPaymentTermsPanel::loadRow()
{
    const LoadedPaymentTerm loaded = loadPaymentTerm(m_ctx.session.sharedDatabase(), m_code);
    // No description means no row: it is either gone (the error is empty and nothing is shown) or
    // the read failed (the error is shown).
    if (!loaded.descrizione) {
        if (!loaded.error.isEmpty())
            showError(loaded.error);
        return false;
    }
    m_loaded = loaded.snapshot;
    m_rowText = *loaded.descrizione;
    return true;
}

void CustomerPaymentTermsPanel::inserisci()
{
    m_frame->show();
    m_descrizione->clear();
    // Code 0 with Aggiorna disabled makes ok insert a new row.
    m_code = 0;
    m_aggiorna->setEnabled(false);
    m_elimina->setEnabled(false);
    m_descrizione->setFocus();
}

void CustomerPaymentTermsPanel::aggiorna()
{
    m_frame->show();
    // Aggiorna stays enabled, which ok reads as an update of m_code; Elimina is disabled while the
    // row is being edited.
    m_elimina->setEnabled(false);
    m_descrizione->setFocus();
}

void CustomerPaymentTermsPanel::ok()
{
    // The choice between insert and update comes from Aggiorna's enabled state, which rowClicked
    // sets and which inserisci and each save clear.
    const bool updating = m_aggiorna->isEnabled();
    QString error;
    // The checked update needs the snapshot taken by rowClicked; without one, the code goes on to
    // salvaPagamento with updating set to true.
    if (updating && !m_loaded.isEmpty()) {
        const PaymentTerms typed{m_descrizione->text(), m_days[0]->text(), m_days[1]->text(), m_days[2]->text()};
        const QString title = QString::fromLatin1(db::kElsewhereTitle);
        switch (aggiornaPagamento(m_ctx.session.sharedDatabase(), m_code, typed, m_loaded, &error)) {
        case PaymentTermSave::Saved: break;
        case PaymentTermSave::Failed: showError(error); return;
        case PaymentTermSave::DeletedElsewhere:
            m_ctx.dialogs.message(db::deletedElsewhereMessage(kPaymentTermNoun), title, MessageIcon::Warning);
            return;
        case PaymentTermSave::ChangedElsewhere:
            // On a yes, the stored row replaces the typed values and refreshes the snapshot. The
            // frame stays open, so the next Ok is checked against the fresh read.
            if (m_ctx.dialogs.askYesNo(db::changedElsewhereQuestion(kPaymentTermNoun), title, MessageIcon::Question)
                && loadRow()) {
                const PaymentTerms terms = splitPaymentTerms(m_rowText);
                m_descrizione->setText(terms.description);
                m_days[0]->setText(terms.days1);
                m_days[1]->setText(terms.days2);
                m_days[2]->setText(terms.days3);
                aggiorna2();
            }
            return;
        }
        // Disabling Aggiorna puts the panel back in insert mode for the next Ok.
        m_aggiorna->setEnabled(false);
        m_frame->hide();
        aggiorna2();
        return;
    }
    if (!salvaPagamento(m_ctx.session.sharedDatabase(), updating, m_code,
                        {m_descrizione->text(), m_days[0]->text(), m_days[1]->text(), m_days[2]->text()}, &error)) {
        showError(error);
        return;
    }
    m_aggiorna->setEnabled(false);
    m_frame->hide();
    aggiorna2();
}

void CustomerPaymentTermsPanel::elimina()
{
    // Code 0 means no row is chosen, so there is nothing to delete.
    if (m_code == 0)
        return;
    QString error;
    const DeleteOutcome outcome =
        eliminaPagamento(m_ctx.session.sharedDatabase(), m_ctx.dialogs, m_code, m_rowText, &error);
    if (outcome == DeleteOutcome::Failed)
        showError(error);
    else if (outcome != DeleteOutcome::Declined) {
        // Every outcome other than Failed or Declined clears the selection state and reloads the
        // list.
        m_code = 0;
        m_aggiorna->setEnabled(false);
        m_elimina->setEnabled(false);
        aggiorna2();
    }
}

void CustomerPaymentTermsPanel::showError(const QString &error)
{
    m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
}

} // namespace brevano::ui
