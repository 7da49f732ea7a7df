/*
 * Builds the due-date panel and runs its edits. Two date pickers bound the period, a tree lists
 * the rows loaded for it, and a hidden group box corrects one movement. Changing either date
 * reloads through aggiornascad, which keeps the rows in m_list so a top-level item's index is also
 * its index in m_list.rows. A double-click goes to editRow, and showMovement fills the frame from
 * the movement as stored now and keeps its snapshot. aggiornaMovimento sends the edit with that
 * snapshot and reloads only when the outcome is Saved or Missing, while stampa prints m_list to a
 * sink.
 */
#include "ui/registry/SupplierDueDatesPanel.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "db/schema.h"
#include "documents/ledger.h"
#include "print/lineprinter.h"
#include "session/session.h"
#include "ui/print/SystemPrintSink.h"
#include "ui/shell/MainWindow.h"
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
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

// Column indices for the tree; their order must match the header labels set in the constructor and
// the setText calls in aggiornascad, and ColumnCount, kept last, gives the number of columns (10).
enum Column {
    ColId,
    ColIdFattura,
    ColIdCliente,
    ColData,
    ColDescrizione,
    ColAttivita,
    ColPassivita,
    ColStato,
    ColData1,
    ColScadenza,
    ColumnCount
};

// Gives each date field of the panel a popup calendar and the day/month/year display, with the
// object name passed in.
QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

SupplierDueDatesPanel::SupplierDueDatesPanel(const WindowContext &context, QWidget *parent)
    : QFrame(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("scadenze"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *top = new QVBoxLayout(this);

    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Dal"), this));
    m_from = datePicker(QStringLiteral("DTPicker1"), this);
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("Al"), this));
    m_to = datePicker(QStringLiteral("DTPicker2"), this);
    period->addWidget(m_to);
    period->addStretch(1);
    m_print = new QPushButton(QStringLiteral("Stampa"), this);
    m_print->setObjectName(QStringLiteral("stampascad"));
    period->addWidget(m_print);
    top->addLayout(period);
    // Every change of either date reloads the list from the database; resetPeriod blocks these
    // signals so that setting both dates costs a single load.
    connect(m_from, &QDateEdit::dateChanged, this, &SupplierDueDatesPanel::aggiornascad);
    connect(m_to, &QDateEdit::dateChanged, this, &SupplierDueDatesPanel::aggiornascad);
    connect(m_print, &QPushButton::clicked, this, &SupplierDueDatesPanel::stampa);

    m_view = new QTreeWidget(this);
    m_view->setObjectName(QStringLiteral("lvscad"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setColumnCount(ColumnCount);
    m_view->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("IdFattura"), QStringLiteral("IdCliente"),
                             QStringLiteral("Data"), QStringLiteral("Descrizione"), QStringLiteral("Attività"),
                             QStringLiteral("Passività"), QStringLiteral("Stato"), QStringLiteral("Data"),
                             QStringLiteral("Scadenza")});
    // The hidden columns still carry the row's ids, its stato and a second copy of the due date;
    // only Data, Descrizione, Attività, Passività and Scadenza are shown.
    for (int c : {ColId, ColIdFattura, ColIdCliente, ColStato, ColData1})
        m_view->setColumnHidden(c, true);
    // Widths are given in twips, converted to pixels, plus a few pixels of padding.
    m_view->setColumnWidth(ColData, twipsToPixels(900) + 10);
    m_view->setColumnWidth(ColDescrizione, twipsToPixels(3800));
    m_view->setColumnWidth(ColAttivita, twipsToPixels(600) + 20);
    m_view->setColumnWidth(ColPassivita, twipsToPixels(600) + 20);
    m_view->setColumnWidth(ColScadenza, twipsToPixels(900) + 10);
    m_view->headerItem()->setTextAlignment(ColAttivita, Qt::AlignRight | Qt::AlignVCenter);
    m_view->headerItem()->setTextAlignment(ColPassivita, Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(m_view, 1);
    // The item's top-level index is used as the row number in m_list.rows, which holds because
    // aggiornascad adds one item per row in the same order.
    connect(m_view, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { editRow(m_view->indexOfTopLevelItem(item)); });

    m_frame = new QGroupBox(QStringLiteral("Movimento Contabile:"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(m_frame);
    grid->addWidget(new QLabel(QStringLiteral("Valuta:"), m_frame), 0, 0);
    m_valueDate = datePicker(QStringLiteral("valuta"), m_frame);
    grid->addWidget(m_valueDate, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Scadenza:"), m_frame), 0, 2);
    auto *due = new QHBoxLayout;
    m_hasDueDate = new QCheckBox(m_frame);
    m_hasDueDate->setObjectName(QStringLiteral("scadenzaPresente"));
    m_dueDate = datePicker(QStringLiteral("scadenza"), m_frame);
    due->addWidget(m_hasDueDate);
    due->addWidget(m_dueDate, 1);
    grid->addLayout(due, 0, 3);
    // Unchecking the box disables the due-date picker, and aggiornaMovimento then sends a null
    // QDate, meaning no due date.
    connect(m_hasDueDate, &QCheckBox::toggled, m_dueDate, &QWidget::setEnabled);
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
    // The description may be no longer than the size of the Descrizione column of ScadenzeF, so
    // the typed text fits what is stored.
    m_description->setMaxLength(db::textColumnSize(QStringLiteral("ScadenzeF"), QStringLiteral("Descrizione")));
    grid->addWidget(m_description, 2, 1, 1, 3);
    m_frameMessage = new QLabel(m_frame);
    m_frameMessage->setObjectName(QStringLiteral("messaggio"));
    m_frameMessage->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    grid->addWidget(m_frameMessage, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    m_frameSave = new QPushButton(QStringLiteral("Aggiorna"), m_frame);
    m_frameSave->setObjectName(QStringLiteral("aggiornaMovimento"));
    auto *frameCancel = new QPushButton(QStringLiteral("Annulla"), m_frame);
    frameCancel->setObjectName(QStringLiteral("annullaMovimento"));
    buttons->addWidget(m_frameSave);
    buttons->addWidget(frameCancel);
    grid->addLayout(buttons, 3, 2, 1, 2);
    connect(m_frameSave, &QPushButton::clicked, this, &SupplierDueDatesPanel::aggiornaMovimento);
    connect(frameCancel, &QPushButton::clicked, this, &SupplierDueDatesPanel::annullaMovimento);
    top->addWidget(m_frame);
    // The frame stays hidden until editRow opens it on a row.
    m_frame->hide();
}

void SupplierDueDatesPanel::resetPeriod()
{
    // The period is derived from today through dueDatesPeriodStart and dueDatesPeriodEnd.
    const QDate today = m_ctx.clock.today();
    {
        // Without the blockers each setDate would fire dateChanged and reload, the first time with
        // the new start and the old end; the blockers end at the brace, and one explicit reload
        // follows.
        const QSignalBlocker b1(m_from);
        const QSignalBlocker b2(m_to);
        m_from->setDate(registry::dueDatesPeriodStart(today));
        m_to->setDate(registry::dueDatesPeriodEnd(today));
    }
    aggiornascad();
}

void SupplierDueDatesPanel::aggiornascad()
{
    bool ok = false;
    QString error;
    // On failure the error is shown, but the view is still cleared and refilled from whatever
    // m_list now holds.
    m_list = registry::loadSupplierDueDates(m_ctx.session.sharedDatabase(), m_from->date(), m_to->date(), &ok, &error);
    if (!ok)
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    m_view->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_list.rows.size());
    for (const registry::SupplierDueDateRow &r : m_list.rows) {
        auto *item = new QTreeWidgetItem;
        item->setText(ColId, r.idText());
        // The total row has no invoice or customer, so those hidden cells stay blank.
        item->setText(ColIdFattura, r.isTotal ? QString() : QString::number(r.idFattura));
        item->setText(ColIdCliente, r.isTotal ? QString() : QString::number(r.idCliente));
        item->setText(ColData, r.dateText());
        item->setText(ColDescrizione, r.descriptionText());
        item->setText(ColAttivita, r.attivitaText());
        item->setText(ColPassivita, r.passivitaText());
        item->setText(ColStato, r.statoText());
        // The due date goes both into the hidden ColData1 and the visible Scadenza column.
        item->setText(ColData1, r.dueDateText());
        item->setText(ColScadenza, r.dueDateText());
        item->setTextAlignment(ColAttivita, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(ColPassivita, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_view->addTopLevelItems(items);
}

void SupplierDueDatesPanel::editRow(int row)
{
    // An index out of range, such as -1 for an item not found, or a row that is not editable, such
    // as the total row, leaves the frame as it is.
    if (row < 0 || row >= m_list.rows.size() || !m_list.rows[row].isEditable())
        return;
    showMovement(m_list.rows[row]);
    m_frameSave->setText(QStringLiteral("Aggiorna"));
    m_frameMessage->clear();
    m_frame->show();
}

bool SupplierDueDatesPanel::showMovement(const registry::SupplierDueDateRow &listed)
{
    // The movement as stored now, not as the list read it some time ago.
    const registry::LoadedSupplierMovement loaded =
        registry::loadSupplierMovement(m_ctx.session.sharedDatabase(), listed);
    if (!loaded.error.isEmpty())
        m_ctx.dialogs.message(loaded.error, QStringLiteral("Errore"), MessageIcon::Critical);
    m_loaded = loaded.snapshot;
    m_movementRow = listed;
    const registry::SupplierDueDateRow &r = loaded.row ? *loaded.row : listed;
    m_movementId = r.id;
    // A movement with no value date shows today. With no due date the box is unchecked and the
    // disabled picker shows the value date.
    m_valueDate->setDate(r.valueDate.isValid() ? r.valueDate : m_ctx.clock.today());
    m_hasDueDate->setChecked(r.dueDate.isValid());
    m_dueDate->setEnabled(r.dueDate.isValid());
    m_dueDate->setDate(r.dueDate.isValid() ? r.dueDate : m_valueDate->date());
    m_amount->setText(plainNumber(registry::movementFrameAmount(r)));
    m_frame->setTitle(registry::movementFrameCaption(r));
    m_description->setText(r.movementText);
    // A stato not among the combo's items falls back to the first one, Insoluto.
    const int stato = m_stato->findText(r.stato);
    m_stato->setCurrentIndex(stato >= 0 ? stato : 0);
    // True only when the stored movement was found; the frame is filled from the listed row either
    // way.
    return loaded.row.has_value();
}

// m_loaded, the snapshot taken by showMovement, lets updateSupplierMovement tell whether the
// movement was changed or deleted since it was read.
void SupplierDueDatesPanel::aggiornaMovimento()
{
    registry::SupplierMovementEdit edit;
    edit.id = m_movementId;
    edit.valueDate = m_valueDate->date();
    edit.dueDate = m_hasDueDate->isChecked() ? m_dueDate->date() : QDate();
    edit.amountText = m_amount->text();
    edit.stato = m_stato->currentText();
    edit.description = m_description->text();
    edit.loaded = m_loaded;
    QString error;
    const QString title = QString::fromLatin1(db::kElsewhereTitle);
    // Only Saved and Missing close the frame and reload the list. DeletedElsewhere and Failed keep
    // the frame open after a message. ChangedElsewhere offers to refill the frame from the stored
    // movement and warns when that movement is gone. BadAmount writes the reason in the frame and
    // puts focus on the amount.
    switch (registry::updateSupplierMovement(m_ctx.session.sharedDatabase(), edit, &error)) {
    case registry::MovementSaveOutcome::DeletedElsewhere:
        m_ctx.dialogs.message(db::deletedElsewhereMessage(documents::kMovementNoun), title, MessageIcon::Warning);
        return;
    case registry::MovementSaveOutcome::ChangedElsewhere:
        if (m_ctx.dialogs.askYesNo(db::changedElsewhereQuestion(documents::kMovementNoun), title, MessageIcon::Question)
            && !showMovement(m_movementRow))
            m_ctx.dialogs.message(db::deletedElsewhereMessage(documents::kMovementNoun), title, MessageIcon::Warning);
        return;
    case registry::MovementSaveOutcome::BadAmount:
        m_frameMessage->setText(registry::badAmountMessage());
        m_amount->setFocus();
        return;
    case registry::MovementSaveOutcome::Failed:
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    case registry::MovementSaveOutcome::Missing:
    case registry::MovementSaveOutcome::Saved: break;
    }
    m_frame->hide();
    aggiornascad();
}

// Hides the frame without saving or reloading; its fields keep their values until editRow fills
// them again.
void SupplierDueDatesPanel::annullaMovimento()
{
    m_frame->hide();
}

// Prints m_list, the rows last loaded, in landscape at 10 points, and only after a yes.
void SupplierDueDatesPanel::stampa()
{
    if (!m_ctx.dialogs.askYesNo(QStringLiteral("Vuoi stampare la lista?"), QStringLiteral("Stampa:")))
        return;
    print::LinePrinter printer(QStringLiteral("Courier New"), 10, QPageLayout::Landscape);
    registry::printSupplierDueDates(m_list, printer);
    // A sink factory set with setPrintSinkFactory takes the place of the session's default sink.
    std::unique_ptr<print::PrintSink> sink = m_sinkFactory ? m_sinkFactory() : defaultPrintSink(m_ctx.session);
    QString error;
    if (!printer.send(*sink, QStringLiteral("Scadenze fornitori"), &error)) {
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    // The destination is reported on the status bar only after a successful send.
    print::reportPrintDestination(*sink, m_ctx.status);
}

} // namespace brevano::ui
