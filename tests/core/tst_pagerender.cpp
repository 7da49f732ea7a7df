/*
 * Paints page forms with paintPageForm and checks the result in three ways. On TextRecorder, a
 * device measured in twips, each drawn text run is held against its field's rectangle for place,
 * size, alignment and wrapping. On a QImage, grey bands, backgrounds and the page's extent are
 * sampled. writePageFormsPdf, and printPageForms with a PdfFileSink, are checked for page count
 * and for leaving no file when a write fails. laidOutInvoice gives a filled invoice through
 * prepareInvoiceForm and layoutInvoice; most other tests put one text into an empty Fattura form.
 * Font mapping is checked through printFontFamily and pageFont.
 */
#include "print/pagekind.h"
#include "print/pagerenderer.h"
#include "print/printsink.h"
#include "reports/invoiceprint.h"
#include "session/settings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace brevano;
using namespace brevano::print;

namespace {

// A paint device of 1440 dots per inch (one dot a twip) that records where
// each text run is drawn, as a printer driver would receive it.
class TextRecorder : public QPaintDevice {
public:
    struct Run {
        QString text;
        QPointF baseline;  // start of the run's base line, in twips
        qreal width = 0;   // advance of the run, in twips
        int pixelSize = 0; // the font's size, in twips
    };
    // Runs in painting order, appended by the engine.
    QList<Run> runs;

    // Returns the mutable engine, so this const call can hand out a pointer that QPainter draws
    // through.
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // Reports a page of the form's size in dots at 1440 dots per inch, so painter coordinates are
    // twips; millimetres follow from 25.4 mm per 1440 twips, e.g. 14400 × 254 / 14400 = 254 mm.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return kPageFormWidth;
        case PdmHeight: return kPageFormHeight;
        case PdmWidthMM: return kPageFormWidth * 254 / 14400;
        case PdmHeightMM: return kPageFormHeight * 254 / 14400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        // Any metric not listed reads as 0.
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming every feature keeps QPainter from emulating operations, so text reaches
        // drawTextItem rather than arriving as paths.
        explicit Engine(TextRecorder *device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        // Every drawing call except text is ignored, so runs holds text only.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawLines(const QLineF *, int) override {}
        // Maps the run's start through the painter's whole transform into device twips, and scales
        // its advance by the horizontal factor m11 alone, which is exact when the transform only
        // scales and moves; pixelSize is the font's size as set, in device units.
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QTransform t = painter()->combinedTransform();
            m_device->runs.append({item.text(), t.map(p), item.width() * t.m11(), item.font().pixelSize()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder *m_device;
    };
    // Mutable because paintEngine is const; built with this so drawTextItem appends to this
    // device's runs.
    mutable Engine m_engine{this};
};

// Builds one body row with the given amounts, VAT rate 20, lineId 1 and unit Pezzi.
documents::InvoiceBodyRow line(const QString &code, const QString &description, double qty, double price,
                               double discount, double total)
{
    documents::InvoiceBodyRow r;
    r.code = code;
    r.description = description;
    r.quantity = qty;
    r.unitPrice = price;
    r.discount = discount;
    r.net = total;
    r.vatRate = 20;
    r.lineId = 1;
    r.unit = QStringLiteral("Pezzi");
    return r;
}

// The invoice shared by several tests: two rows with nets 16 and 50, giving 66,00 taxable at 20
// percent and, with 13,20 VAT, 79,20 in all, as fieldTextsAtTheirPlaces expects. The form is
// prepared, then laid out, both times with the same settings and lookups, so the settings decide
// what is shown.
PageForm laidOutInvoice(const Settings &settings)
{
    InvoicePrintInput input;
    input.number = 31;
    input.date = QStringLiteral("05/03/2026");
    input.customerId = 12;
    input.metodo = QStringLiteral("Bonifico~30~0~0");
    input.rows = {line(QStringLiteral("VT"), QStringLiteral("Vetro temperato"), 2, 10, 4, 16),
                  line(QStringLiteral("VI"), QStringLiteral("Viti"), 100, 0.5, 0, 50)};
    InvoicePrintLookups lookups;
    // The customer block holds an empty middle line.
    lookups.customerBlock = QStringLiteral("Rossi Srl\r\n\r\nVia Roma 3");
    lookups.notes = QStringLiteral("Consegna al piano");
    PageForm form = makePageForm(PageKind::Fattura);
    prepareInvoiceForm(form, settings, input, lookups);
    layoutInvoice(form, settings, input, lookups, InvoicePrintOrigin::Editor, {});
    return form;
}

} // namespace

// Text-run tests paint on a fresh TextRecorder each time and compare run coordinates, all in
// twips, with element geometries.
class PageRenderTest : public QObject {
    Q_OBJECT
private slots:
    void fieldTextsAtTheirPlaces_data();
    void fieldTextsAtTheirPlaces();
    void wideTextShrinksToFit_data();
    void wideTextShrinksToFit();
    void alignedTextKeepsItsEdge_data();
    void alignedTextKeepsItsEdge();
    void textWrapsInsideItsBox_data();
    void textWrapsInsideItsBox();
    void hiddenElementsAreNotPainted();
    void imageShowsTheGreyBoxesAndTexts();
    void ownSizeAndLabelBackgrounds();
    void pdfOfSeveralPages();
    void pdfIsWrittenWholeOrNotAtAll_data();
    void pdfIsWrittenWholeOrNotAtAll();
    void fontsMapToLiberation_data();
    void fontsMapToLiberation();
};

void PageRenderTest::fieldTextsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << "fattura" << -1 << "31";
    QTest::newRow("date") << "datafattura" << -1 << "05/03/2026";
    QTest::newRow("description of row 0") << "descrizione" << 0 << "Vetro temperato";
    QTest::newRow("discount of row 0") << "sconto" << 0 << "20 %";
    QTest::newRow("line total of row 1") << "prezzo" << 1 << "50,00";
    QTest::newRow("unit price of row 1") << "prezzoU" << 1 << "0,50";
    // Row 18's description holds the page indicator, ending in a space that the run comparison
    // trims away.
    QTest::newRow("footer") << "descrizione" << 18 << "Pagina : 1 \\ 1 ";
    QTest::newRow("grand total") << "Text2" << -1 << "79,20";
    QTest::newRow("taxable at 20") << "imponibile1" << -1 << "66,00";
    QTest::newRow("its rate") << "Label9" << -1 << "Imp. 20%";
    QTest::newRow("customer code") << "CC" << -1 << "Codice Cliente: 12";
    QTest::newRow("document label") << "Label1" << -1 << "Fattura:";
}

void PageRenderTest::fieldTextsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, text);
    // Every run whose trimmed text matches is checked, so a copy drawn somewhere else fails too.
    const PageForm form = laidOutInvoice(Settings());
    QCOMPARE(form.text(name, index), text);
    TextRecorder device;
    QPainter painter(&device);
    paintPageForm(painter, form);
    painter.end();

    const QRect place = form.element(name, index).geometry;
    bool found = false;
    for (const TextRecorder::Run &run : device.runs) {
        if (run.text.trimmed() != text.trimmed())
            continue;
        found = true;
        // Starts inside the field and its base line falls within its height.
        QVERIFY2(run.baseline.x() >= place.left() - 1 && run.baseline.x() <= place.right(),
                 qPrintable(
                     QStringLiteral("x %1 outside %2..%3").arg(run.baseline.x()).arg(place.left()).arg(place.right())));
        QVERIFY2(run.baseline.y() > place.top() && run.baseline.y() <= place.bottom() + 60,
                 qPrintable(
                     QStringLiteral("y %1 outside %2..%3").arg(run.baseline.y()).arg(place.top()).arg(place.bottom())));
    }
    // Fails when no run carries the text, e.g. when the field was hidden or left empty.
    QVERIFY2(found, qPrintable(text));
}

void PageRenderTest::wideTextShrinksToFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole"); // drawn whole, or cut at its end at the smallest size
    // Fields of one line: the text shrinks on its line.
    QTest::newRow("quantity") << "quantita" << 0 << "12345,5" << true;
    QTest::newRow("line total") << "prezzo" << 3 << "12.345.678,90" << true;
    QTest::newRow("taxable amount") << "imponibile1" << -1 << "123.456.789,00" << true;
    QTest::newRow("grand total") << "Text2" << -1 << "12.345.678.901.234,00" << true;
    QTest::newRow("measures in the description") << "descrizione" << 5
                                                 << "Finestra scorrevole a due ante con vetrocamera basso emissivo "
                                                    "Altezza: 120,00 -  x Larghezza: 80,00 -  Mq = 0,96"
                                                 << true;
    QTest::newRow("area with the discount column") << "sconto" << 2 << "Mq = 12,3456" << true;
    QTest::newRow("fits as designed") << "quantita" << 1 << "12" << true;
    QTest::newRow("too long even when smallest")
        << "articolo" << 0 << "CODICE-ARTICOLO-LUNGHISSIMO-0123456789-ABCDEFG" << false;
}

void PageRenderTest::wideTextShrinksToFit()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    // An empty form with a single text set, so that field's run is the only one drawn inside its
    // box.
    PageForm form = makePageForm(PageKind::Fattura);
    form.setText(name, index, text);
    TextRecorder device;
    QPainter painter(&device);
    paintPageForm(painter, form);
    painter.end();

    const PageElement &field = form.element(name, index);
    const QRect place = field.geometry;
    // designed is the field font's size in twips before any shrinking.
    const int designed = pageFont(field.font).pixelSize();
    QList<TextRecorder::Run> runs;
    // A run is taken when its base line, raised by 60 twips, lies in the field, or when its text
    // is the whole text; exactly one must match, so the text is neither split nor drawn twice.
    for (const TextRecorder::Run &run : device.runs)
        if (place.contains(run.baseline.toPoint() - QPoint(0, 60)) || run.text == text)
            runs << run;
    QCOMPARE(runs.size(), 1);
    const TextRecorder::Run &run = runs.first();
    if (whole)
        QCOMPARE(run.text, text);
    else
        QVERIFY2(run.text.startsWith(text.left(8)), qPrintable(run.text)); // its start is kept
    // Inside its field from start to end, never below the smallest size.
    QVERIFY2(run.baseline.x() >= place.left() - 1,
             qPrintable(QStringLiteral("starts at %1 before %2").arg(run.baseline.x()).arg(place.left())));
    // The run's end may pass the right edge by at most one twip.
    QVERIFY2(
        run.baseline.x() + run.width <= place.left() + place.width() + 1,
        qPrintable(
            QStringLiteral("ends at %1 after %2").arg(run.baseline.x() + run.width).arg(place.left() + place.width())));
    // Sizes are in twips, 20 to a point.
    QVERIFY(run.pixelSize <= designed);
    QVERIFY(run.pixelSize >= 100); // never below 5 points
    // Short texts such as "12" must keep the designed size.
    if (text.size() <= 2)
        QCOMPARE(run.pixelSize, designed);
}

void PageRenderTest::alignedTextKeepsItsEdge_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // Pairs that a kerning font would draw closer, ligatures, accents.
    QTest::newRow("line total") << "prezzo" << 2 << "1.234,70";
    QTest::newRow("kerning pairs") << "prezzo" << 3 << "AVA To";
    QTest::newRow("ligatures and accents") << "prezzo" << 4 << "fi ffl è";
    QTest::newRow("bold, twelve points") << "imponibile1" << -1 << "WAVE Tè 7,70";
    // Text2 is the centred case, so its midpoint is checked instead of its right edge.
    QTest::newRow("centred") << "Text2" << -1 << "AVAWAY 1.234,70";
}

void PageRenderTest::alignedTextKeepsItsEdge()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, text);
    PageForm form = makePageForm(PageKind::Fattura);
    form.setText(name, index, text);
    TextRecorder device;
    QPainter painter(&device);
    paintPageForm(painter, form);
    painter.end();
    const PageElement &field = form.element(name, index);
    const QRectF place(field.geometry);
    // start and end gather the leftmost start and the rightmost end of the runs whose base line
    // lies in the field, so a text drawn in several runs counts as one.
    qreal start = 1e9, end = -1e9;
    for (const TextRecorder::Run &run : device.runs) {
        if (run.baseline.y() < place.top() || run.baseline.y() > place.bottom() + 60
            || run.baseline.x() < place.left() - 1 || run.baseline.x() > place.right())
            continue;
        start = qMin(start, run.baseline.x());
        end = qMax(end, run.baseline.x() + run.width);
    }
    QVERIFY(start < end);
    // The text drawn is as wide as the renderer measured it: a right-aligned
    // one ends at the field's edge, a centred one is centred.
    if (field.alignment & Qt::AlignRight)
        QVERIFY2(qAbs(end - (place.left() + place.width())) <= 1, qPrintable(QString::number(end)));
    else
        QVERIFY2(qAbs((start + end) / 2 - place.center().x()) <= 1, qPrintable(QString::number((start + end) / 2)));
}

void PageRenderTest::textWrapsInsideItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // Four copies of a sentence, each ending in CRLF; its long word is wider than the box.
    const QString words =
        QStringLiteral("Consegna al piano terzo SuperCalifragilistichespiralidosoEspressoAncora citofonare Bianchi");
    QString note;
    for (int i = 0; i < 4; ++i)
        note += words + QStringLiteral("\r\n");
    // More lines than its height holds at 12 points, and a word wider than the box.
    QTest::newRow("notes") << "note" << -1 << note;
    // A field of one line whose text is too long for it even at the smallest size.
    QTest::newRow("measures in the unit-price field") << "prezzoU" << 4 << "Altezza: 120,00 -  x Larghezza: 80,00 - ";
}

void PageRenderTest::textWrapsInsideItsBox()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, text);
    PageForm form = makePageForm(PageKind::Fattura);
    form.setText(name, index, text);
    TextRecorder device;
    QPainter painter(&device);
    paintPageForm(painter, form);
    painter.end();

    const QRect box = form.element(name, index).geometry;
    QStringList drawn;
    for (const TextRecorder::Run &run : device.runs) {
        // The window reaches 400 twips below and 2000 twips left of the box, so runs that slip out
        // of it are still collected and then fail the checks below rather than being skipped.
        if (run.baseline.y() < box.top() || run.baseline.y() > box.bottom() + 400
            || run.baseline.x() < box.left() - 2000 || run.baseline.x() > box.right())
            continue;
        // A run may hold several words; splitting on spaces lets the word list be compared however
        // the lines broke, and every word must come out whole, once and in order.
        drawn += run.text.split(u' ', Qt::SkipEmptyParts);
        QVERIFY2(run.baseline.x() >= box.left() - 1 && run.baseline.x() + run.width <= box.left() + box.width() + 1,
                 qPrintable(run.text));
        // The base line must not pass the box's bottom, so no line is drawn below the box.
        QVERIFY2(run.baseline.y() <= box.top() + box.height(),
                 qPrintable(QStringLiteral("%1 below the box").arg(run.text)));
        QVERIFY(run.pixelSize >= 100);
    }
    // Every word is there, in order.
    QCOMPARE(drawn, text.simplified().split(u' '));
}

void PageRenderTest::hiddenElementsAreNotPainted()
{
    // With discount printing off, the discount column and its label are hidden; with
    // headerFromImage off, the company name is drawn as text.
    Settings s;
    s.invoicePrintDiscount = false;
    s.headerFromImage = false;
    s.companyName = QStringLiteral("Vetreria Bianchi");
    const PageForm form = laidOutInvoice(s);
    TextRecorder device;
    QPainter painter(&device);
    paintPageForm(painter, form);
    painter.end();
    QStringList texts;
    for (const auto &run : device.runs)
        texts << run.text.trimmed();
    QVERIFY(texts.contains(QStringLiteral("Vetreria Bianchi")));
    QVERIFY(!texts.contains(QStringLiteral("Sconto:")));
    QVERIFY(!texts.contains(QStringLiteral("20 %"))); // the discount column is hidden
    QVERIFY(!texts.contains(QStringLiteral("Rit. Acc.")));
    QVERIFY(texts.contains(QStringLiteral("-"))); // the footer's marks stay in row 18
}

void PageRenderTest::imageShowsTheGreyBoxesAndTexts()
{
    const PageForm form = laidOutInvoice(Settings());
    // One pixel for 15 twips, as on the screen.
    QImage image(751, 1075, QImage::Format_RGB32);
    // Red marks pixels the painter left untouched; the white and grey checks would fail there.
    image.fill(Qt::red);
    QPainter painter(&image);
    // The target rectangle scales the form onto the image, one pixel per 15 twips.
    paintPageForm(painter, form, QRectF(0, 0, 751, 1075));
    painter.end();
    // Samples the pixel that holds a point given in twips, e.g. (5600, 6000) is pixel (373, 400).
    auto px = [&](int x, int y) { return QColor(image.pixel(x / 15, y / 15)); };
    QCOMPARE(px(5600, 6000), QColor(0xE0, 0xE0, 0xE0)); // the column header band
    QCOMPARE(px(11200, 200), QColor(Qt::white));        // a blank corner
    // Dark pixels inside the number field, none in an empty row.
    auto darkIn = [&](const QRect &twips) {
        // Scans every pixel covering the rectangle, with division by 15 giving the pixel range,
        // and reports any whose grey level is under 128.
        for (int y = twips.top() / 15; y <= twips.bottom() / 15; ++y)
            for (int x = twips.left() / 15; x <= twips.right() / 15; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    QVERIFY(darkIn(form.element(QStringLiteral("fattura")).geometry));
    QVERIFY(darkIn(form.element(QStringLiteral("descrizione"), 0).geometry));
    // Row 5 is empty in this two-row invoice; shrinking the box by 30 twips, two pixels, on each
    // side keeps its edges out of the scan.
    QVERIFY(!darkIn(form.element(QStringLiteral("descrizione"), 5).geometry.adjusted(30, 30, -30, -30)));
}

void PageRenderTest::ownSizeAndLabelBackgrounds()
{
    // A form of its own size, with a coloured label and a plain one.
    PageForm form(QStringLiteral("piccolo"), QStringLiteral("Piccolo"));
    // Without a target rectangle the form is painted one twip per pixel, so a 2000 × 1000 form
    // covers pixels up to 1999 and 999 and leaves the rest black.
    form.setSize(2000, 1000);
    FontStyle font;
    // addLabel returns the new element, whose background is set in place.
    form.addLabel(QStringLiteral("colorata"), QStringLiteral("A"), QRect(100, 100, 800, 400), font).background =
        QColor(0x20, 0x40, 0xC0);
    form.addLabel(QStringLiteral("semplice"), QStringLiteral("B"), QRect(1000, 100, 800, 400), font);
    QImage image(3000, 1500, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintPageForm(painter, form);
    painter.end();
    QCOMPARE(image.pixelColor(800, 450), QColor(0x20, 0x40, 0xC0)); // the label's ground, clear of its text
    // The plain label has no ground of its own and shows the page's white.
    QCOMPARE(image.pixelColor(1700, 450), QColor(Qt::white));
    QCOMPARE(image.pixelColor(1999 - 10, 990), QColor(Qt::white)); // the page as large as the form
    QCOMPARE(image.pixelColor(2010, 500), QColor(Qt::black));
    QCOMPARE(image.pixelColor(500, 1010), QColor(Qt::black));
    // Hidden, the label leaves no ground.
    form.setVisible(QStringLiteral("colorata"), false);
    image.fill(Qt::black);
    // The same painter is begun again on the refilled image.
    painter.begin(&image);
    paintPageForm(painter, form);
    painter.end();
    QCOMPARE(image.pixelColor(800, 450), QColor(Qt::white));
}

void PageRenderTest::pdfOfSeveralPages()
{
    QTemporaryDir dir;
    const PageForm first = laidOutInvoice(Settings());
    // The second page is a copy whose footer reads page 2 of 2.
    PageForm second = first;
    second.setText(QStringLiteral("descrizione"), 18, QStringLiteral("Pagina : 2 \\ 2"));
    const QString path = dir.filePath(QStringLiteral("fattura 31.pdf"));
    QList<int> asked;
    // The callback returns the form for a page number counted from 1; asked records the order in
    // which pages are requested.
    QVERIFY(writePageFormsPdf(path, QStringLiteral("Fattura 31"), 2, [&](int page) {
        asked << page;
        return page == 1 ? &first : &second;
    }));
    QCOMPARE(asked, QList<int>({1, 2}));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // /Count 2 in the PDF page tree shows that both pages were written.
    QVERIFY(bytes.contains("/Count 2"));
    // A folder that does not exist makes the write fail.
    QVERIFY(!writePageFormsPdf(dir.filePath(QStringLiteral("manca/x.pdf")), QString(), 1, [&](int) { return &first; }));

    // Through a print sink: one document, the file named in its destination.
    PdfFileSink sink(dir.path());
    QString error;
    // printPageForms reports failure through its return value and the error text, which is shown
    // if the check fails.
    QVERIFY2(printPageForms(
                 sink, QStringLiteral("Fattura"), 1, [&](int) { return &first; }, &error),
             qPrintable(error));
    // The sink names the file it wrote; only its existence is checked here.
    QVERIFY(QFile::exists(sink.destination()));
}

void PageRenderTest::pdfIsWrittenWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("written") << "";
    // A disk that fills up: writes beyond 12 KiB fail, as on a full disk.
    QTest::newRow("disk full") << "size limit";
    QTest::newRow("folder without write permission") << "read-only folder";
}

void PageRenderTest::pdfIsWrittenWholeOrNotAtAll()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("stampe"));
    QVERIFY(QDir().mkpath(folder));
    const PageForm page = laidOutInvoice(Settings());
    PdfFileSink sink(folder);
    QString error;
    bool ok = false;
    if (failure == QLatin1String("size limit")) {
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit limited = before;
        // The soft limit on file size drops to 12 KiB for this process.
        limited.rlim_cur = 12 * 1024;
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
        ok = printPageForms(
            sink, QStringLiteral("Fattura-31-2026"), 3, [&](int) { return &page; }, &error);
        // Limit and handler are restored before any check, so a failing check leaves the process
        // as it was.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    } else if (failure == QLatin1String("read-only folder")) {
        // The superuser can write into a read-only folder, so this case would not fail.
        if (geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        // The owner may list and enter the folder but not create files in it.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        ok = printPageForms(
            sink, QStringLiteral("Fattura-31-2026"), 3, [&](int) { return &page; }, &error);
        // Write permission comes back so QTemporaryDir can remove the folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
        ok = printPageForms(
            sink, QStringLiteral("Fattura-31-2026"), 3, [&](int) { return &page; }, &error);
    }

    // The file is the document's title plus .pdf, inside the sink's folder.
    const QString target = QDir(folder).filePath(QStringLiteral("Fattura-31-2026.pdf"));
    if (failure.isEmpty()) {
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(sink.destination(), target);
        QFile pdf(target);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.contains("/Count 3"));
        // The file ends with the PDF end marker, so it was not cut short.
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // A whole three-page document is larger than 12 KiB, which makes the size-limit row a real
        // cut.
        QVERIFY2(bytes.size() > 12 * 1024, "the size limit must cut this document");
        // No other file, such as a temporary one, is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({QStringLiteral("Fattura-31-2026.pdf")}));
        return;
    }
    // Reported with the file's name and the reason; no file, whole or cut,
    // and no temporary file is left behind.
    QVERIFY(!ok);
    // The error names the file with the platform's separators and ends with a non-empty reason
    // after the last ": ".
    QVERIFY2(error.startsWith(QStringLiteral("Impossibile scrivere il file ")), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(target)), qPrintable(error));
    const qsizetype reasonAt = error.lastIndexOf(QStringLiteral(": "));
    QVERIFY2(reasonAt > 0 && !error.mid(reasonAt + 2).trimmed().isEmpty(), qPrintable(error));
    // Hidden files are listed too, so a leftover temporary file would show.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void PageRenderTest::fontsMapToLiberation_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("printed");
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Small Fonts") << "Small Fonts"
                                 << "Liberation Sans";
    QTest::newRow("Tahoma") << "Tahoma"
                            << "Liberation Sans";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
    // Families without a mapping come back with surrounding spaces trimmed.
    QTest::newRow("other") << " Garamond "
                           << "Garamond";
}

void PageRenderTest::fontsMapToLiberation()
{
    QFETCH(QString, family);
    QFETCH(QString, printed);
    QCOMPARE(printFontFamily(family), printed);
    FontStyle face;
    face.family = family;
    face.pointSize = 8.25;
    // pageFont sizes are in twips, 20 per point: 8.25 × 20 = 165.
    QCOMPARE(pageFont(face).pixelSize(), 165);
}

// QTEST_MAIN builds an application object with GUI support, unlike the GUI-less main of the
// page-file tests, since these tests lay out and paint fonts.
QTEST_MAIN(PageRenderTest)
#include "tst_pagerender.moc"
