#pragma once
// Text reports printed line by line in one font (as "Courier New" 10 lists):
// each line is made of runs that may be bold or underlined; a page ends when
// the sheet is full or where the report asks for a new page. The lines are
// kept, so a report's content can be checked without a printer.
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace brevano::print {

class PrintSink;

struct TextRun {
    QString text;
    bool bold = false;
    bool underline = false;
};

struct PrintLine {
    QList<TextRun> runs;
    bool startsPage = false; // a new page was asked before this line
    QString text() const;    // the runs' texts joined
};

class LinePrinter {
public:
    explicit LinePrinter(QString fontFamily = QStringLiteral("Courier New"), qreal pointSize = 10,
                         QPageLayout::Orientation orientation = QPageLayout::Portrait);

    QString fontFamily() const { return m_family; }
    qreal pointSize() const { return m_pointSize; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    // A4 in the printer's orientation with 10 mm margins.
    QPageLayout pageLayout() const;

    // Adds one line (an empty text is an empty line).
    void print(const QString &text = QString(), bool bold = false, bool underline = false);
    void print(const QList<TextRun> &runs);
    // The next line starts a new page; several in a row count once, and one
    // at the end prints nothing.
    void newPage();

    const QList<PrintLine> &lines() const { return m_lines; }
    QStringList texts() const;

    // The lines as they fall on sheets of linesPerPage lines.
    QList<QList<PrintLine>> pages(int linesPerPage) const;
    // How many lines of this font fit on one page of the device.
    int linesPerPage(QPagedPaintDevice *device) const;

    // Prints every page on the sink as job jobName; false (error says why)
    // when the document could not be started or did not reach the sink.
    bool send(PrintSink &sink, const QString &jobName, QString *error = nullptr) const;

private:
    QString m_family;
    qreal m_pointSize;
    QPageLayout::Orientation m_orientation;
    QList<PrintLine> m_lines;
    bool m_pendingPage = false;
};

} // namespace brevano::print
