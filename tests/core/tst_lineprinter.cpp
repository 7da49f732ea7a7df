// The line printer: page breaking, and the PDF file that stands in for a
// printer.
#include "print/lineprinter.h"
#include "print/printsink.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using namespace brevano::print;

namespace {

// Lines on each page when the printed lines are split at linesPerPage.
QList<int> pageSizes(const LinePrinter &p, int linesPerPage)
{
    QList<int> out;
    for (const auto &page : p.pages(linesPerPage))
        out.append(page.size());
    return out;
}

// Counts page objects in the raw PDF. The lookahead skips the "/Pages" tree node, and -1 means the
// file could not be opened.
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString data = QString::fromLatin1(f.readAll());
    return static_cast<int>(data.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

} // namespace

class TestLinePrinter : public QObject {
    Q_OBJECT
private slots:
    void runsMakeOneLine()
    {
        LinePrinter p;
        // Each run carries text, bold and underline; the runs are joined into one line with no
        // separators.
        p.print({{"  Titolo: ", false, false}, {"Rossi", true, false}, {" - ", false, false}, {"maggio", true, true}});
        // A call without arguments adds an empty line.
        p.print();
        QCOMPARE(p.texts(), (QStringList{"  Titolo: Rossi - maggio", ""}));
        QCOMPARE(p.lines()[0].runs.size(), 4);
        QVERIFY(p.lines()[0].runs[3].bold && p.lines()[0].runs[3].underline);
    }

    void pageBreaks()
    {
        LinePrinter full;
        for (int i = 0; i < 5; ++i)
            full.print(QString::number(i));
        // Five lines at two per page give 2, 2, 1.
        QCOMPARE(pageSizes(full, 2), (QList<int>{2, 2, 1}));
        QCOMPARE(pageSizes(full, 5), (QList<int>{5}));

        LinePrinter asked;
        asked.newPage(); // nothing printed yet: no empty sheet
        asked.print("a");
        asked.print("b");
        asked.newPage();
        asked.newPage(); // twice in a row counts once
        asked.print("c");
        asked.print("d");
        asked.print("e");
        asked.newPage(); // at the end: nothing more
        QCOMPARE(pageSizes(asked, 10), (QList<int>{2, 3}));
        // At two per page the three-line page splits again, so explicit and automatic breaks
        // combine.
        QCOMPARE(pageSizes(asked, 2), (QList<int>{2, 2, 1}));

        // Even with nothing printed there is one empty page.
        QCOMPARE(pageSizes(LinePrinter(), 10), (QList<int>{0}));
    }

    void printsToPdfWhenNoPrinter()
    {
        QTemporaryDir dir;
        LinePrinter p(QStringLiteral("Courier New"), 10, QPageLayout::Landscape);
        QCOMPARE(p.pageLayout().orientation(), QPageLayout::Landscape);
        for (int i = 0; i < 150; ++i)
            p.print(QStringLiteral("riga %1").arg(i), i % 2 == 0, i % 3 == 0);

        PdfFileSink sink(dir.path());
        QString error;
        QVERIFY2(p.send(sink, "Scadenze fornitori", &error), qPrintable(error));
        const QString first = dir.filePath("Scadenze fornitori.pdf");
        QCOMPARE(sink.destination(), first);

        // The sheet holds a whole number of lines; every page but the last is full.
        QPdfWriter probe(dir.filePath("probe.pdf"));
        // Lines per page are measured on a 600 dpi PDF with the same layout. With 40 per page, 150
        // lines would need (150 + 39) / 40 = 4 pages.
        probe.setResolution(600);
        probe.setPageLayout(p.pageLayout());
        const int perPage = p.linesPerPage(&probe);
        QVERIFY(perPage > 20 && perPage < 150);
        QCOMPARE(pdfPages(first), (150 + perPage - 1) / perPage);

        // A second print never replaces the first file.
        QVERIFY(p.send(sink, "Scadenze fornitori", &error));
        // An existing file gets a numbered name, " (2)" here.
        QCOMPARE(sink.destination(), dir.filePath("Scadenze fornitori (2).pdf"));
        QVERIFY(QFile::exists(first));

        test::RecordingStatusLine status;
        // The destination is shown in two status panels, the second with native separators.
        reportPrintDestination(sink, status);
        QCOMPARE(status.panels[0], QString("Stampa salvata in:"));
        QCOMPARE(status.panels[1], QDir::toNativeSeparators(sink.destination()));
    }

    void missingFolderIsReported()
    {
        QTemporaryDir dir;
        LinePrinter p;
        p.print("x");
        // The folder does not exist, so send fails and fills in the error.
        PdfFileSink sink(dir.filePath("non/esiste"));
        QString error;
        QVERIFY(!p.send(sink, "Prova", &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestLinePrinter)
#include "tst_lineprinter.moc"
