/*
 * Runs the invoice header dialog: number, date, a customer picker, payment terms with three day
 * counts, notes, and the instalment group built in the companion file. Construction only builds
 * the widgets, so the caller then calls startNew, or startChange, which loads a stored header and
 * sets m_former. That switches the window to update mode, showing the instalment group and
 * enabling Crea. Every edit reruns controllo, which asks documents::invoice::controllo for a
 * verdict and enables the save button to match. m_loading silences controllo while fields are
 * filled from code, and m_unsaved records fields() at each start so that closing asks before
 * dropping typed data.
 */
#include "ui/documents/InvoiceHeaderWindow.h"
#include "app/linebreaks.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/entrycancel.h"
#include "db/schema.h"
#include "documents/invoicenumbers.h"
#include "session/session.h"
#include "ui/shell/StoredTextLimit.h"
#include "ui/shell/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace brevano::ui {

namespace {

// Window heights for insert and update mode, converted through twipsToPixels in applyHeight; the
// taller one leaves room for the instalment group.
constexpr int kInsertHeight = 3375;
constexpr int kUpdateHeight = 5325;
// The stored size of the note column, used to cap the note editor.
int noteLimit()
{
    return db::textColumnSize(QStringLiteral("Fatture"), QStringLiteral("note"));
}

// The terms text keeps three "~" and three counts of three characters.
int descriptionLimit()
{
    // For a column size of 100, the description may take 100 - 3 - 9 = 88 characters.
    return db::textColumnSize(QStringLiteral("Fatture"), QStringLiteral("Metodo")) - 3 - 9;
}

} // namespace

InvoiceHeaderWindow::InvoiceHeaderWindow(const WindowContext &ctx, Saved saved, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_saved(std::move(saved))
{
    setObjectName(QStringLiteral("FattureIns"));
    setWindowTitle(QStringLiteral("Inserimento Fatture:"));
    // The dialog is deleted once it closes, so every close path ends its life.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *grid = new QGridLayout(this);
    int row = 0;
    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QStringLiteral("Text1"));
    m_data = new QDateEdit(m_ctx.clock.today(), this);
    m_data->setObjectName(QStringLiteral("DTPicker1"));
    m_data->setCalendarPopup(true);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    grid->addWidget(new QLabel(QStringLiteral("Numero Fattura"), this), row, 0);
    grid->addWidget(m_numero, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data Fattura"), this), row, 2);
    grid->addWidget(m_data, row, 3);
    ++row;

    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(m_info, row, 0, 1, 4);
    ++row;

    auto *customerFrame = new QGroupBox(QStringLiteral("Cliente:"), this);
    auto *customerRow = new QHBoxLayout(customerFrame);
    m_cliente = new QLabel(customerFrame);
    m_cliente->setObjectName(QStringLiteral("Label3"));
    m_pickerButton = new QPushButton(QStringLiteral("..."), customerFrame);
    m_pickerButton->setObjectName(QStringLiteral("Command5"));
    m_pickerButton->setFixedWidth(30);
    customerRow->addWidget(m_cliente, 1);
    customerRow->addWidget(m_pickerButton);
    grid->addWidget(customerFrame, row, 0, 1, 4);
    ++row;

    m_pickerPanel = new QGroupBox(this);
    auto *pickerLayout = new QVBoxLayout(m_pickerPanel);
    auto *searchRow = new QHBoxLayout;
    m_search = new QLineEdit(m_pickerPanel);
    m_search->setObjectName(QStringLiteral("Text2"));
    searchRow->addWidget(new QLabel(QStringLiteral("Cerca:"), m_pickerPanel));
    searchRow->addWidget(m_search);
    pickerLayout->addLayout(searchRow);
    m_customers = new QTreeWidget(m_pickerPanel);
    m_customers->setObjectName(QStringLiteral("Lv2"));
    // Column 0 shows the customer id plus a marker for open DDTs. Hidden column 2 holds the
    // customer's payment text, which pickCustomer passes to setCustomer.
    m_customers->setHeaderLabels({QString(), QStringLiteral("Ragione Sociale"), QStringLiteral("P")});
    m_customers->setColumnWidth(0, twipsToPixels(300) + 20);
    m_customers->setColumnWidth(1, twipsToPixels(3000));
    m_customers->setColumnHidden(2, true);
    m_customers->setRootIsDecorated(false);
    m_customers->setMaximumHeight(160);
    pickerLayout->addWidget(m_customers);
    m_pickerPanel->hide();
    grid->addWidget(m_pickerPanel, row, 0, 1, 4);
    ++row;

    auto *paymentRow = new QHBoxLayout;
    m_pagamento = new QLineEdit(this);
    m_pagamento->setObjectName(QStringLiteral("pagamento"));
    m_pagamento->setMaxLength(descriptionLimit());
    paymentRow->addWidget(m_pagamento, 1);
    for (int k = 0; k < 3; ++k) {
        m_sca[k] = new QLineEdit(this);
        m_sca[k]->setObjectName(QStringLiteral("sca%1").arg(k + 1));
        // Each day field takes at most three characters, matching the three counts of three
        // characters kept in the terms text.
        m_sca[k]->setMaxLength(3);
        m_sca[k]->setFixedWidth(36);
        paymentRow->addWidget(m_sca[k]);
    }
    m_pagate = new QCheckBox(QStringLiteral("Pagate"), this);
    m_pagate->setObjectName(QStringLiteral("check1"));
    // Pagate starts checked; crea passes its state to creaScadenze.
    m_pagate->setChecked(true);
    m_crea = new QPushButton(QStringLiteral("Crea"), this);
    m_crea->setObjectName(QStringLiteral("Command6"));
    // Crea stays disabled until enableCrea finds the window in update mode.
    m_crea->setEnabled(false);
    paymentRow->addWidget(m_pagate);
    paymentRow->addWidget(m_crea);
    grid->addWidget(new QLabel(QStringLiteral("Pagamento:"), this), row, 0);
    grid->addLayout(paymentRow, row, 1, 1, 3);
    ++row;

    m_note = new QPlainTextEdit(QStringLiteral("-\n"), this);
    m_note->setObjectName(QStringLiteral("Text3"));
    limitStoredText(m_note, noteLimit());
    m_note->setFixedHeight(48);
    grid->addWidget(new QLabel(QStringLiteral("Note:"), this), row, 0, Qt::AlignTop);
    grid->addWidget(m_note, row, 1, 1, 3);
    ++row;

    m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_cancel->setObjectName(QStringLiteral("Command3"));
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(QStringLiteral("Inserisci"), this);
    m_save->setObjectName(QStringLiteral("Command4"));
    // Inserisci stays disabled until controllo reports a valid header.
    m_save->setEnabled(false);
    m_save->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    grid->addLayout(buttons, row, 0, 1, 4);
    ++row;

    // buildDueDateFrame creates m_dueFrame, so it must run before the frame is placed in the grid.
    buildDueDateFrame();
    grid->addWidget(m_dueFrame, row, 0, 1, 4);
    grid->setRowStretch(row, 1);

    // Every field that can change the verdict reruns controllo. The number field does so both
    // while typing and when editing ends.
    auto check = [this] { controllo(); };
    connect(m_numero, &QLineEdit::textChanged, this, check);
    connect(m_numero, &QLineEdit::editingFinished, this, check);
    connect(m_data, &QDateEdit::dateChanged, this, check);
    connect(m_pagamento, &QLineEdit::textChanged, this, check);
    for (QLineEdit *days : m_sca)
        connect(days, &QLineEdit::textChanged, this, check);
    connect(m_note, &QPlainTextEdit::textChanged, this, check);
    connect(m_pickerButton, &QPushButton::clicked, this, &InvoiceHeaderWindow::togglePicker);
    // The customer list is read again on every change of the search text.
    connect(m_search, &QLineEdit::textChanged, this, &InvoiceHeaderWindow::fillCustomers);
    connect(m_customers, &QTreeWidget::itemDoubleClicked, this, &InvoiceHeaderWindow::pickCustomer);
    connect(m_cancel, &QPushButton::clicked, this, &InvoiceHeaderWindow::cancel);
    connect(m_save, &QPushButton::clicked, this, &InvoiceHeaderWindow::save);
    connect(m_crea, &QPushButton::clicked, this, &InvoiceHeaderWindow::crea);
    // Here m_former is still empty, so the window is sized for insert mode.
    applyHeight();
}

void InvoiceHeaderWindow::startNew()
{
    // Clearing m_former makes isUpdate false, and applyHeight and enableCrea below read that.
    m_former.clear();
    m_invoiceYear = 0;
    setWindowTitle(QStringLiteral("Inserimento Fatture:"));
    m_save->setText(QStringLiteral("Inserisci"));
    m_data->setDate(m_ctx.clock.today());
    m_numero->setFocus();
    QString error;
    // The proposed number comes from ultimaFTT for the current year: a result of 57 fills in "57",
    // while 0 or a negative result leaves the field empty.
    const qint64 next = documents::ultimaFTT(m_ctx.session.sharedDatabase(), m_ctx.clock.today().year(), &error);
    m_numero->setText(next > 0 ? QString::number(next) : QString());
    if (!error.isEmpty())
        m_ctx.dialogs.message(QStringLiteral("Nessun numero proposto. ") + error, QStringLiteral("Errore"),
                              MessageIcon::Critical);
    enableCrea();
    applyHeight();
    controllo();
    // The fields are recorded only after all filling from code, so closeEvent compares later edits
    // against this state.
    m_unsaved.record(fields());
}

bool InvoiceHeaderWindow::startChange(qint64 number, const QDate &date)
{
    // The invoice is looked up by its number and the year of the given date.
    const documents::OpenedInvoice o = documents::openInvoice(m_ctx.session.sharedDatabase(), number, date.year());
    if (!o.error.isEmpty())
        m_ctx.dialogs.message(o.error, QStringLiteral("Errore"), MessageIcon::Critical);
    // A read error is shown first; the method still returns true if a header was found.
    if (!o.found)
        return false;
    const documents::InvoiceHeader &h = o.header;
    m_ctx.status.setPanel(1, QStringLiteral("In modifica:"));
    m_ctx.status.setPanel(2, h.numero + QStringLiteral(" - ") + plainDate(h.data));
    // m_loading stops controllo during the setText calls below, each of which fires textChanged;
    // controllo then runs once at the end.
    m_loading = true;
    setWindowTitle(QStringLiteral("Aggiorna Fattura:"));
    m_save->setText(QStringLiteral("Aggiorna"));
    // Setting m_former makes isUpdate true, which aggiorna, enableCrea and applyHeight below
    // depend on.
    m_former = h.numero;
    m_openedNumber = number;
    // The row as read when opened; save passes it to invoice::aggiorna so a change made at another
    // desk can be detected.
    m_loaded = o.loaded;
    m_invoiceYear = date.year();
    m_numero->setText(h.numero);
    m_data->setDate(h.data);
    m_clienteId = h.clienteId;
    m_cliente->setText(h.cliente);
    m_note->setPlainText(shownLines(h.note));
    m_pagamento->setText(h.pagamento.description);
    m_sca[0]->setText(h.pagamento.days1);
    m_sca[1]->setText(h.pagamento.days2);
    m_sca[2]->setText(h.pagamento.days3);
    m_loading = false;
    // aggiorna builds its reference from m_former, m_invoiceYear and m_clienteId, so those must
    // already be set.
    aggiorna();
    enableCrea();
    applyHeight();
    controllo();
    m_unsaved.record(fields());
    return true;
}

void InvoiceHeaderWindow::applyHeight()
{
    m_dueFrame->setVisible(isUpdate());
    // The width stays as it is unless the layout needs more; the height is the mode's height
    // unless the minimum size needs more.
    const int wanted = twipsToPixels(isUpdate() ? kUpdateHeight : kInsertHeight);
    resize(qMax(width(), sizeHint().width()), qMax(wanted, minimumSizeHint().height()));
}

void InvoiceHeaderWindow::enableCrea()
{
    m_crea->setEnabled(isUpdate());
}

void InvoiceHeaderWindow::changeEvent(QEvent *event)
{
    // Crea is evaluated again each time the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        enableCrea();
    QDialog::changeEvent(event);
}

documents::InvoiceHeader InvoiceHeaderWindow::header() const
{
    documents::InvoiceHeader h;
    h.numero = m_numero->text();
    h.data = m_data->date();
    h.clienteId = m_clienteId;
    h.cliente = m_cliente->text();
    h.pagamento = {m_pagamento->text(), m_sca[0]->text(), m_sca[1]->text(), m_sca[2]->text()};
    h.note = storedLines(m_note->toPlainText());
    return h;
}

bool InvoiceHeaderWindow::controllo()
{
    // While loading, returns false without touching the info line or the save button.
    if (m_loading)
        return false;
    const documents::InvoiceCheck check =
        documents::invoice::controllo(m_ctx.session.sharedDatabase(), header(), m_former);
    m_info->setText(check.message);
    m_save->setEnabled(check.valid);
    return check.valid;
}

bool InvoiceHeaderWindow::save()
{
    // The check runs again, so a direct call cannot store a header that fails it.
    if (!controllo())
        return false;
    const documents::InvoiceHeader h = header();
    const QSqlDatabase db = m_ctx.session.sharedDatabase();
    const documents::InvoiceSave r =
        isUpdate() ? documents::invoice::aggiorna(db, h, m_former, m_loaded) : documents::invoice::inserisci(db, h);
    // None and Unread count as no conflict. Any other value goes to changedElsewhere and nothing
    // is saved here.
    if (r.elsewhere != db::StoredChange::None && r.elsewhere != db::StoredChange::Unread) {
        changedElsewhere(r);
        return false;
    }
    if (!r.saved) {
        m_ctx.dialogs.message(r.message, QStringLiteral("Attenzione"), MessageIcon::Warning);
        return false;
    }
    // The callback is optional; the register uses it to list the saved invoice.
    if (m_saved)
        m_saved(r.number, r.year);
    // Releasing first lets closeEvent close the window without the question.
    m_unsaved.release();
    m_numero->clear();
    close();
    return true;
}

void InvoiceHeaderWindow::changedElsewhere(const documents::InvoiceSave &r)
{
    const QString title = QString::fromLatin1(db::kElsewhereTitle);
    // A deleted invoice cannot be read again, so only the message is shown.
    if (r.elsewhere == db::StoredChange::Deleted) {
        m_ctx.dialogs.message(r.message, title, MessageIcon::Warning);
        return;
    }
    // A No keeps what was typed and leaves the window open. A Yes reloads through startChange,
    // which uses only the year of the date, so 1 January of m_invoiceYear serves.
    if (!m_ctx.dialogs.askYesNo(r.message, title, MessageIcon::Question))
        return;
    // Read again as stored now; what was typed here is dropped, as asked.
    if (!startChange(m_openedNumber, QDate(m_invoiceYear, 1, 1)))
        m_ctx.dialogs.message(QStringLiteral("Fattura %1 non trovata nell'anno %2: nessuna modifica salvata.")
                                  .arg(m_openedNumber)
                                  .arg(m_invoiceYear),
                              title, MessageIcon::Warning);
}

void InvoiceHeaderWindow::cancel()
{
    // Releasing before close makes Annulla drop typed data without asking.
    m_unsaved.release();
    m_numero->clear();
    close();
}

void InvoiceHeaderWindow::reject()
{
    // Esc goes the way of the close box.
    close();
}

void InvoiceHeaderWindow::closeEvent(QCloseEvent *event)
{
    // The close box drops typed data only after a question; "Annulla" and a
    // save close at once.
    const bool close = m_unsaved.mayClose(fields(), [this] {
        return m_ctx.dialogs.askYesNo(cancelEntryQuestion(), cancelEntryTitle(), MessageIcon::Question);
    });
    // If the close is refused, the event is ignored and the dialog stays open with its data.
    if (close)
        m_unsaved.release();
    event->setAccepted(close);
}

QStringList InvoiceHeaderWindow::fields() const
{
    const documents::InvoiceHeader h = header();
    // Only these eight values are compared for unsaved changes; the Pagate box and the instalments
    // are not among them.
    return {h.numero,
            h.data.toString(Qt::ISODate),
            QString::number(h.clienteId),
            h.pagamento.description,
            h.pagamento.days1,
            h.pagamento.days2,
            h.pagamento.days3,
            h.note};
}

void InvoiceHeaderWindow::setCustomer(qint64 id, const QString &name, const QString &pagamento)
{
    m_clienteId = id;
    m_cliente->setText(name);
    // takePaymentTerms gets the customer's payment text and the terms now shown; its result
    // replaces all four payment fields.
    const registry::PaymentTerms t = documents::takePaymentTerms(
        pagamento, {m_pagamento->text(), m_sca[0]->text(), m_sca[1]->text(), m_sca[2]->text()});
    // m_loading skips the four controllo runs that the setText calls would trigger; one run
    // follows.
    m_loading = true;
    m_pagamento->setText(t.description);
    m_sca[0]->setText(t.days1);
    m_sca[1]->setText(t.days2);
    m_sca[2]->setText(t.days3);
    m_loading = false;
    controllo();
}

void InvoiceHeaderWindow::togglePicker()
{
    // Clearing the search fires textChanged, which refills the list for an empty search.
    if (m_pickerPanel->isVisible()) {
        m_pickerPanel->hide();
        m_search->clear();
        adjustSize();
        applyHeight();
        return;
    }
    // The list is filled before showing, so it matches the current search text.
    fillCustomers();
    m_pickerPanel->show();
    m_search->setFocus();
    adjustSize();
}

void InvoiceHeaderWindow::fillCustomers()
{
    const QIcon marker = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    m_customers->clear();
    QList<QTreeWidgetItem *> items;
    QString error;
    const std::optional<QList<documents::InvoiceCustomer>> rows =
        documents::invoiceCustomers(m_ctx.session.sharedDatabase(), m_search->text(), &error);
    // On failure the list stays empty, since it was cleared above.
    if (!rows) {
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    items.reserve(rows->size());
    for (const documents::InvoiceCustomer &c : *rows) {
        auto *item = new QTreeWidgetItem({QString::number(c.id), c.name, c.pagamento});
        if (c.openDdts) {
            item->setIcon(0, marker);
            item->setToolTip(1, QStringLiteral("DDT da fatturare"));
        }
        // The open-DDT flag is also kept as data in column 0.
        item->setData(0, Qt::UserRole, c.openDdts);
        items.append(item);
    }
    m_customers->addTopLevelItems(items);
}

void InvoiceHeaderWindow::pickCustomer()
{
    QTreeWidgetItem *item = m_customers->currentItem();
    // With no current item, the panel still closes and the customer stays unchanged.
    if (item)
        setCustomer(item->text(0).toLongLong(), item->text(1), item->text(2));
    m_pickerPanel->hide();
    {
        // The blocker stops the clear from refilling the hidden list, unlike togglePicker.
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    controllo();
    // applyHeight restores the mode's height once the panel is gone.
    applyHeight();
}

} // namespace brevano::ui
