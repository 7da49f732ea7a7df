// Prints an invoice of 1,000 lines to one PDF the way a stored invoice is
// printed without a printer (layout, page files written and read back, the
// page renderer, a PDF written under a temporary name), and beside it a
// plain QPainter writing the same texts, with the same fonts at the same
// places, into a PDF of its own. The ratio of the two is what counts.
#include "plainpainter.h"
#include "print/pagefile.h"
#include "print/pagekind.h"
#include "print/pagerenderer.h"
#include "print/printsink.h"
#include "reports/invoiceprint.h"
#include "reports/invoiceprintjob.h"
#include "session/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace brevano;
using namespace brevano::print;
using brevano::bench::best;
using brevano::bench::printWithPlainPainter;
using brevano::bench::processorMs;

namespace {

constexpr int kLines = 1000;
constexpr int kRuns = 9;

documents::InvoiceBodyRow line(int i)
{
    // Lines of every kind a business writes: short and long descriptions,
    // quantities with decimals, discounts, now and then a text line.
    const QString descriptions[] = {
        QStringLiteral("Vetro temperato"),
        QStringLiteral("Posa in opera serramento in alluminio a taglio termico"),
        QStringLiteral("Viti inox"),
        QStringLiteral("Trasporto e scarico al piano con autogru"),
    };
    const bool text = i % 25 == 24;
    const double qty = 1 + i % 7 + (i % 3 == 0 ? 0.5 : 0);
    const double price = text ? 0 : 10 + (i % 13) * 7.25;
    const double discount = i % 5 == 0 ? 2 : 0;
    documents::InvoiceBodyRow r;
    r.code = QStringLiteral("A%1").arg(i % 300);
    r.description = descriptions[i % 4];
    r.quantity = qty;
    r.unitPrice = price;
    r.discount = discount;
    r.net = qty * price - discount;
    r.vatRate = 20;
    r.lineId = i + 1;
    r.unit = QStringLiteral("Pezzi");
    return r;
}

InvoicePrintInput invoice()
{
    InvoicePrintInput input;
    input.number = 12;
    input.date = QStringLiteral("12/12/2026");
    input.customerId = 4;
    input.metodo = QStringLiteral("Bonifico~30~60~90");
    for (int i = 0; i < kLines; ++i)
        input.rows << line(i);
    return input;
}

InvoicePrintLookups lookups()
{
    InvoicePrintLookups l;
    l.customerBlock = QStringLiteral("Rossi Serramenti Srl\r\nVia Roma 3\r\n10100 Torino (TO)\r\nP.IVA 01234567890");
    l.notes = QStringLiteral("Consegna al piano terzo, citofonare Bianchi");
    l.dueDates = QStringLiteral("10/01/2027 - 1.234,56\r\n10/02/2027 - 1.234,56\r\n10/03/2027 - 1.234,56");
    l.exemption = QStringLiteral("Operazione non imponibile art. 8");
    return l;
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

// The program's road, as stampafattura prints: the invoice's print job lays
// it out with its page files, then reads every page back and paints it with
// the page renderer into one PDF.
int printThroughPageForms(const Settings &settings, const QString &folder, QString *pdf)
{
    InvoicePrintJob job(settings, folder, InvoicePrintOrigin::Stored);
    PdfFileSink sink(folder);
    if (!job.lay(invoice(), lookups()) || !job.print(sink))
        std::fprintf(stderr, "%s\n", qPrintable(job.error()));
    *pdf = sink.destination();
    return job.pages();
}

// The same pages, laid out once beforehand (not timed).
std::vector<PageForm> pagesOf(const Settings &settings)
{
    const InvoicePrintInput input = invoice();
    const InvoicePrintLookups l = lookups();
    PageForm form = makePageForm(PageKind::Fattura);
    prepareInvoiceForm(form, settings, input, l);
    std::vector<PageForm> pages;
    const int count =
        layoutInvoice(form, settings, input, l, InvoicePrintOrigin::Stored, [&](int) { pages.push_back(form); });
    for (int i = 0; i < count; ++i)
        setInvoiceFooter(pages[size_t(i)], InvoicePrintOrigin::Stored,
                         invoiceFooterPrinting(InvoicePrintOrigin::Stored, i + 1, count, l.exemption));
    return pages;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    Settings settings;

    std::vector<double> program, plain, programCpu, plainCpu;
    int pages = 0;
    QString programPdf;
    const QString plainPdf = dir.filePath(QStringLiteral("plain.pdf"));
    const std::vector<PageForm> forms = pagesOf(settings);
    // A first round of each warms the font caches; then the two take turns.
    for (int run = 0; run <= kRuns; ++run) {
        QTemporaryDir folder;
        QElapsedTimer t;
        double cpu = processorMs();
        t.start();
        pages = printThroughPageForms(settings, folder.path(), &programPdf);
        const double ms = t.nsecsElapsed() / 1e6;
        const double msCpu = processorMs() - cpu;
        const qint64 size = fileSize(programPdf);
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
            std::printf("invoice of %d lines, %d pages: PDF of %lld bytes, plain painter %lld bytes\n", kLines, pages,
                        size, fileSize(plainPdf));
    }
    std::printf("%-40s %8s %8s\n", "best of 9", "clock", "cpu");
    std::printf("%-40s %8.1f %8.1f ms\n", "layout, page files and PDF", best(program), best(programCpu));
    std::printf("%-40s %8.1f %8.1f ms\n", "plain QPainter, same texts", best(plain), best(plainCpu));
    std::printf("%-40s %8.2f %8.2f (target 1.50 or less)\n", "ratio", best(program) / best(plain),
                best(programCpu) / best(plainCpu));
    return 0;
}
