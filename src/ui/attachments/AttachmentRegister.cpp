/*
 * Lists the pictures of the session's attachments folder in a register window, with toolbar
 * actions to add, change and delete them and to show a print panel. aggiorna reads the folder into
 * m_rows and rebuilds the list in the same order. selectRow, modifica and elimina index m_rows by
 * list row, so the list and m_rows are always refilled together. New and Change open an
 * AttachmentEditor as a child window that holds a reference to this register. Status panel 1 names
 * what panel 2 shows: the count, the selected entry or an error.
 */
#include "ui/attachments/AttachmentRegister.h"

#include "app/dialogs.h"
#include "session/session.h"
#include "ui/attachments/AttachmentEditor.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/twips.h"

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

// The default picture chooser. QFileDialog returns an empty string when the dialog is cancelled,
// which the editor reads as no picture.
QString chooseWithFileDialog(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Scegli l'immagine da allegare"), QString(),
                                        QStringLiteral("Immagini (*.jpg *.JPG *.jpeg *.gif *.GIF *.bmp *.BMP *.png);;"
                                                       "Tutti i file (*)"));
}

} // namespace

AttachmentRegister::AttachmentRegister(const WindowContext &context, QWidget *parent)
    : RegisterWindow(context, parent), m_chooser(chooseWithFileDialog)
{
    setObjectName(QStringLiteral("Allegato"));
    setWindowTitle(QStringLiteral("Allegati:"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(3000));
    auto *layout = new QVBoxLayout(this);

    using A = RegisterAction;
    addToolbar(layout,
               {{int(A::New), "Nuovo"},
                {int(A::Change), "Modifica", nullptr, QStyle::SP_CustomBase, true},
                {int(A::Delete), "Elimina"},
                {int(A::Print), "Stampa", nullptr, QStyle::SP_CustomBase, true}},
               {A::Change, A::Delete});

    auto *quick = new QGroupBox(QStringLiteral("Ricerca veloce:"), this);
    auto *q = new QHBoxLayout(quick);
    // A search starts on Return through quickSearch, which calls aggiorna; the textChanged
    // connection below refreshes on each keystroke only while "Visualizza subito." is checked.
    QLineEdit *search = makeSearchField(quick, SearchStart::ReturnPressed);
    m_field = new QComboBox(quick);
    m_field->addItem(QStringLiteral("Nome"));
    m_immediate = new QCheckBox(QStringLiteral("Visualizza subito."), quick);
    q->addWidget(search, 1);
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

    addList(layout, {{"Allegato", 3000}, {"Dimensioni", 1500, Qt::AlignRight | Qt::AlignVCenter}});

    // A click selects by top-level index, which is also the index into m_rows.
    connect(list(), &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { selectRow(list()->indexOfTopLevelItem(item)); });
    connect(list(), &QTreeWidget::itemDoubleClicked, this, [this] { modifica(); });
    connect(search, &QLineEdit::textChanged, this, [this] {
        if (m_immediate->isChecked())
            aggiorna();
    });
}

QString AttachmentRegister::folder() const
{
    return context().session.attachmentsFolder();
}

void AttachmentRegister::apri()
{
    aggiorna();
    searchField()->setFocus();
}

void AttachmentRegister::aggiorna()
{
    // listAttachments reads the whole folder on each call; the search text is not passed to it.
    const attachments::AttachmentList found = attachments::listAttachments(folder());
    list()->clear();
    // m_rows is cleared with the list so that no row index can reach an entry from an earlier
    // read.
    m_rows.clear();
    enableRowActions(false);
    // On a failed read the list and m_rows stay empty with the row actions off, and the error goes
    // both to the status bar and to a dialog.
    if (!found.ok) {
        context().status.setPanel(1, QStringLiteral("Errore:"));
        context().status.setPanel(2, found.error);
        context().dialogs.message(found.error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    m_rows = found.entries;
    QList<QTreeWidgetItem *> items;
    items.reserve(m_rows.size());
    for (const attachments::AttachmentEntry &e : std::as_const(m_rows))
        items.append(listItem({e.name, e.sizeText()}));
    list()->addTopLevelItems(items);
    context().status.setPanel(1, QStringLiteral("Totali:"));
    context().status.setPanel(2, attachments::countText(static_cast<int>(m_rows.size())));
}

void AttachmentRegister::selectRow(int index)
{
    // An index outside m_rows is ignored, leaving the selection and status unchanged.
    if (index < 0 || index >= m_rows.size())
        return;
    list()->setCurrentItem(list()->topLevelItem(index));
    context().status.setPanel(1, QStringLiteral("Allegato:"));
    context().status.setPanel(2, m_rows[index].keyText());
    enableRowActions(true);
}

int AttachmentRegister::selectedIndex() const
{
    QTreeWidgetItem *item = list()->currentItem();
    // A current item that is not selected counts as no selection and gives -1, so modifica and
    // elimina then do nothing.
    return item && item->isSelected() ? list()->indexOfTopLevelItem(item) : -1;
}

void AttachmentRegister::actionTriggered(RegisterAction id)
{
    switch (id) {
    case RegisterAction::New: nuovo(); break;
    case RegisterAction::Change: modifica(); break;
    case RegisterAction::Delete: elimina(); break;
    // Print only shows or hides the print panel, whose buttons are built disabled.
    case RegisterAction::Print: m_printFrame->setVisible(!m_printFrame->isVisible()); break;
    default: break;
    }
}

AttachmentEditor *AttachmentRegister::openEditor()
{
    auto *editor = new AttachmentEditor(context(), *this);
    context().children.addChild(editor, false);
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
    // The entry is copied because aggiorna, reached later through the editor or the delete path,
    // can replace m_rows.
    const attachments::AttachmentEntry entry = m_rows[index];
    context().status.setPanel(1, QStringLiteral("In modifica:"));
    context().status.setPanel(2, entry.keyText());
    openEditor()->openExisting(entry.name);
}

void AttachmentRegister::elimina()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    const attachments::AttachmentEntry entry = m_rows[index];
    context().status.setPanel(1, QStringLiteral("In eliminazione:"));
    // On "No" only panel 1 is restored; panel 2 still holds the key written by selectRow.
    if (!context().dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + entry.keyText(),
                                    QStringLiteral("Avviso:"))) {
        context().status.setPanel(1, QStringLiteral("Allegato:"));
        return;
    }
    // Row actions go off before the delete. A failed delete is reported, but the list is reread
    // either way so that it matches the folder.
    enableRowActions(false);
    QString error;
    if (!attachments::deleteAttachment(folder(), entry.name, &error))
        context().dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    aggiorna();
}

} // namespace brevano::ui
