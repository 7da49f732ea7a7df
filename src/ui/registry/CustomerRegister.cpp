/*
 * Shows the customers in a model-backed tree with a quick search, a search-field choice, a sort
 * choice and two side panels toggled from the toolbar. Every reload, full (aggiornaTutti) or
 * filtered (aggiornaRicerca), ends in fill, which on success replaces the model's rows and selects
 * the first. Row actions read the current row through selectedCustomer. The editor and the context
 * menu are each kept to one at a time in QPointer members, which turn null once their window is
 * destroyed. Key and mouse events of the list reach eventFilter because the constructor installs
 * the register on the list and on its viewport.
 */
#include "ui/registry/CustomerRegister.h"

#include "app/dialogs.h"
#include "registry/customerregister.h"
#include "registry/customersearch.h"
#include "session/session.h"
#include "ui/documents/LedgerWindow.h"
#include "ui/print/RegisterListPrint.h"
#include "ui/print/StatementPrint.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerListModel.h"
#include "ui/registry/CustomerMenu.h"
#include "ui/registry/CustomerPaymentTermsPanel.h"
#include "ui/registry/CustomerPrintPanel.h"
#include "ui/riba/RibaBatchWindow.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace brevano::ui {

using namespace registry;

CustomerRegister::CustomerRegister(const WindowContext &context, QWidget *parent) : RegisterWindow(context, parent)
{
    setObjectName(QStringLiteral("Clienti"));
    setWindowTitle(QString::fromLatin1(kCustomerRegisterCaption));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    using A = RegisterAction;
    addToolbar(layout,
               {{int(A::New), "Nuovo", "document-new", QStyle::SP_FileIcon},
                {int(A::Change), "Modifica", "document-edit", QStyle::SP_FileDialogDetailedView, true},
                {int(A::Delete), "Elimina", "edit-delete", QStyle::SP_TrashIcon},
                {int(A::Print), "Stampa", "document-print", QStyle::SP_DialogSaveButton, true},
                {int(A::Payments), "Pagamenti", "view-list-details", QStyle::SP_FileDialogListView, true}},
               {A::Change, A::Delete});

    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(4, 0, 4, 0);
    searchRow->addWidget(new QLabel(QStringLiteral("Ricerca veloce:"), this));
    QLineEdit *search = makeSearchField(this, SearchStart::EveryEdit);
    search->setObjectName(QStringLiteral("txtRicerca"));
    searchRow->addWidget(search, 1);
    searchRow->addWidget(new QLabel(QStringLiteral("In:"), this));
    m_field = new QComboBox(this);
    m_field->setObjectName(QStringLiteral("cmbIn"));
    m_field->addItems(customerSearchFields());
    searchRow->addWidget(m_field);
    searchRow->addWidget(new QLabel(QStringLiteral("Ordina per:"), this));
    m_sort = new QComboBox(this);
    m_sort->setObjectName(QStringLiteral("cmbOrdina"));
    m_sort->addItems(customerSearchFields());
    searchRow->addWidget(m_sort);
    layout->addLayout(searchRow);
    // Changing either choice re-runs the search at once with the current text; apri blocks these
    // two connections while it resets both choices.
    connect(m_field, &QComboBox::currentIndexChanged, this, &CustomerRegister::aggiornaRicerca);
    connect(m_sort, &QComboBox::currentIndexChanged, this, &CustomerRegister::aggiornaRicerca);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    m_model = new CustomerListModel(this);
    QList<int> widths;
    for (int c = 0; c < CustomerListModel::ColumnCount; ++c)
        widths.append(CustomerListModel::widthTwips(c));
    QTreeView *rows = makeModelList(m_model, widths);
    // The list gets the filter for key events and its viewport for mouse releases, since a
    // QTreeView receives mouse events on its viewport.
    rows->installEventFilter(this);
    rows->viewport()->installEventFilter(this);
    // Both lambdas ignore the clicked index: the row acted on is always read back from the current
    // index.
    connect(rows, &QTreeView::clicked, this, [this] { rowClicked(); });
    connect(rows, &QTreeView::doubleClicked, this, [this] { modifica(); });
    body->addWidget(rows, 1);

    m_print = new CustomerPrintPanel(this);
    m_print->setFixedWidth(twipsToPixels(3000));
    m_print->hide();
    connect(m_print, &CustomerPrintPanel::ledgerForAllRequested, this, [this] {
        openLedger(this->context(), documents::LedgerKind::Customers, documents::allCustomersLedgerTitle(), 0, false);
    });
    connect(m_print, &CustomerPrintPanel::ribaBatchesRequested, this, [this] { openRibaBatches(this->context()); });
    connect(m_print, &CustomerPrintPanel::ledgerForCustomerRequested, this, [this](const QString &name, qint64 id) {
        openLedger(this->context(), documents::LedgerKind::Customers, documents::ledgerTitle(name), id);
    });
    body->addWidget(m_print);
    connect(m_print, &CustomerPrintPanel::statementRequested, this,
            [this](qint64 id, const QString &name) { askAndPrintStatement(this->context(), id, name); });
    // The panel creates these two entries disabled; here they are enabled and wired to this
    // register's own print methods, which need the model rows and the search state held here.
    for (const auto &[id, print] : {std::pair{CustomerPrintPanel::AllCustomers, &CustomerRegister::printList},
                                    std::pair{CustomerPrintPanel::Analitica, &CustomerRegister::printAnalitica}}) {
        CustomerMenuEntry *entry = m_print->entry(id);
        entry->setEnabled(true);
        connect(entry, &CustomerMenuEntry::clicked, this, print);
    }
    m_payments = new CustomerPaymentTermsPanel(context, this);
    m_payments->hide();
    body->addWidget(m_payments);
    layout->addLayout(body, 1);
}

// Only the context menu is closed; the QPointer check skips it when the menu has already gone.
CustomerRegister::~CustomerRegister()
{
    // The editor is a window of its own: it stays with what was typed in it.
    if (m_menu)
        m_menu->close();
}

CustomerEditor *CustomerRegister::editor() const
{
    return m_editor.data();
}

CustomerMenu *CustomerRegister::menu() const
{
    return m_menu.data();
}

void CustomerRegister::apri()
{
    // The blockers stop both currentIndexChanged connections from running a search while the
    // choices are reset; they release at the end of the scope, after the full reload.
    const QSignalBlocker b1(m_field);
    const QSignalBlocker b2(m_sort);
    m_field->setCurrentIndex(0);
    m_sort->setCurrentIndex(0);
    aggiornaTutti();
}

void CustomerRegister::aggiornaTutti()
{
    QList<Customer> rows;
    QString error;
    // When ok is false the rows are not used and error carries the message for readFailed.
    const bool ok = allCustomers(context().session.sharedDatabase(), &rows, &error);
    fill(std::move(rows), error, ok);
}

void CustomerRegister::aggiornaRicerca()
{
    QList<Customer> rows;
    QString error;
    const bool ok = searchCustomers(context().session.sharedDatabase(), m_field->currentText(), searchText()->text(),
                                    m_sort->currentText(), &rows, &error);
    fill(std::move(rows), error, ok);
}

void CustomerRegister::fill(QList<Customer> rows, const QString &error, bool ok)
{
    // On a failed read the model keeps the rows it had before.
    if (!ok) {
        readFailed(error);
        return;
    }
    m_model->setCustomers(std::move(rows));
    // As in every list of the program, the first row is the selected one.
    if (m_model->count() > 0)
        list()->setCurrentIndex(m_model->index(0, 0));
}

std::optional<Customer> CustomerRegister::selectedCustomer() const
{
    const QModelIndex current = list()->currentIndex();
    // An invalid index or one past the model's rows gives no customer, so every action that reads
    // the selection does nothing.
    if (!current.isValid() || current.row() >= m_model->count())
        return std::nullopt;
    return m_model->customer(current.row());
}

bool CustomerRegister::selectRow(int row)
{
    // For example selectRow(5) on a five-row list returns false and changes nothing; a row in
    // range is made current and handled exactly as a click, updating the status bar and row
    // actions.
    if (row < 0 || row >= m_model->count())
        return false;
    list()->setCurrentIndex(m_model->index(row, 0));
    rowClicked();
    return true;
}

void CustomerRegister::rowClicked()
{
    const auto c = selectedCustomer();
    if (!c)
        return;
    // Status panel 1 tells the mode and panel 2 the customer's name; modifica and elimina's
    // callers write the same two panels.
    context().status.setPanel(1, QString::fromLatin1(kStatusCustomer));
    context().status.setPanel(2, c->rs);
    enableRowActions(true);
}

void CustomerRegister::actionTriggered(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New: nuovo(); break;
    case RegisterAction::Change: modifica(); break;
    case RegisterAction::Delete:
        if (const auto c = selectedCustomer())
            elimina(c->id);
        break;
    case RegisterAction::Print: togglePrintPanel(); break;
    case RegisterAction::Payments: togglePaymentTermsPanel(); break;
    default: break;
    }
}

void CustomerRegister::nuovo()
{
    if (releaseEditor())
        openEditor(std::nullopt);
}

void CustomerRegister::modifica()
{
    const auto c = selectedCustomer();
    // The selection is checked before releaseEditor, so a change request with no row chosen never
    // closes an open editor.
    if (!c || !releaseEditor())
        return;
    enableRowActions(true);
    context().status.setPanel(1, QString::fromLatin1(kStatusEditing));
    context().status.setPanel(2, c->rs);
    openEditor(c);
}

bool CustomerRegister::releaseEditor()
{
    // One editor at a time: the open one gives way to the new request,
    // asking first when it holds typed data.
    if (!m_editor || m_editor->close())
        return true;
    m_editor->raise();
    m_editor->activateWindow();
    return false;
}

void CustomerRegister::openEditor(const std::optional<Customer> &row)
{
    // The editor's parent is the frame, not this register; the callback holds a QPointer, so if
    // the register is gone when the editor saves, no reload is attempted.
    const QPointer<CustomerRegister> self(this);
    m_editor = new CustomerEditor(
        context(),
        [self] {
            if (self)
                self->aggiornaTutti();
        },
        &context().children.frame());
    // A row opens the editor on that customer; none opens it empty for a new one.
    if (row)
        m_editor->openExisting(*row);
    else
        m_editor->openNew();
}

void CustomerRegister::elimina(qint64 id)
{
    const auto c = selectedCustomer();
    if (!c)
        return;
    QString error;
    // eliminaCliente does the asking and the deletion and receives the selected row's name for its
    // messages and status bar.
    const DeleteOutcome outcome =
        eliminaCliente(context().session.sharedDatabase(), context().dialogs, context().status, id, c->rs, &error);
    // Declined leaves the list and the row actions as they were; any other outcome disables the
    // row actions, a deletion reloads every customer and a failure shows the error.
    if (outcome == DeleteOutcome::Declined)
        return;
    enableRowActions(false);
    if (outcome == DeleteOutcome::Deleted)
        aggiornaTutti();
    else if (outcome == DeleteOutcome::Failed)
        context().dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
}

void CustomerRegister::togglePrintPanel()
{
    // The panel takes the customer only when it opens; while shown it does not follow later
    // selection changes.
    if (m_print->isVisible()) {
        m_print->hide();
        return;
    }
    if (const auto c = selectedCustomer())
        m_print->setCustomer(c->rs, c->id);
    else
        m_print->clearCustomer();
    m_print->clearHighlight();
    m_print->show();
}

void CustomerRegister::printList()
{
    // Prints the rows now in the model, headed with the search text and the searched field as they
    // stand.
    printCustomerList(context(), m_model->customers(), {searchText()->text(), m_field->currentText()}, this);
}

void CustomerRegister::printAnalitica()
{
    // customerId() gives 0 when the panel was opened with no customer, and 0 skips the print.
    if (const qint64 id = m_print->customerId())
        printCustomerSheet(context(), id, this);
}

void CustomerRegister::togglePaymentTermsPanel()
{
    // Hiding also resets the panel; showing reloads its data through aggiorna2.
    if (m_payments->isVisible()) {
        m_payments->hide();
        m_payments->reset();
        return;
    }
    m_payments->show();
    m_payments->aggiorna2();
}

void CustomerRegister::showMenu(const QPoint &globalPos)
{
    const auto c = selectedCustomer();
    if (!c)
        return;
    // A menu still open is closed before the new one replaces it in m_menu.
    if (m_menu)
        m_menu->close();
    m_menu = new CustomerMenu(c->rs, this);
    // The connection's context is the frame, so it ends with the frame rather than with this
    // register.
    connect(m_menu, &CustomerMenu::infoRequested, &context().children.frame(),
            [&children = context().children] { children.showAbout(); });
    connect(m_menu, &CustomerMenu::nuovoRequested, this, &CustomerRegister::nuovo);
    connect(m_menu, &CustomerMenu::modificaRequested, this, &CustomerRegister::modifica);
    // Delete reads the selection when chosen, while the statement lambda below captures id and
    // name by value when the menu opens.
    connect(m_menu, &CustomerMenu::eliminaRequested, this, [this] {
        if (const auto sel = selectedCustomer())
            elimina(sel->id);
    });
    connect(m_menu, &CustomerMenu::esciRequested, this, [this] {
        // The frame is closed only when askEsciAWindows returns true.
        if (askEsciAWindows(context().dialogs))
            context().children.frame().close();
    });
    connect(m_menu, &CustomerMenu::statementRequested, this,
            [this, id = c->id, name = c->rs] { askAndPrintStatement(context(), id, name); });
    m_menu->openAt(globalPos);
}

bool CustomerRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list() && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad minus is acted on at release; its press is swallowed below so the list never sees
        // it.
        if (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::KeypadModifier)) {
            searchText()->setFocus();
        } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            if (const auto c = selectedCustomer())
                context().status.setPanel(2, c->rs);
        }
    } else if (watched == list() && event->type() == QEvent::KeyPress) {
        // The keypad minus only moves to the search text, it does not type.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Returning true stops the press here, so only the release's focus change takes effect.
        if (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::KeypadModifier))
            return true;
    } else if (watched == list()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A right click on an empty list falls through to the base filter and opens no menu.
        if (mouse->button() == Qt::RightButton && m_model->count() > 0) {
            // Clicking below the last row leaves the current row unchanged, so the menu acts on
            // that row.
            const QModelIndex at = list()->indexAt(mouse->position().toPoint());
            if (at.isValid())
                list()->setCurrentIndex(at);
            showMenu(mouse->globalPosition().toPoint());
            // The release is consumed so the view does not handle the right click itself.
            return true;
        }
    }
    return RegisterWindow::eventFilter(watched, event);
}

} // namespace brevano::ui
