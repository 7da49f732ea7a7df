#pragma once
// A print that runs without any window: the layout of one document stored as
// page files, then every page read back with its footer and sent to a print
// sink. The windows show the same pages in the preview and choose the sink;
// the command line and batch prints choose theirs.
#include "print/pageform.h"
#include "print/pagekind.h"

#include <QString>
#include <functional>

namespace brevano::print {

class PrintSink;

class PrintJob {
public:
    virtual ~PrintJob() = default;

    // A page file that cannot be written or read is reported and the job
    // goes on (the windows tell the user). Without a reporter the first
    // such failure stops the job: nothing is sent, or the file sent is
    // removed, and error() says why.
    void setPageFileProblem(std::function<void(const QString &message)> report) { m_report = std::move(report); }
    // Called with each page read back, before it is sent (the windows let
    // the screen repaint).
    void setPagePause(std::function<void()> pause) { m_pause = std::move(pause); }

    PageKind kind() const { return m_kind; }
    // The laid out form: the last page, as the preview first shows it.
    const PageForm &form() const { return m_form; }
    int pages() const { return m_pages; }
    // The printed document's name: "Fattura-12-2026", "DDT-12-2026".
    QString name() const { return m_name; }
    QString folder() const { return m_folder; }
    // Why the layout or the print failed; notFound: no such document.
    QString error() const { return m_error; }
    bool notFound() const { return m_notFound; }

    // Page n as it is printed: a single page as laid out; with more pages,
    // read back from its page file with its footer. False when its file
    // could not be read.
    bool readPage(int page, PageForm &into) const;

    // Sends pages 1..pages() to the sink as one document named jobName
    // (name() when empty). False with error() when it did not reach it.
    bool print(PrintSink &sink, const QString &jobName = QString());

protected:
    explicit PrintJob(QString pageFolder) : m_folder(std::move(pageFolder)) {}

    // A fresh form of the kind for a new layout.
    PageForm &start(PageKind kind);
    // What a layout calls with each complete page: writes its page file.
    std::function<void(int page)> pageSaver();
    // Ends a layout of `pages` pages named name; false when a page file
    // could not be written and no reporter goes on.
    bool laid(int pages, const QString &name);
    bool fail(const QString &error, bool notFound = false);
    // The footer of page n of a document read back from its page files.
    virtual void writeFooter(PageForm &page, int n, int pages) const = 0;

private:
    QString pagePath(int page) const;

    QString m_folder;
    PageKind m_kind = PageKind::Fattura;
    PageForm m_form;
    int m_pages = 0;
    QString m_name;
    QString m_error;
    bool m_notFound = false;
    bool m_writeFailed = false;
    std::function<void(const QString &)> m_report;
    std::function<void()> m_pause;
};

} // namespace brevano::print
