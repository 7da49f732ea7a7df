#include "ui/registry/SupplierRegister.h"

#include "app/dialogs.h"
#include "session/session.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/twips.h"
#include "ui/documents/LedgerWindow.h"
#include "ui/registry/SupplierDueDatesPanel.h"
#include "ui/registry/SupplierEditor.h"
#include "ui/registry/SupplierIcons.h"
#include "ui/registry/SupplierMenu.h"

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

enum Column { ColRs, ColPi, ColIndirizzo, ColCap, ColCitta, ColTelefono, ColEmail, ColNote,
              ColId, ColTipo, ColumnCount };

constexpr int RowRole = Qt::UserRole;
constexpr int IconRole = Qt::UserRole + 1;

} // namespace

SupplierRegister::SupplierRegister(const WindowContext &context, QWidget *parent)
    : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("Fornitori"));
    setWindowTitle(QStringLiteral("Fornitori:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, twipsToPixels(100), twipsToPixels(100));

    m_toolbar = buttonToolbar(this,
                              {{int(RegisterAction::New), "Nuovo", "document-new", QStyle::SP_FileIcon},
                               {int(RegisterAction::Change), "Modifica", "document-edit", QStyle::SP_FileDialogDetailedView, true},
                               {int(RegisterAction::Delete), "Elimina", "edit-delete", QStyle::SP_TrashIcon},
                               {int(RegisterAction::Manage), "Gestione", "x-office-spreadsheet", QStyle::SP_FileDialogListView},
                               {int(RegisterAction::Print), "Stampa", "document-print", QStyle::SP_DialogSaveButton, true},
                               {int(RegisterAction::DueDates), "Scadenze", "x-office-calendar", QStyle::SP_FileDialogInfoView, true}},
                              std::function<void(RegisterAction)>([this](RegisterAction id) { trigger(id); }));
    enableRowActions(false);
    top->addWidget(m_toolbar);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Ricerca veloce:"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    search->addWidget(m_search, 1);
    search->addWidget(new QLabel(QStringLiteral("In:"), this));
    m_field = new QComboBox(this);
    m_field->setObjectName(QStringLiteral("Combo1"));
    m_field->addItems(registry::supplierSearchFields());
    search->addWidget(m_field);
    top->addLayout(search);
    connect(m_search, &QLineEdit::textChanged, this, &SupplierRegister::aggiornaRicerca);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lv1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({QStringLiteral("Ragione Sociale"), QStringLiteral("Partita Iva"),
                             QStringLiteral("Indirizzo"), QStringLiteral("Cap"),
                             QStringLiteral("Città"), QStringLiteral("Telefono"),
                             QStringLiteral("E-mail"), QStringLiteral("Note"),
                             QStringLiteral("ID"), QStringLiteral("TIPO")});
    m_list->setColumnWidth(ColRs, twipsToPixels(3450));
    for (int c = ColPi; c <= ColNote; ++c) {
        m_list->setColumnWidth(c, twipsToPixels(1500));
        m_list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_list->setColumnHidden(ColId, true);
    m_list->setColumnHidden(ColTipo, true);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    top->addWidget(m_list, 2);
    connect(m_list, &QTreeWidget::itemClicked, this, &SupplierRegister::rowClicked);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &SupplierRegister::modifica);

    m_dueDates = new SupplierDueDatesPanel(m_ctx, this);
    m_dueDates->hide();
    top->addWidget(m_dueDates, 2);
}

QAction *SupplierRegister::action(RegisterAction id) const
{
    return toolbarAction(m_toolbar, id);
}

void SupplierRegister::apri()
{
    {
        const QSignalBlocker block(m_field);
        m_field->setCurrentIndex(0);
    }
    aggiornaTutti();
}

void SupplierRegister::aggiornaTutti()
{
    QString error;
    const QList<registry::Supplier> rows =
        registry::allSuppliers(m_ctx.session.sharedDatabase(), &error);
    fill(rows, error);
}

void SupplierRegister::aggiornaRicerca()
{
    QString error;
    const QList<registry::Supplier> rows = registry::searchSuppliers(
        m_ctx.session.sharedDatabase(), m_field->currentText(), m_search->text(), &error);
    fill(rows, error);
}

void SupplierRegister::fill(const QList<registry::Supplier> &rows, const QString &error)
{
    // A failed read leaves the list as it was: never a part of it, never none.
    if (!error.isEmpty()) {
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    m_rows = rows;
    const QList<registry::SupplierIcon> icons = registry::supplierIcons(rows);
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const registry::Supplier &s = rows[i];
        auto *item = new QTreeWidgetItem;
        const QString texts[] = {s.rs,       s.pi,    s.indirizzo, s.cap,
                                 s.citta,    s.telefono, s.email,  s.note,
                                 QString::number(s.id), s.tipo};
        for (int c = 0; c < ColumnCount; ++c)
            item->setText(c, texts[c]);
        for (int c = ColPi; c <= ColNote; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        item->setIcon(ColRs, supplierListIcon(icons[i]));
        item->setData(ColRs, RowRole, i);
        item->setData(ColRs, IconRole, static_cast<int>(icons[i]));
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    if (!items.isEmpty())
        m_list->setCurrentItem(items.first(), 0, QItemSelectionModel::NoUpdate);
}

SupplierEditor *SupplierRegister::editor() const { return m_editor; }

SupplierMenu *SupplierRegister::menu() const { return m_menu; }

qint64 SupplierRegister::selectedId() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item ? item->text(ColId).toLongLong() : 0;
}

QString SupplierRegister::selectedName() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item ? item->text(ColRs) : QString();
}

void SupplierRegister::enableRowActions(bool enabled)
{
    m_rowActions = enabled;
    action(RegisterAction::Change)->setEnabled(enabled);
    action(RegisterAction::Delete)->setEnabled(enabled);
    action(RegisterAction::Manage)->setEnabled(enabled);
    if (m_menu) {
        if (QWidget *e = m_menu->entry(QStringLiteral("Modifica")))
            e->setEnabled(enabled);
        if (QWidget *e = m_menu->entry(QStringLiteral("Elimina")))
            e->setEnabled(enabled);
    }
}

void SupplierRegister::rowClicked()
{
    m_ctx.status.setPanel(1, QStringLiteral("Fornitore:"));
    m_ctx.status.setPanel(2, selectedName());
    enableRowActions(true);
}

void SupplierRegister::trigger(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New:
        aggiungiF();
        break;
    case RegisterAction::Change:
        modifica();
        break;
    case RegisterAction::Delete:
        if (m_list->topLevelItemCount() > 0)
            elimina(selectedId());
        break;
    case RegisterAction::DueDates: {
        const bool show = !m_dueDates->isVisible();
        m_dueDates->setVisible(show);
        if (show)
            m_dueDates->resetPeriod();
        break;
    }
    case RegisterAction::Manage:
        if (m_list->currentItem())
            openLedger(m_ctx, documents::LedgerKind::Suppliers, documents::ledgerTitle(selectedName()), selectedId());
        break;
    default:
        break;  // "Stampa" has no action.
    }
}

bool SupplierRegister::releaseEditor()
{
    // One editor at a time: the open one gives way, asking first when it
    // holds typed data; kept, it is brought forward as it stands.
    if (!m_editor || m_editor->closeWindow())
        return true;
    m_ctx.children.activateChild(m_editor);
    return false;
}

SupplierEditor *SupplierRegister::openEditor()
{
    auto *editor = new SupplierEditor(m_ctx);
    connect(editor, &SupplierEditor::saved, this, &SupplierRegister::aggiornaTutti);
    m_editor = editor;
    m_ctx.children.addChild(editor, false);
    return editor;
}

void SupplierRegister::aggiungiF()
{
    if (releaseEditor())
        openEditor()->openNew();
}

void SupplierRegister::modifica()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (m_list->topLevelItemCount() == 0 || !item)
        return;
    const int row = item->data(ColRs, RowRole).toInt();
    if (row < 0 || row >= m_rows.size() || !releaseEditor())
        return;
    enableRowActions(true);
    const QString name = item->text(ColRs);
    m_ctx.status.setPanel(1, QStringLiteral("In modifica:"));
    m_ctx.status.setPanel(2, name);
    openEditor()->openExisting(m_rows[row], name);
}

void SupplierRegister::elimina(qint64 id)
{
    if (m_list->topLevelItemCount() == 0)
        return;
    const QString name = selectedName();
    m_ctx.status.setPanel(1, QStringLiteral("In eliminazione:"));
    m_ctx.status.setPanel(2, name);
    if (!m_ctx.dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + name,
                                   QStringLiteral("Avviso:"))) {
        m_ctx.status.setPanel(1, QStringLiteral("Fornitore:"));
        m_ctx.status.setPanel(2, name);
        return;
    }
    enableRowActions(false);
    QString error;
    if (registry::deleteSupplier(m_ctx.session.sharedDatabase(), id, &error)
        == registry::SupplierDeleteOutcome::Failed)
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    aggiornaTutti();
}

void SupplierRegister::showMenu(const QPoint &listPos)
{
    if (m_list->topLevelItemCount() == 0)
        return;
    if (m_menu)
        m_menu->close();
    SupplierMenu::Actions actions;
    actions.info = [this] { m_ctx.children.showAbout(); };
    actions.nuovo = [this] { aggiungiF(); };
    actions.modifica = [this] { modifica(); };
    actions.elimina = [this] { elimina(selectedId()); };
    actions.esci = [this] {
        if (m_ctx.dialogs.askYesNo(QStringLiteral("Vuoi uscire a Windows ?"),
                                      QStringLiteral("Avviso!")))
            m_ctx.children.frame().close();
    };
    m_menu = new SupplierMenu(selectedName(), m_rowActions, actions, this);
    // At the pointer, moved by the main window's corner and 2000 twips lower.
    const QPoint at = m_list->viewport()->mapTo(m_list, listPos) + m_ctx.children.frame().geometry().topLeft()
        + QPoint(0, twipsToPixels(2000));
    m_menu->popupAt(at);
}

bool SupplierRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::KeypadModifier)) {
            m_search->setFocus();
        } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            m_ctx.status.setPanel(2, selectedName());
        }
    } else if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            showMenu(mouse->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brevano::ui
