// Prints the invoice list of 10,000 invoices (about 180 pages) into one PDF
// the way the preview's "PDF" writes it (layout, page files written and read
// back, the page renderer), and beside it a plain QPainter writing the same
// texts, with the same fonts at the same places, into a PDF of its own. The
// ratio of the two is what counts.
#include "plainpainter.h"
#include "print/pagefile.h"
#include "print/pagekind.h"
#include "print/pagerenderer.h"
#include "reports/invoicelistprint.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace brevano;
using namespace brevano::print;
using brevano::bench::best;
using brevano::bench::printWithPlainPainter;
using brevano::bench::processorMs;

namespace {

constexpr int kInvoices = 10000;
constexpr int kRuns = 5;
const QDate kToday(2026, 12, 10);
const ListSearch kSearch{QString(), QStringLiteral("Fattura")};

QList<documents::InvoiceRow> invoices()
{
    const QString names[] = {QStringLiteral("Rossi Serramenti Srl"), QStringLiteral("Bianchi Mario"),
                             QStringLiteral("Edilizia Verdi & Figli Snc"), QStringLiteral("Neri Anna")};
    QList<documents::InvoiceRow> rows;
    rows.reserve(kInvoices);
    for (int n = 1; n <= kInvoices; ++n) {
        documents::InvoiceRow r;
        r.fattura = n;
        r.data = QDate(2026, 1, 1).addDays(n % 365);
        r.anno = 2026;
        r.cliente = names[n % 4];
        r.totale = 100 + (n % 97) * 13.37;
        r.pagata = n % 3 ? r.totale : 0;
        r.residuo = Money::fromDouble(r.totale - r.pagata);
        if (r.residuo > Money())
            r.proxscad = r.data.addDays(30);
        rows << r;
    }
    return rows;
}

// The program's road: the layout with its page files, then every page read
// back with its indicator and painted by the page renderer into one PDF.
int printThroughPageForms(const QList<documents::InvoiceRow> &rows, const QString &folder, const QString &pdf)
{
    const QDir dir(folder);
    const PageKind kind = PageKind::ListaFatture;
    PageForm form = makePageForm(kind);
    const int pages = layoutInvoiceList(form, rows, kToday, kSearch, {}, [&](int page) {
        writePageFile(dir.filePath(pageFileName(kind, page)), form, kind);
    });
    QString error;
    const bool ok = writePageFormsPdf(
        pdf, QStringLiteral("Lista Fatture"), pages,
        [&](int i) -> const PageForm * {
            readPageFile(dir.filePath(pageFileName(kind, i)), form, kind);
            form.setText(QStringLiteral("Label9"), pageIndicatorText(i, pages));
            return &form;
        },
        &error);
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return pages;
}

// The same pages, laid out once beforehand (not timed).
std::vector<PageForm> pagesOf(const QList<documents::InvoiceRow> &rows)
{
    std::vector<PageForm> pages;
    PageForm form = makePageForm(PageKind::ListaFatture);
    const int count = layoutInvoiceList(form, rows, kToday, kSearch, {}, [&](int) { pages.push_back(form); });
    for (int i = 0; i < count; ++i)
        pages[size_t(i)].setText(QStringLiteral("Label9"), pageIndicatorText(i + 1, count));
    return pages;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QList<documents::InvoiceRow> rows = invoices();

    std::vector<double> program, plain, programCpu, plainCpu;
    int pages = 0;
    const QString programPdf = dir.filePath(QStringLiteral("lista.pdf"));
    const QString plainPdf = dir.filePath(QStringLiteral("plain.pdf"));
    const std::vector<PageForm> forms = pagesOf(rows);
    // A first round of each warms the font caches; then the two take turns.
    for (int run = 0; run <= kRuns; ++run) {
        QTemporaryDir folder;
        QElapsedTimer t;
        double cpu = processorMs();
        t.start();
        pages = printThroughPageForms(rows, folder.path(), programPdf);
        const double ms = t.nsecsElapsed() / 1e6;
        const double msCpu = processorMs() - cpu;
        cpu = processorMs();
        t.restart();
        printWithPlainPainter(forms, plainPdf);
        const double plainMs = t.nsecsElapsed() / 1e6;
        const double plainMsCpu = processorMs() - cpu;
        if (run > 0) {
            program.push_back(ms);
            plain.push_back(plainMs);
            programCpu.push_back(msCpu);
            plainCpu.push_back(plainMsCpu);
        }
        if (run == kRuns)
            std::printf("invoice list of %d invoices, %d pages: PDF of %lld bytes, plain painter %lld bytes\n",
                        kInvoices, pages, QFileInfo(programPdf).size(), QFileInfo(plainPdf).size());
    }
    std::printf("%-40s %8s %8s\n", "best of 5", "clock", "cpu");
    std::printf("%-40s %8.1f %8.1f ms\n", "layout, page files and PDF", best(program), best(programCpu));
    std::printf("%-40s %8.1f %8.1f ms\n", "plain QPainter, same texts", best(plain), best(plainCpu));
    std::printf("%-40s %8.2f %8.2f (target 1.50 or less)\n", "ratio", best(program) / best(plain),
                best(programCpu) / best(plainCpu));
    return 0;
}
