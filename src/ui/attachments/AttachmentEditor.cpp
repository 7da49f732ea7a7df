/*
 * Edits one picture attachment and the documents it is linked to. A picture comes in through the
 * drop area, by drag or by a click that opens a chooser. caricaimmagine loads the preview, and
 * only a loaded picture enables Save. The drop area's text holds the file name and its tag the
 * full path. The link list is kept twice, in m_links and row for row in m_linkList; aggiornalv1
 * fills it from the link file, and the search frame adds to it. m_unsaved records typedData after
 * construction and after openExisting; closeEvent checks against it, and Save and Cancel release
 * it first.
 */
#include "ui/attachments/AttachmentEditor.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "attachments/attachmentfolder.h"
#include "attachments/attachmentsave.h"
#include "attachments/picture.h"
#include "session/session.h"
#include "ui/attachments/AttachmentPage.h"
#include "ui/attachments/AttachmentPrint.h"
#include "ui/attachments/AttachmentRegister.h"
#include "ui/shell/twips.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevano::ui {

using attachments::LinkKind;

// Starts on the empty caption; AttachmentEditor compares the text with emptyCaption to tell
// whether a picture has been taken.
DropArea::DropArea(QWidget *parent) : QLabel(emptyCaption(), parent)
{
    setObjectName(QStringLiteral("Label1"));
    setAcceptDrops(true);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Trascina qui l'immagine, oppure fai clic per sceglierla"));
}

void DropArea::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry URLs are accepted, so other drags never reach dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void DropArea::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    // Only the first URL is offered; toLocalFile gives an empty string for a URL that is not a
    // local file.
    emit fileOffered(urls.first().toLocalFile());
}

void DropArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Every mouse release emits clicked, whichever button was used.
    QLabel::mouseReleaseEvent(event);
    emit clicked();
}

AttachmentEditor::AttachmentEditor(const WindowContext &ctx, AttachmentRegister &reg, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_register(&reg)
{
    setObjectName(QStringLiteral("Allegati"));
    setWindowTitle(QStringLiteral("Allegati"));
    auto *layout = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    m_drop = new DropArea(this);
    // Sizes are given in twips and converted by twipsToPixels. The drop area and the preview share
    // kPreviewWidthTwips, the width readPicture scales the image to.
    m_drop->setFixedSize(twipsToPixels(attachments::kPreviewWidthTwips), twipsToPixels(900));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Image1"));
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview->setFixedWidth(twipsToPixels(attachments::kPreviewWidthTwips));
    m_preview->setMinimumHeight(twipsToPixels(3495));
    m_preview->setToolTip(QStringLiteral("Doppio clic: l'immagine a pagina intera"));
    m_preview->installEventFilter(this);
    left->addWidget(m_drop);
    left->addWidget(m_preview, 1);
    layout->addLayout(left);

    auto *middle = new QVBoxLayout;
    m_linkList = new QTreeWidget(this);
    m_linkList->setObjectName(QStringLiteral("lv1"));
    m_linkList->setRootIsDecorated(false);
    m_linkList->setHeaderLabels(
        {QStringLiteral("Doc."), QStringLiteral("Tipo"), QStringLiteral("Cliente"), QStringLiteral("Anno")});
    // Widths in twips, in the header order Doc., Tipo, Cliente, Anno.
    const int widths[] = {650, 500, 1500, 650};
    for (int c = 0; c < 4; ++c)
        m_linkList->setColumnWidth(c, twipsToPixels(widths[c]));
    m_linkList->setFixedWidth(twipsToPixels(3300 + 400));
    middle->addWidget(m_linkList, 1);
    auto *buttons = new QGridLayout;
    const char *captions[] = {"Aggiungi", "Elimina", "Stampa con allegato", "Salva", "Annulla"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QString::fromUtf8(captions[i]));
        // m_buttons is indexed by the Button enum through button(), so the order of captions must
        // follow that enum.
        m_buttons[static_cast<size_t>(i)] = b;
        // The first three buttons go on row 0 and the last two on row 1. Example: i = 3 goes to
        // row 1, column 0; i = 4 goes to row 1, column 1 and spans two columns.
        buttons->addWidget(b, i < 3 ? 0 : 1, i < 3 ? i : i - 3, 1, i == 4 ? 2 : 1);
    }
    middle->addLayout(buttons);
    layout->addLayout(middle);

    m_frame = new QGroupBox(QStringLiteral("Documento: "), this);
    auto *f = new QGridLayout(m_frame);
    m_options = new QButtonGroup(this);
    const QPair<const char *, LinkKind> options[] = {
        {"Preventivo", LinkKind::Preventivo}, {"DDT", LinkKind::DDT}, {"Fattura", LinkKind::Fattura}};
    int column = 0;
    for (const auto &[caption, kind] : options) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), m_frame);
        // The button ids are the LinkKind values, which chosenKind casts back from checkedId.
        m_options->addButton(r, static_cast<int>(kind));
        f->addWidget(r, 0, column++);
    }
    m_field = new QComboBox(m_frame);
    m_field->addItems({QStringLiteral("Numero"), QStringLiteral("Cliente")});
    m_text = new QLineEdit(m_frame);
    m_year = new QSpinBox(m_frame);
    m_year->setRange(1900, 9999);
    m_year->setValue(m_ctx.clock.today().year());
    m_results = new QTreeWidget(m_frame);
    m_results->setObjectName(QStringLiteral("lvdoc"));
    m_results->setRootIsDecorated(false);
    m_results->setHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Cliente"), QStringLiteral("Data")});
    const int resultWidths[] = {650, 1700, 650};
    for (int c = 0; c < 3; ++c)
        m_results->setColumnWidth(c, twipsToPixels(resultWidths[c]));
    f->addWidget(m_text, 1, 0, 1, 2);
    f->addWidget(m_field, 1, 2);
    f->addWidget(new QLabel(QStringLiteral("Anno:"), m_frame), 2, 0);
    f->addWidget(m_year, 2, 1, 1, 2);
    f->addWidget(m_results, 3, 0, 1, 3);
    m_frame->setFixedWidth(twipsToPixels(3000 + 900));
    // The search frame stays hidden until Aggiungi shows it.
    m_frame->hide();
    layout->addWidget(m_frame);

    // A size of its own, wide enough for the search frame when it shows.
    resize(twipsToPixels(10800), twipsToPixels(5400));

    // Save stays off until a picture loads, and the link buttons stay off until a link row is
    // selected.
    enableLinkButtons(false);
    button(Button::Save)->setEnabled(false);
    connect(m_drop, &DropArea::fileOffered, this, &AttachmentEditor::takePicture);
    connect(m_drop, &DropArea::clicked, this, &AttachmentEditor::choosePicture);
    connect(button(Button::Add), &QPushButton::clicked, this, &AttachmentEditor::aggiungi);
    connect(button(Button::Delete), &QPushButton::clicked, this, &AttachmentEditor::eliminaLink);
    connect(button(Button::PrintWithAttachment), &QPushButton::clicked, this, &AttachmentEditor::stampaConAllegato);
    connect(button(Button::Save), &QPushButton::clicked, this, &AttachmentEditor::salva);
    connect(button(Button::Cancel), &QPushButton::clicked, this, &AttachmentEditor::annulla);
    connect(m_text, &QLineEdit::textChanged, this, &AttachmentEditor::aggiornaLVDOC);
    // Any change of search text, field, year or kind reruns the search; aggiornaLVDOC returns at
    // once while the frame is hidden.
    connect(m_field, &QComboBox::currentIndexChanged, this, &AttachmentEditor::aggiornaLVDOC);
    connect(m_year, &QSpinBox::valueChanged, this, &AttachmentEditor::aggiornaLVDOC);
    connect(m_options, &QButtonGroup::idClicked, this, &AttachmentEditor::aggiornaLVDOC);
    connect(m_results, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { addResult(m_results->indexOfTopLevelItem(item)); });
    connect(m_linkList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { selectLink(m_linkList->indexOfTopLevelItem(item)); });
    // Records the state closeEvent checks typedData against.
    m_unsaved.record(typedData());
}

QPushButton *AttachmentEditor::button(Button id) const
{
    return m_buttons[static_cast<size_t>(id)];
}

QRadioButton *AttachmentEditor::option(LinkKind kind) const
{
    return qobject_cast<QRadioButton *>(m_options->button(static_cast<int>(kind)));
}

LinkKind AttachmentEditor::chosenKind() const
{
    const int id = m_options->checkedId();
    // With no option checked, Preventivo is used.
    return id < 0 ? LinkKind::Preventivo : static_cast<LinkKind>(id);
}

QStringList AttachmentEditor::typedData() const
{
    // The picture path, then one tipo|numero|anno string per link. cliente is not included, so a
    // change in it alone does not alter the snapshot.
    QStringList data{m_drop->tag()};
    for (const attachments::DocumentLink &l : m_links)
        data << l.tipo + u'|' + l.numero + u'|' + l.anno;
    return data;
}

void AttachmentEditor::error(const QString &text, const QString &title)
{
    m_ctx.dialogs.message(text, title, MessageIcon::Critical);
}

void AttachmentEditor::openExisting(const QString &fileName)
{
    // The text is set before aggiornalv1, which finds the link file by this text; the tag is the
    // full path caricaimmagine loads.
    m_drop->setText(fileName);
    m_drop->setTag(attachments::picturePath(m_ctx.session.attachmentsFolder(), fileName));
    caricaimmagine();
    aggiornalv1();
    m_unsaved.record(typedData());
}

void AttachmentEditor::choosePicture()
{
    // Once a picture is taken, the caption is no longer the empty caption, and clicks are ignored.
    // They are also ignored when the register is gone or gives no chooser.
    if (m_drop->text() != DropArea::emptyCaption() || !m_register || !m_register->pictureChooser())
        return;
    const QString path = m_register->pictureChooser()(this);
    if (!path.isEmpty())
        takePicture(path);
}

void AttachmentEditor::takePicture(const QString &path)
{
    // Same guard for drops: a second picture is refused while one is shown.
    if (m_drop->text() != DropArea::emptyCaption())
        return;
    m_drop->setText(attachments::pictureFileName(path));
    m_drop->setTag(path);
    caricaimmagine();
}

void AttachmentEditor::caricaimmagine()
{
    const QString path = m_drop->tag();
    // A failed read clears the drop area back to its empty caption, so another file can be
    // offered.
    const attachments::PictureRead read =
        attachments::readPicture(path, twipsToPixels(attachments::kPreviewWidthTwips));
    if (!read.ok()) {
        error(attachments::pictureErrorText(read), QStringLiteral("Errore"));
        // Another file may be taken in its place.
        m_drop->setText(DropArea::emptyCaption());
        m_drop->setTag(QString());
        m_preview->clear();
        button(Button::Save)->setEnabled(false);
        return;
    }
    m_preview->setPixmap(QPixmap::fromImage(read.image));
    button(Button::Save)->setEnabled(true);
}

void AttachmentEditor::aggiornalv1()
{
    // Rebuilds both lists from the link file. m_links and the tree rows stay index-aligned, which
    // selectLink, eliminaLink and stampaConAllegato rely on.
    m_links.clear();
    m_linkList->clear();
    enableLinkButtons(false);
    const attachments::LinkFileRead read =
        attachments::readLinkFile(attachments::linkFilePath(m_ctx.session.attachmentsFolder(), m_drop->text()));
    // On a read error the list stays empty.
    if (!read.ok) {
        error(QStringLiteral("Errore: ") + read.error, QStringLiteral("Errore:"));
        return;
    }
    for (const attachments::DocumentLink &link : read.links)
        addLinkRow(link);
}

void AttachmentEditor::addLinkRow(const attachments::DocumentLink &link)
{
    m_links.append(link);
    m_linkList->addTopLevelItem(new QTreeWidgetItem({link.numero, link.tipo, link.cliente, link.anno}));
}

void AttachmentEditor::aggiungi()
{
    // Aggiungi toggles the frame: a second press hides it.
    if (m_frame->isVisible()) {
        m_frame->hide();
        return;
    }
    m_frame->show();
    option(LinkKind::Preventivo)->setChecked(true);
    // Index 1 is Cliente, so each new search starts by customer among preventivi.
    m_field->setCurrentIndex(1);
    m_text->setFocus();
    aggiornaLVDOC();
}

void AttachmentEditor::aggiornaLVDOC()
{
    if (!m_frame->isVisible())
        return;
    const attachments::DocumentSearch search{
        chosenKind(), m_field->currentIndex() == 0 ? attachments::SearchBy::Numero : attachments::SearchBy::Cliente,
        m_text->text(), m_year->value()};
    QString failure;
    // A failure is reported and the old results stay. An empty result with no failure also leaves
    // them as they were.
    const auto rows = attachments::searchDocuments(m_ctx.session.sharedDatabase(), search, &failure);
    if (!failure.isEmpty()) {
        error(failure, QStringLiteral("Errore"));
        return;
    }
    if (!rows)
        return;
    // m_found and the result rows stay index-aligned, so the row index from a double-click picks
    // the document in addResult.
    m_found = *rows;
    m_results->clear();
    QList<QTreeWidgetItem *> items;
    for (const attachments::FoundDocument &d : std::as_const(m_found))
        items.append(new QTreeWidgetItem({d.numero, d.cliente, plainDate(d.data)}));
    m_results->addTopLevelItems(items);
}

void AttachmentEditor::addResult(int index)
{
    if (index < 0 || index >= m_found.size())
        return;
    addLinkRow(attachments::linkFor(m_found[index], chosenKind()));
    // The frame hides after one pick; another link needs Aggiungi again.
    m_frame->hide();
}

void AttachmentEditor::enableLinkButtons(bool enabled)
{
    button(Button::Delete)->setEnabled(enabled);
    button(Button::PrintWithAttachment)->setEnabled(enabled);
}

void AttachmentEditor::selectLink(int index)
{
    if (index < 0 || index >= m_links.size())
        return;
    m_linkList->setCurrentItem(m_linkList->topLevelItem(index));
    enableLinkButtons(true);
}

void AttachmentEditor::eliminaLink()
{
    // An index of -1, with no current item, is turned away by the range check.
    const int index = m_linkList->indexOfTopLevelItem(m_linkList->currentItem());
    if (index < 0 || index >= m_links.size())
        return;
    if (!m_ctx.dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + m_links[index].numero,
                                QStringLiteral("Avviso:")))
        return;
    // Removed from both lists at the same index to keep them aligned. In this editor the link file
    // is written only by salva.
    m_links.removeAt(index);
    delete m_linkList->takeTopLevelItem(index);
    enableLinkButtons(false);
}

void AttachmentEditor::salva()
{
    // Also stops a call while Save is disabled, that is, with no picture loaded.
    if (!button(Button::Save)->isEnabled())
        return;
    const attachments::SaveOutcome out =
        attachments::saveAttachment({m_ctx.session.attachmentsFolder(), m_drop->tag(), m_drop->text(), m_links});
    if (!out.saved) {
        error(out.message, QStringLiteral("Errore"));
        return;
    }
    // Released before the window closes, as annulla does, because closing runs closeEvent's
    // unsaved check.
    m_unsaved.release();
    // A local QPointer is taken before closeWindow, so the register is reached afterwards without
    // this editor's members; it becomes null if the register is gone.
    QPointer<AttachmentRegister> reg = m_register;
    closeWindow();
    if (reg) {
        reg->aggiorna();
        reg->setFocus();
    }
}

void AttachmentEditor::annulla()
{
    m_unsaved.release();
    closeWindow();
}

void AttachmentEditor::closeWindow()
{
    // Inside an MDI area the subwindow is closed, which sends the close to this widget; outside
    // one, the widget closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void AttachmentEditor::closeEvent(QCloseEvent *event)
{
    // When mayClose returns false, the event is ignored and the window stays open.
    const bool mayClose = m_unsaved.mayClose(typedData(), [this] {
        return m_ctx.dialogs.askYesNo(QStringLiteral("L'allegato non è stato salvato. Chiudere senza salvare?"),
                                      QStringLiteral("Avviso:"));
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    m_unsaved.release();
    QWidget::closeEvent(event);
}

void AttachmentEditor::stampaConAllegato()
{
    const int index = m_linkList->indexOfTopLevelItem(m_linkList->currentItem());
    // Needs a selected link and a picture path.
    if (index < 0 || index >= m_links.size() || m_drop->tag().isEmpty())
        return;
    printWithAttachment(m_ctx, m_links[index], m_drop->tag(), m_drop->text(), this);
    // After printing, the register's subwindow is maximised and this editor is activated again, so
    // the editor stays in front of it.
    if (auto *reg = m_register.data())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(reg->parentWidget()))
            sub->showMaximized();
    if (qobject_cast<QMdiSubWindow *>(parentWidget()))
        m_ctx.children.activateChild(this);
    setFocus();
}

void AttachmentEditor::showFullPage()
{
    // The full page opens only for a loaded picture, which is when Save is enabled.
    if (!m_drop->tag().isEmpty() && button(Button::Save)->isEnabled())
        openAttachmentPage(m_ctx, m_drop->tag(), m_drop->text());
}

bool AttachmentEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Only double-clicks on the preview are consumed; other events go on to the base filter.
    if (watched == m_preview && event->type() == QEvent::MouseButtonDblClick) {
        showFullPage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brevano::ui
