/*
 * Builds the options window: a row of clickable tab labels over a stack of pages, with three pages
 * built here on the session's settings, then the database pages, and one save button. Most
 * settings controls are bound both ways: their change signal writes the Settings field unless
 * m_loading is set, and a loader in m_loaders copies the field back into the control. load runs
 * every loader with m_loading on, then reloads the database pages that hold no unsaved typing.
 * salva writes the settings file first and then each database page, stopping at the first failure.
 * The graphics page keeps a miniature of the header logo in twips, moved and resized from the four
 * measure boxes and from a dropped or chosen picture.
 */
#include "ui/shell/OptionsWindow.h"

#include "ui/exchange/HandheldExportPanel.h"
#include "ui/exchange/QuoteImportPanel.h"
#include "ui/shell/OptionsPage.h"
#include "ui/shell/OptionsPages.h"

#include "app/dialogs.h"
#include "app/logopreview.h"
#include "app/updater.h"
#include "exchange/accountingexport.h"
#include "session/session.h"
#include "session/settings.h"
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

// Indexed like the three pages the constructor builds, so tab i and page i belong together.
const QString kTabCaptions[3] = {QStringLiteral("Generali "), QStringLiteral("Grafiche "), QStringLiteral("PocketPC ")};
const QString kTabTips[3] = {QStringLiteral("Impostazioni anagrafiche e del programma."),
                             QStringLiteral("Allineamento intestazione grafica e opzioni di stampa."),
                             QStringLiteral("Importazione ed Esportazione dati da Windows Mobile(tm).")};
// showPage gives the selected caption label the first style and every other label the second.
const auto kCurrentTab = QStringLiteral("background-color: rgb(255, 255, 192);");
const auto kOtherTab = QStringLiteral("background-color: white;");

// The first local path among dropped files and folders.
QString firstDroppedPath(const QMimeData *data)
{
    // An empty result means nothing usable, which makes DropTarget refuse the drag.
    if (!data || !data->hasUrls())
        return QString();
    // Non-local URLs are skipped, so the first local file wins even when it is not the first URL.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}

// A label that reports clicks: the tabs and their pictures.
class ClickLabel : public QLabel {
public:
    ClickLabel(std::function<void()> onClick, QWidget *parent) : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // The base handler runs first, and the callback fires only for a left-button release
        // inside the label, so pressing and dragging off it cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// A widget that takes the first file or folder dropped on it.
template <class Base>
class DropTarget : public Base {
public:
    DropTarget(std::function<void(const QString &)> onDrop, QWidget *parent) : Base(parent), m_onDrop(std::move(onDrop))
    {
        // Without this, Qt sends no drag or drop events to the widget. The this-> is needed
        // because Base is a dependent base class.
        this->setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Accepting on both enter and move keeps the cursor showing that a drop is allowed; drags
        // carrying no local path are refused.
        if (!firstDroppedPath(event->mimeData()).isEmpty())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (!firstDroppedPath(event->mimeData()).isEmpty())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        // The path is taken again at drop time, and an empty one leaves the event unaccepted and
        // the callback uncalled.
        const QString path = firstDroppedPath(event->mimeData());
        if (path.isEmpty())
            return;
        event->acceptProposedAction();
        m_onDrop(path);
    }

private:
    std::function<void(const QString &)> m_onDrop;
};

// The miniature's page area: the white header box and the two sizes it stands
// for, with their arrows.
class MiniatureArea : public QWidget {
public:
    using QWidget::QWidget;
    // The hint is given in twips through twipsToPixels, the same units as the box drawn below.
    QSize sizeHint() const override { return {twipsToPixels(4300), twipsToPixels(1700)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The box comes from the kMiniature constants in twips, the same units as m_logoTwips, so
        // the logo label placed by moveMiniatureLogo lines up with it.
        const QRect box(twipsToPixels(kMiniatureLeft), twipsToPixels(kMiniatureTop), twipsToPixels(kMiniatureWidth),
                        twipsToPixels(kMiniatureHeight));
        p.fillRect(box, Qt::white);
        p.setPen(Qt::black);
        // Shrinking by one pixel keeps the one-pixel outline inside the filled rectangle.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        // Width above the box, height at its left.
        const int y = box.top() - 8;
        p.drawLine(box.left(), y, box.right(), y);
        p.drawLine(box.left(), y, box.left() + 5, y - 3);
        p.drawLine(box.left(), y, box.left() + 5, y + 3);
        p.drawLine(box.right(), y, box.right() - 5, y - 3);
        p.drawLine(box.right(), y, box.right() - 5, y + 3);
        // The width's number sits in the strip above its arrow; the height's number is drawn below
        // the box at its left.
        p.drawText(QRect(box.left(), 0, box.width(), y - 2), Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(kHeaderWidth));
        const int x = box.left() - 8;
        p.drawLine(x, box.top(), x, box.bottom());
        p.drawLine(x, box.top(), x - 3, box.top() + 5);
        p.drawLine(x, box.top(), x + 3, box.top() + 5);
        p.drawLine(x, box.bottom(), x - 3, box.bottom() - 5);
        p.drawLine(x, box.bottom(), x + 3, box.bottom() - 5);
        p.drawText(QRect(0, box.bottom() + 2, box.left() + 20, 16), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(kHeaderHeight));
    }
};

QLineEdit *sampleValue(QWidget *parent)
{
    // A fixed, disabled sample showing where the prefix and suffix boxes go around a measure;
    // nothing reads it.
    auto *value = new QLineEdit(QStringLiteral("100,00"), parent);
    value->setReadOnly(true);
    value->setEnabled(false);
    value->setAlignment(Qt::AlignRight);
    value->setFixedWidth(twipsToPixels(700));
    return value;
}

} // namespace

void OptionsWindow::addTab(const QString &caption, const QString &tip, const QIcon &icon)
{
    // The index is the tab count before adding, so it matches the page's index in m_pages as long
    // as tabs and pages are added in the same order, as the constructor does.
    const int i = int(m_tabs.size());
    auto *column = new QVBoxLayout;
    // The picture and the caption both open the page.
    auto *picture = new ClickLabel([this, i] { showPage(i); }, this);
    picture->setObjectName(QStringLiteral("tabImage%1").arg(i + 1));
    picture->setPixmap(icon.pixmap(32, 32));
    picture->setAlignment(Qt::AlignCenter);
    picture->setToolTip(tip);
    auto *label = new ClickLabel([this, i] { showPage(i); }, this);
    label->setObjectName(QStringLiteral("tab%1").arg(i + 1));
    label->setText(caption);
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(tip);
    label->setMargin(4);
    column->addWidget(picture);
    column->addWidget(label);
    m_tabBar->addLayout(column);
    // Only caption labels go into m_tabs, which showPage colours and uses for its range check.
    m_tabs.append(label);
}

OptionsPage *OptionsWindow::databasePage(const QString &caption) const
{
    // The caption must match exactly, trailing space included; nullptr when no page has it.
    for (OptionsPage *page : m_databasePages)
        if (page->caption() == caption)
            return page;
    return nullptr;
}

// Parented to the main window with Qt::Tool, so the window floats over that frame.
OptionsWindow::OptionsWindow(const WindowContext &ctx) : QWidget(&ctx.children.frame(), Qt::Tool), m_ctx(ctx)
{
    setObjectName(QStringLiteral("OpzioniF"));
    setWindowTitle(QStringLiteral("Opzioni:"));
    // The file and folder boxes behind the two "Sfoglia..." buttons. QFileDialog returns an empty
    // string on cancel, which the buttons ignore.
    m_chooseFile = [this](const QString &start) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Immagine dell'intestazione"), start,
                                            QStringLiteral("Immagini (*.bmp *.gif *.jpg *.jpeg *.png);;"
                                                           "Tutti i file (*)"));
    };
    m_chooseFolder = [this](const QString &start) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Cartella di sincronizzazione"), start);
    };

    auto *layout = new QVBoxLayout(this);
    m_tabBar = new QHBoxLayout;
    // Each tab's theme name is paired with a standard style pixmap, and both are passed to
    // themedIcon.
    const QStyle::StandardPixmap pictures[3] = {QStyle::SP_FileDialogInfoView, QStyle::SP_DesktopIcon,
                                                QStyle::SP_DriveNetIcon};
    const char *themes[3] = {"document-properties", "preferences-desktop", "phone"};
    for (int i = 0; i < 3; ++i)
        addTab(kTabCaptions[i], kTabTips[i], themedIcon(themes[i], pictures[i]));

    // The three built pages go in the order of their tabs. Each database page then gets its own
    // tab and page together, so tab and page indexes stay aligned.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildGeneralPage());
    m_pages->addWidget(buildGraphicsPage());
    m_pages->addWidget(buildHandheldPage());
    m_databasePages = databaseOptionsPages(m_ctx, this);
    for (OptionsPage *page : std::as_const(m_databasePages)) {
        addTab(page->caption(), page->tip(), themedIcon("x-office-document", QStyle::SP_FileIcon));
        m_pages->addWidget(page);
    }
    // The stretch after the last tab keeps the tabs packed to the left.
    m_tabBar->addStretch();
    layout->addLayout(m_tabBar);
    layout->addWidget(m_pages);

    // Line 13 of the settings file, kept and written back as it was read.
    QLineEdit *reserved = boundEdit(QStringLiteral("reserved"), &Settings::reserved);
    reserved->setVisible(false);

    // Also reachable through button(Button::Save).
    auto *save = m_save = new QPushButton(QStringLiteral("Salva i cambiamenti"), this);
    save->setObjectName(QStringLiteral("salva"));
    connect(save, &QPushButton::clicked, this, [this] { salva(); });
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(save);
    layout->addLayout(bottom);

    // Runs after every page is built so that all loaders exist. Because m_databasePagesLoaded is
    // still false, every database page is loaded here.
    load();
    // Also gives each tab label its initial style.
    showPage(Generali);
}

Settings &OptionsWindow::settings() const
{
    // Returns the session's object by reference, so bound controls change the settings in memory
    // at once, and only salva writes them to the file.
    return m_ctx.session.settings();
}

QLineEdit *OptionsWindow::boundEdit(const QString &name, QString Settings::*field)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    // The guard stops the loaders' setText from writing back into Settings while it is being read.
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &text) {
        if (!m_loading)
            settings().*field = text;
    });
    // Loaders run in creation order, i.e. page by page as built.
    m_loaders.append([this, edit, field] { edit->setText(settings().*field); });
    return edit;
}

QWidget *OptionsWindow::buildGeneralPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *form = new QGridLayout;
    const struct {
        const char *label;
        const char *name;
        QString Settings::*field;
    } rows[] = {{"Ragione Sociale:", "RS", &Settings::companyName},
                {"Indirizzo:", "IN", &Settings::companyAddress},
                {"Cap:", "CA", &Settings::companyPostcode},
                {"Città:", "CI", &Settings::companyCity},
                {"Partita IVA o CF:", "PI", &Settings::companyVatNumber},
                {"Telefono:", "TE", &Settings::companyPhone}};
    int row = 0;
    for (const auto &r : rows) {
        QLineEdit *edit = boundEdit(QString::fromUtf8(r.name), r.field);
        // Only the VAT number or tax code box is limited, to 16 characters.
        if (r.field == &Settings::companyVatNumber)
            edit->setMaxLength(16);
        form->addWidget(new QLabel(QString::fromUtf8(r.label), page), row, 0);
        form->addWidget(edit, row++, 1);
    }
    layout->addLayout(form);

    auto *header = new QGroupBox(QStringLiteral("Come settare intestazione dei documenti:"), page);
    auto *headerLayout = new QVBoxLayout(header);
    m_fromImage = new QRadioButton(QStringLiteral("Immagine personalizzata"), header);
    m_fromImage->setObjectName(QStringLiteral("Option1"));
    m_fromTexts = new QRadioButton(QStringLiteral("Impostazioni testo"), header);
    m_fromTexts->setObjectName(QStringLiteral("Option2"));
    headerLayout->addWidget(m_fromImage);
    headerLayout->addWidget(m_fromTexts);
    // Only Option1 writes the field. The two radios are auto-exclusive in the group box, so
    // checking "Impostazioni testo" unchecks Option1 and stores false.
    connect(m_fromImage, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_loading)
            settings().headerFromImage = on;
    });
    // Checks whichever radio matches the field.
    m_loaders.append([this] {
        m_fromImage->setChecked(settings().headerFromImage);
        m_fromTexts->setChecked(!settings().headerFromImage);
    });
    layout->addWidget(header);

    auto *kind = new QGroupBox(QStringLiteral("Tipo di Ditta: "), page);
    auto *kindLayout = new QVBoxLayout(kind);
    auto *withholding = new QCheckBox(QStringLiteral("Libero Professionista, soggetto alla ritenuta d'acconto."), kind);
    withholding->setObjectName(QStringLiteral("Check2"));
    kindLayout->addWidget(withholding);
    connect(withholding, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            settings().withholdingTax = on;
    });
    m_loaders.append([this, withholding] { withholding->setChecked(settings().withholdingTax); });
    layout->addWidget(kind);

    auto *accounting = m_accountingExport =
        new QPushButton(QStringLiteral("Esportazione Applicativo APRI - ZUCCHETTI tm(c)"), page);
    accounting->setToolTip(QStringLiteral("Genera vari files per l'esportazione di fatture vendita'"));
    connect(accounting, &QPushButton::clicked, this, &OptionsWindow::esportazioneZucchetti);
    auto *update = m_update =
        new QPushButton(QStringLiteral("Aggiorna Brevano (Richiede un collegamento internet)"), page);
    connect(update, &QPushButton::clicked, this, &OptionsWindow::aggiornaBrevano);
    layout->addWidget(accounting);
    layout->addWidget(update);
    layout->addStretch();
    return page;
}

QWidget *OptionsWindow::buildGraphicsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    auto *placing = new QHBoxLayout;
    auto *measures = new QGridLayout;
    const struct {
        const char *label;
        const char *name;
        QString Settings::*field;
        // A pointer to the member that keeps each box, so the loop can store it in m_top, m_left,
        // m_height or m_width for the connections below.
        QLineEdit *OptionsWindow::*edit;
    } boxes[] = {{"Top:", "Text1", &Settings::logoTop, &OptionsWindow::m_top},
                 {"Left:", "Text2", &Settings::logoLeft, &OptionsWindow::m_left},
                 {"Height:", "Text3", &Settings::logoHeight, &OptionsWindow::m_height},
                 {"Width:", "Text4", &Settings::logoWidth, &OptionsWindow::m_width}};
    int row = 0;
    for (const auto &b : boxes) {
        QLineEdit *edit = boundEdit(QString::fromUtf8(b.name), b.field);
        // Only "Top:" is held to 5 characters: a dropped picture's size may be longer.
        if (b.field == &Settings::logoTop)
            edit->setMaxLength(5);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(twipsToPixels(900));
        this->*(b.edit) = edit;
        measures->addWidget(new QLabel(QString::fromUtf8(b.label), page), row, 0);
        measures->addWidget(edit, row++, 1);
    }
    // These connections are not guarded by m_loading, so the miniature also follows values put in
    // by the loaders and by dropLogoFile.
    connect(m_top, &QLineEdit::textChanged, this, &OptionsWindow::moveMiniatureLogo);
    connect(m_left, &QLineEdit::textChanged, this, &OptionsWindow::moveMiniatureLogo);
    connect(m_height, &QLineEdit::textChanged, this, &OptionsWindow::resizeMiniatureLogo);
    connect(m_width, &QLineEdit::textChanged, this, &OptionsWindow::resizeMiniatureLogo);
    placing->addLayout(measures);
    placing->addWidget(buildMiniature(), 1);
    layout->addLayout(placing);

    auto *file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("File immagine:"), page));
    // A file dropped on the label is handled like a "Sfoglia..." choice.
    auto *drop = new DropTarget<QLabel>([this](const QString &path) { dropLogoFile(path); }, page);
    m_logoFile = drop;
    m_logoFile->setObjectName(QStringLiteral("Label7"));
    m_logoFile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_logoFile->setMinimumWidth(twipsToPixels(4500));
    // The label has no change signal; the loader only refreshes its caption, and the logo file is
    // changed through dropLogoFile.
    m_loaders.append([this] { showLogoFileCaption(); });
    file->addWidget(m_logoFile, 1);
    auto *browse = new QPushButton(QStringLiteral("Sfoglia..."), page);
    browse->setObjectName(QStringLiteral("sfogliaLogo"));
    connect(browse, &QPushButton::clicked, this, [this] {
        // The box starts in the folder of the current logo file. An empty result means cancelled,
        // and the logo is left as it is.
        const QString path = m_chooseFile(QFileInfo(settings().logoFile.trimmed()).absolutePath());
        if (!path.isEmpty())
            dropLogoFile(path);
    });
    file->addWidget(browse);
    layout->addLayout(file);

    auto *font = new QHBoxLayout;
    font->addWidget(new QLabel(QStringLiteral("Font generale di fatture e DDT"), page));
    font->addWidget(boundEdit(QStringLiteral("Text5"), &Settings::documentFont), 1);
    layout->addLayout(font);

    m_showMeasures = new QCheckBox(QStringLiteral("Visualizza metrature pezzi."), page);
    m_showMeasures->setObjectName(QStringLiteral("Check1"));
    connect(m_showMeasures, &QCheckBox::toggled, this, [this](bool on) {
        // m_measuresFrame is built by buildMeasuresFrame before load runs, so it exists when the
        // first toggle arrives.
        m_measuresFrame->setVisible(on);
        if (!m_loading)
            settings().showPieceMeasures = on;
    });
    // Visibility is set here as well because setChecked emits toggled only when the tick changes,
    // so an unchanged tick would leave the frame as it was built.
    m_loaders.append([this] {
        m_showMeasures->setChecked(settings().showPieceMeasures);
        m_measuresFrame->setVisible(settings().showPieceMeasures);
    });
    layout->addWidget(m_showMeasures);
    layout->addWidget(buildMeasuresFrame());
    layout->addStretch();
    return page;
}

QWidget *OptionsWindow::buildMiniature()
{
    m_miniature = new MiniatureArea(this);
    m_miniature->setObjectName(QStringLiteral("miniatura"));
    m_miniatureLogo = new QLabel(m_miniature);
    m_miniatureLogo->setObjectName(QStringLiteral("Image1"));
    m_miniatureLogo->setScaledContents(true);
    // The logo starts at the box's top-left corner, 900 by 300 twips, until the measure boxes give
    // parsable values.
    m_logoTwips = QRect(kMiniatureLeft, kMiniatureTop, 900, 300);
    return m_miniature;
}

QWidget *OptionsWindow::buildMeasuresFrame()
{
    m_measuresFrame = new QGroupBox(QStringLiteral("Formato di visualizzazione: "), this);
    m_measuresFrame->setObjectName(QStringLiteral("formatoVisualizzazione"));
    auto *sample = new QHBoxLayout(m_measuresFrame);
    // Prefix and suffix boxes around the two sample values: height first, then width.
    sample->addWidget(boundEdit(QStringLiteral("primaA"), &Settings::heightPrefix));
    sample->addWidget(sampleValue(m_measuresFrame));
    sample->addWidget(boundEdit(QStringLiteral("dopoA"), &Settings::heightSuffix));
    sample->addWidget(new QLabel(QStringLiteral("x"), m_measuresFrame));
    sample->addWidget(boundEdit(QStringLiteral("PrimaL"), &Settings::widthPrefix));
    sample->addWidget(sampleValue(m_measuresFrame));
    sample->addWidget(boundEdit(QStringLiteral("dopoL"), &Settings::widthSuffix));
    return m_measuresFrame;
}

QWidget *OptionsWindow::buildHandheldPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("PocketPC (Windows Mobile):"), page));
    layout->addWidget(new QLabel(QStringLiteral("Cartella di sincronizzazione documenti:"), page));

    auto *folder = new QHBoxLayout;
    // A folder dropped on the edit is handled like a "Sfoglia..." choice.
    auto *edit = new DropTarget<QLineEdit>([this](const QString &path) { dropHandheldFolder(path); }, page);
    m_handheldFolder = edit;
    m_handheldFolder->setObjectName(QStringLiteral("Text7"));
    m_handheldFolder->setToolTip(QStringLiteral("Cartella di sincronizzazione Pocket PC"));
    connect(m_handheldFolder, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_loading)
            settings().handheldFolder = text;
    });
    m_loaders.append([this] { m_handheldFolder->setText(settings().handheldFolder); });
    folder->addWidget(m_handheldFolder, 1);
    auto *browse = new QPushButton(QStringLiteral("Sfoglia..."), page);
    browse->setObjectName(QStringLiteral("sfogliaCartella"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = m_chooseFolder(settings().handheldFolder);
        if (!path.isEmpty())
            dropHandheldFolder(path);
    });
    folder->addWidget(browse);
    layout->addLayout(folder);

    // The archive export and the quote import work on the folder as typed.
    auto folderNow = [this] { return m_handheldFolder->text(); };
    m_exportPanel = new HandheldExportPanel(m_ctx, folderNow, page);
    m_exportPanel->exportButton()->setObjectName(QStringLiteral("esportaArchivi"));
    m_exportPanel->runningLabel()->setObjectName(QStringLiteral("esportazioneInCorso"));
    layout->addWidget(m_exportPanel);
    m_quotePanel = new QuoteImportPanel(m_ctx, folderNow, page);
    m_quotePanel->setObjectName(QStringLiteral("preventiviPocketPC"));
    layout->addWidget(m_quotePanel, 1);
    return page;
}

void OptionsWindow::load()
{
    // m_loading covers only the settings loaders. The database pages fill their own controls, and
    // markSaved below takes their baseline.
    m_loading = true;
    for (const auto &loader : std::as_const(m_loaders))
        loader();
    m_loading = false;
    // A database page keeps what was typed and not saved yet, as the
    // settings pages keep theirs in memory.
    for (OptionsPage *page : std::as_const(m_databasePages)) {
        // After the first load, a page with unsaved typing is skipped. For example, a value typed
        // on the bank page, followed by closing and reopening the window without saving, is still
        // there.
        if (m_databasePagesLoaded && page->isModified())
            continue;
        page->load();
        page->markSaved();
    }
    m_databasePagesLoaded = true;
    // The picture is read from the loaded logo file, and the miniature is placed from the loaded
    // boxes.
    loadLogoPicture();
    placeMiniatureLogo();
}

void OptionsWindow::apri()
{
    load();
    // A Qt::Tool window is top-level, so this puts it at the screen's top-left corner.
    move(0, 0);
    show();
    raise();
    activateWindow();
}

void OptionsWindow::showPage(int page)
{
    // Out-of-range indexes, such as -1 from indexOf, are ignored.
    if (page < 0 || page >= m_tabs.size())
        return;
    m_pages->setCurrentIndex(page);
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setStyleSheet(i == page ? kCurrentTab : kOtherTab);
}

int OptionsWindow::currentPage() const
{
    return m_pages->currentIndex();
}

bool OptionsWindow::salva()
{
    QString error;
    // The settings file goes first; if it fails, no database page is written and the window stays
    // open.
    if (!writeSettingsFile(m_ctx.session.settingsFilePath(), settings(), &error)) {
        m_ctx.dialogs.message(QStringLiteral("Le opzioni non sono state salvate in %1: %2.\n"
                                             "Il file precedente resta com'era.")
                                  .arg(QDir::toNativeSeparators(m_ctx.session.settingsFilePath()), error),
                              QStringLiteral("Errore"), MessageIcon::Critical);
        return false;
    }
    for (OptionsPage *page : std::as_const(m_databasePages)) {
        // Pages saved before a failing one stay saved and marked. Pages after it are not tried,
        // and the failing page is brought forward with the message.
        if (!page->save(&error)) {
            showPage(int(m_pages->indexOf(page)));
            m_ctx.dialogs.message(QStringLiteral("Le opzioni \"%1\" non sono state salvate nel database: %2.")
                                      .arg(page->caption().trimmed(), error),
                                  QStringLiteral("Errore"), MessageIcon::Critical);
            return false;
        }
        page->markSaved();
    }
    // The window hides only when everything was written.
    hide();
    return true;
}

void OptionsWindow::showLogoFileCaption()
{
    // An emptied logo file shows the drop area's own caption again.
    const QString file = settings().logoFile;
    m_logoFile->setText(file.isEmpty() ? Settings::defaultLogoFile() : file);
}

bool OptionsWindow::loadLogoPicture()
{
    // Auto-transform applies the picture's stored orientation. An empty or blank path gives a null
    // image without reading.
    QImageReader reader(settings().logoFile.trimmed());
    reader.setAutoTransform(true);
    m_logoPicture = settings().logoFile.trimmed().isEmpty() ? QImage() : reader.read();
    // With no picture, the miniature logo is hidden; the false result lets dropLogoFile reject the
    // file.
    m_miniatureLogo->setPixmap(m_logoPicture.isNull() ? QPixmap() : QPixmap::fromImage(m_logoPicture));
    m_miniatureLogo->setVisible(!m_logoPicture.isNull());
    return !m_logoPicture.isNull();
}

void OptionsWindow::placeMiniatureLogo()
{
    moveMiniatureLogo();
    resizeMiniatureLogo();
}

void OptionsWindow::moveMiniatureLogo()
{
    // A box that doesn't parse, e.g. empty while typing, keeps the previous coordinate instead of
    // moving the logo.
    if (const std::optional<int> top = miniatureLogoTop(m_top->text()))
        m_logoTwips.moveTop(*top);
    if (const std::optional<int> left = miniatureLogoLeft(m_left->text()))
        m_logoTwips.moveLeft(*left);
    m_miniatureLogo->move(twipsToPixels(m_logoTwips.left()), twipsToPixels(m_logoTwips.top()));
}

void OptionsWindow::resizeMiniatureLogo()
{
    // The size changes only when both boxes parse. The one-pixel minimum keeps the label from
    // collapsing to nothing.
    if (const std::optional<QSize> size = miniatureLogoSize(m_height->text(), m_width->text())) {
        m_logoTwips.setSize(*size);
        m_miniatureLogo->resize(std::max(1, twipsToPixels(size->width())), std::max(1, twipsToPixels(size->height())));
        m_miniatureLogo->update();
    }
}

void OptionsWindow::dropLogoFile(const QString &path)
{
    const QString previous = settings().logoFile;
    // The new path must be in Settings before loadLogoPicture, which reads it from there.
    settings().logoFile = path;
    if (!loadLogoPicture()) {
        // Not a picture: the logo stays the one it was, without a preview.
        settings().logoFile = previous;
        showLogoFileCaption();
        return;
    }
    showLogoFileCaption();
    // The measures come from the picture's pixel size and resolution, via pictureHimetric and
    // droppedPictureMeasure. Setting the texts writes the settings fields and resizes the
    // miniature through the connections made in buildGraphicsPage.
    m_height->setText(droppedPictureMeasure(pictureHimetric(m_logoPicture.height(), m_logoPicture.dotsPerMeterY())));
    m_width->setText(droppedPictureMeasure(pictureHimetric(m_logoPicture.width(), m_logoPicture.dotsPerMeterX())));
    placeMiniatureLogo();
}

void OptionsWindow::dropHandheldFolder(const QString &path)
{
    // The text change writes settings().handheldFolder through the edit's own connection.
    m_handheldFolder->setText(QDir::toNativeSeparators(path));
}

void OptionsWindow::esportazioneZucchetti()
{
    // The export runs on the dialogs, status line and clock of the window context.
    exchange::esportaFattureZucchetti(m_ctx.dialogs, m_ctx.status, m_ctx.clock);
}

void OptionsWindow::aggiornaBrevano()
{
    const QString folder = m_ctx.session.applicationFolder();
    // An empty result means no updater was found; the message names the folder searched.
    const QString updater = findUpdater(folder);
    if (updater.isEmpty()) {
        m_ctx.dialogs.message(noUpdaterText(folder), QStringLiteral("Attenzione"), MessageIcon::Information);
        return;
    }
    // Started detached with the program folder as working directory. If it fails to start, the
    // program stays open.
    if (!QProcess::startDetached(updater, {}, folder)) {
        m_ctx.dialogs.message(
            QStringLiteral("Impossibile avviare %1: Brevano resta aperto.").arg(QDir::toNativeSeparators(updater)),
            QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    // The updater replaces the program's files: the program ends.
    hide();
    // Closes the main window's frame after hiding this one.
    m_ctx.children.frame().close();
}

QPushButton *OptionsWindow::button(Button id) const
{
    switch (id) {
    case Button::Save: return m_save;
    case Button::AccountingExport: return m_accountingExport;
    case Button::Update: return m_update;
    }
    // Reached only for a value outside the enumerators listed.
    return nullptr;
}

} // namespace brevano::ui
