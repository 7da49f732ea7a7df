/*
 * Tests InvoicePrintJob: init gives each slot a fresh database with customer 4 and an empty page
 * folder, addInvoice stores an invoice with numbered lines, layStored lays it out into page files,
 * and print replays those files into a PrintSink. RecordingSink stands in for a printer: it opens
 * one document per begin and records the texts drawn on each page. The tests then check page
 * counts, footers, totals and failure handling from what a driver would receive.
 */
#include "print/pagefile.h"
#include "print/printsink.h"
#include "reports/invoiceprintjob.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>
#include <QWindow>
#include <memory>

using namespace brevano;
using namespace brevano::print;

namespace {

// A sink that keeps the texts painted on each page of each document, as a
// printer driver would receive them.
class RecordingSink : public PrintSink {
public:
    using Page = QStringList;
    // One entry per begin call, each a list of pages holding the texts painted on them.
    QList<QList<Page>> documents;
    QStringList jobNames;

    // Always succeeds and leaves the error out-parameter alone. The new document starts with one
    // empty page because painting on a paged device starts on a first page without any newPage
    // call; the device records into that document's page list and writes to a throwaway buffer.
    QPagedPaintDevice *begin(const QString &jobName, const QPageLayout &layout, QString *) override
    {
        jobNames << jobName;
        documents.append({Page()});
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->open(QIODevice::WriteOnly);
        m_device = std::make_unique<Device>(m_buffer.get(), documents.last());
        m_device->setPageLayout(layout);
        return m_device.get();
    }
    // Destroys the device before the buffer it writes to, so no device still points at a document
    // when the next begin appends one; always reports success.
    bool finish(QString *) override
    {
        m_device.reset();
        m_buffer.reset();
        return true;
    }
    // Every text of the document's page n (from 1), joined.
    QString page(int document, int n) const { return documents.at(document).at(n - 1).join(u'|'); }

private:
    // The PDF writer's page geometry, with an engine that records texts.
    class Device : public QPdfWriter {
    public:
        // Keeps the PDF writer's page layout but paints through the recording engine.
        Device(QIODevice *out, QList<Page> &pages) : QPdfWriter(out), m_engine(pages) {}
        // Starts a new empty text page instead of emitting a PDF page.
        bool newPage() override
        {
            m_engine.pages.append(Page());
            return true;
        }
        // The engine is mutable so this const override can return it as non-const.
        QPaintEngine *paintEngine() const override { return &m_engine; }

    private:
        // Ignores all drawing except text, whose items are appended to the current, last, page.
        class Engine : public QPaintEngine {
        public:
            explicit Engine(QList<Page> &p) : QPaintEngine(AllFeatures), pages(p) {}
            bool begin(QPaintDevice *) override { return true; }
            bool end() override { return true; }
            void updateState(const QPaintEngineState &) override {}
            void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
            void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
            void drawPath(const QPainterPath &) override {}
            void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
            void drawRects(const QRectF *, int) override {}
            void drawLines(const QLineF *, int) override {}
            void drawTextItem(const QPointF &, const QTextItem &item) override { pages.last() << item.text(); }
            Type type() const override { return User; }
            QList<Page> &pages;
        };
        mutable Engine m_engine;
    };
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<Device> m_device;
};

} // namespace

class InvoicePrintJobTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void storedInvoiceWithoutWindows_data();
    void storedInvoiceWithoutWindows();
    void onePageAsLaidOut();
    void pageFileProblems();
    void notFoundAndBatch();

private:
    void addInvoice(qint64 number, int lines);
    std::unique_ptr<test::TempDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_pages;
    Settings m_settings;
    // Next DDTd line id, kept across addInvoice calls so that the lines of several invoices in one
    // slot get distinct ids.
    qint64 m_nextLine = 1;
};

// QtTest calls init before every test function, so each slot starts with its own database, page
// folder and line ids. Customer 4's art9 text is the exemption the printed footers show.
void InvoicePrintJobTest::init()
{
    m_db = std::make_unique<test::TempDatabase>();
    m_pages = std::make_unique<QTemporaryDir>();
    m_nextLine = 1;
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Clienti (Id, RS, Indirizzo, CAP, Citta, PI, art9) VALUES "
                                      "(4, 'Rossi Srl', 'Via Roma 3', '10100', 'Torino', '0123', 'Esente art. 9')")));
}

void InvoicePrintJobTest::addInvoice(qint64 number, int lines)
{
    QVERIFY(
        m_db->exec(QStringLiteral("INSERT INTO Fatture (Fattura, Data, Anno, Metodo, Pagata, ClienteId, note) VALUES "
                                  "(%1, '2026-12-12', 2026, 'RB~30~60~90', 0, 4, 'Note della fattura')")
                       .arg(number)));
    for (int i = 1; i <= lines; ++i)
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO DDTd (Id, IdDDT, AnnoDDT, IdFattura, AnnoFattura, IdListino, "
                                          "Descrizione, Quantita, Prezzo, X, Y, Unita, Sconto, IVA) VALUES "
                                          "(%1, '0', 0, %2, 2026, 'C%3', 'Riga %3', 1, 10, 0, 0, 'Pezzi', 0, 20)")
                               .arg(m_nextLine++)
                               .arg(number)
                               .arg(i)));
}

void InvoicePrintJobTest::storedInvoiceWithoutWindows_data()
{
    QTest::addColumn<int>("origin");
    QTest::addColumn<QString>("footer1");
    QTest::addColumn<QString>("footer2");
    QTest::addColumn<QString>("mark");
    // stampafattura's footers, and those of the editor's PDF (the command line).
    QTest::newRow("stored") << int(InvoicePrintOrigin::Stored) << "Pagina: 1 \\ 2 Esente art. 9"
                            << "Pagina: 2 \\ 2 Esente art. 9"
                            << "0";
    QTest::newRow("editor") << int(InvoicePrintOrigin::Editor) << "Pagina : 1 \\ 2 Esente art. 9"
                            << "Pagina : 2 \\ 2 Esente art. 9"
                            << "-";
}

void InvoicePrintJobTest::storedInvoiceWithoutWindows()
{
    QFETCH(int, origin);
    QFETCH(QString, footer1);
    QFETCH(QString, footer2);
    QFETCH(QString, mark);
    addInvoice(12, 19);
    InvoicePrintJob job(m_settings, m_pages->path(), InvoicePrintOrigin(origin));
    QVERIFY2(job.layStored(m_db->db(), 12, 4, QStringLiteral("12/12/2026"), QStringLiteral("RB~30~60~90")),
             qPrintable(job.error()));
    QCOMPARE(job.pages(), 2);
    QCOMPARE(job.name(), QStringLiteral("Fattura-12-2026"));
    QCOMPARE(job.exemption(), QStringLiteral("Esente art. 9"));
    // The pages are stored as the preview reads them.
    const QDir folder(m_pages->path());
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("Pagina1.brv"))));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("Pagina2.brv"))));

    RecordingSink sink;
    QVERIFY2(job.print(sink), qPrintable(job.error()));
    QCOMPARE(sink.jobNames, QStringList({QStringLiteral("Fattura-12-2026")}));
    QCOMPARE(sink.documents.size(), 1);
    QCOMPARE(sink.documents.at(0).size(), 2);
    const QStringList first = sink.documents.at(0).at(0);
    const QStringList second = sink.documents.at(0).at(1);
    QVERIFY(first.contains(QStringLiteral("C1")));
    QVERIFY(first.contains(QStringLiteral("Riga 18")));
    QVERIFY(!first.contains(QStringLiteral("C19")));
    QVERIFY(second.contains(QStringLiteral("C19")));
    QVERIFY(!second.contains(QStringLiteral("C1")));
    QVERIFY2(first.contains(footer1), qPrintable(sink.page(0, 1)));
    QVERIFY2(second.contains(footer2), qPrintable(sink.page(0, 2)));
    // Each of the footer row's four number columns draws the mark, so page 1 holds at least four
    // copies.
    QVERIFY(first.count(mark) >= 4);
    // The last page carries the totals and the notes.
    QVERIFY(second.contains(QStringLiteral("190,00")));
    // The notes are searched in the page's texts joined by spaces.
    QVERIFY(second.join(u' ').contains(QStringLiteral("Note della fattura")));

    // Not a window anywhere: this program does not even link the widgets.
    QVERIFY(!QCoreApplication::instance()->inherits("QApplication"));
    QVERIFY(QGuiApplication::allWindows().isEmpty());
}

void InvoicePrintJobTest::onePageAsLaidOut()
{
    addInvoice(5, 3);
    InvoicePrintJob job(m_settings, m_pages->path(), InvoicePrintOrigin::Stored);
    QVERIFY(job.layStored(m_db->db(), 5, 2026));
    QCOMPARE(job.pages(), 1);
    RecordingSink sink;
    QVERIFY(job.print(sink));
    QCOMPARE(sink.documents.at(0).size(), 1);
    QVERIFY2(sink.documents.at(0).at(0).contains(QStringLiteral("Pagina: 1 \\ 1")), qPrintable(sink.page(0, 1)));
    QVERIFY(sink.documents.at(0).at(0).contains(QStringLiteral("C3")));
}

void InvoicePrintJobTest::pageFileProblems()
{
    addInvoice(12, 19);
    // This folder does not exist, so writing the page files fails.
    const QString missing = QDir(m_pages->path()).filePath(QStringLiteral("manca"));
    // Without a reporter the first failure stops the job: nothing is sent.
    {
        InvoicePrintJob job(m_settings, missing, InvoicePrintOrigin::Stored);
        QVERIFY(!job.layStored(m_db->db(), 12, 2026));
        QCOMPARE(job.error(), kPageWriteError);
        // A write failure is an error, not a missing invoice.
        QVERIFY(!job.notFound());
    }
    // With one, as the windows do, each failure is reported and the print goes on.
    {
        InvoicePrintJob job(m_settings, missing, InvoicePrintOrigin::Stored);
        QStringList reported;
        // With a reporter set, layStored and print both succeed despite the missing folder, both
        // pages still reach the sink, and the write and read failures arrive through the callback.
        job.setPageFileProblem([&](const QString &message) { reported << message; });
        QVERIFY(job.layStored(m_db->db(), 12, 2026));
        RecordingSink sink;
        QVERIFY(job.print(sink));
        QCOMPARE(sink.documents.at(0).size(), 2);
        QVERIFY(reported.contains(kPageWriteError));
        QVERIFY(reported.contains(kPageReadError));
    }
    // A page file gone before the print: the document is not sent as whole.
    {
        InvoicePrintJob job(m_settings, m_pages->path(), InvoicePrintOrigin::Stored);
        QVERIFY(job.layStored(m_db->db(), 12, 2026));
        // Removing page 1 after layout makes print fail with kPageReadError.
        QVERIFY(QFile::remove(QDir(m_pages->path()).filePath(QStringLiteral("Pagina1.brv"))));
        RecordingSink sink;
        QVERIFY(!job.print(sink));
        QCOMPARE(job.error(), kPageReadError);
    }
}

// An invoice absent from the database makes layStored fail with notFound set and no error text.
// Several jobs may then share one sink: each print opens its own document named after its invoice,
// here 2 lines on one page and 30 lines on two.
void InvoicePrintJobTest::notFoundAndBatch()
{
    InvoicePrintJob missing(m_settings, m_pages->path(), InvoicePrintOrigin::Stored);
    QVERIFY(!missing.layStored(m_db->db(), 99, 2026));
    QVERIFY(missing.notFound());
    QCOMPARE(missing.error(), QString());

    // Several invoices on one sink: one document each.
    addInvoice(1, 2);
    addInvoice(2, 30);
    RecordingSink sink;
    for (qint64 number : {1, 2}) {
        InvoicePrintJob job(m_settings, m_pages->path(), InvoicePrintOrigin::Stored);
        QVERIFY(job.layStored(m_db->db(), number, 2026));
        QVERIFY(job.print(sink));
    }
    QCOMPARE(sink.jobNames, QStringList({QStringLiteral("Fattura-1-2026"), QStringLiteral("Fattura-2-2026")}));
    QCOMPARE(sink.documents.at(0).size(), 1);
    QCOMPARE(sink.documents.at(1).size(), 2);
}

QTEST_MAIN(InvoicePrintJobTest)
#include "tst_invoiceprintjob.moc"
