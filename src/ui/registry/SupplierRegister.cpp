/*
 * Lists suppliers and carriers, opens one editor at a time and deletes rows after confirmation.
 * fill replaces both the tree and m_rows, and each item keeps its index into m_rows under
 * kRowRole, which modifica uses to hand the editor the full row. An editor's saved signal reloads
 * the whole list, and right releases on the list open a SupplierMenu whose callbacks run the same
 * methods as the toolbar. Status panels 1 and 2 show the current operation and the supplier's
 * name.
 */
#include "ui/registry/SupplierRegister.h"

#include "app/dialogs.h"
#include "session/session.h"
#include "ui/documents/LedgerWindow.h"
#include "ui/registry/SupplierDueDatesPanel.h"
#include "ui/registry/SupplierEditor.h"
#include "ui/registry/SupplierIcons.h"
#include "ui/registry/SupplierMenu.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

// The order matches both the headers built in the constructor and the values passed to listItem in
// fill; selectedId reads the code from the ColId text.
enum Column {
    ColRs,
    ColPi,
    ColIndirizzo,
    ColCap,
    ColCitta,
    ColTelefono,
    ColEmail,
    ColNote,
    ColId,
    ColTipo,
    ColumnCount
};

// Both roles live on the ColRs cell: kRowRole holds the index into m_rows, kIconRole holds the
// icon kind as an int.
constexpr int kRowRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;

} // namespace

SupplierRegister::SupplierRegister(const WindowContext &context, QWidget *parent) : RegisterWindow(context, parent)
{
    setObjectName(QStringLiteral("Fornitori"));
    setWindowTitle(QStringLiteral("Fornitori:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, twipsToPixels(100), twipsToPixels(100));

    using A = RegisterAction;
    addToolbar(top,
               {{int(A::New), "Nuovo", "document-new", QStyle::SP_FileIcon},
                {int(A::Change), "Modifica", "document-edit", QStyle::SP_FileDialogDetailedView, true},
                {int(A::Delete), "Elimina", "edit-delete", QStyle::SP_TrashIcon},
                {int(A::Manage), "Gestione", "x-office-spreadsheet", QStyle::SP_FileDialogListView},
                {int(A::Print), "Stampa", "document-print", QStyle::SP_DialogSaveButton, true},
                {int(A::DueDates), "Scadenze", "x-office-calendar", QStyle::SP_FileDialogInfoView, true}},
               {A::Change, A::Delete, A::Manage});

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Ricerca veloce:"), this));
    // The quickSearch override below runs aggiornaRicerca, so the search is done with this text
    // and the column chosen in Combo1.
    QLineEdit *text = makeSearchField(this, SearchStart::EveryEdit);
    text->setObjectName(QStringLiteral("Text1"));
    search->addWidget(text, 1);
    search->addWidget(new QLabel(QStringLiteral("In:"), this));
    m_field = new QComboBox(this);
    m_field->setObjectName(QStringLiteral("Combo1"));
    m_field->addItems(registry::supplierSearchFields());
    search->addWidget(m_field);
    top->addLayout(search);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QTreeWidget *rows = addList(top, {{"Ragione Sociale", 3450},
                                      {"Partita Iva", 1500, right},
                                      {"Indirizzo", 1500, right},
                                      {"Cap", 1500, right},
                                      {"Città", 1500, right},
                                      {"Telefono", 1500, right},
                                      {"E-mail", 1500, right},
                                      {"Note", 1500, right},
                                      {"ID", 0, {}, true},
                                      {"TIPO", 0, {}, true}});
    top->setStretchFactor(rows, 2);
    rows->setAllColumnsShowFocus(true);
    // Key releases arrive at the tree itself and mouse releases at its viewport, so eventFilter
    // watches both objects.
    rows->installEventFilter(this);
    rows->viewport()->installEventFilter(this);
    connect(rows, &QTreeWidget::itemClicked, this, &SupplierRegister::rowClicked);
    // A double click acts like Modifica on the clicked row, which is the current one by then.
    connect(rows, &QTreeWidget::itemDoubleClicked, this, &SupplierRegister::modifica);

    m_dueDates = new SupplierDueDatesPanel(context, this);
    m_dueDates->hide();
    top->addWidget(m_dueDates, 2);
}

void SupplierRegister::apri()
{
    {
        // The blocker keeps the index change from emitting Combo1's signals before the full list
        // is loaded.
        const QSignalBlocker block(m_field);
        m_field->setCurrentIndex(0);
    }
    aggiornaTutti();
}

void SupplierRegister::aggiornaTutti()
{
    QString error;
    const QList<registry::Supplier> rows = registry::allSuppliers(context().session.sharedDatabase(), &error);
    fill(rows, error);
}

void SupplierRegister::aggiornaRicerca()
{
    QString error;
    const QList<registry::Supplier> rows = registry::searchSuppliers(
        context().session.sharedDatabase(), m_field->currentText(), searchText()->text(), &error);
    fill(rows, error);
}

void SupplierRegister::fill(const QList<registry::Supplier> &rows, const QString &error)
{
    // A failed read leaves the list as it was: never a part of it, never none.
    if (!error.isEmpty()) {
        context().dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    // m_rows is replaced only here, after a successful read, so the kRowRole indices always refer
    // to the list now on screen.
    m_rows = rows;
    // The loop reads icons[i] for each row, so this list must have one kind per supplier, in the
    // same order.
    const QList<registry::SupplierIcon> icons = registry::supplierIcons(rows);
    list()->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const registry::Supplier &s = rows[i];
        QTreeWidgetItem *item = listItem(
            {s.rs, s.pi, s.indirizzo, s.cap, s.citta, s.telefono, s.email, s.note, QString::number(s.id), s.tipo});
        item->setIcon(ColRs, supplierListIcon(icons[i]));
        item->setData(ColRs, kRowRole, i);
        item->setData(ColRs, kIconRole, static_cast<int>(icons[i]));
        items.append(item);
    }
    list()->addTopLevelItems(items);
    if (!items.isEmpty())
        list()->setCurrentItem(items.first(), 0, QItemSelectionModel::NoUpdate);
}

SupplierEditor *SupplierRegister::editor() const
{
    return m_editor;
}

SupplierMenu *SupplierRegister::menu() const
{
    return m_menu;
}

qint64 SupplierRegister::selectedId() const
{
    const QTreeWidgetItem *item = list()->currentItem();
    // The result is 0 when there is no current item, and also when the code text is not a number.
    return item ? item->text(ColId).toLongLong() : 0;
}

QString SupplierRegister::selectedName() const
{
    const QTreeWidgetItem *item = list()->currentItem();
    return item ? item->text(ColRs) : QString();
}

void SupplierRegister::rowActionsEnabled(bool enabled)
{
    m_rowActions = enabled;
    // An open menu is updated in place; its Change and Delete labels always exist.
    if (m_menu) {
        m_menu->entry(SupplierMenu::Entry::Change)->setEnabled(enabled);
        m_menu->entry(SupplierMenu::Entry::Delete)->setEnabled(enabled);
    }
}

void SupplierRegister::rowClicked()
{
    context().status.setPanel(1, QStringLiteral("Fornitore:"));
    context().status.setPanel(2, selectedName());
    enableRowActions(true);
}

void SupplierRegister::actionTriggered(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New: aggiungiF(); break;
    case RegisterAction::Change: modifica(); break;
    case RegisterAction::Delete:
        // Without rows there is nothing to delete; otherwise the current row's code is passed.
        if (list()->topLevelItemCount() > 0)
            elimina(selectedId());
        break;
    case RegisterAction::DueDates: {
        // Each press toggles the panel, and every time it is shown its period is reset.
        const bool show = !m_dueDates->isVisible();
        m_dueDates->setVisible(show);
        if (show)
            m_dueDates->resetPeriod();
        break;
    }
    case RegisterAction::Manage:
        if (list()->currentItem())
            openLedger(context(), documents::LedgerKind::Suppliers, documents::ledgerTitle(selectedName()),
                       selectedId());
        break;
    default: break; // "Stampa" has no action.
    }
}

bool SupplierRegister::releaseEditor()
{
    // One editor at a time: the open one gives way, asking first when it
    // holds typed data; kept, it is brought forward as it stands.
    if (!m_editor || m_editor->closeWindow())
        return true;
    // The editor kept open is brought forward, and the caller opens nothing new.
    context().children.activateChild(m_editor);
    return false;
}

SupplierEditor *SupplierRegister::openEditor()
{
    // Each record gets a fresh editor; its saved signal reloads every supplier.
    auto *editor = new SupplierEditor(context());
    connect(editor, &SupplierEditor::saved, this, &SupplierRegister::aggiornaTutti);
    m_editor = editor;
    context().children.addChild(editor, false);
    return editor;
}

void SupplierRegister::aggiungiF()
{
    if (releaseEditor())
        openEditor()->openNew();
}

void SupplierRegister::modifica()
{
    QTreeWidgetItem *item = list()->currentItem();
    if (list()->topLevelItemCount() == 0 || !item)
        return;
    const int row = item->data(ColRs, kRowRole).toInt();
    // The index is checked against m_rows first, and the short-circuit means releaseEditor runs
    // only for a valid row, so an open editor is never closed for nothing.
    if (row < 0 || row >= m_rows.size() || !releaseEditor())
        return;
    enableRowActions(true);
    const QString name = item->text(ColRs);
    context().status.setPanel(1, QStringLiteral("In modifica:"));
    context().status.setPanel(2, name);
    openEditor()->openExisting(m_rows[row], name);
}

void SupplierRegister::elimina(qint64 id)
{
    if (list()->topLevelItemCount() == 0)
        return;
    const QString name = selectedName();
    context().status.setPanel(1, QStringLiteral("In eliminazione:"));
    context().status.setPanel(2, name);
    // On "No" the panels go back to the name shown before the question.
    if (!context().dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + name,
                                    QStringLiteral("Avviso:"))) {
        context().status.setPanel(1, QStringLiteral("Fornitore:"));
        context().status.setPanel(2, name);
        return;
    }
    // Row actions are disabled before the delete, since the row may be gone after the reload
    // below.
    enableRowActions(false);
    QString error;
    // Only a Failed outcome shows the error; whatever the outcome, the list is read again.
    if (registry::deleteSupplier(context().session.sharedDatabase(), id, &error)
        == registry::SupplierDeleteOutcome::Failed)
        context().dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    aggiornaTutti();
}

void SupplierRegister::showMenu(const QPoint &listPos)
{
    if (list()->topLevelItemCount() == 0)
        return;
    // Any menu still open is closed first, so only one is ever shown.
    if (m_menu)
        m_menu->close();
    SupplierMenu::Actions actions;
    actions.info = [this] { context().children.showAbout(); };
    actions.nuovo = [this] { aggiungiF(); };
    actions.modifica = [this] { modifica(); };
    // The code is read when Elimina is clicked, so it is the row that is current at that moment.
    actions.elimina = [this] { elimina(selectedId()); };
    actions.esci = [this] {
        if (context().dialogs.askYesNo(QStringLiteral("Vuoi uscire a Windows ?"), QStringLiteral("Avviso!")))
            context().children.frame().close();
    };
    // m_rowActions decides whether Modifica and Elimina start enabled.
    m_menu = new SupplierMenu(selectedName(), m_rowActions, actions, this);
    // At the pointer, moved by the main window's corner and 2000 twips lower.
    const QPoint at = list()->viewport()->mapTo(list(), listPos) + context().children.frame().geometry().topLeft()
                      + QPoint(0, twipsToPixels(2000));
    m_menu->popupAt(at);
}

bool SupplierRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list() && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the keypad minus moves focus to the search text; the minus of the main keyboard is
        // ignored.
        if (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::KeypadModifier)) {
            searchText()->setFocus();
        } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // On release the current row has already moved, so panel 2 shows the newly reached
            // supplier.
            context().status.setPanel(2, selectedName());
        }
    } else if (watched == list()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            showMenu(mouse->position().toPoint());
    }
    // The event is never consumed here, so the list still handles its own keys and clicks.
    return RegisterWindow::eventFilter(watched, event);
}

} // namespace brevano::ui
