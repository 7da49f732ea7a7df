// The reports about what customers owe on a year of business: the payment
// list "Scadenze per Banca:" of a year's invoices laid out with its page
// files and written to one PDF the way the preview's "PDF" writes it, beside
// a plain QPainter writing the same texts; and the due-date printout of a
// month of 1,000 due dates through the line printer, beside a plain QPainter
// writing the same lines. The ratios are what counts.
#include "db/connection.h"
#include "db/schema.h"
#include "documents/invoiceregister.h"
#include "plainpainter.h"
#include "print/pagefile.h"
#include "print/pagekind.h"
#include "print/printsink.h"
#include "reports/duedatelistprint.h"
#include "reports/paymentlistprint.h"
#include "session/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace brevano;
using namespace brevano::print;
using brevano::bench::best;
using brevano::bench::processorMs;

namespace {

// The loop runs kRuns + 1 times; the first run is a warm-up that is not timed, so 9 timings are
// kept, matching the "best of 9" heading.
constexpr int kRuns = 9;
constexpr int kInvoices = 1000; // one year, three due dates each
constexpr int kMonthDueDates = 1000;

// Makes 200 customers and a year of unpaid invoices, each with one line and its due dates. Each
// invoice goes to customer 1 + number % 200, so invoice 7 goes to customer 8.
void fill(QSqlDatabase db)
{
    db.transaction();
    QSqlQuery q(db);
    for (int c = 1; c <= 200; ++c)
        q.exec(QStringLiteral("INSERT INTO Clienti (Id, RS, PI, Indirizzo, CAP, Citta) VALUES (%1, 'Cliente %1 Srl', "
                              "'0123456%1', 'Via Roma %1', '10100', 'Torino')")
                   .arg(c));
    // Shared by both batches so that due-date Ids keep rising: 1000 × 3 + 500 × 2 gives Ids 1 to
    // 4000.
    int due = 0;
    // The year's invoices, and in March of the next year as many invoices as
    // make 1,000 due dates.
    auto invoice = [&](int number, const QDate &date, int dues) {
        // Invoice numbers restart in the second batch, so the year in Anno tells apart invoice 7
        // of 2025 from invoice 7 of 2026.
        q.exec(QStringLiteral("INSERT INTO Fatture (Fattura, Data, Anno, Metodo, Pagata, ClienteId) VALUES "
                              "(%1, '%2', %3, 'Ricevuta bancaria 30 60 90 giorni data fattura fine mese~30~60~90', "
                              "0, %4)")
                   .arg(number)
                   .arg(date.toString(Qt::ISODate))
                   .arg(date.year())
                   .arg(1 + number % 200));
        // The line's Id is year × 10000 + number, so 20250007 and 20260007 stay distinct.
        q.exec(QStringLiteral("INSERT INTO DDTd (Id, IdDDT, AnnoFattura, AnnoDDT, IdFattura, Descrizione, Quantita, "
                              "Prezzo, Sconto, IVA) VALUES (%1, '0', %2, %2, %3, 'Riga', 3, 100.1, 0, 20)")
                   .arg(date.year() * 10000 + number)
                   .arg(date.year())
                   .arg(number));
        // Due date k falls k months after the invoice. The first due date of every third invoice
        // is paid; all the others are unpaid.
        for (int k = 1; k <= dues; ++k)
            q.exec(QStringLiteral("INSERT INTO Scadenze (Id, Anno, IdFattura, IdCliente, Scadenza, Avere, Stato) "
                                  "VALUES (%1, %2, %3, %4, '%5', 120.12, '%6')")
                       .arg(++due)
                       .arg(date.year())
                       .arg(number)
                       .arg(1 + number % 200)
                       .arg(date.addMonths(k).toString(Qt::ISODate))
                       .arg(k == 1 && number % 3 == 0 ? QStringLiteral("Pagato") : QStringLiteral("Insoluto")));
    };
    for (int i = 1; i <= kInvoices; ++i)
        invoice(i, QDate(2025, 1, 1).addDays(i * 364 / kInvoices), 3);
    for (int i = 1; i <= kMonthDueDates / 2; ++i)
        invoice(i, QDate(2026, 3, 1 + i % 28), 2);
    db.commit();
}

struct Timing {
    std::vector<double> clock, cpu;
    void add(double ms, double msCpu)
    {
        clock.push_back(ms);
        cpu.push_back(msCpu);
    }
};

// Measures one call of f by wall clock and by processor time. The warm-up run passes keep = false,
// so it runs the same work but adds nothing to t.
template <typename F>
void timed(Timing &t, bool keep, F &&f)
{
    QElapsedTimer e;
    const double cpu = processorMs();
    e.start();
    f();
    if (keep)
        t.add(e.nsecsElapsed() / 1e6, processorMs() - cpu);
}

// Prints the best clock and cpu times of the program's path and of the plain baseline, then
// program divided by plain; a ratio of 2.00 means the program takes twice as long.
void report(const char *what, const Timing &program, const Timing &plain)
{
    std::printf("%-44s %8.1f %8.1f ms\n", what, best(program.clock), best(program.cpu));
    std::printf("%-44s %8.1f %8.1f ms\n", "  plain QPainter, same texts", best(plain.clock), best(plain.cpu));
    std::printf("%-44s %8.2f %8.2f\n", "  ratio", best(program.clock) / best(plain.clock),
                best(program.cpu) / best(plain.cpu));
}

// The plain baseline of a text report: each line's text at its place.
void plainLines(const LinePrinter &printer, const QString &path)
{
    // The writer takes the printer's page layout, font family, point size and page split, so the
    // baseline paints the same lines on the same pages.
    QPdfWriter writer(path);
    writer.setPageLayout(printer.pageLayout());
    QPainter painter(&writer);
    QFont font(printFontFamily(printer.fontFamily()));
    font.setPointSizeF(printer.pointSize());
    painter.setFont(font);
    const QFontMetricsF fm(font, &writer);
    const int perPage = printer.linesPerPage(&writer);
    bool first = true;
    for (const QList<PrintLine> &page : printer.pages(perPage)) {
        if (!first)
            writer.newPage();
        first = false;
        // The first baseline sits one ascent down, which puts the top of the first line at the top
        // of the page; each further line moves down by the font's line spacing.
        qreal y = fm.ascent();
        for (const PrintLine &l : page) {
            painter.drawText(QPointF(0, y), l.text());
            y += fm.lineSpacing();
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // With no display, the offscreen platform lets fonts and PDFs work; a platform that is already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The database lives in a temporary folder that is removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    QString error;
    if (!db::createDatabaseX(path, &error) || !db::openConnection(QStringLiteral("bench"), path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    fill(db);
    Settings settings;
    settings.companyName = QStringLiteral("Serramenti Bianchi");

    documents::InvoiceFilter year;
    year.year = 2025;
    PaymentListInput input;
    input.rows = documents::invoiceRows(db, year);
    input.search = {QString(), QStringLiteral("Fattura")};
    // A fixed "today", so every run lays out the same report whatever the machine's date.
    input.today = QDate(2026, 12, 10);

    Timing list, listPlain, dues, duesPlain;
    int pages = 0;
    qsizetype lines = 0;
    // Run 0 is the warm-up; it is also the only run that records the laid pages for the plain
    // baseline.
    for (int run = 0; run <= kRuns; ++run) {
        // A fresh folder each run, so page files and PDFs from an earlier run are never read back.
        QTemporaryDir folder;
        const QDir out(folder.path());
        std::vector<PageForm> laid;
        // The program's road: look-ups, layout with its page files, every
        // page read back and painted into one PDF.
        timed(list, run > 0, [&] {
            const auto lookups = paymentListLookups(db, input.rows, input.selection);
            PageForm form = makePageForm(PageKind::ListaFatture);
            // The callback runs once per laid page while form still holds that page. It writes the
            // page file at once, and on run 0 it keeps a copy of the form.
            pages = layoutPaymentList(form, input, lookups, [&](int page) {
                writePageFile(out.filePath(pageFileName(PageKind::ListaFatture, page)), form, PageKind::ListaFatture);
                if (run == 0)
                    laid.push_back(form);
            });
            writePageFormsPdf(out.filePath(QStringLiteral("lista.pdf")), QStringLiteral("Scadenze per Banca"), pages,
                              [&](int i) -> const PageForm * {
                                  // Each page is read back from its own file into the one form
                                  // before painting. The page indicator in Label9 is filled in at
                                  // this point, when the page count is known.
                                  readPageFile(out.filePath(pageFileName(PageKind::ListaFatture, i)), form,
                                               PageKind::ListaFatture);
                                  form.setText(QStringLiteral("Label9"), pageIndicatorText(i, pages));
                                  return &form;
                              });
        });
        // Static so the pages copied on run 0 outlive that iteration; every later run's baseline
        // paints those same pages.
        static std::vector<PageForm> forms;
        if (run == 0)
            forms = laid;
        timed(listPlain, run > 0,
              [&] { bench::printWithPlainPainter(forms, out.filePath(QStringLiteral("plain.pdf"))); });

        LinePrinter printer(QStringLiteral("Courier New"), 10, QPageLayout::Landscape);
        timed(dues, run > 0, [&] {
            const auto rows = dueDatesOfMonth(db, 2026, 3);
            layoutDueDateList(printer, settings, 2026, 3, rows);
            auto sink = PdfFileSink::toFile(out.filePath(QStringLiteral("scadenze.pdf")));
            printer.send(*sink, QStringLiteral("Scadenze"));
            // Kept for the summary line: the number of due dates in the month.
            lines = rows.size();
        });
        // Uses the lines that layoutDueDateList just put into printer, so it has to come after the
        // timed program run.
        timed(duesPlain, run > 0, [&] { plainLines(printer, out.filePath(QStringLiteral("plainlines.pdf"))); });
    }
    std::printf("Payment list of %lld invoices of a year: %d pages; due dates of a month: %lld\n",
                static_cast<long long>(input.rows.size()), pages, static_cast<long long>(lines));
    std::printf("%-44s %8s %8s\n", "best of 9", "clock", "cpu");
    report("payment list: look-ups, page files, PDF", list, listPlain);
    report("due-date printout: query, lines, PDF", dues, duesPlain);
    return 0;
}
