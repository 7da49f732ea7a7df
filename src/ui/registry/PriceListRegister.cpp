#include "ui/registry/PriceListRegister.h"

#include "app/dialogs.h"
#include "session/session.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/twips.h"
#include "ui/registry/ArticleEditor.h"
#include "ui/print/RegisterListPrint.h"
#include "ui/registry/PriceListModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace brevano::ui {

using namespace registry;


PriceListRegister::PriceListRegister(const WindowContext &context, QWidget *parent)
    : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("Listino"));
    setWindowTitle(QStringLiteral("Listino:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));

    m_toolbar = buttonToolbar(this,
                              {{int(RegisterAction::New), "Nuovo", "document-new", QStyle::SP_FileIcon},
                               {int(RegisterAction::Change), "Modifica", "document-edit", QStyle::SP_FileDialogDetailedView},
                               {int(RegisterAction::Delete), "Elimina", "edit-delete", QStyle::SP_TrashIcon},
                               {int(RegisterAction::Print), "Stampa", "document-print", QStyle::SP_DialogSaveButton},
                               {int(RegisterAction::Search), "Cerca", "edit-find", QStyle::SP_FileDialogContentsView}},
                              std::function<void(RegisterAction)>([this](RegisterAction id) { trigger(id); }));
    setRowActions(false);

    auto *frame = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    m_search = new QLineEdit(frame);
    m_search->setObjectName(QStringLiteral("Text1"));
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito."), frame);
    m_in = new QComboBox(frame);
    m_in->addItems(priceListSearchFields());
    m_order = new QComboBox(frame);
    m_order->addItems(priceListOrderFields());
    auto *searchRow = new QHBoxLayout(frame);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_immediate);
    searchRow->addWidget(new QLabel(QStringLiteral("In:"), frame));
    searchRow->addWidget(m_in);
    searchRow->addWidget(new QLabel(QStringLiteral("Ordina per:"), frame));
    searchRow->addWidget(m_order);
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiornamento();
    });
    m_search->installEventFilter(this);

    m_model = new PriceListModel(this);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("lv1"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(false);
    const QList<PriceListColumn> &columns = priceListColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].widthTwips == 0)
            m_list->setColumnHidden(i, true);
        else
            m_list->setColumnWidth(i, twipsToPixels(columns[i].widthTwips));
    }
    connect(m_list, &QTreeView::clicked, this, [this] { rowChosen(); });
    connect(m_list, &QTreeView::doubleClicked, this, [this] { modifica(); });
    m_list->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolbar);
    layout->addWidget(frame);
    layout->addWidget(m_list, 1);
}

QAction *PriceListRegister::action(RegisterAction id) const
{
    return toolbarAction(m_toolbar, id);
}

void PriceListRegister::setRowActions(bool enabled)
{
    action(RegisterAction::Change)->setEnabled(enabled);
    action(RegisterAction::Delete)->setEnabled(enabled);
}

void PriceListRegister::trigger(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New:
        nuovo();
        break;
    case RegisterAction::Change:
        modifica();
        break;
    case RegisterAction::Delete:
        if (const int row = selectedRow(); row >= 0)
            elimina(m_model->row(row).code);
        break;
    case RegisterAction::Print:
        // The rows now in the list, headed with the search as it stands.
        printPriceList(m_ctx, m_model->rows(), {m_search->text(), m_in->currentText()}, this);
        break;
    case RegisterAction::Search:
        m_search->setFocus();
        m_search->selectAll();
        break;
    default:
        break;
    }
}

void PriceListRegister::aggiorna(const QList<PriceListRow> &rows, const QString &error)
{
    // A failed read leaves the list as it was: never a part of it, never none.
    if (!error.isEmpty()) {
        m_ctx.dialogs.message(QStringLiteral("Errore nella lettura del listino: ") + error,
                                 QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    m_model->setRows(rows);
}

void PriceListRegister::apri()
{
    if (m_opened)
        return;
    m_opened = true;
    aggiornamento();
}

void PriceListRegister::aggiornaTutti()
{
    QString error;
    const QList<PriceListRow> rows = allBaseArticles(m_ctx.session.sharedDatabase(), &error);
    aggiorna(rows, error);
}

void PriceListRegister::aggiornamento()
{
    QString error;
    const QList<PriceListRow> rows =
        searchBaseArticles(m_ctx.session.sharedDatabase(), m_in->currentText(),
                           m_search->text(), m_order->currentText(), &error);
    aggiorna(rows, error);
}

void PriceListRegister::aggiungiF()
{
    nuovo();
}

bool PriceListRegister::releaseEditor()
{
    // One editor at a time: the open one gives way, asking first when it
    // holds typed data; kept, it is brought forward as it stands.
    if (!m_editor || m_editor->close())
        return true;
    m_editor->raise();
    m_editor->activateWindow();
    return false;
}

void PriceListRegister::nuovo()
{
    if (releaseEditor())
        m_editor = ArticleEditor::openNew(m_ctx, this);
}

int PriceListRegister::selectedRow() const
{
    if (m_model->rowCount() == 0)
        return -1;
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : 0;
}

QString PriceListRegister::rowKey(int row) const
{
    const PriceListRow &r = m_model->row(row);
    return r.code + QStringLiteral(" - ") + r.description;
}

void PriceListRegister::rowChosen()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    setRowActions(true);
    m_ctx.status.setPanel(1, QStringLiteral("Listino:"));
    m_ctx.status.setPanel(2, rowKey(row));
}

void PriceListRegister::modifica()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const PriceListRow article = m_model->row(row);
    const QString key = rowKey(row);
    if (!releaseEditor())
        return;
    setRowActions(true);
    m_ctx.status.setPanel(1, QStringLiteral("In modifica:"));
    m_ctx.status.setPanel(2, key);
    m_editor = ArticleEditor::openForModify(m_ctx, this, article);
}

void PriceListRegister::elimina(const QString &code)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const PriceListRow &r = m_model->row(row);
    const QString key = rowKey(row);
    m_ctx.status.setPanel(1, QStringLiteral("In eliminazione:"));
    m_ctx.status.setPanel(2, key);
    if (!m_ctx.dialogs.askYesNo(
            deleteArticleQuestion(r.code, r.description),
            QStringLiteral("Avviso:"), MessageIcon::Question)) {
        m_ctx.status.setPanel(1, QStringLiteral("Listino:"));
        m_ctx.status.setPanel(2, key);
        return;
    }
    setRowActions(false);
    QString error;
    if (!deleteArticle(m_ctx.session.sharedDatabase(), code, &error))
        m_ctx.dialogs.message(QStringLiteral("Impossibile eliminare l'articolo: ") + error,
                                 QStringLiteral("Errore"), MessageIcon::Critical);
    aggiornaTutti();
}

bool PriceListRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_search
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            aggiornamento();
        } else if (watched == m_list) {
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                const int row = selectedRow();
                if (row >= 0) {
                    m_ctx.status.setPanel(1, QStringLiteral("Listino:"));
                    m_ctx.status.setPanel(2, rowKey(row));
                }
            } else if (key->key() == Qt::Key_F1
                       || (key->key() == Qt::Key_Minus
                           && key->modifiers().testFlag(Qt::KeypadModifier))) {
                m_search->clear();
                m_search->setFocus();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brevano::ui
