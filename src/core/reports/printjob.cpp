/*
 * Base of print jobs: start resets the job and makes the form, pageSaver writes each finished page
 * to a file in the job's folder, laid records the outcome, and print reads the pages back one by
 * one into a copy of the form and sends them to a sink. When a reporter is set, write and read
 * failures are reported as they occur and the job does not fail on them; without one, they make
 * laid or print return false.
 */
#include "reports/printjob.h"

#include "print/pagefile.h"
#include "print/pagerenderer.h"
#include "print/printsink.h"

#include <QDir>
#include <QFile>

namespace brevano::print {

QString PrintJob::pagePath(int page) const
{
    return QDir(m_folder).filePath(pageFileName(m_kind, page));
}

// Every field of the previous run is cleared, so one job object can lay out several documents in
// turn.
PageForm &PrintJob::start(PageKind kind)
{
    m_kind = kind;
    m_form = makePageForm(kind);
    m_pages = 0;
    m_name.clear();
    m_error.clear();
    m_notFound = false;
    m_writeFailed = false;
    return m_form;
}

std::function<void(int page)> PrintJob::pageSaver()
{
    return [this](int page) {
        // The page is written from m_form as it stands when the layout calls this, i.e. while the
        // page is complete.
        if (writePageFile(pagePath(page), m_form, m_kind))
            return;
        m_writeFailed = true;
        if (m_report)
            m_report(kPageWriteError);
    };
}

bool PrintJob::laid(int pages, const QString &name)
{
    m_pages = pages;
    m_name = name;
    // With a reporter, a write failure has already been reported and the layout still counts as
    // laid.
    if (m_writeFailed && !m_report)
        return fail(kPageWriteError);
    return true;
}

bool PrintJob::fail(const QString &error, bool notFound)
{
    m_error = error;
    m_notFound = notFound;
    return false;
}

bool PrintJob::readPage(int page, PageForm &into) const
{
    // Under two pages nothing is read and no footer is written: the single page stays as laid in
    // the form.
    if (m_pages < 2)
        return true;
    const bool read = readPageFile(pagePath(page), into, m_kind);
    writeFooter(into, page, m_pages);
    return read;
}

bool PrintJob::print(PrintSink &sink, const QString &jobName)
{
    // At least one page is sent, even when the layout reported none.
    const int pages = qMax(1, m_pages);
    // One form for every page: each is read into it in turn.
    PageForm page = m_form;
    bool readFailed = false;
    QString error;
    const bool sent = printDocument(
        sink, jobName.isEmpty() ? m_name : jobName, pages,
        [&](int n) -> const PageForm * {
            if (!readPage(n, page)) {
                readFailed = true;
                if (m_report)
                    m_report(kPageReadError);
            }
            // The pause is made only for multi-page jobs, after each page is prepared.
            if (m_pause && m_pages >= 2)
                m_pause();
            return &page;
        },
        &error);
    if (!sent)
        return fail(error);
    if (readFailed && !m_report) {
        // A page that could not be read back is not sent as if it were whole.
        if (!sink.destination().isEmpty())
            QFile::remove(sink.destination());
        return fail(kPageReadError);
    }
    return true;
}

} // namespace brevano::print
