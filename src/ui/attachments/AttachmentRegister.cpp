#include "ui/attachments/AttachmentRegister.h"

#include "app/dialogs.h"
#include "session/session.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/twips.h"
#include "ui/attachments/AttachmentEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

QString chooseWithFileDialog(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Scegli l'immagine da allegare"), QString(),
                                        QStringLiteral("Immagini (*.jpg *.JPG *.jpeg *.gif *.GIF *.bmp *.BMP *.png);;"
                                                       "Tutti i file (*)"));
}

} // namespace

AttachmentRegister::AttachmentRegister(const WindowContext &context, QWidget *parent)
    : QWidget(parent), m_ctx(context), m_chooser(chooseWithFileDialog)
{
    setObjectName(QStringLiteral("Allegato"));
    setWindowTitle(QStringLiteral("Allegati:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));
    auto *layout = new QVBoxLayout(this);

    m_toolbar = buttonToolbar(this,
                              {{int(RegisterAction::New), "Nuovo"},
                               {int(RegisterAction::Change), "Modifica", nullptr, QStyle::SP_CustomBase, true},
                               {int(RegisterAction::Delete), "Elimina"},
                               {int(RegisterAction::Print), "Stampa", nullptr, QStyle::SP_CustomBase, true}},
                              std::function<void(RegisterAction)>([this](RegisterAction id) { trigger(id); }));
    enableRowActions(false);
    layout->addWidget(m_toolbar);

    auto *quick = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    auto *q = new QHBoxLayout(quick);
    m_search = new QLineEdit(quick);
    m_search->installEventFilter(this);
    m_field = new QComboBox(quick);
    m_field->addItem(QStringLiteral("Nome"));
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito."), quick);
    q->addWidget(m_search, 1);
    q->addWidget(new QLabel(QStringLiteral("In:"), quick));
    q->addWidget(m_field);
    q->addWidget(m_immediate);
    layout->addWidget(quick);

    // The print panel: its two buttons print nothing yet, so they are shown
    // greyed rather than doing nothing when clicked.
    m_printFrame = new QGroupBox(QStringLiteral("  Visualizza:  "), this);
    auto *outer = new QHBoxLayout(m_printFrame);
    auto *frame = new QGroupBox(QStringLiteral("Stampa Allegati: "), m_printFrame);
    auto *f = new QHBoxLayout(frame);
    for (const QString &caption : {QStringLiteral("Avvia"), QStringLiteral("Stampa Lista allegati visualizzati")}) {
        auto *button = new QPushButton(caption, frame);
        button->setEnabled(false);
        f->addWidget(button);
    }
    outer->addWidget(frame);
    outer->addStretch();
    m_printFrame->hide();
    layout->addWidget(m_printFrame);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lv1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Allegato"), QStringLiteral("Dimensioni")});
    m_list->setColumnWidth(0, twipsToPixels(3000));
    m_list->setColumnWidth(1, twipsToPixels(1500));
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_list, 1);

    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { selectRow(m_list->indexOfTopLevelItem(item)); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { modifica(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiorna();
    });
}

QString AttachmentRegister::folder() const
{
    return m_ctx.session.attachmentsFolder();
}

QAction *AttachmentRegister::action(RegisterAction id) const
{
    return toolbarAction(m_toolbar, id);
}

void AttachmentRegister::enableRowActions(bool enabled)
{
    action(RegisterAction::Change)->setEnabled(enabled);
    action(RegisterAction::Delete)->setEnabled(enabled);
}

void AttachmentRegister::apri()
{
    aggiorna();
    m_search->setFocus();
}

void AttachmentRegister::aggiorna()
{
    const attachments::AttachmentList list = attachments::listAttachments(folder());
    m_list->clear();
    m_rows.clear();
    enableRowActions(false);
    if (!list.ok) {
        m_ctx.status.setPanel(1, QStringLiteral("Errore:"));
        m_ctx.status.setPanel(2, list.error);
        m_ctx.dialogs.message(list.error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    m_rows = list.entries;
    QList<QTreeWidgetItem *> items;
    items.reserve(m_rows.size());
    for (const attachments::AttachmentEntry &e : std::as_const(m_rows)) {
        auto *item = new QTreeWidgetItem({e.name, e.sizeText()});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    m_ctx.status.setPanel(1, QStringLiteral("Totali:"));
    m_ctx.status.setPanel(2, attachments::countText(static_cast<int>(m_rows.size())));
}

void AttachmentRegister::selectRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_list->setCurrentItem(m_list->topLevelItem(index));
    m_ctx.status.setPanel(1, QStringLiteral("Allegato:"));
    m_ctx.status.setPanel(2, m_rows[index].keyText());
    enableRowActions(true);
}

int AttachmentRegister::selectedIndex() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? m_list->indexOfTopLevelItem(item) : -1;
}

void AttachmentRegister::trigger(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New:
        nuovo();
        break;
    case RegisterAction::Change:
        modifica();
        break;
    case RegisterAction::Delete:
        elimina();
        break;
    case RegisterAction::Print:
        m_printFrame->setVisible(!m_printFrame->isVisible());
        break;
    default:
        break;
    }
}

AttachmentEditor *AttachmentRegister::openEditor()
{
    auto *editor = new AttachmentEditor(m_ctx, *this);
    m_ctx.children.addChild(editor, false);
    return editor;
}

void AttachmentRegister::nuovo()
{
    openEditor();
}

void AttachmentRegister::modifica()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    const attachments::AttachmentEntry entry = m_rows[index];
    m_ctx.status.setPanel(1, QStringLiteral("In modifica:"));
    m_ctx.status.setPanel(2, entry.keyText());
    openEditor()->openExisting(entry.name);
}

void AttachmentRegister::elimina()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    const attachments::AttachmentEntry entry = m_rows[index];
    m_ctx.status.setPanel(1, QStringLiteral("In eliminazione:"));
    if (!m_ctx.dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + entry.keyText(),
                                   QStringLiteral("Avviso:"))) {
        m_ctx.status.setPanel(1, QStringLiteral("Allegato:"));
        return;
    }
    enableRowActions(false);
    QString error;
    if (!attachments::deleteAttachment(folder(), entry.name, &error))
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    aggiorna();
}

bool AttachmentRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            aggiorna();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brevano::ui
