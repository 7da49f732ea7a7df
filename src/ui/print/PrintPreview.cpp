/*
 * One PrintPreview per main window shows one page form at a time in an MDI child window and swaps
 * the main toolbar for a preview toolbar. The toolbars are built lazily, one per toolbar number.
 * Layout code writes page files through savePage, and open shows the last page. Navigation reads
 * the chosen page file back into the shown form and rewrites its page indicator. Printing and PDF
 * saving fetch each page the same way, into a copy of the form, and printing sends it to the sink
 * from makeSink. Both ways of closing end in finishClose; m_closing tells a close made by code
 * apart from the window's close box.
 */
#include "ui/print/PrintPreview.h"

#include "app/dialogs.h"
#include "app/pausa.h"
#include "print/pagerenderer.h"
#include "print/printsink.h"
#include "reports/documentpdf.h"
#include "reports/printjob.h"
#include "session/session.h"
#include "ui/print/PageFormView.h"
#include "ui/print/SystemPrintSink.h"
#include "ui/shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace brevano::ui {

using print::PageKind;

namespace {

// Bolla and Preventivo share number 3, so they share one toolbar and one set of navigation
// buttons. The return after the switch covers values outside the listed kinds.
int toolbarNumber(PageKind kind)
{
    switch (kind) {
    case PageKind::Fattura: return 2;
    case PageKind::Bolla:
    case PageKind::Preventivo: return 3;
    case PageKind::EstrattoConto: return 4;
    case PageKind::ListaFatture: return 5;
    case PageKind::ListaListino: return 6;
    case PageKind::ListaClienti: return 7;
    case PageKind::ClientiDett: return 8;
    }
    return 2;
}

const QString kTitle = QStringLiteral("Brevano");

// What the print button does: its caption and its drop-down entry's swap
// places, each keeping its command.
enum class PrintCommand { AllPages, ShownPage };

// The command lives in the action's data, not its caption. swapPrintCommand moves the data along
// with the caption, so the command follows what the button shows.
PrintCommand commandOf(const QAction *action)
{
    return static_cast<PrintCommand>(action->data().toInt());
}

// The key of a print command's action: "Stampa" prints every page.
QString printKey(const QAction *action)
{
    return commandOf(action) == PrintCommand::AllPages ? QStringLiteral("Stampa") : QStringLiteral("StampaP");
}

// A column switch of the invoice preview: its caption and what it shows
// or hides on the page form, the heading and the column of rows.
struct ColumnSwitch {
    QString caption;
    QString heading;
    QString column;
};

} // namespace

// The search is limited to direct children, by the object name the constructor sets. The new
// object is parented to the frame, so later calls find it and the frame owns it.
PrintPreview &PrintPreview::of(const WindowContext &ctx)
{
    QMainWindow &frame = ctx.children.frame();
    if (auto *existing = frame.findChild<PrintPreview *>(QStringLiteral("printPreview"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new PrintPreview(ctx);
}

PrintPreview::PrintPreview(const WindowContext &ctx) : QObject(&ctx.children.frame()), m_ctx(ctx)
{
    setObjectName(QStringLiteral("printPreview"));
    // The column switches of the invoice preview are all ticked when the
    // main window opens, and keep their state from one preview to the next.
    buildToolbar(PageKind::Fattura);
}

// An empty working folder falls back to the process's current directory for page files and the
// proposed PDF path.
QString PrintPreview::pageFolder() const
{
    const QString folder = m_ctx.session.workingFolder();
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

QString PrintPreview::pageFilePath(PageKind kind, int page) const
{
    return QDir(pageFolder()).filePath(print::pageFileName(kind, page));
}

void PrintPreview::message(const QString &text)
{
    m_ctx.dialogs.message(text, kTitle, MessageIcon::None);
}

// On failure the user sees the message and false comes back. The save callbacks in the layouts
// shown ignore it, so the layout goes on.
bool PrintPreview::savePage(const print::PageForm &form, PageKind kind, int page)
{
    if (print::writePageFile(pageFilePath(kind, page), form, kind))
        return true;
    message(print::kPageWriteError);
    return false;
}

bool PrintPreview::loadPage(print::PageForm &form, PageKind kind, int page)
{
    // The file is read with the stored opening's list columns, so the result depends on the
    // opening currently in m_opening.
    if (print::readPageFile(pageFilePath(kind, page), form, kind, m_opening.listColumns))
        return true;
    message(print::kPageReadError);
    return false;
}

void PrintPreview::buildToolbar(PageKind kind)
{
    const int number = toolbarNumber(kind);
    // A toolbar is built once per number. For Bolla and Preventivo, the kind captured by its
    // lambdas is whichever of the two built it first; they map to the same toolbar anyway.
    if (m_toolbars.contains(number))
        return;
    QMainWindow &frame = m_ctx.children.frame();
    auto *bar = new QToolBar(QStringLiteral("tb%1").arg(number), &frame);
    bar->setObjectName(QStringLiteral("tb%1").arg(number));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    frame.addToolBar(bar);
    // The toolbar stays hidden until open shows it, and finishClose hides it again.
    bar->hide();
    m_toolbars.insert(number, bar);
    QStyle *style = QApplication::style();

    // "Stampa" with its single drop-down entry "Stampa Pagina".
    auto *printAction = new QAction(style->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Stampa"), bar);
    printAction->setObjectName(QStringLiteral("Stampa"));
    printAction->setData(int(PrintCommand::AllPages));
    auto *menu = new QMenu(&frame);
    QAction *entry = menu->addAction(QStringLiteral("Stampa Pagina"));
    entry->setObjectName(QStringLiteral("StampaP"));
    entry->setData(int(PrintCommand::ShownPage));
    auto *button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("printButton"));
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMenu(menu);
    button->setDefaultAction(printAction);
    bar->addWidget(button);
    // Clicking the button runs stampa, which acts on the command now on the button. Choosing the
    // drop-down entry only swaps the two commands and prints nothing.
    connect(printAction, &QAction::triggered, this, [this, kind] { stampa(kind); });
    connect(entry, &QAction::triggered, this, [this, kind] { swapPrintCommand(kind); });
    // printMenuEntry finds the entry again through this property, because the entry lives in the
    // menu and not among the toolbar's actions.
    printAction->setProperty("menuEntry", QVariant::fromValue<QObject *>(entry));

    auto add = [&](const QString &caption, QStyle::StandardPixmap icon, void (PrintPreview::*slot)()) {
        QAction *a = bar->addAction(style->standardIcon(icon), caption);
        a->setObjectName(caption);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // The customer sheet gets no page buttons. Because of that, m_navigation has no entry for its
    // number, which is why updateButtons returns early for it.
    if (kind != PageKind::ClientiDett) {
        bar->addSeparator();
        Navigation &nav = m_navigation[number];
        nav.first = add(QStringLiteral("Inizio"), QStyle::SP_MediaSkipBackward, &PrintPreview::inizio);
        nav.back = add(QStringLiteral("Indietro"), QStyle::SP_MediaSeekBackward, &PrintPreview::indietro);
        nav.forward = add(QStringLiteral("Avanti"), QStyle::SP_MediaSeekForward, &PrintPreview::avanti);
        nav.last = add(QStringLiteral("Fine"), QStyle::SP_MediaSkipForward, &PrintPreview::fine);
        auto *gap = new QWidget(bar);
        gap->setFixedWidth(24);
        bar->addWidget(gap);
    }
    add(QStringLiteral("Chiudi"), QStyle::SP_DialogCloseButton, &PrintPreview::chiudi);

    if (kind == PageKind::Fattura) {
        auto *frame = new QGroupBox(QStringLiteral("  Visualizza:  "), bar);
        frame->setObjectName(QStringLiteral("visualizza"));
        auto *layout = new QHBoxLayout(frame);
        layout->setContentsMargins(6, 0, 6, 0);
        const ColumnSwitch switches[] = {
            {QStringLiteral("Quantità"), QStringLiteral("Label3"), QStringLiteral("quantita")},
            {QStringLiteral("Prezzo"), QStringLiteral("Label10"), QStringLiteral("prezzoU")},
            {QStringLiteral("Sconto"), QStringLiteral("Label18"), QStringLiteral("sconto")},
        };
        for (const ColumnSwitch &column : switches) {
            auto *box = new QCheckBox(column.caption, frame);
            box->setObjectName(column.caption);
            // The boxes start ticked when built. Only the Fattura toolbar has them and it is built
            // once, so their state carries over between previews. They react to clicked, not
            // toggled, so changing them from code does not call setColumnShown.
            box->setChecked(true);
            layout->addWidget(box);
            m_columnSwitches.insert(column.caption, box);
            connect(box, &QCheckBox::clicked, this,
                    [this, column](bool on) { setColumnShown(column.heading, column.column, on); });
        }
        bar->addWidget(frame);
    }
    // Invoices and the other documents go out by e-mail as PDF files.
    add(QStringLiteral("PDF"), QStyle::SP_DialogSaveButton, &PrintPreview::savePdf);
}

QToolBar *PrintPreview::toolbar(PageKind kind)
{
    buildToolbar(kind);
    // Building first means a known kind always gets a toolbar here, not null.
    return m_toolbars.value(toolbarNumber(kind));
}

QAction *PrintPreview::action(PageKind kind, const QString &caption)
{
    QToolBar *bar = toolbar(kind);
    // The print button's two actions are reached through the button because they are not in
    // bar->actions(). Matching is by the current caption, so after a swap "Stampa" finds whichever
    // action now shows that text.
    if (auto *button = bar->findChild<QToolButton *>(QStringLiteral("printButton"))) {
        QAction *print = button->defaultAction();
        if (print->text() == caption)
            return print;
        if (auto *entry = printMenuEntry(kind); entry && entry->text() == caption)
            return entry;
    }
    for (QAction *a : bar->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

QAction *PrintPreview::printMenuEntry(PageKind kind)
{
    auto *button = toolbar(kind)->findChild<QToolButton *>(QStringLiteral("printButton"));
    return button ? qobject_cast<QAction *>(button->defaultAction()->property("menuEntry").value<QObject *>())
                  : nullptr;
}

QCheckBox *PrintPreview::columnSwitch(const QString &caption)
{
    return m_columnSwitches.value(caption);
}

bool PrintPreview::isOpen() const
{
    // Both pointers are needed: m_window goes null when Qt deletes the subwindow, and finishClose
    // nulls m_view at once.
    return m_window && m_view;
}

void PrintPreview::closeReadersOf(PageKind kind)
{
    // Page file prefixes are compared rather than kinds, so any two kinds whose page files share a
    // prefix count as readers of each other.
    if (isOpen() && print::pageFilePrefix(m_opening.kind) == print::pageFilePrefix(kind))
        chiudi();
}

QString PrintPreview::documentName() const
{
    // An empty documentName falls back to the shown form's caption, or to an empty string when
    // nothing is open.
    if (!m_opening.documentName.isEmpty())
        return m_opening.documentName;
    return isOpen() ? m_view->form().caption() : QString();
}

void PrintPreview::open(const print::PageForm &form, const Opening &opening)
{
    // The old preview is closed with m_closing set, so the event filter queues no finishClose. The
    // main toolbar stays hidden, and the old opening's register, focus and reload are skipped.
    if (isOpen()) {
        // One preview at a time: the new one takes the counters over.
        m_closing = true;
        toolbar(m_opening.kind)->hide();
        m_window->close();
        m_closing = false;
    }
    m_opening = opening;
    // Both counters start at the last page because the form passed in is the last page of its
    // layout. For example, opening.pages 0 gives pages 1 and current 1.
    m_pages = m_current = qMax(1, opening.pages);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("previewScroll"));
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view = new PageFormView;
    m_view->setForm(form);
    scroll->setWidget(m_view);
    scroll->setWindowTitle(form.caption());
    // A double click prints the shown page only for invoices, delivery notes and quotes.
    connect(m_view, &PageFormView::doubleClicked, this, [this] {
        if (m_opening.kind == PageKind::Fattura || m_opening.kind == PageKind::Bolla
            || m_opening.kind == PageKind::Preventivo)
            printShownPage();
    });
    m_window = m_ctx.children.addChild(scroll, false);
    m_window->setObjectName(print::pageFormName(opening.kind));
    // The filter lets a user's click on the close box reach finishClose.
    m_window->installEventFilter(this);
    const QSize area = m_ctx.children.areaSize();
    const QSize page = m_view->size() + QSize(40, 60);
    // The size is the view plus a 40×60 margin, capped by the client area, though that cap is
    // never below 200. For example, a view of 800×1200 in an area of 150×500 gives min(840, 200)
    // by min(1260, 500), that is 200×500.
    m_window->resize(qMin(page.width(), qMax(area.width(), 200)), qMin(page.height(), qMax(area.height(), 200)));
    m_window->move(0, 0);

    m_ctx.children.setMainToolbarVisible(false);
    toolbar(opening.kind)->show();
    updateButtons();
}

void PrintPreview::writeIndicator(print::PageForm &form, int page, int pages) const
{
    const QString text = print::pageIndicatorText(page, pages);
    switch (m_opening.kind) {
    case PageKind::Fattura:
    case PageKind::Bolla:
    // Documents place their own indicator; the text computed above is used only by the list and
    // statement cases.
    case PageKind::Preventivo: print::writeDocumentIndicator(form, m_opening.kind, page, pages); break;
    case PageKind::EstrattoConto: form.setText(QStringLiteral("Label6"), text); break;
    case PageKind::ListaFatture:
    case PageKind::ListaListino:
    case PageKind::ListaClienti: form.setText(QStringLiteral("Label9"), text); break;
    case PageKind::ClientiDett: break;
    }
    // Only the last page shows the totals, and each totals field also needs its column switched
    // on.
    if (m_opening.kind == PageKind::ListaFatture) {
        // "Totali:" and the totals row only on the last page.
        const bool last = page == pages;
        form.setVisible(QStringLiteral("totali"), last);
        form.setVisible(QStringLiteral("tot"), 56, last && m_opening.listColumns.totale);
        form.setVisible(QStringLiteral("pag"), 56, last && m_opening.listColumns.pagato);
        form.setVisible(QStringLiteral("res"), 56, last && m_opening.listColumns.residuo);
    }
}

void PrintPreview::showPage(int page)
{
    if (!isOpen())
        return;
    // The page is clamped to 1..m_pages. With 3 pages, asking for page 0 shows page 1 and asking
    // for 4 shows page 3, so Indietro on page 1 reloads page 1. A failed read still writes the
    // indicator and repaints whatever the form holds.
    m_current = qBound(1, page, m_pages);
    loadPage(m_view->form(), m_opening.kind, m_current);
    writeIndicator(m_view->form(), m_current, m_pages);
    m_view->update();
    updateButtons();
}

void PrintPreview::updateButtons()
{
    // The customer sheet toolbar has no navigation, so its Navigation pointers would be null.
    if (m_opening.kind == PageKind::ClientiDett)
        return;
    const bool notFirst = m_current > 1;
    const bool notLast = m_current < m_pages;
    // The toolbar is built first so that m_navigation has an entry for this number.
    toolbar(m_opening.kind);
    const Navigation nav = m_navigation.value(toolbarNumber(m_opening.kind));
    nav.first->setEnabled(notFirst);
    nav.back->setEnabled(notFirst);
    nav.forward->setEnabled(notLast);
    nav.last->setEnabled(notLast);
}

void PrintPreview::inizio()
{
    showPage(1);
}
void PrintPreview::indietro()
{
    showPage(m_current - 1);
}
void PrintPreview::avanti()
{
    showPage(m_current + 1);
}
void PrintPreview::fine()
{
    showPage(m_pages);
}

void PrintPreview::swapPrintCommand(PageKind kind)
{
    auto *button = toolbar(kind)->findChild<QToolButton *>(QStringLiteral("printButton"));
    QAction *print = button->defaultAction();
    QAction *entry = printMenuEntry(kind);
    // Through temporary keys, so that no two keys are ever equal.
    print->setObjectName(QStringLiteral("S"));
    entry->setObjectName(QStringLiteral("Sp"));
    const QString buttonText = entry->text();
    const QVariant buttonCommand = entry->data();
    entry->setText(print->text());
    entry->setData(print->data());
    print->setText(buttonText);
    print->setData(buttonCommand);
    // For example, before a swap the button shows "Stampa" with AllPages and the entry shows
    // "Stampa Pagina" with ShownPage. Afterwards the button shows "Stampa Pagina" with ShownPage
    // and is named "StampaP", and the entry is "Stampa" with AllPages, named "Stampa".
    print->setObjectName(printKey(print));
    entry->setObjectName(printKey(entry));
}

void PrintPreview::stampa(PageKind kind)
{
    auto *button = toolbar(kind)->findChild<QToolButton *>(QStringLiteral("printButton"));
    if (commandOf(button->defaultAction()) == PrintCommand::ShownPage)
        printShownPage();
    else
        printAllPages();
}

void PrintPreview::printShownPage()
{
    if (isOpen())
        printForm(m_view->form());
}

void PrintPreview::printAllPages()
{
    if (!isOpen())
        return;
    // A single page prints the shown form directly, without reading a page file.
    if (m_pages < 2) {
        printShownPage();
        return;
    }
    // One document: each page read into a copy of the form, shown, given
    // time to repaint, then printed. The form ends on the last page; the
    // current page number stays.
    print::PageForm page = m_view->form();
    const PageKind kind = m_opening.kind;
    const int pages = m_pages;
    // Every call returns a pointer to the same local copy, so page i's contents last only until
    // page i+1 is requested.
    printDocument(documentName(), pages, [&](int i) -> const print::PageForm * {
        loadPage(page, kind, i);
        writeIndicator(page, i, pages);
        // Each page checks again that the preview is open before touching the view.
        if (isOpen()) {
            m_view->setForm(page);
            m_view->update();
        }
        pausa(501);
        return &page;
    });
}

std::unique_ptr<print::PrintSink> PrintPreview::makeSink() const
{
    // A factory set by tests takes precedence over the session's default sink.
    return m_sinkFactory ? m_sinkFactory() : defaultPrintSink(m_ctx.session);
}

bool PrintPreview::send(const std::function<bool(print::PrintSink &sink, QString *error)> &document)
{
    std::unique_ptr<print::PrintSink> sink = makeSink();
    QString error;
    // When the document fails, the user sees its error and the status line is left alone. Only on
    // success is the destination reported.
    if (!document(*sink, &error)) {
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return false;
    }
    print::reportPrintDestination(*sink, m_ctx.status);
    return true;
}

bool PrintPreview::printDocument(const QString &name, int count,
                                 const std::function<const print::PageForm *(int page)> &pageAt)
{
    return send(
        [&](print::PrintSink &sink, QString *error) { return print::printDocument(sink, name, count, pageAt, error); });
}

bool PrintPreview::print(print::PrintJob &job)
{
    return send([&job](print::PrintSink &sink, QString *error) {
        const bool sent = job.print(sink);
        *error = job.error();
        return sent;
    });
}

void PrintPreview::reportPageFileProblems(print::PrintJob &job)
{
    // The problem is only shown to the user; the job carries on.
    job.setPageFileProblem([this](const QString &text) { message(text); });
}

bool PrintPreview::printForm(const print::PageForm &form)
{
    // While a preview is open, any form printed here takes the open document's name, even if it is
    // not the shown page.
    return printForm(form, isOpen() ? documentName() : form.caption());
}

bool PrintPreview::printForm(const print::PageForm &form, const QString &name)
{
    // The form is captured by reference, which holds because the single page is requested during
    // this call.
    return printDocument(name, 1, [&form](int) { return &form; });
}

print::PageForm PrintPreview::pdfPage(int page)
{
    if (!isOpen())
        return print::PageForm();
    print::PageForm form = m_view->form();
    // A single-page document uses the shown form as it is, and no exemption text is added. Only
    // pages read from page files get the indicator and, on invoices, the exemption.
    if (m_pages < 2)
        return form;
    loadPage(form, m_opening.kind, page);
    writeIndicator(form, page, m_pages);
    if (m_opening.kind == PageKind::Fattura)
        print::addExemptionToFooter(form, m_opening.exemption);
    return form;
}

void PrintPreview::savePdf()
{
    if (!isOpen())
        return;
    QString base = m_view->form().caption().trimmed();
    for (QChar &c : base)
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'-';
    const QString proposed =
        QDir(pageFolder()).filePath((base.isEmpty() ? QStringLiteral("Stampa") : base) + QStringLiteral(".pdf"));
    QString path = m_chooseFile ? m_chooseFile(proposed)
                                : QFileDialog::getSaveFileName(&m_ctx.children.frame(), QStringLiteral("Salva PDF"),
                                                               proposed, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // ".pdf" is added only when the chosen name has no suffix, so "x.txt" stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");

    // Every page in a form of its own, so that the preview keeps its page.
    print::PageForm page;
    QString error;
    const bool ok = print::writePageFormsPdf(
        path, m_view->form().caption(), m_pages,
        [&](int i) {
            page = pdfPage(i);
            return &page;
        },
        &error);
    if (!ok) {
        m_ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    m_ctx.status.setPanel(1, QStringLiteral("PDF salvato in:"));
    m_ctx.status.setPanel(2, QDir::toNativeSeparators(path));
}

void PrintPreview::setColumnShown(const QString &heading, const QString &column, bool shown)
{
    // A click with no invoice preview open changes only the box; the shown form is left unchanged.
    if (!isOpen() || m_opening.kind != PageKind::Fattura)
        return;
    print::PageForm &form = m_view->form();
    form.setVisible(heading, shown);
    form.setRowsVisible(column, 0, 17, shown);
    m_view->update();
}

void PrintPreview::chiudi()
{
    if (!isOpen())
        return;
    // With m_closing set, the filter ignores this close. finishClose then runs directly with
    // fromCloseBox false, so the opening's reload is called.
    m_closing = true;
    m_window->close();
    m_closing = false;
    finishClose(false);
}

bool PrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type first: the frame's own destruction sends events here
    // when it is no longer a QMdiSubWindow to compare with.
    if (event->type() == QEvent::Close && !m_closing && watched == m_window) {
        // The page form's own close box.
        QMetaObject::invokeMethod(
            this, [this] { finishClose(true); }, Qt::QueuedConnection);
    }
    // The filter never consumes the event, so the window closes normally.
    return QObject::eventFilter(watched, event);
}

void PrintPreview::finishClose(bool fromCloseBox)
{
    // Nulling the view first makes isOpen false right away, even while the subwindow still exists.
    m_view = nullptr;
    toolbar(m_opening.kind)->hide();
    m_ctx.children.setMainToolbarVisible(true);
    const PageKind kind = m_opening.kind;
    const bool customerReports = kind == PageKind::ListaClienti || kind == PageKind::ClientiDett;
    // The register is reopened only after the close box or for customer reports, and only when the
    // opening names one. It is maximized only after the close box or for the customer sheet.
    if (fromCloseBox || customerReports) {
        if (QWidget *reg =
                m_opening.registerButton ? m_ctx.children.openRegister(*m_opening.registerButton) : nullptr) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(reg->parentWidget())) {
                sub->move(0, 0);
                if (fromCloseBox || kind == PageKind::ClientiDett)
                    sub->showMaximized();
            }
        }
    }
    // Focus and reload failures are of no consequence.
    if (QWidget *focus = m_opening.focusOnClose) {
        m_ctx.children.activateChild(focus);
        focus->raise();
        focus->activateWindow();
        // The window's own focus widget, when it has one, keeps the focus.
        if (!focus->isAncestorOf(QApplication::focusWidget()))
            focus->setFocus();
    }
    // The reload runs only for closes made by code, such as Chiudi, never after the close box.
    if (!fromCloseBox && m_opening.reload)
        m_opening.reload();
}

} // namespace brevano::ui
