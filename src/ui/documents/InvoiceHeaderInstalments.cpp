// The frame "Scadenze di pagamento:" of FattureIns: the invoice's
// instalments with "Crea", "Aggiungi", "Modifica" and "Elimina".
#include "ui/documents/InvoiceHeaderWindow.h"

#include "app/dialogs.h"
#include "app/numberformat.h"
#include "documents/duedateplan.h"
#include "documents/duedates.h"
#include "session/session.h"
#include "ui/documents/InstalmentWindow.h"
#include "ui/shell/twips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

// Builds the instalment group hidden. applyHeight shows it only when isUpdate is true, and
// aggiungi, modifica and crea also refuse to act outside that mode.
void InvoiceHeaderWindow::buildDueDateFrame()
{
    m_dueFrame = new QGroupBox(QStringLiteral("Scadenze di pagamento:"), this);
    auto *frame = new QVBoxLayout(m_dueFrame);
    m_warning = new QLabel(m_dueFrame);
    m_warning->setObjectName(QStringLiteral("scadenzeAvviso"));
    m_warning->setStyleSheet(QStringLiteral("color: red"));
    m_warning->setWordWrap(true);
    // The red line stays hidden until aggiorna gets a non-empty message from instalmentBalance.
    m_warning->hide();
    frame->addWidget(m_warning);
    auto *layout = new QHBoxLayout;
    frame->addLayout(layout, 1);
    m_dueList = new QTreeWidget(m_dueFrame);
    m_dueList->setObjectName(QStringLiteral("lv1"));
    // aggiorna fills the items in this same column order. Columns 3 and 4 are hidden below but
    // still hold each row's id and description.
    m_dueList->setHeaderLabels({QStringLiteral("Scadenza"), QStringLiteral("Avere"), QStringLiteral("Stato"),
                                QStringLiteral("ID"), QStringLiteral("Descr")});
    m_dueList->setRootIsDecorated(false);
    // Only the three visible columns get a fixed width; the two hidden ones keep the default.
    for (int c = 0; c < 3; ++c)
        m_dueList->setColumnWidth(c, twipsToPixels(2000));
    m_dueList->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_dueList->setColumnHidden(3, true);
    m_dueList->setColumnHidden(4, true);
    layout->addWidget(m_dueList, 1);

    auto *side = new QVBoxLayout;
    m_add = new QPushButton(QStringLiteral("Aggiungi"), m_dueFrame);
    m_add->setObjectName(QStringLiteral("Command1"));
    m_change = new QPushButton(QStringLiteral("Modifica"), m_dueFrame);
    m_change->setObjectName(QStringLiteral("Command7"));
    m_delete = new QPushButton(QStringLiteral("Elimina"), m_dueFrame);
    m_delete->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {m_add, m_change, m_delete}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    // Modifica and Elimina start disabled and are switched on by the itemClicked handler below.
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
    side->addStretch();
    auto *paidRow = new QHBoxLayout;
    m_paid = new QLabel(QStringLiteral("0"), m_dueFrame);
    m_paid->setObjectName(QStringLiteral("pagata"));
    paidRow->addWidget(new QLabel(QStringLiteral("Pagata:"), m_dueFrame));
    paidRow->addWidget(m_paid);
    side->addLayout(paidRow);
    layout->addLayout(side);
    m_dueFrame->hide();

    // A click enables both buttons whenever the list has any row. selectInstalment emits this same
    // signal, so choosing a row from code has the same effect.
    connect(m_dueList, &QTreeWidget::itemClicked, this, [this] {
        const bool any = m_dueList->topLevelItemCount() > 0;
        m_change->setEnabled(any);
        m_delete->setEnabled(any);
    });
    connect(m_add, &QPushButton::clicked, this, &InvoiceHeaderWindow::aggiungi);
    connect(m_change, &QPushButton::clicked, this, &InvoiceHeaderWindow::modifica);
    connect(m_delete, &QPushButton::clicked, this, &InvoiceHeaderWindow::elimina);
}

documents::InvoiceRef InvoiceHeaderWindow::invoice() const
{
    // The reference is built from m_former (the number opened for change, not the number being
    // typed), the year it was opened in and the current customer id. So an edited number field
    // does not move the instalments to another invoice.
    return {documents::invoiceNumber(m_former), m_invoiceYear, m_clienteId};
}

void InvoiceHeaderWindow::aggiorna()
{
    const documents::InvoiceRef ref = invoice();
    QString error;
    const QList<documents::InstalmentRow> rows =
        documents::instalments(m_ctx.session.sharedDatabase(), ref.number, ref.year, &error);
    // On a read error, m_rows, the list and "Pagata:" keep their previous contents and
    // instalmentsChanged is not emitted.
    if (!error.isEmpty()) {
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    // m_rows and the list items are kept in the same order, so a list index is also an index into
    // m_rows, as selectedInstalment relies on.
    m_rows = rows;
    m_dueList->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_rows.size());
    for (const documents::InstalmentRow &r : m_rows) {
        auto *item = new QTreeWidgetItem(
            {documents::dueDateText(r.scadenza), plainNumber(r.avere), r.stato, QString::number(r.id), r.descrizione});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_dueList->addTopLevelItems(items);
    m_paid->setText(plainNumber(documents::paidSum(m_rows)));
    // Nothing is changed for the user: the window only says so.
    const QString warning =
        documents::instalmentBalance(m_ctx.session.sharedDatabase(), ref.number, ref.year).message();
    // An empty message hides the label again, so the warning shows only while instalmentBalance
    // reports something.
    m_warning->setText(warning);
    m_warning->setVisible(!warning.isEmpty());
    emit instalmentsChanged();
}

void InvoiceHeaderWindow::selectInstalment(int row)
{
    // topLevelItem returns null for an out-of-range row, so a bad index changes nothing.
    QTreeWidgetItem *item = m_dueList->topLevelItem(row);
    if (!item)
        return;
    m_dueList->setCurrentItem(item);
    // Emitting itemClicked runs the same handler as a user click, which enables Modifica and
    // Elimina.
    emit m_dueList->itemClicked(item, 0);
}

const documents::InstalmentRow *InvoiceHeaderWindow::selectedInstalment() const
{
    // When no item is current, indexOfTopLevelItem gives -1 and the result is null. A returned
    // pointer points into m_rows and is replaced by the next aggiorna.
    const int index = m_dueList->indexOfTopLevelItem(m_dueList->currentItem());
    return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
}

void InvoiceHeaderWindow::crea()
{
    // Creation works only on an invoice opened for change.
    if (!isUpdate())
        return;
    const documents::PlanResult r =
        documents::creaScadenze(m_ctx.session.sharedDatabase(), invoice(), m_data->date(), m_sca[0]->text(),
                                m_sca[1]->text(), m_sca[2]->text(), m_pagate->isChecked());
    if (!r.ok)
        m_ctx.dialogs.message(r.message, QStringLiteral("Errore"), MessageIcon::Critical);
    // The list is read again whether or not creation succeeded, so it shows what the database now
    // holds.
    aggiorna();
}

InstalmentWindow *InvoiceHeaderWindow::aggiungi()
{
    if (!isUpdate())
        return nullptr;
    // The callback checks the QPointer, so it does nothing if this window has already been
    // destroyed.
    QPointer<InvoiceHeaderWindow> self(this);
    auto *w = new InstalmentWindow(
        m_ctx, invoice(),
        [self] {
            // After the instalment window writes, the list is reloaded and the header is checked
            // again, which refreshes the info line and the save button.
            if (self) {
                self->aggiorna();
                self->controllo();
            }
        },
        this);
    // Window-modal: this window takes no input while the instalment window is open.
    w->setWindowModality(Qt::WindowModal);
    w->show();
    w->startNew();
    return w;
}

InstalmentWindow *InvoiceHeaderWindow::modifica()
{
    const documents::InstalmentRow *row = selectedInstalment();
    // Needs both an opened invoice and a selected row; otherwise no window is created and null is
    // returned.
    if (!isUpdate() || !row)
        return nullptr;
    QPointer<InvoiceHeaderWindow> self(this);
    auto *w = new InstalmentWindow(
        m_ctx, invoice(),
        [self] {
            if (self) {
                self->aggiorna();
                self->controllo();
            }
        },
        this);
    w->setWindowModality(Qt::WindowModal);
    w->startChange(*row);
    w->show();
    return w;
}

void InvoiceHeaderWindow::elimina()
{
    const documents::InstalmentRow *row = selectedInstalment();
    if (!row)
        return;
    // The row is copied because aggiorna below replaces m_rows, and that would leave the pointer
    // dangling.
    const documents::InstalmentRow chosen = *row;
    if (!m_ctx.dialogs.askYesNo(documents::deleteQuestion(chosen), QStringLiteral("Avviso:"), MessageIcon::Question))
        return;
    // The buttons are disabled because aggiorna clears the list and with it the selection; a new
    // click enables them again.
    m_delete->setEnabled(false);
    m_change->setEnabled(false);
    QString error;
    // Only the Failed outcome is reported; any other outcome passes without a message.
    if (documents::deleteInstalment(m_ctx.session.sharedDatabase(), chosen.id, &error)
        == documents::InstalmentWrite::Failed)
        m_ctx.dialogs.message(QStringLiteral("Scadenza non eliminata: ") + error, QStringLiteral("Errore"),
                              MessageIcon::Critical);
    // The reload runs after any outcome, so the list matches the database.
    aggiorna();
}

} // namespace brevano::ui
