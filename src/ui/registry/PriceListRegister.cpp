/*
 * Lists the base articles of the price list in a PriceListModel, with a quick search box, a
 * "Visualizza subito." check box and choices for the searched field and the order. Every read goes
 * through aggiornaTutti or search, which first store themselves in m_lastSearch so that apri can
 * repeat the last read when the window is brought forward; both pass their result to aggiorna.
 * Articles are edited in an ArticleEditor held in m_editor, one at a time. A deletion asks first
 * and then always reloads the full list.
 */
#include "ui/registry/PriceListRegister.h"

#include "app/dialogs.h"
#include "session/session.h"
#include "ui/print/RegisterListPrint.h"
#include "ui/registry/ArticleEditor.h"
#include "ui/registry/PriceListModel.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/twips.h"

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

PriceListRegister::PriceListRegister(const WindowContext &context, QWidget *parent) : RegisterWindow(context, parent)
{
    setObjectName(QStringLiteral("Listino"));
    setWindowTitle(QStringLiteral("Listino:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    using A = RegisterAction;
    addToolbar(layout,
               {{int(A::New), "Nuovo", "document-new", QStyle::SP_FileIcon},
                {int(A::Change), "Modifica", "document-edit", QStyle::SP_FileDialogDetailedView},
                {int(A::Delete), "Elimina", "edit-delete", QStyle::SP_TrashIcon},
                {int(A::Print), "Stampa", "document-print", QStyle::SP_DialogSaveButton},
                {int(A::Search), "Cerca", "edit-find", QStyle::SP_FileDialogContentsView}},
               {A::Change, A::Delete});

    auto *frame = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    QLineEdit *search = makeSearchField(frame);
    search->setObjectName(QStringLiteral("Text1"));
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito."), frame);
    m_in = new QComboBox(frame);
    m_in->addItems(priceListSearchFields());
    m_order = new QComboBox(frame);
    m_order->addItems(priceListOrderFields());
    auto *searchRow = new QHBoxLayout(frame);
    searchRow->addWidget(search, 1);
    searchRow->addWidget(m_immediate);
    searchRow->addWidget(new QLabel(QStringLiteral("In:"), frame));
    searchRow->addWidget(m_in);
    searchRow->addWidget(new QLabel(QStringLiteral("Ordina per:"), frame));
    searchRow->addWidget(m_order);
    // Typing runs the search on each edit only while the check box is ticked.
    connect(search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiornamento();
    });

    m_model = new PriceListModel(this);
    QList<int> widths;
    for (const PriceListColumn &c : priceListColumns())
        widths.append(c.widthTwips);
    QTreeView *rows = makeModelList(m_model, widths);
    connect(rows, &QTreeView::clicked, this, [this] { rowChosen(); });
    connect(rows, &QTreeView::doubleClicked, this, [this] { modifica(); });
    // Only the list gets the filter, not its viewport, so eventFilter handles key releases alone.
    rows->installEventFilter(this);

    layout->addWidget(frame);
    layout->addWidget(rows, 1);
}

void PriceListRegister::actionTriggered(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New: nuovo(); break;
    case RegisterAction::Change: modifica(); break;
    case RegisterAction::Delete:
        // selectedRow gives row 0 when nothing is current, so Delete on a non-empty list acts on
        // the first row.
        if (const int row = selectedRow(); row >= 0)
            elimina(m_model->row(row).code);
        break;
    case RegisterAction::Print:
        // The rows now in the list, headed with the search as it stands.
        printPriceList(context(), m_model->rows(), {searchText()->text(), m_in->currentText()}, this);
        break;
    case RegisterAction::Search:
        searchText()->setFocus();
        searchText()->selectAll();
        break;
    default: break;
    }
}

void PriceListRegister::aggiorna(const QList<PriceListRow> &rows, const QString &error)
{
    // A failed read leaves the list as it was: never a part of it, never none.
    if (!error.isEmpty()) {
        context().dialogs.message(QStringLiteral("Errore nella lettura del listino: ") + error,
                                  QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    m_model->setRows(rows);
}

void PriceListRegister::apri()
{
    // Brought forward again: the last search read again, so that what other
    // desks wrote meanwhile shows.
    if (m_opened) {
        // A copy runs: the search stores itself again, which would destroy
        // the stored one (and the texts it holds) while it runs.
        if (const std::function<void()> again = m_lastSearch)
            again();
        return;
    }
    m_opened = true;
    aggiornamento();
}

void PriceListRegister::aggiornaTutti()
{
    // The read stored is the full list, so apri later repeats it regardless of the search widgets.
    m_lastSearch = [this] { aggiornaTutti(); };
    QString error;
    const QList<PriceListRow> rows = allBaseArticles(context().session.sharedDatabase(), &error);
    aggiorna(rows, error);
}

void PriceListRegister::aggiornamento()
{
    search(m_in->currentText(), searchText()->text(), m_order->currentText());
}

void PriceListRegister::search(const QString &field, const QString &text, const QString &order)
{
    // Field, text and order are captured by value, so a repeat uses the search as it was then, not
    // what the widgets hold later.
    m_lastSearch = [this, field, text, order] { search(field, text, order); };
    QString error;
    const QList<PriceListRow> rows = searchBaseArticles(context().session.sharedDatabase(), field, text, order, &error);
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
        m_editor = ArticleEditor::openNew(context(), this);
}

int PriceListRegister::selectedRow() const
{
    // -1 only when the list is empty; with rows but no current index, row 0 is taken, as the first
    // row counts as selected.
    if (m_model->rowCount() == 0)
        return -1;
    const QModelIndex current = list()->currentIndex();
    return current.isValid() ? current.row() : 0;
}

QString PriceListRegister::rowKey(int row) const
{
    const PriceListRow &r = m_model->row(row);
    // For a row with code "A1" and description "Vite" the key is "A1 - Vite", shown in status
    // panel 2.
    return r.code + QStringLiteral(" - ") + r.description;
}

void PriceListRegister::rowChosen()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    enableRowActions(true);
    context().status.setPanel(1, QStringLiteral("Listino:"));
    context().status.setPanel(2, rowKey(row));
}

void PriceListRegister::modifica()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The row and its key are taken before releaseEditor; if the open editor stays, nothing is
    // changed and no new editor opens.
    const PriceListRow article = m_model->row(row);
    const QString key = rowKey(row);
    if (!releaseEditor())
        return;
    enableRowActions(true);
    context().status.setPanel(1, QStringLiteral("In modifica:"));
    context().status.setPanel(2, key);
    m_editor = ArticleEditor::openForModify(context(), this, article);
}

void PriceListRegister::elimina(const QString &code)
{
    // The code passed in is what gets deleted, while the selected row gives the question and the
    // status key.
    const int row = selectedRow();
    if (row < 0)
        return;
    const PriceListRow &r = m_model->row(row);
    const QString key = rowKey(row);
    context().status.setPanel(1, QStringLiteral("In eliminazione:"));
    context().status.setPanel(2, key);
    if (!context().dialogs.askYesNo(deleteArticleQuestion(r.code, r.description), QStringLiteral("Avviso:"),
                                    MessageIcon::Question)) {
        // On "no" the status bar goes back to the browsing text for the same row.
        context().status.setPanel(1, QStringLiteral("Listino:"));
        context().status.setPanel(2, key);
        return;
    }
    enableRowActions(false);
    QString error;
    if (!deleteArticle(context().session.sharedDatabase(), code, &error))
        context().dialogs.message(QStringLiteral("Impossibile eliminare l'articolo: ") + error,
                                  QStringLiteral("Errore"), MessageIcon::Critical);
    // The list is reloaded whether the deletion worked or not, and m_lastSearch becomes the full
    // list.
    aggiornaTutti();
}

bool PriceListRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == list()) {
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                const int row = selectedRow();
                if (row >= 0) {
                    context().status.setPanel(1, QStringLiteral("Listino:"));
                    context().status.setPanel(2, rowKey(row));
                }
            } else if (key->key() == Qt::Key_F1
                       || (key->key() == Qt::Key_Minus && key->modifiers().testFlag(Qt::KeypadModifier))) {
                searchText()->clear();
                searchText()->setFocus();
            }
        }
    }
    return RegisterWindow::eventFilter(watched, event);
}

} // namespace brevano::ui
