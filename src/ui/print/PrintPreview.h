#pragma once
// The one page preview of the main window: the page form at the top left of
// the client area, the preview toolbar of its kind (tb2..tb8) in place of
// tb1, navigation over the page files, printing and saving as PDF.
#include "print/pagefile.h"
#include "print/pagekind.h"
#include "ui/print/PageFormView.h"
#include "ui/shell/WindowContext.h"

#include <QMap>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QToolBar;
class QToolButton;

namespace brevano::print {
class PrintJob;
class PrintSink;
} // namespace brevano::print

namespace brevano::ui {

class PrintPreview : public QObject {
    Q_OBJECT
public:
    // The preview of the main window, made on first use.
    static PrintPreview &of(const WindowContext &ctx);

    struct Opening {
        print::PageKind kind = print::PageKind::Fattura;
        int pages = 1;                            // numeropagine: the form shows the last page
        QPointer<QWidget> focusOnClose;           // the editor that printed
        std::function<void()> reload;             // "Chiudi" has the editor reload
        std::optional<MainAction> registerButton; // the register the close box brings back
        print::ListColumns listColumns;           // ListFATT column switches
        QString documentName;                     // names the printed document and its PDF ("Fattura-12-2026");
                                                  // "" takes the form's caption
        QString exemption;                        // the invoice's exemption text, kept in its PDF's footers
    };
    // Shows the form (the last page of a layout) and the kind's toolbar.
    void open(const print::PageForm &form, const Opening &opening);
    bool isOpen() const;
    // Closes the preview when it reads the page files that a print of kind
    // is about to write, so that it never shows pages of two documents.
    void closeReadersOf(print::PageKind kind);

    int numeropagine() const { return m_pages; }
    int paginacorrente() const { return m_current; }
    print::PageKind kind() const { return m_opening.kind; }
    PageFormView *view() const { return m_view; }
    QMdiSubWindow *window() const { return m_window; }

    // Where page files are written and read: the working folder.
    QString pageFolder() const;
    QString pageFilePath(print::PageKind kind, int page) const;
    // Writes / reads a page file; a failure is reported to the user.
    bool savePage(const print::PageForm &form, print::PageKind kind, int page);
    bool loadPage(print::PageForm &form, print::PageKind kind, int page);

    // The toolbar of a kind and its buttons by caption ("Stampa", "Inizio", ...).
    QToolBar *toolbar(print::PageKind kind);
    QAction *action(print::PageKind kind, const QString &caption);
    QAction *printMenuEntry(print::PageKind kind);
    QCheckBox *columnSwitch(const QString &caption); // "Quantità", "Prezzo", "Sconto"

    void inizio();
    void indietro();
    void avanti();
    void fine();
    // The drop-down entry: swaps "Stampa" and "Stampa Pagina".
    void swapPrintCommand(print::PageKind kind);
    // The print button, acting on its caption.
    void stampa(print::PageKind kind);
    void printShownPage();
    void printAllPages();
    // "PDF": every page of the document in one file chosen by the user.
    void savePdf();
    // Page `page` of the open document as "PDF" writes it: the shown form
    // for a document of one page, otherwise read from its page file, with
    // its indicator (and, on an invoice, the exemption text).
    print::PageForm pdfPage(int page);
    void chiudi();

    // Prints pages 1..count of one document named name (see
    // print::printDocument): on the printer, or into one PDF file named after
    // the document, which the status line then names. False when it failed
    // (the user has been told).
    bool printDocument(const QString &name, int count, const std::function<const print::PageForm *(int page)> &pageAt);
    // Sends the pages of a job laid out beforehand to the sink of makeSink(),
    // as printDocument does. False when it failed (the user has been told).
    bool print(print::PrintJob &job);
    // Page files the job cannot write or read are reported to the user as
    // the preview's own are, and the job goes on.
    void reportPageFileProblems(print::PrintJob &job);
    // Prints one page form: the shown page of the open document, or a
    // document of one page named name.
    bool printForm(const print::PageForm &form);
    bool printForm(const print::PageForm &form, const QString &name);

    // Tests replace the printer and the file dialog.
    using SinkFactory = std::function<std::unique_ptr<print::PrintSink>()>;
    void setSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }
    // Where a print goes: the printer (or a PDF file without one), or what
    // the tests put in its place. Text-line reports print on it too.
    std::unique_ptr<print::PrintSink> makeSink() const;
    using FileChooser = std::function<QString(const QString &proposed)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PrintPreview(const WindowContext &ctx);
    void buildToolbar(print::PageKind kind);
    void showPage(int page);
    void writeIndicator(print::PageForm &form, int page, int pages) const;
    QString documentName() const;
    void updateButtons();
    void setColumnShown(const QString &heading, const QString &column, bool shown);
    void finishClose(bool fromCloseBox);
    void message(const QString &text);
    bool send(const std::function<bool(print::PrintSink &sink, QString *error)> &document);

    WindowContext m_ctx;
    QMap<int, QToolBar *> m_toolbars;
    // The page buttons of each toolbar that has them, by toolbar number.
    struct Navigation {
        QAction *first = nullptr;
        QAction *back = nullptr;
        QAction *forward = nullptr;
        QAction *last = nullptr;
    };
    QMap<int, Navigation> m_navigation;
    QMap<QString, QCheckBox *> m_columnSwitches;
    QPointer<QMdiSubWindow> m_window;
    QPointer<PageFormView> m_view;
    Opening m_opening;
    int m_pages = 0;
    int m_current = 0;
    bool m_closing = false;
    SinkFactory m_sinkFactory;
    FileChooser m_chooseFile;
};

} // namespace brevano::ui
