/*
 * Shows one party's ledger movements as an MDI child window, with one window per ledger kind.
 * open() sets the party and rebuilds the month tree on the left. Clicking a node loads that month,
 * or every month under "Tutte", into m_list and the list view. Selecting a movement row enables
 * Modifica and Elimina. The hidden "Movimento Contabile" frame inserts or edits a movement,
 * keeping m_editId and the m_loaded snapshot between showMovement() and conferma(). A save or
 * delete that succeeds rebuilds the tree, which also empties the list.
 */
#include "ui/documents/LedgerWindow.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "db/query.h"
#include "print/lineprinter.h"
#include "reports/ledgerprint.h"
#include "riba/ribabatch.h"
#include "session/session.h"
#include "ui/print/SystemPrintSink.h"
#include "ui/shell/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

using documents::LedgerKind;
using documents::LedgerOutcome;

namespace {

// Builds a date edit with a calendar popup that shows dates as day/month/year; the object name
// lets the widget be found by name.
QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QPushButton *pushButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Builds the tree, the list, the buttons and the edit frame. Columns, headers and the window name
// come from the kind's LedgerConfig. Modifica and Elimina start disabled because no row is
// selected yet.
LedgerWindow::LedgerWindow(const WindowContext &ctx, LedgerKind kind, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_kind(kind)
{
    const documents::LedgerConfig &cfg = documents::ledgerConfig(kind);
    setObjectName(cfg.windowName);
    setWindowTitle(QStringLiteral("Contabilità:"));
    auto *top = new QHBoxLayout(this);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TV1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(twipsToPixels(2400));
    top->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { chooseNode(m_tree->indexOfTopLevelItem(item)); });

    auto *right = new QVBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    right->addWidget(m_title);
    m_period = new QLabel(QStringLiteral("Mese:"), this);
    m_period->setObjectName(QStringLiteral("Label2"));
    right->addWidget(m_period);

    m_view = new QTreeWidget(this);
    m_view->setObjectName(QStringLiteral("LV1"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setColumnCount(int(cfg.headers.size()));
    m_view->setHeaderLabels(cfg.headers);
    // A width of 0 hides the column; any other width is given in twips and converted. For example,
    // widths {1200, 0} show column 0 at 1200 twips and hide column 1.
    for (int c = 0; c < cfg.widthsTwips.size(); ++c) {
        if (cfg.widthsTwips[c] == 0)
            m_view->setColumnHidden(c, true);
        else
            m_view->setColumnWidth(c, twipsToPixels(cfg.widthsTwips[c]));
    }
    for (int c : {cfg.paidColumn, cfg.unpaidColumn})
        m_view->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(m_view, 1);
    connect(m_view, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { selectRow(m_view->indexOfTopLevelItem(item)); });
    // The row is made current first because modifica() reads the view's current item through
    // selectedRow().
    connect(m_view, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        selectRow(m_view->indexOfTopLevelItem(item));
        modifica();
    });

    auto *buttons = new QHBoxLayout;
    m_print = pushButton(QStringLiteral("Stampa"), QStringLiteral("cmdStampa"), this);
    m_add = pushButton(QStringLiteral("Aggiungi"), QStringLiteral("cmdAggiungi"), this);
    m_change = pushButton(QStringLiteral("Modifica"), QStringLiteral("cmdModifica"), this);
    m_delete = pushButton(QStringLiteral("Elimina"), QStringLiteral("cmdElimina"), this);
    for (QPushButton *b : {m_print, m_add, m_change, m_delete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    right->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &LedgerWindow::stampa);
    connect(m_add, &QPushButton::clicked, this, &LedgerWindow::aggiungi);
    connect(m_change, &QPushButton::clicked, this, &LedgerWindow::modifica);
    connect(m_delete, &QPushButton::clicked, this, &LedgerWindow::elimina);
    setRowButtons(false);

    buildFrame();
    right->addWidget(m_frame);
    top->addLayout(right, 1);
    resize(twipsToPixels(11000), twipsToPixels(6500));
}

// The Scadenza checkbox and date exist only when the config has a second date. Otherwise
// m_hasSecondDate stays null, and aggiungi, showMovement and conferma test it before use. Ticking
// the checkbox enables the date picker.
void LedgerWindow::buildFrame()
{
    const bool suppliers = documents::ledgerConfig(m_kind).hasSecondDate;
    m_frame = new QGroupBox(QStringLiteral("Movimento Contabile:"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(m_frame);
    grid->addWidget(new QLabel(QStringLiteral("Valuta:"), m_frame), 0, 0);
    m_date = datePicker(QStringLiteral("valuta"), m_frame);
    grid->addWidget(m_date, 0, 1);
    if (suppliers) {
        grid->addWidget(new QLabel(QStringLiteral("Scadenza:"), m_frame), 0, 2);
        auto *due = new QHBoxLayout;
        m_hasSecondDate = new QCheckBox(m_frame);
        m_hasSecondDate->setObjectName(QStringLiteral("scadenzaPresente"));
        m_secondDate = datePicker(QStringLiteral("scadenza"), m_frame);
        due->addWidget(m_hasSecondDate);
        due->addWidget(m_secondDate, 1);
        grid->addLayout(due, 0, 3);
        connect(m_hasSecondDate, &QCheckBox::toggled, m_secondDate, &QWidget::setEnabled);
    }
    grid->addWidget(new QLabel(QStringLiteral("Importo:"), m_frame), 1, 0);
    m_amount = new QLineEdit(m_frame);
    m_amount->setObjectName(QStringLiteral("importo"));
    grid->addWidget(m_amount, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Stato:"), m_frame), 1, 2);
    m_stato = new QComboBox(m_frame);
    m_stato->setObjectName(QStringLiteral("stato"));
    m_stato->addItems({QStringLiteral("Insoluto"), QStringLiteral("Pagato")});
    grid->addWidget(m_stato, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione:"), m_frame), 2, 0);
    m_description = new QLineEdit(m_frame);
    m_description->setObjectName(QStringLiteral("descrizione"));
    m_description->setMaxLength(255);
    grid->addWidget(m_description, 2, 1, 1, 3);
    m_message = new QLabel(m_frame);
    m_message->setObjectName(QStringLiteral("messaggio"));
    m_message->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    grid->addWidget(m_message, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    auto *cancel = pushButton(QStringLiteral("Annulla"), QStringLiteral("cmdAnnulla"), m_frame);
    m_confirm = pushButton(QStringLiteral("Inserisci"), QStringLiteral("cmdConferma"), m_frame);
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    grid->addLayout(buttons, 3, 2, 1, 2);
    connect(cancel, &QPushButton::clicked, this, &LedgerWindow::annulla);
    connect(m_confirm, &QPushButton::clicked, this, &LedgerWindow::conferma);
    // The frame stays hidden until aggiungi() or modifica() shows it.
    m_frame->hide();
}

// Indexes the buttons in the order print, add, change, delete, so the value of id must fall in
// 0..3.
QPushButton *LedgerWindow::button(Button id) const
{
    QPushButton *const buttons[] = {m_print, m_add, m_change, m_delete};
    return buttons[static_cast<int>(id)];
}

// Resets the period label and hides any open edit frame before reloading, so nothing from the
// previous party stays on screen.
void LedgerWindow::open(const QString &title, qint64 partyId, bool allowAdd)
{
    m_title->setText(title);
    m_period->setText(QStringLiteral("Mese:"));
    m_partyId = partyId;
    m_add->setEnabled(allowAdd);
    m_frame->hide();
    aggiornaAlbero();
}

void LedgerWindow::showError(const QString &text)
{
    m_ctx.dialogs.message(text, QStringLiteral("Errore"), MessageIcon::Critical);
}

// The tree and the list are cleared before the error check, so a failed read leaves both empty.
// When hasAll is false the tree stays empty. Otherwise node 0 is "Tutte" and each following node
// holds one month, with its key in UserRole. Scrolling to each new node leaves the last month in
// view.
void LedgerWindow::aggiornaAlbero()
{
    m_months = documents::ledgerTree(m_ctx.session.sharedDatabase(), m_kind, m_partyId);
    m_tree->clear();
    clearList();
    if (!m_months.error.isEmpty()) {
        showError(db::readFailedMessage(m_months.error));
        return;
    }
    if (!m_months.hasAll)
        return;
    auto *all = new QTreeWidgetItem(m_tree, {QStringLiteral("Tutte")});
    all->setData(0, Qt::UserRole, QStringLiteral("Tutte"));
    for (const documents::LedgerMonth &m : m_months.months) {
        auto *node = new QTreeWidgetItem(m_tree, {m.text});
        node->setData(0, Qt::UserRole, m.key);
        m_tree->scrollToItem(node);
    }
}

// Node 0 means every month (no month is passed). Node k > 0 maps to months[k - 1]; for example,
// clicking the third node loads months[1]. After a read error the list is still filled from
// whatever rows came back.
void LedgerWindow::chooseNode(int index)
{
    if (index < 0 || index >= m_tree->topLevelItemCount())
        return;
    m_tree->setCurrentItem(m_tree->topLevelItem(index));
    std::optional<documents::LedgerMonth> month;
    if (index > 0)
        month = m_months.months.value(index - 1);
    m_period->setText(month ? documents::monthLabel(*month) : documents::allMonthsLabel());
    m_list = documents::loadLedger(m_ctx.session.sharedDatabase(), m_kind, m_partyId, month);
    if (!m_list.error.isEmpty())
        showError(db::readFailedMessage(m_list.error));
    fillList();
}

void LedgerWindow::fillList()
{
    const documents::LedgerConfig &cfg = documents::ledgerConfig(m_kind);
    m_view->clear();
    setRowButtons(false);
    QList<QTreeWidgetItem *> items;
    items.reserve(m_list.rows.size());
    // Instalments a Ri.Ba. batch returned unpaid carry a mark.
    QSet<qint64> returned;
    // The set of returned instalments is read once per fill, and only for customer ledgers that
    // have rows.
    if (m_kind == LedgerKind::Customers && !m_list.rows.isEmpty()) {
        QString error;
        returned = riba::returnedInstalments(m_ctx.session.sharedDatabase(), &error);
        if (!error.isEmpty())
            showError(db::readFailedMessage(error));
    }
    for (const documents::LedgerRow &r : m_list.rows) {
        auto *item = new QTreeWidgetItem(r.columns(m_kind));
        item->setTextAlignment(cfg.paidColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(cfg.unpaidColumn, Qt::AlignRight | Qt::AlignVCenter);
        // Only movements linked to an invoice (idFattura > 0) whose id is in the returned set get
        // the mark, appended to column 4 in red.
        if (r.isMovement() && r.idFattura > 0 && returned.contains(r.id)) {
            item->setText(4, item->text(4) + QStringLiteral(" [") + riba::returnedMark() + u']');
            item->setForeground(4, QColor(192, 0, 0));
        }
        items.append(item);
    }
    // The items are added in one call after they are all built, rather than one at a time.
    m_view->addTopLevelItems(items);
}

void LedgerWindow::clearList()
{
    m_list = documents::LedgerList();
    m_view->clear();
    setRowButtons(false);
}

void LedgerWindow::setRowButtons(bool enabled)
{
    m_change->setEnabled(enabled);
    m_delete->setEnabled(enabled);
}

// View rows and m_list.rows match one to one because fillList builds one item per row in order.
void LedgerWindow::selectRow(int row)
{
    if (row < 0 || row >= m_view->topLevelItemCount())
        return;
    m_view->setCurrentItem(m_view->topLevelItem(row));
    // The balance row is no movement: it can be neither changed nor deleted.
    setRowButtons(m_list.rows.value(row).isMovement());
}

// Returns a pointer into m_list.rows that stays valid only until m_list is replaced by
// chooseNode() or clearList(). It returns nullptr when nothing is selected or the selection is the
// balance row.
const documents::LedgerRow *LedgerWindow::selectedRow() const
{
    const int row = m_view->indexOfTopLevelItem(m_view->currentItem());
    if (row < 0 || row >= m_list.rows.size() || !m_list.rows[row].isMovement())
        return nullptr;
    return &m_list.rows[row];
}

// Checks the button's state so a call from elsewhere cannot insert when the party doesn't allow
// it. Clearing m_editId makes conferma() insert, not update. Defaults: today's date, "0,00", "-",
// and stato index 0 ("Insoluto").
void LedgerWindow::aggiungi()
{
    if (!m_add->isEnabled())
        return;
    m_editId.reset();
    m_loaded = db::RowSnapshot();
    m_date->setDate(m_ctx.clock.today());
    if (m_hasSecondDate) {
        m_hasSecondDate->setChecked(false);
        m_secondDate->setEnabled(false);
        m_secondDate->setDate(m_ctx.clock.today());
    }
    m_amount->setText(QStringLiteral("0,00"));
    m_description->setText(QStringLiteral("-"));
    m_stato->setCurrentIndex(0);
    m_confirm->setText(QStringLiteral("Inserisci"));
    m_message->clear();
    m_frame->show();
    if (m_kind == LedgerKind::Suppliers)
        m_amount->setFocus();
}

// The listed row is passed as a fallback, so the frame opens even when the stored movement can't
// be read.
void LedgerWindow::modifica()
{
    const documents::LedgerRow *row = selectedRow();
    if (!row)
        return;
    showMovement(row->id, row);
    m_confirm->setText(QStringLiteral("Aggiorna"));
    m_message->clear();
    m_frame->show();
}

// If there is neither a stored nor a listed row, it warns that the movement was deleted elsewhere,
// but only when the read gave no error, and returns false. Otherwise the stored row wins over the
// listed one, and its snapshot goes into m_loaded for the conflict check in conferma(). It returns
// true only when the stored row was read.
bool LedgerWindow::showMovement(qint64 id, const documents::LedgerRow *listed)
{
    // The movement as stored now, not as the list read it some time ago.
    const documents::LoadedMovement loaded = documents::loadLedgerMovement(m_ctx.session.sharedDatabase(), m_kind, id);
    if (!loaded.error.isEmpty())
        showError(loaded.error);
    if (!loaded.row && !listed) {
        if (loaded.error.isEmpty())
            m_ctx.dialogs.message(db::deletedElsewhereMessage(documents::kMovementNoun),
                                  QString::fromLatin1(db::kElsewhereTitle), MessageIcon::Warning);
        return false;
    }
    m_loaded = loaded.snapshot;
    const documents::LedgerMovementEdit e = documents::editOf(loaded.row ? *loaded.row : *listed, m_partyId);
    m_editId = e.id;
    // An invalid date falls back to today. The Scadenza checkbox mirrors whether a second date
    // exists, and an empty picker takes the main date.
    m_date->setDate(e.date.isValid() ? e.date : m_ctx.clock.today());
    if (m_hasSecondDate) {
        m_hasSecondDate->setChecked(e.secondDate.isValid());
        m_secondDate->setEnabled(e.secondDate.isValid());
        m_secondDate->setDate(e.secondDate.isValid() ? e.secondDate : m_date->date());
    }
    m_amount->setText(e.amountText);
    m_description->setText(e.description);
    // findText gives -1 for a stato text not in the combo, which leaves no item selected.
    m_stato->setCurrentIndex(m_stato->findText(e.stato));
    return loaded.row.has_value();
}

// Reports on the status bar, not in a dialog.
void LedgerWindow::reportMissing()
{
    m_ctx.status.setPanel(1, QStringLiteral("Contabilità:"));
    m_ctx.status.setPanel(2, documents::ledgerMissingMessage());
}

// Sends the second date only when its checkbox exists and is ticked. The loaded snapshot is sent
// only when editing, so an insert carries none.
void LedgerWindow::conferma()
{
    documents::LedgerMovementEdit e;
    e.id = m_editId;
    e.partyId = m_partyId;
    e.date = m_date->date();
    if (m_hasSecondDate && m_hasSecondDate->isChecked())
        e.secondDate = m_secondDate->date();
    e.amountText = m_amount->text();
    e.stato = m_stato->currentText();
    e.description = m_description->text();
    if (m_editId)
        e.loaded = m_loaded;
    QString error;
    // Every outcome except Done returns with the frame still open, so the entered values survive
    // and can be corrected.
    switch (documents::saveLedgerMovement(m_ctx.session.sharedDatabase(), m_kind, e, &error)) {
    case LedgerOutcome::BadAmount:
        m_message->setText(documents::ledgerBadAmountMessage());
        m_amount->setFocus();
        return;
    case LedgerOutcome::Missing:
        reportMissing(); // the frame stays open
        return;
    case LedgerOutcome::Failed: showError(error); return;
    case LedgerOutcome::DeletedElsewhere:
        m_ctx.dialogs.message(db::deletedElsewhereMessage(documents::kMovementNoun),
                              QString::fromLatin1(db::kElsewhereTitle), MessageIcon::Warning);
        return;
    case LedgerOutcome::ChangedElsewhere:
        // Answering yes reloads the stored movement into the frame and refreshes m_loaded, so the
        // next confirm is checked against the newer version.
        if (m_ctx.dialogs.askYesNo(db::changedElsewhereQuestion(documents::kMovementNoun),
                                   QString::fromLatin1(db::kElsewhereTitle), MessageIcon::Question)) {
            showMovement(*m_editId, nullptr);
        }
        return;
    case LedgerOutcome::Done: break;
    }
    // Rebuilding the tree also clears the list, so the user picks the month again to see the
    // change.
    m_frame->hide();
    aggiornaAlbero();
}

void LedgerWindow::annulla()
{
    m_frame->hide();
}

// The id is copied before the dialog so the delete doesn't depend on the row pointer. The buttons
// are disabled first; after Missing or Failed they stay off until a row is selected again. Any
// other outcome rebuilds the tree.
void LedgerWindow::elimina()
{
    const documents::LedgerRow *row = selectedRow();
    if (!row)
        return;
    const qint64 id = row->id;
    if (!m_ctx.dialogs.askYesNo(documents::ledgerDeleteQuestion(*row), QStringLiteral("Avviso:")))
        return;
    setRowButtons(false);
    QString error;
    switch (documents::deleteLedgerMovement(m_ctx.session.sharedDatabase(), m_kind, id, &error)) {
    case LedgerOutcome::Missing: reportMissing(); return;
    case LedgerOutcome::Failed: showError(error); return;
    default: break;
    }
    aggiornaAlbero();
}

// Prints m_list as loaded for the period shown, in landscape 10-point Courier New. It uses
// m_sinkFactory when set, otherwise the session's default sink. The destination is reported only
// after a successful send.
void LedgerWindow::stampa()
{
    if (!m_ctx.dialogs.askYesNo(documents::ledgerPrintQuestion(m_period->text()), QStringLiteral("Stampa:")))
        return;
    print::LinePrinter printer(QStringLiteral("Courier New"), 10, QPageLayout::Landscape);
    documents::printLedger(m_kind, m_title->text(), m_period->text(), m_list, printer);
    std::unique_ptr<print::PrintSink> sink = m_sinkFactory ? m_sinkFactory() : defaultPrintSink(m_ctx.session);
    QString error;
    if (!printer.send(*sink, QStringLiteral("Contabilità"), &error)) {
        showError(error);
        return;
    }
    print::reportPrintDestination(*sink, m_ctx.status);
}

// Looks for an existing child window whose widget is a LedgerWindow with this kind's window name,
// and brings it to the front. A new one is created only when none is found. Either way, open()
// reloads it with the given title, party and add permission.
LedgerWindow *openLedger(const WindowContext &ctx, LedgerKind kind, const QString &title, qint64 partyId, bool allowAdd)
{
    const QString name = documents::ledgerConfig(kind).windowName;
    LedgerWindow *window = nullptr;
    for (QMdiSubWindow *sub : ctx.children.childWindows()) {
        if (auto *w = qobject_cast<LedgerWindow *>(sub->widget()); w && w->objectName() == name) {
            window = w;
            ctx.children.activateChild(w);
            break;
        }
    }
    if (!window) {
        window = new LedgerWindow(ctx, kind);
        ctx.children.addChild(window, false);
    }
    window->open(title, partyId, allowAdd);
    return window;
}

} // namespace brevano::ui
