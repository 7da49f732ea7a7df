// Prints a DDT and a quote of 300 lines each into one PDF the way the
// preview's "PDF" writes them (layout, page files written and read back, the
// page renderer, a PDF written under a temporary name), and beside it a
// plain QPainter writing the same texts, with the same fonts at the same
// places, into a PDF of its own. The ratio of the two is what counts.
#include "plainpainter.h"
#include "print/pagefile.h"
#include "print/pagekind.h"
#include "print/pagerenderer.h"
#include "reports/ddtprint.h"
#include "reports/quoteprint.h"
#include "session/settings.h"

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

constexpr int kLines = 300;
constexpr int kRuns = 9;

documents::DocumentLine line(int i)
{
    // Short and long descriptions, now and then one of two text lines or
    // with measures, quantities with decimals, discounts, every VAT rate.
    const QString descriptions[] = {
        QStringLiteral("Vetro temperato"),
        QStringLiteral("Posa in opera di serramento in alluminio a taglio termico, con controtelaio"),
        QStringLiteral("Viti inox\r\nconfezione da 100"),
        QStringLiteral("Trasporto e scarico al piano con autogru"),
    };
    documents::DocumentLine l;
    l.id = i + 1;
    l.idListino = QStringLiteral("A%1").arg(i % 300);
    l.descrizione = descriptions[i % 4];
    l.quantita = 1 + i % 7 + (i % 3 == 0 ? 0.5 : 0);
    l.prezzo = 10 + (i % 13) * 7.25;
    l.sconto = i % 5 == 0 ? 2 : 0;
    const double rates[] = {20, 10, 4, 20};
    l.iva = rates[i % 4];
    if (i % 6 == 5) {
        l.unita = QStringLiteral("CM");
        l.x = 120;
        l.y = 80.5;
    }
    return l;
}

DocumentPrintInput document(const QString &number)
{
    DocumentPrintInput input;
    input.number = number;
    input.date = QDate(2026, 12, 12);
    input.customerId = 4;
    input.carrierId = 2;
    for (int i = 0; i < kLines; ++i)
        input.lines << line(i);
    return input;
}

DocumentPrintLookups lookups()
{
    DocumentPrintLookups l;
    l.customerBlock = QStringLiteral("Rossi Serramenti Srl\r\n\r\nVia Roma 3\r\n\r\n10100  Torino\r\nP.I. 01234567890");
    l.carrier = QStringLiteral("Trasporti Neri");
    l.destination = QStringLiteral("Cantiere di via Po 12\r\nTorino");
    l.payment = QStringLiteral("Bonifico 30 gg");
    l.notes = QStringLiteral("Consegna al piano terzo, citofonare Bianchi");
    return l;
}

struct Laid {
    PageKind kind;
    PageForm form;
    int pages = 0;
};

// Lays the document out; onPage(n) when page n is complete.
Laid layOut(PageKind kind, const Settings &settings, const std::function<void(const PageForm &, int)> &onPage)
{
    Laid d{kind, makePageForm(kind), 0};
    const DocumentPrintInput input =
        document(kind == PageKind::Preventivo ? QStringLiteral("P-3") : QStringLiteral("12"));
    const DocumentPrintLookups l = lookups();
    auto save = [&](int page) { onPage(d.form, page); };
    if (kind == PageKind::Preventivo) {
        prepareQuoteForm(d.form, settings, input, l);
        d.pages = layoutQuote(d.form, settings, input, l, save);
    } else {
        prepareDdtForm(d.form, settings, input, l);
        d.pages = layoutDdt(d.form, settings, input, l, save);
    }
    return d;
}

// The indicator the preview writes on a page read back.
void indicator(PageForm &form, int page, int pages)
{
    form.setText(QStringLiteral("articolo"), 18, QString());
    form.setText(QStringLiteral("descrizione"), 18, pageIndicatorText(page, pages));
    form.setText(QStringLiteral("quantita"), 18, QStringLiteral("-"));
}

// The program's road: both layouts with their page files, then every page
// read back and painted by the page renderer into one PDF.
int printThroughPageForms(const Settings &settings, const QString &folder, const QString &pdf)
{
    const QDir dir(folder);
    // Each document's files in a folder of its own: they share "PaginaB".
    dir.mkpath(QStringLiteral("ddt"));
    dir.mkpath(QStringLiteral("prev"));
    auto fileOf = [&](PageKind kind, int page) {
        return dir.filePath((kind == PageKind::Preventivo ? QStringLiteral("prev/") : QStringLiteral("ddt/"))
                            + pageFileName(kind, page));
    };
    std::vector<Laid> docs;
    for (PageKind kind : {PageKind::Bolla, PageKind::Preventivo})
        docs.push_back(layOut(kind, settings,
                              [&](const PageForm &form, int page) { writePageFile(fileOf(kind, page), form, kind); }));
    const int total = docs[0].pages + docs[1].pages;
    QString error;
    const bool ok = writePageFormsPdf(
        pdf, QStringLiteral("DDT e preventivo"), total,
        [&](int i) -> const PageForm * {
            Laid &d = i <= docs[0].pages ? docs[0] : docs[1];
            const int page = i <= docs[0].pages ? i : i - docs[0].pages;
            readPageFile(fileOf(d.kind, page), d.form, d.kind);
            indicator(d.form, page, d.pages);
            return &d.form;
        },
        &error);
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return total;
}

// The same pages, laid out once beforehand (not timed).
std::vector<PageForm> pagesOf(const Settings &settings)
{
    std::vector<PageForm> pages;
    for (PageKind kind : {PageKind::Bolla, PageKind::Preventivo}) {
        const size_t first = pages.size();
        const Laid d = layOut(kind, settings, [&](const PageForm &form, int) { pages.push_back(form); });
        for (int i = 0; i < d.pages; ++i)
            indicator(pages[first + size_t(i)], i + 1, d.pages);
    }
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
    settings.showPieceMeasures = true;

    std::vector<double> program, plain, programCpu, plainCpu;
    int pages = 0;
    const QString programPdf = dir.filePath(QStringLiteral("documenti.pdf"));
    const QString plainPdf = dir.filePath(QStringLiteral("plain.pdf"));
    const std::vector<PageForm> forms = pagesOf(settings);
    // A first round of each warms the font caches; then the two take turns.
    for (int run = 0; run <= kRuns; ++run) {
        QTemporaryDir folder;
        QElapsedTimer t;
        double cpu = processorMs();
        t.start();
        pages = printThroughPageForms(settings, folder.path(), programPdf);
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
            std::printf("DDT and quote of %d lines each, %d pages: PDF of %lld bytes, plain painter %lld bytes\n",
                        kLines, pages, QFileInfo(programPdf).size(), QFileInfo(plainPdf).size());
    }
    std::printf("%-40s %8s %8s\n", "best of 9", "clock", "cpu");
    std::printf("%-40s %8.1f %8.1f ms\n", "layout, page files and PDF", best(program), best(programCpu));
    std::printf("%-40s %8.1f %8.1f ms\n", "plain QPainter, same texts", best(plain), best(plainCpu));
    std::printf("%-40s %8.2f %8.2f (target 1.50 or less)\n", "ratio", best(program) / best(plain),
                best(programCpu) / best(plainCpu));
    return 0;
}
