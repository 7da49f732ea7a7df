/*
 * Prepares Ri.Ba. batches and follows them up. cerca reads the instalments of the chosen period
 * into m_selection, remembers that period, fills the eligible and non-presentable lists, and
 * reloads the batch list. Row i of the eligible list stands for eligible[i], and both updateTotal
 * and creaDistinta depend on that order. Creating a batch checks the creditor data, asks for
 * confirmation and a file, stores the batch, refreshes, then selects and prints the new batch.
 * Below, batch rows index m_batches and receipt rows index m_items, and the outcome, cancel and
 * print buttons act on the current batch.
 */
#include "ui/riba/RibaBatchWindow.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "db/query.h"
#include "print/pagekind.h"
#include "riba/ribaprint.h"
#include "session/session.h"
#include "ui/print/PrintPreview.h"
#include "ui/shell/twips.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

using riba::RibaOutcome;

namespace {

// Flat list: no tree branches, whole-row focus, and the last column takes the leftover width.
QTreeWidget *listView(const QString &name, const QStringList &headers, QWidget *parent)
{
    auto *v = new QTreeWidget(parent);
    v->setObjectName(name);
    v->setRootIsDecorated(false);
    v->setUniformRowHeights(true);
    v->setAllColumnsShowFocus(true);
    v->setHeaderLabels(headers);
    v->header()->setStretchLastSection(true);
    return v;
}

QPushButton *pushButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// For example, invoice 17 of 2024 gives "17/2024".
QString invoiceText(qint64 invoice, int year)
{
    return QStringLiteral("%1/%2").arg(invoice).arg(year);
}

// Shared title for this window's questions, messages and first status panel.
const QString kTitle = QStringLiteral("Distinta Ri.Ba.:");

} // namespace

RibaBatchWindow::RibaBatchWindow(const WindowContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("DistinteRiba"));
    setWindowTitle(QStringLiteral("Distinte Ri.Ba."));
    auto *layout = new QVBoxLayout(this);

    auto *period = new QHBoxLayout;
    // The default period is the whole current month; on the 15th of a 30-day month it runs from
    // the 1st to the 30th.
    const QDate today = m_ctx.clock.today();
    m_from = new QDateEdit(QDate(today.year(), today.month(), 1), this);
    m_to = new QDateEdit(QDate(today.year(), today.month(), today.daysInMonth()), this);
    for (QDateEdit *d : {m_from, m_to}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    m_from->setObjectName(QStringLiteral("dal"));
    m_to->setObjectName(QStringLiteral("al"));
    period->addWidget(new QLabel(QStringLiteral("Scadenze dal:"), this));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("al:"), this));
    period->addWidget(m_to);
    auto *search = pushButton(QStringLiteral("Cerca"), QStringLiteral("cmdCerca"), this);
    period->addWidget(search);
    period->addStretch(1);
    layout->addLayout(period);
    connect(search, &QPushButton::clicked, this, &RibaBatchWindow::cerca);

    auto *split = new QSplitter(Qt::Vertical, this);
    auto *top = new QWidget(split);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_list = listView(QStringLiteral("scadenze"),
                      {QStringLiteral("Cliente"), QStringLiteral("Fattura"), QStringLiteral("Scadenza"),
                       QStringLiteral("Importo"), QStringLiteral("Note")},
                      top);
    m_list->setColumnWidth(0, twipsToPixels(3600));
    topLayout->addWidget(m_list, 2);
    // Ticking or unticking a row fires itemChanged and recomputes the total and the create button
    // state.
    connect(m_list, &QTreeWidget::itemChanged, this, [this] { updateTotal(); });
    auto *createRow = new QHBoxLayout;
    m_total = new QLabel(top);
    m_total->setObjectName(QStringLiteral("totale"));
    createRow->addWidget(m_total, 1);
    m_create = pushButton(QStringLiteral("Crea distinta"), QStringLiteral("cmdCreaDistinta"), top);
    createRow->addWidget(m_create);
    topLayout->addLayout(createRow);
    connect(m_create, &QPushButton::clicked, this, &RibaBatchWindow::creaDistinta);
    topLayout->addWidget(new QLabel(QStringLiteral("Non presentabili:"), top));
    m_apart = listView(QStringLiteral("nonPresentabili"),
                       {QStringLiteral("Cliente"), QStringLiteral("Fattura"), QStringLiteral("Scadenza"),
                        QStringLiteral("Importo"), QStringLiteral("Manca")},
                       top);
    m_apart->setColumnWidth(0, twipsToPixels(3600));
    topLayout->addWidget(m_apart, 1);

    auto *bottom = new QGroupBox(QStringLiteral("Distinte:"), split);
    auto *bottomLayout = new QVBoxLayout(bottom);
    m_batchView = listView(QStringLiteral("distinte"),
                           {QStringLiteral("Distinta"), QStringLiteral("Data"), QStringLiteral("Dal"),
                            QStringLiteral("Al"), QStringLiteral("Ricevute"), QStringLiteral("Totale"),
                            QStringLiteral("Stato"), QStringLiteral("File")},
                           bottom);
    bottomLayout->addWidget(m_batchView, 1);
    // A click selects that batch and loads its receipts.
    connect(m_batchView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { selectBatch(m_batchView->indexOfTopLevelItem(item)); });
    m_itemView = listView(QStringLiteral("ricevute"),
                          {QStringLiteral("N."), QStringLiteral("Cliente"), QStringLiteral("Fattura"),
                           QStringLiteral("Scadenza"), QStringLiteral("Importo"), QStringLiteral("Esito")},
                          bottom);
    m_itemView->setColumnWidth(1, twipsToPixels(3600));
    bottomLayout->addWidget(m_itemView, 1);
    auto *buttons = new QHBoxLayout;
    m_paid = pushButton(QStringLiteral("Pagata"), QStringLiteral("cmdPagata"), bottom);
    m_returned = pushButton(QStringLiteral("Insoluta"), QStringLiteral("cmdInsoluta"), bottom);
    m_cancel = pushButton(QStringLiteral("Annulla distinta"), QStringLiteral("cmdAnnulla"), bottom);
    m_print = pushButton(QStringLiteral("Stampa"), QStringLiteral("cmdStampa"), bottom);
    for (QPushButton *b : {m_paid, m_returned, m_cancel, m_print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    bottomLayout->addLayout(buttons);
    // Acts on the current receipt row; with no current row the index is -1, and recordOutcome
    // ignores it.
    auto outcome = [this](RibaOutcome o) {
        recordOutcome(m_itemView->indexOfTopLevelItem(m_itemView->currentItem()), o);
    };
    connect(m_paid, &QPushButton::clicked, this, [outcome] { outcome(RibaOutcome::Paid); });
    connect(m_returned, &QPushButton::clicked, this, [outcome] { outcome(RibaOutcome::Returned); });
    connect(m_cancel, &QPushButton::clicked, this, &RibaBatchWindow::annullaDistinta);
    connect(m_print, &QPushButton::clicked, this, &RibaBatchWindow::stampaDistinta);
    layout->addWidget(split, 1);

    // Default chooser; setFileChooser replaces it, and an empty answer cancels creation.
    m_chooseFile = [this](const QString &proposed) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salva il file della distinta"), proposed,
                                            QStringLiteral("File CBI (*.txt *.cbi);;Tutti i file (*)"));
    };
    resize(twipsToPixels(11000), twipsToPixels(8000));
}

void RibaBatchWindow::error(const QString &text)
{
    m_ctx.dialogs.message(text, QStringLiteral("Errore"), MessageIcon::Critical);
}

void RibaBatchWindow::cerca()
{
    // The period is stored before reading, so creaDistinta uses the period the list was actually
    // read for.
    m_selectionFrom = m_from->date();
    m_selectionTo = m_to->date();
    m_selection = riba::ribaInstalments(m_ctx.session.sharedDatabase(), m_selectionFrom, m_selectionTo);
    // A read error is reported, but the lists are still filled from whatever the selection holds.
    if (!m_selection.error.isEmpty())
        error(db::readFailedMessage(m_selection.error));
    fillInstalments();
    loadBatches();
}

void RibaBatchWindow::fillInstalments()
{
    // Blocks itemChanged while rows are added and ticked, so the total is computed once at the end
    // instead of per row.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const riba::RibaCandidate &c : std::as_const(m_selection.eligible)) {
        auto *item = new QTreeWidgetItem(m_list, {c.customerName, invoiceText(c.invoice, c.invoiceYear),
                                                  plainDate(c.due), c.amount.amountText(),
                                                  c.timesReturned > 0 ? riba::returnedMark() : QString()});
        item->setCheckState(0, Qt::Checked);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_apart->clear();
    // Non-presentable rows have no tick; their last column says what is missing.
    for (const riba::RibaCandidate &c : std::as_const(m_selection.apart)) {
        auto *item = new QTreeWidgetItem(m_apart, {c.customerName, invoiceText(c.invoice, c.invoiceYear),
                                                   plainDate(c.due), c.amount.amountText(), c.missing});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    updateTotal();
}

void RibaBatchWindow::updateTotal()
{
    int count = 0;
    Money total;
    // Bounded by both counts, so a list and selection of different sizes cannot index past either.
    for (int i = 0; i < m_list->topLevelItemCount() && i < m_selection.eligible.size(); ++i) {
        if (m_list->topLevelItem(i)->checkState(0) != Qt::Checked)
            continue;
        ++count;
        total += m_selection.eligible.at(i).amount;
    }
    m_total->setText(QStringLiteral("Scelte: %1 - Totale: %2").arg(count).arg(total.amountText()));
    // Creation stays disabled while nothing is ticked.
    m_create->setEnabled(count > 0);
}

void RibaBatchWindow::creaDistinta()
{
    QList<riba::RibaCandidate> chosen;
    Money total;
    // Same row-to-eligible mapping as updateTotal.
    for (int i = 0; i < m_list->topLevelItemCount() && i < m_selection.eligible.size(); ++i) {
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked) {
            chosen.append(m_selection.eligible.at(i));
            total += chosen.last().amount;
        }
    }
    if (chosen.isEmpty())
        return;
    const QSqlDatabase db = m_ctx.session.sharedDatabase();
    QString reason;
    const riba::CreditorCheck creditor = riba::ribaCreditor(db, m_ctx.session.settings(), &reason);
    // A non-empty reason means the creditor data could not be read. Readable but incomplete data
    // is reported instead as a warning using the creditor's own message.
    if (!reason.isEmpty()) {
        error(db::readFailedMessage(reason));
        return;
    }
    if (!creditor.usable()) {
        m_ctx.dialogs.message(creditor.message(), QStringLiteral("Attenzione"), MessageIcon::Warning);
        return;
    }
    if (!m_ctx.dialogs.askYesNo(QStringLiteral("Creare la distinta di %1 scadenze per un totale di %2 euro?")
                                    .arg(chosen.size())
                                    .arg(total.amountText()),
                                kTitle))
        return;
    const QDateTime now = m_ctx.clock.now();
    // The proposed name sits in the working folder and carries the creation time as year, month
    // and day, a dash, then hours, minutes and seconds, so repeated batches get distinct names.
    const QString proposed =
        QDir(m_ctx.session.workingFolder())
            .filePath(QStringLiteral("RiBa-%1.txt").arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    const QString path = m_chooseFile(proposed);
    if (path.isEmpty())
        return;
    // The period of the list shown, whatever the date pickers say now.
    riba::RibaBatchRequest request{m_selectionFrom, m_selectionTo, chosen, now, path};
    const riba::RibaBatchResult r = riba::createRibaBatch(db, m_ctx.session.settings(), request);
    // A Failed result is shown as critical and any other non-created result as a warning. On
    // Taken, the lists are read again so they show the current state.
    if (r.outcome != riba::RibaBatchResult::Created) {
        m_ctx.dialogs.message(r.message, kTitle,
                              r.outcome == riba::RibaBatchResult::Failed ? MessageIcon::Critical
                                                                         : MessageIcon::Warning);
        if (r.outcome == riba::RibaBatchResult::Taken)
            cerca();
        return;
    }
    m_ctx.status.setPanel(1, kTitle);
    m_ctx.status.setPanel(2, r.summary() + QStringLiteral(" File: ") + QDir::toNativeSeparators(path));
    // Re-reading adds the new batch to m_batches. The loop finds it by year and number, selects it
    // and opens its print preview.
    cerca();
    for (int i = 0; i < m_batches.size(); ++i) {
        if (m_batches.at(i).year == r.year && m_batches.at(i).number == r.number) {
            selectBatch(i);
            printBatch(m_batches.at(i));
        }
    }
}

void RibaBatchWindow::loadBatches()
{
    const riba::RibaBatchList list = riba::ribaBatches(m_ctx.session.sharedDatabase());
    // As in cerca, the error is reported but the batch list is still replaced with what was
    // returned.
    if (!list.error.isEmpty())
        error(db::readFailedMessage(list.error));
    m_batches = list.batches;
    m_batchView->clear();
    for (const riba::RibaBatch &b : std::as_const(m_batches))
        new QTreeWidgetItem(m_batchView,
                            {b.title(), plainDate(b.date), plainDate(b.from), plainDate(b.to), QString::number(b.count),
                             b.total.amountText(), b.state, QDir::toNativeSeparators(b.path)});
    // Receipts are cleared and every batch button disabled until a batch is selected again.
    m_items.clear();
    m_itemView->clear();
    for (QPushButton *b : {m_paid, m_returned, m_cancel, m_print})
        b->setEnabled(false);
}

std::optional<riba::RibaBatch> RibaBatchWindow::currentBatch() const
{
    // The current row is -1 when there is none, which gives no batch.
    const int row = m_batchView->indexOfTopLevelItem(m_batchView->currentItem());
    if (row < 0 || row >= m_batches.size())
        return std::nullopt;
    return m_batches.at(row);
}

void RibaBatchWindow::selectBatch(int row)
{
    if (row < 0 || row >= m_batchView->topLevelItemCount())
        return;
    m_batchView->setCurrentItem(m_batchView->topLevelItem(row));
    fillItems();
}

// Reads the current batch's receipts and enables the buttons its state allows.
void RibaBatchWindow::fillItems()
{
    m_items.clear();
    m_itemView->clear();
    const std::optional<riba::RibaBatch> batch = currentBatch();
    if (!batch)
        return;
    const riba::RibaBatchItems read = riba::ribaBatchItems(m_ctx.session.sharedDatabase(), batch->year, batch->number);
    if (!read.error.isEmpty()) {
        error(db::readFailedMessage(read.error));
        return;
    }
    m_items = read.items;
    for (const riba::RibaBatchItem &i : std::as_const(m_items)) {
        auto *item = new QTreeWidgetItem(m_itemView, {QString::number(i.progressive), i.customerName,
                                                      invoiceText(i.invoice, i.invoiceYear), plainDate(i.due),
                                                      i.amount.amountText(), i.outcomeText()});
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        // Receipts whose outcome is "Insoluto" show that outcome in red.
        if (i.outcome == QLatin1String("Insoluto"))
            item->setForeground(5, QColor(192, 0, 0));
    }
    // Outcomes can be recorded only for an "Aperta" batch. Cancelling also needs the pending count
    // to equal the receipt count, for example 5 of 5. Printing is always allowed.
    const bool open = batch->state == QLatin1String("Aperta");
    m_paid->setEnabled(open);
    m_returned->setEnabled(open);
    m_cancel->setEnabled(open && batch->pending == batch->count);
    m_print->setEnabled(true);
}

void RibaBatchWindow::recordOutcome(int itemRow, RibaOutcome outcome)
{
    const std::optional<riba::RibaBatch> batch = currentBatch();
    if (!batch || itemRow < 0 || itemRow >= m_items.size())
        return;
    const riba::RibaBatchItem item = m_items.at(itemRow);
    // Only a return is confirmed; marking a receipt paid asks nothing.
    if (outcome == RibaOutcome::Returned
        && !m_ctx.dialogs.askYesNo(QStringLiteral("La ricevuta %1 di %2 (%3 euro) è tornata insoluta?")
                                       .arg(item.progressive)
                                       .arg(item.customerName, item.amount.amountText()),
                                   kTitle))
        return;
    QString reason;
    QString note;
    if (!riba::recordRibaOutcome(m_ctx.session.sharedDatabase(), batch->year, batch->number, item.progressive, outcome,
                                 m_ctx.clock.today(), &reason, &note)) {
        error(reason);
        return;
    }
    // An optional note from recording is shown as information after success.
    if (!note.isEmpty())
        m_ctx.dialogs.message(note, kTitle, MessageIcon::Information);
    // The row is taken before loadBatches clears the selection, then the same row is selected
    // again; this relies on the batch order staying the same.
    const int row = m_batchView->indexOfTopLevelItem(m_batchView->currentItem());
    loadBatches();
    selectBatch(row);
}

void RibaBatchWindow::annullaDistinta()
{
    const std::optional<riba::RibaBatch> batch = currentBatch();
    if (!batch)
        return;
    if (!m_ctx.dialogs.askYesNo(QStringLiteral("Annullare la distinta %1? Le sue scadenze tornano presentabili; "
                                               "il file già scritto non va consegnato alla banca.")
                                    .arg(batch->title()),
                                kTitle))
        return;
    QString reason;
    if (!riba::cancelRibaBatch(m_ctx.session.sharedDatabase(), batch->year, batch->number, &reason)) {
        error(reason);
        return;
    }
    // cerca refreshes both the instalments, since the cancelled ones return to the list, and the
    // batches.
    cerca();
}

void RibaBatchWindow::stampaDistinta()
{
    if (const std::optional<riba::RibaBatch> batch = currentBatch())
        printBatch(*batch);
}

void RibaBatchWindow::printBatch(const riba::RibaBatch &batch)
{
    // Receipts are read again rather than taken from m_items, so printing works for a batch that
    // was never selected, such as a just-created one.
    const riba::RibaBatchItems read = riba::ribaBatchItems(m_ctx.session.sharedDatabase(), batch.year, batch.number);
    if (!read.error.isEmpty()) {
        error(QStringLiteral("Distinta non stampata. ") + db::readFailedMessage(read.error));
        return;
    }
    using print::PageKind;
    PrintPreview &preview = PrintPreview::of(m_ctx);
    // Closes existing previews of this page kind first. Each laid-out page is saved through the
    // callback, and the layout returns the page count used to open the preview.
    preview.closeReadersOf(PageKind::ListaFatture);
    print::PageForm form = print::makePageForm(PageKind::ListaFatture);
    const int pages = print::layoutRibaBatch(form, batch, read.items, m_ctx.clock.today(),
                                             [&](int page) { preview.savePage(form, PageKind::ListaFatture, page); });
    PrintPreview::Opening opening;
    opening.kind = PageKind::ListaFatture;
    opening.pages = pages;
    opening.focusOnClose = this;
    opening.listColumns = {true, false, false};
    opening.documentName = QStringLiteral("Distinta RiBa %1-%2").arg(batch.number).arg(batch.year);
    preview.open(form, opening);
}

// Keeps a single window: an open one is brought forward and searched again with its current date
// pickers, and only otherwise is a new one created on the current month.
RibaBatchWindow *openRibaBatches(const WindowContext &ctx)
{
    for (QMdiSubWindow *sub : ctx.children.childWindows()) {
        if (auto *w = qobject_cast<RibaBatchWindow *>(sub->widget())) {
            ctx.children.activateChild(w);
            w->cerca();
            return w;
        }
    }
    auto *window = new RibaBatchWindow(ctx);
    ctx.children.addChild(window, false);
    window->cerca();
    return window;
}

} // namespace brevano::ui
