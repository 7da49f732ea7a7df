/*
 * Checks the print preview and the direct print of invoices and of other page kinds. init opens a
 * main window over a temporary database holding customer 4 with the exemption text "Esente art.
 * 9". Its preview prints through a CountingSink, so the tests can count jobs and read the PDFs it
 * writes. addInvoice adds invoices with a given number of lines, and page files Pagina<n>.brv are
 * written to the working folder, m_dir. From the checks, 18 article rows fit a page and row 18
 * holds the page footer, so 20 lines give two pages and 40 give three.
 */
#include "app/clock.h"
#include "app/cp1252.h"
#include "fixtures.h"
#include "print/printsink.h"
#include "reports/invoiceprintdata.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/print/InvoicePrint.h"
#include "ui/print/PageFormView.h"
#include "ui/print/PrintPreview.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace brevano;
using namespace brevano::ui;
using print::PageKind;

// These declarations let the data-driven test carry PageKind and MainAction in QTest columns and
// QFETCH.
Q_DECLARE_METATYPE(brevano::print::PageKind)
Q_DECLARE_METATYPE(brevano::ui::MainAction)

namespace {

// A printer whose jobs go to PDF files in a folder of their own, so that the
// test can count them; like a printer, it takes a page form one page per job.
class CountingSink : public print::PdfFileSink {
public:
    // The sink keeps a reference to the test's counter, so it must not outlive the test object;
    // the factory in init creates a new one for each print.
    CountingSink(const QString &folder, int &jobs) : PdfFileSink(folder), m_jobs(jobs) {}
    bool finish(QString *error) override
    {
        // The job is counted before the base class finishes, so a failed finish is counted too.
        ++m_jobs;
        return PdfFileSink::finish(error);
    }
    // Because each page is its own job, m_jobs counts printed pages: a two-page "Stampa" adds 2.
    bool onePagePerJob() const override { return true; }

private:
    int &m_jobs;
};

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void editorPrintEndsInPreview();
    void onePagePreview();
    void printCommandSwap();
    void closeBoxKeepsTheEditorAsItIs();
    void pdfOfAllPages();
    void storedInvoicePrintsEveryPage();
    void withoutPrinterOneDocumentIsOnePdf();
    void storedPrintClosesTheOpenInvoicePreview();
    void pdfKeepsTheExemptionText();
    void otherKindsShowTheirIndicator_data();
    void otherKindsShowTheirIndicator();

private:
    void addInvoice(qint64 number, int lines);
    print::InvoicePrintInput input(qint64 number) const;
    PrintPreview &preview() { return PrintPreview::of(m_main->context()); }
    QString row(int r, const char *column) { return preview().view()->form().text(QString::fromLatin1(column), r); }
    bool enabled(const QString &caption) { return preview().action(PageKind::Fattura, caption)->isEnabled(); }

    // m_dir is the working folder where the page files go; its "bin" subfolder is the application
    // folder, so no program files sit beside it. m_prints gets the sink's PDFs.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_prints;
    std::unique_ptr<test::TempDatabase> m_db;
    std::unique_ptr<Session> m_session;
    test::ScriptedDialogs m_dialogs;
    // The fixed date matches the date of every invoice added, 12/12/2026.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    std::unique_ptr<MainWindow> m_main;
    int m_jobs = 0;
    // Keeps DDT line ids unique when one test adds several invoices; init resets it because one
    // test object runs every slot.
    qint64 m_nextLine = 1;
};

void PreviewTest::init()
{
    // The order is needed: the database and customer exist before the session opens them, the
    // session before the main window, and the sink factory is set last on the preview reached
    // through the main window's context.
    m_dir = std::make_unique<QTemporaryDir>();
    m_prints = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<test::TempDatabase>();
    QVERIFY(test::addCustomer(
        m_db->db(), {4, "Rossi Srl", "0123", "Via Roma 3", "10100", "Torino", {}, {}, {}, {}, "Esente art. 9"}));
    m_session = std::make_unique<Session>();
    m_session->setApplicationFolder(m_dir->filePath(QStringLiteral("bin")));
    m_session->setWorkingFolder(m_dir->path());
    QVERIFY(m_session->openDatabase(m_db->path(), nullptr));
    // The dialogs object is a member shared by all slots, so it is replaced here to drop what the
    // previous test recorded.
    m_dialogs = test::ScriptedDialogs();
    m_main = std::make_unique<MainWindow>(*m_session, m_dialogs, m_clock);
    m_main->show();
    m_jobs = 0;
    m_nextLine = 1;
    preview().setSinkFactory([this] { return std::make_unique<CountingSink>(m_prints->path(), m_jobs); });
}

// Tears down in reverse order of creation: the main window uses the session, and the session has
// the database file open.
void PreviewTest::cleanup()
{
    m_main.reset();
    m_session.reset();
    m_db.reset();
    m_dir.reset();
    m_prints.reset();
}

// Each invoice is for customer 4 with payment "RB~30~60~90"; line i gets article "C<i>" and
// description "Riga <i>". A failed insert fails the test through QVERIFY.
void PreviewTest::addInvoice(qint64 number, int lines)
{
    QVERIFY(test::addInvoice(m_db->db(), {number, "2026-12-12", 2026, "RB~30~60~90", 0, 4, "Note della fattura"}));
    for (int i = 1; i <= lines; ++i)
        QVERIFY(test::addDdtLine(m_db->db(), {m_nextLine++,
                                              "0",
                                              2026,
                                              0,
                                              number,
                                              QStringLiteral("C%1").arg(i),
                                              QStringLiteral("Riga %1").arg(i),
                                              1,
                                              10,
                                              0,
                                              0,
                                              "Pezzi",
                                              {},
                                              0,
                                              20}));
}

// Uses the same customer, date and payment text as addInvoice, so the number must have been added
// first.
print::InvoicePrintInput PreviewTest::input(qint64 number) const
{
    return print::storedInvoiceInput(m_session->sharedDatabase(), number, 4, QStringLiteral("12/12/2026"),
                                     QStringLiteral("RB~30~60~90"));
}

void PreviewTest::editorPrintEndsInPreview()
{
    // Twenty lines give two pages, 18 rows and then 2; the stale Pagina3.brv must not add a third
    // page.
    addInvoice(7, 20);
    // A page file of an earlier, longer invoice stays and is never read.
    QVERIFY(
        cp1252::writeLines(QDir(m_dir->path()).filePath(QStringLiteral("Pagina3.brv")), {QStringLiteral("vecchia")}));
    // A plain widget stands in for the editor; the preview must give it back the focus when
    // closed, as the last checks show.
    auto *editor = new QWidget;
    editor->setWindowTitle(QStringLiteral("Gestione fatture:"));
    QMdiSubWindow *editorWindow = m_main->addChild(editor, false);
    int reloads = 0;
    // The reload callback counts calls; only "Chiudi" runs it here, once.
    printInvoiceToPreview(
        m_main->context(), input(7), [&reloads] { ++reloads; }, editor);

    PrintPreview &p = preview();
    QVERIFY(p.isOpen());
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(p.numeropagine(), 2);
    // The preview opens on the last page, and the main toolbar is swapped for the invoice toolbar
    // "tb2".
    QCOMPARE(p.paginacorrente(), 2);
    QVERIFY(!m_main->mainToolbar()->isVisible());
    QVERIFY(p.toolbar(PageKind::Fattura)->isVisible());
    QCOMPARE(p.toolbar(PageKind::Fattura)->objectName(), QStringLiteral("tb2"));
    QCOMPARE(p.window()->pos(), QPoint(0, 0));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Fattura: N.7 del 12/12/2026"));
    QVERIFY(QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("Pagina1.brv"))));
    QVERIFY(QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("Pagina2.brv"))));
    // The last page: rows 19 and 20, the footer, the totals.
    QCOMPARE(row(0, "articolo"), QStringLiteral("C19"));
    // The exemption text follows the footer only on the last page; page 1's footer below has none,
    // and its price cell shows "-".
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 2 \\ 2 Esente art. 9"));
    QCOMPARE(p.view()->form().text(QStringLiteral("Text2")), QStringLiteral("240,00"));
    QVERIFY(enabled(QStringLiteral("Inizio")) && enabled(QStringLiteral("Indietro")));
    QVERIFY(!enabled(QStringLiteral("Avanti")) && !enabled(QStringLiteral("Fine")));

    p.action(PageKind::Fattura, QStringLiteral("Indietro"))->trigger();
    QCOMPARE(p.paginacorrente(), 1);
    QCOMPARE(row(0, "articolo"), QStringLiteral("C1"));
    QCOMPARE(row(17, "descrizione"), QStringLiteral("Riga 18"));
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 1 \\ 2"));
    QCOMPARE(row(18, "prezzo"), QStringLiteral("-"));
    QVERIFY(!enabled(QStringLiteral("Inizio")) && !enabled(QStringLiteral("Indietro")));
    QVERIFY(enabled(QStringLiteral("Avanti")) && enabled(QStringLiteral("Fine")));
    p.action(PageKind::Fattura, QStringLiteral("Fine"))->trigger();
    QCOMPARE(p.paginacorrente(), 2);
    QCOMPARE(row(1, "descrizione"), QStringLiteral("Riga 20"));
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 2 \\ 2"));
    p.action(PageKind::Fattura, QStringLiteral("Inizio"))->trigger();
    // Inizio then Avanti lands on page 2 of 2.
    p.action(PageKind::Fattura, QStringLiteral("Avanti"))->trigger();
    QCOMPARE(p.paginacorrente(), 2);
    QVERIFY(m_dialogs.shown.isEmpty());

    // The price column switched off: header and rows 0..17, not the footer.
    QCheckBox *price = p.columnSwitch(QStringLiteral("Prezzo"));
    QVERIFY(price->isChecked());
    price->click();
    const print::PageForm &form = p.view()->form();
    QVERIFY(!form.isVisible(QStringLiteral("Label10")));
    QVERIFY(!form.isVisible(QStringLiteral("prezzoU"), 0));
    QVERIFY(!form.isVisible(QStringLiteral("prezzoU"), 17));
    QVERIFY(form.isVisible(QStringLiteral("prezzoU"), 18));
    QVERIFY(form.isVisible(QStringLiteral("quantita"), 0));
    p.action(PageKind::Fattura, QStringLiteral("Inizio"))->trigger();
    QVERIFY(!p.view()->form().isVisible(QStringLiteral("prezzoU"), 3));
    price->click();
    QVERIFY(p.view()->form().isVisible(QStringLiteral("prezzoU"), 3));

    // "Stampa" prints every page, then shows the last one; the page number stays.
    p.action(PageKind::Fattura, QStringLiteral("Stampa"))->trigger();
    QCOMPARE(m_jobs, 2);
    QCOMPARE(p.paginacorrente(), 1);
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 2 \\ 2"));
    QCOMPARE(m_main->panel(1), QStringLiteral("Stampa salvata in:"));
    p.action(PageKind::Fattura, QStringLiteral("Avanti"))->trigger();
    QCOMPARE(p.paginacorrente(), 2);

    // A double click prints the page as shown.
    QTest::mouseDClick(p.view(), Qt::LeftButton);
    QCOMPARE(m_jobs, 3);

    p.action(PageKind::Fattura, QStringLiteral("Chiudi"))->trigger();
    QVERIFY(!p.isOpen());
    QCOMPARE(reloads, 1);
    QVERIFY(!p.toolbar(PageKind::Fattura)->isVisible());
    QVERIFY(m_main->mainToolbar()->isVisible());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), editorWindow);
    QVERIFY(m_dialogs.shown.isEmpty());
}

void PreviewTest::onePagePreview()
{
    // Eighteen lines fit on one page, so every navigation action is disabled and the single footer
    // carries the exemption text.
    addInvoice(8, 18);
    printInvoiceToPreview(m_main->context(), input(8), {});
    PrintPreview &p = preview();
    QCOMPARE(p.numeropagine(), 1);
    for (const char *caption : {"Inizio", "Indietro", "Avanti", "Fine"})
        QVERIFY(!enabled(QString::fromLatin1(caption)));
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 1 \\ 1 Esente art. 9"));
    // "Stampa" prints the shown page once and reads no page file.
    QVERIFY(QFile::remove(QDir(m_dir->path()).filePath(QStringLiteral("Pagina1.brv"))));
    p.action(PageKind::Fattura, QStringLiteral("Stampa"))->trigger();
    QCOMPARE(m_jobs, 1);
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(row(17, "descrizione"), QStringLiteral("Riga 18"));
}

void PreviewTest::printCommandSwap()
{
    // Thirty lines give two pages. The menu entry and the button swap text and object name, so one
    // button press prints one page and, after swapping back, the whole document prints two more, 1
    // + 2 = 3 jobs.
    addInvoice(9, 30);
    printInvoiceToPreview(m_main->context(), input(9), {});
    PrintPreview &p = preview();
    QAction *button = p.action(PageKind::Fattura, QStringLiteral("Stampa"));
    QAction *entry = p.printMenuEntry(PageKind::Fattura);
    QCOMPARE(entry->text(), QStringLiteral("Stampa Pagina"));
    QCOMPARE(button->objectName(), QStringLiteral("Stampa"));
    entry->trigger();
    QCOMPARE(button->text(), QStringLiteral("Stampa Pagina"));
    QCOMPARE(button->objectName(), QStringLiteral("StampaP"));
    QCOMPARE(entry->text(), QStringLiteral("Stampa"));
    QCOMPARE(entry->objectName(), QStringLiteral("Stampa"));
    button->trigger();
    QCOMPARE(m_jobs, 1); // only the shown page
    entry->trigger();
    QCOMPARE(button->text(), QStringLiteral("Stampa"));
    QCOMPARE(entry->text(), QStringLiteral("Stampa Pagina"));
    button->trigger();
    QCOMPARE(m_jobs, 3);
}

void PreviewTest::closeBoxKeepsTheEditorAsItIs()
{
    addInvoice(10, 3);
    int reloads = 0;
    printInvoiceToPreview(m_main->context(), input(10), [&reloads] { ++reloads; });
    PrintPreview &p = preview();
    // Closing the window by its close box, unlike "Chiudi", does not call the reload callback;
    // QTRY_VERIFY polls until the main toolbar is back.
    p.window()->close();
    QTRY_VERIFY(m_main->mainToolbar()->isVisible());
    QVERIFY(!p.toolbar(PageKind::Fattura)->isVisible());
    QVERIFY(!p.isOpen());
    QCOMPARE(reloads, 0);
}

void PreviewTest::pdfOfAllPages()
{
    // Forty lines give three pages: 18, 18 and 4.
    addInvoice(11, 40);
    printInvoiceToPreview(m_main->context(), input(11), {});
    PrintPreview &p = preview();
    QCOMPARE(p.numeropagine(), 3);
    p.action(PageKind::Fattura, QStringLiteral("Inizio"))->trigger();
    QString proposed;
    const QString chosen = QDir(m_prints->path()).filePath(QStringLiteral("fattura7"));
    // The chooser gets the proposed name and returns a path without an extension, to which ".pdf"
    // is added.
    p.setFileChooser([&](const QString &name) {
        proposed = name;
        return chosen;
    });
    QAction *pdf = p.action(PageKind::Fattura, QStringLiteral("PDF"));
    QVERIFY(pdf);
    QCOMPARE(p.toolbar(PageKind::Fattura)->actions().last(), pdf);
    pdf->trigger();
    QVERIFY(proposed.endsWith(QStringLiteral("Fattura- N.11 del 12-12-2026.pdf")));
    QFile file(chosen + QStringLiteral(".pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // "/Count 3" in the PDF shows that all three pages were written, although the preview shows
    // page 1.
    QVERIFY(file.readAll().contains("/Count 3"));
    QCOMPARE(m_main->panel(2), QDir::toNativeSeparators(chosen + QStringLiteral(".pdf")));
    // The preview stays on its page.
    QCOMPARE(p.paginacorrente(), 1);
    QCOMPARE(row(0, "articolo"), QStringLiteral("C1"));
    // A cancelled choice writes nothing.
    p.setFileChooser([](const QString &) { return QString(); });
    pdf->trigger();
    QVERIFY(m_dialogs.shown.isEmpty());
}

void PreviewTest::storedInvoicePrintsEveryPage()
{
    addInvoice(12, 19);
    // A stored print prints 19 lines as two page jobs without opening the preview.
    stampafattura(m_main->context(), 12, 4, QStringLiteral("12/12/2026"), QStringLiteral("RB~30~60~90"));
    QCOMPARE(m_jobs, 2);
    QVERIFY(!preview().isOpen());
    QVERIFY(m_main->mainToolbar()->isVisible());
    QVERIFY(m_dialogs.shown.isEmpty());
    const cp1252::ReadResult first = cp1252::readLines(QDir(m_dir->path()).filePath(QStringLiteral("Pagina1.brv")));
    QVERIFY(first.ok);
    // In a page file, three lines come before the rows and each row takes six lines, so row r
    // starts at 3 + 6r; row 18, the footer, starts at 111, and its description is at 112.
    QCOMPARE(first.lines.at(3 + 18 * 6 + 1), QStringLiteral("Pagina: 1 Esente art. 9"));
    QCOMPARE(first.lines.at(3 + 18 * 6 + 5), QStringLiteral("0"));
    const cp1252::ReadResult second = cp1252::readLines(QDir(m_dir->path()).filePath(QStringLiteral("Pagina2.brv")));
    QCOMPARE(second.lines.at(3 + 18 * 6 + 1), QStringLiteral("Pagina: 2 \\ 2"));
    QCOMPARE(second.lines.at(3), QStringLiteral("C19"));

    // A page file that cannot be written is reported, and the print goes on.
    m_session->setWorkingFolder(m_dir->filePath(QStringLiteral("manca")));
    stampafattura(m_main->context(), 12, 4, QStringLiteral("12/12/2026"), QStringLiteral("RB~30~60~90"));
    QVERIFY(m_dialogs.messages().contains(QStringLiteral("Nome file errato o errore nella scrittura.")));
    QVERIFY(m_dialogs.messages().contains(QStringLiteral("Nome file errato o errore nella lettura.")));
}

void PreviewTest::withoutPrinterOneDocumentIsOnePdf()
{
    // No printer: the system's sink is a PDF file in a folder.
    preview().setSinkFactory([this] { return std::make_unique<print::PdfFileSink>(m_prints->path()); });
    const QDir prints(m_prints->path());
    // Returns -1 when the file cannot be read and 0 when no "/Count" appears, otherwise the page
    // count.
    auto pdfPages = [&](const QString &name) {
        QFile f(prints.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QRegularExpressionMatch count =
            QRegularExpression(QStringLiteral("/Count (\\d+)")).match(QString::fromLatin1(f.readAll()));
        return count.hasMatch() ? count.captured(1).toInt() : 0;
    };
    addInvoice(12, 40);
    stampafattura(m_main->context(), 12, 4, QStringLiteral("12/12/2026"), QStringLiteral("RB~30~60~90"));
    // Forty lines give one file of three pages, named after the invoice number and year.
    QCOMPARE(prints.entryList(QDir::Files), QStringList({QStringLiteral("Fattura-12-2026.pdf")}));
    QCOMPARE(pdfPages(QStringLiteral("Fattura-12-2026.pdf")), 3);
    QCOMPARE(m_main->panel(1), QStringLiteral("Stampa salvata in:"));
    QCOMPARE(m_main->panel(2), QDir::toNativeSeparators(prints.filePath(QStringLiteral("Fattura-12-2026.pdf"))));

    // Printed again: a file of its own, the first one kept.
    const QByteArray first = [&] {
        QFile f(prints.filePath(QStringLiteral("Fattura-12-2026.pdf")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Printing again adds " (2)" to the name and leaves the first file's bytes untouched.
    stampafattura(m_main->context(), 12, 4, QStringLiteral("12/12/2026"), QStringLiteral("RB~30~60~90"));
    QCOMPARE(prints.entryList(QDir::Files),
             QStringList({QStringLiteral("Fattura-12-2026 (2).pdf"), QStringLiteral("Fattura-12-2026.pdf")}));
    QFile kept(prints.filePath(QStringLiteral("Fattura-12-2026.pdf")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), first);
    QCOMPARE(m_main->panel(2), QDir::toNativeSeparators(prints.filePath(QStringLiteral("Fattura-12-2026 (2).pdf"))));

    // The preview's "Stampa" of a document of several pages: one file too.
    addInvoice(13, 20);
    // Twenty lines from the preview's "Stampa" give one file of two pages, the third file in the
    // folder.
    printInvoiceToPreview(m_main->context(), input(13), {});
    preview().action(PageKind::Fattura, QStringLiteral("Stampa"))->trigger();
    QCOMPARE(pdfPages(QStringLiteral("Fattura-13-2026.pdf")), 2);
    QCOMPARE(prints.entryList(QDir::Files).size(), 3);
    preview().chiudi();

    // "Avvia" over the register's list: one file per invoice.
    m_main->trigger(ui::MainAction::Invoices);
    auto *reg = qobject_cast<InvoiceRegister *>(m_main->openRegister(ui::MainAction::Invoices));
    QVERIFY(reg);
    reg->showInvoice(13, 2026);
    QCOMPARE(reg->rows().size(), 1);
    // Printing the register's single row writes invoice 13 again, so its name takes the " (2)"
    // suffix.
    reg->printAll();
    QCOMPARE(pdfPages(QStringLiteral("Fattura-13-2026 (2).pdf")), 2);
    QCOMPARE(prints.entryList(QDir::Files).size(), 4);
    QCOMPARE(m_main->panel(2), QDir::toNativeSeparators(prints.filePath(QStringLiteral("Fattura-13-2026 (2).pdf"))));
    QVERIFY(m_dialogs.shown.isEmpty());
}

void PreviewTest::storedPrintClosesTheOpenInvoicePreview()
{
    addInvoice(7, 20);
    addInvoice(12, 19);
    int reloads = 0;
    printInvoiceToPreview(m_main->context(), input(7), [&reloads] { ++reloads; });
    PrintPreview &p = preview();
    QVERIFY(p.isOpen());
    // The stored print rewrites the page files with invoice 12, so the preview of invoice 7
    // closes, running its reload callback once and restoring the main toolbar.
    stampafattura(m_main->context(), 12, 4, QStringLiteral("12/12/2026"), QStringLiteral("RB~30~60~90"));
    // The page files now hold invoice 12: the preview of invoice 7 is gone
    // rather than showing them as its own.
    QVERIFY(!p.isOpen());
    QCOMPARE(reloads, 1);
    QVERIFY(m_main->mainToolbar()->isVisible());
    QVERIFY(!p.toolbar(PageKind::Fattura)->isVisible());
    QVERIFY(m_dialogs.shown.isEmpty());
}

void PreviewTest::pdfKeepsTheExemptionText()
{
    addInvoice(14, 20);
    printInvoiceToPreview(m_main->context(), input(14), {});
    PrintPreview &p = preview();
    // The preview shows the exemption text only on its last page.
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 2 \\ 2 Esente art. 9"));
    const QString chosen = QDir(m_prints->path()).filePath(QStringLiteral("f14.pdf"));
    p.setFileChooser([&](const QString &) { return chosen; });
    p.action(PageKind::Fattura, QStringLiteral("PDF"))->trigger();
    QVERIFY(QFile::exists(chosen));
    // The exported PDF's pages each carry the exemption text in the footer, page 1 included, while
    // the preview keeps its own page.
    QCOMPARE(p.pdfPage(1).text(QStringLiteral("descrizione"), 18), QStringLiteral("Pagina : 1 \\ 2 Esente art. 9"));
    QCOMPARE(p.pdfPage(2).text(QStringLiteral("descrizione"), 18), QStringLiteral("Pagina : 2 \\ 2 Esente art. 9"));
    QCOMPARE(p.pdfPage(1).text(QStringLiteral("articolo"), 0), QStringLiteral("C1"));
    // The preview keeps its page and its footer.
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 2 \\ 2 Esente art. 9"));
    QVERIFY(m_dialogs.shown.isEmpty());
}

void PreviewTest::otherKindsShowTheirIndicator_data()
{
    // Each row names a page kind, the toolbar it should show, and the field and row index where
    // its footer is read; the statement and list kinds read a field with index -1.
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<MainAction>("registerButton");
    QTest::newRow("DDT") << PageKind::Bolla << "tb3"
                         << "descrizione" << 18 << MainAction::Documents;
    QTest::newRow("quote") << PageKind::Preventivo << "tb3"
                           << "descrizione" << 18 << MainAction::Documents;
    QTest::newRow("statement") << PageKind::EstrattoConto << "tb4"
                               << "Label6" << -1 << MainAction::Customers;
    QTest::newRow("invoice list") << PageKind::ListaFatture << "tb5"
                                  << "Label9" << -1 << MainAction::Invoices;
    QTest::newRow("price list") << PageKind::ListaListino << "tb6"
                                << "Label9" << -1 << MainAction::PriceList;
    QTest::newRow("customer list") << PageKind::ListaClienti << "tb7"
                                   << "Label9" << -1 << MainAction::Customers;
}

void PreviewTest::otherKindsShowTheirIndicator()
{
    QFETCH(PageKind, kind);
    QFETCH(QString, toolbar);
    QFETCH(QString, field);
    QFETCH(int, index);
    QFETCH(MainAction, registerButton);
    PrintPreview &p = preview();
    // A layout of two pages: each page's first row carries its number.
    print::PageForm form = print::makePageForm(kind);
    const QString firstColumn = form.has(QStringLiteral("articolo"), 0) ? QStringLiteral("articolo")
                                : form.has(QStringLiteral("docu"), 0)   ? QStringLiteral("docu")
                                                                        : QStringLiteral("fat");
    for (int page = 1; page <= 2; ++page) {
        form.setText(firstColumn, 0, QStringLiteral("pagina %1").arg(page));
        // Both page files are written before the preview opens with pages = 2, so navigation can
        // read page 1 back.
        QVERIFY(p.savePage(form, kind, page));
    }
    PrintPreview::Opening opening;
    opening.kind = kind;
    opening.pages = 2;
    opening.registerButton = registerButton;
    p.open(form, opening);
    QCOMPARE(p.toolbar(kind)->objectName(), toolbar);
    QVERIFY(p.toolbar(kind)->isVisible());
    QVERIFY(!p.toolbar(PageKind::Fattura)->isVisible());
    p.action(kind, QStringLiteral("Inizio"))->trigger();
    QCOMPARE(p.view()->form().text(firstColumn, 0), QStringLiteral("pagina 1"));
    QCOMPARE(p.view()->form().text(field, index), QStringLiteral("Pagina : 1 \\ 2"));
    // On the invoice list the totals stay hidden on page 1 and show only on the last page.
    if (kind == PageKind::ListaFatture) {
        QVERIFY(!p.view()->form().isVisible(QStringLiteral("totali")));
        QVERIFY(!p.view()->form().isVisible(QStringLiteral("tot"), 56));
    }
    p.action(kind, QStringLiteral("Avanti"))->trigger();
    QCOMPARE(p.view()->form().text(field, index), QStringLiteral("Pagina : 2 \\ 2"));
    if (kind == PageKind::ListaFatture) {
        QVERIFY(p.view()->form().isVisible(QStringLiteral("totali")));
        QVERIFY(p.view()->form().isVisible(QStringLiteral("res"), 56));
    }
    QVERIFY(p.action(kind, QStringLiteral("PDF")));
    p.action(kind, QStringLiteral("Chiudi"))->trigger();
    QVERIFY(!p.toolbar(kind)->isVisible());
    QVERIFY(m_main->mainToolbar()->isVisible());
    QVERIFY(m_dialogs.shown.isEmpty());
}

// QTEST_MAIN runs each private slot with init and cleanup around it; the .moc include builds the
// meta-object of the Q_OBJECT class declared in this file.
QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
