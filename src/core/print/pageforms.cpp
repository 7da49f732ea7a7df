/*
 * Builds the fixed page layouts used for printing: each PageKind maps through makePageForm to a
 * builder that fills a PageForm with named boxes, lines, labels, pictures and fields, positioned
 * in twips. Builders share helpers (companyHeader, captionBox, openFrame, customerBlock,
 * documentTop) that add groups of elements under fixed names, and those names are the keys that
 * later lookups use, such as has and element in applyDocumentHeader and fitQuoteDescriptionFont.
 * Elements that appear once are added with row -1, and table cells are added with row indexes 0 to
 * N, where N is the value lastContentRow reports for that kind. After a form is built,
 * applyDocumentHeader fills in the company header from Settings, and fitQuoteDescriptionFont can
 * shrink one description cell; pageFormName, pageFilePrefix and pageFileName give the matching
 * form and file names.
 */
#include "print/pagekind.h"

#include "app/numberread.h"
#include "session/settings.h"

#include <QImageReader>

namespace brevano::print {

namespace {

// Builds a FontStyle from a family and size with every style flag off by default, so most calls
// only pass the family and size.
FontStyle font(const QString &family, double size, bool bold = false, bool italic = false, bool underline = false)
{
    FontStyle f;
    f.family = family;
    f.pointSize = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    return f;
}

// Font families shared by all builders; ListColumn keeps pointers to some of these, which stay
// valid because they are namespace-scope objects that live for the whole program.
const QString kTimes = QStringLiteral("Times New Roman");
const QString kArial = QStringLiteral("Arial");
const QString kSansSerif = QStringLiteral("MS Sans Serif");
const QString kTahoma = QStringLiteral("Tahoma");
const QString kVerdana = QStringLiteral("Verdana");
const QString kSmallFonts = QStringLiteral("Small Fonts");

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight;

// A caption on a grey box inside an outline.
void captionBox(PageForm &f, const QString &name, const QString &text, const QRect &grey, const QRect &outline,
                const QRect &label, const FontStyle &fs)
{
    // The grey box and the outline get the caption's name with "_grigio" and "_bordo" appended, so
    // only the label keeps the plain name, which is the one applyDocumentHeader looks up as
    // Label%1; the third addBox argument is true for each grey box and false for each outline.
    f.addBox(name + QStringLiteral("_grigio"), grey, true);
    f.addBox(name + QStringLiteral("_bordo"), outline, false);
    f.addLabel(name, text, label, fs);
}

void companyHeader(PageForm &f, int nameWidth)
{
    // The picture and the two text labels share the header area, and applyDocumentHeader later
    // shows either the picture or the text and replaces the picture geometry with one from
    // settings; both labels start empty, and lookups match "impTestuali2" exactly as spelled,
    // lowercase first letter included.
    f.addPicture(QStringLiteral("Image1"), -1, QRect(360, 240, 10500, 2670));
    f.addLabel(QStringLiteral("ImpTestuali1"), QString(), QRect(240, 360, nameWidth, 495), font(kTimes, 18, true));
    f.addLabel(QStringLiteral("impTestuali2"), QString(), QRect(240, 840, 5415, 1335), font(kTimes, 9));
}

// The frame around a text block whose top edge starts after its caption.
void openFrame(PageForm &f, const QString &name, int left, int right, int top, int bottom, int topFrom)
{
    // The left, right and bottom edges run full length, but the top edge starts at topFrom so it
    // leaves a gap where the caption sits; for the invoice customer block the caption runs from
    // 6480 to 7935 and the top line starts at 8040.
    f.addLine(name + QStringLiteral("_sx"), left, top, left, bottom);
    f.addLine(name + QStringLiteral("_dx"), right, top, right, bottom);
    f.addLine(name + QStringLiteral("_basso"), left, bottom, right, bottom);
    f.addLine(name + QStringLiteral("_alto"), topFrom, top, right, top);
}

void customerBlock(PageForm &f, int labelWidth, int frameFrom)
{
    // The trailing true on multi-line fields such as "spett" is the flag clientiDettForm derives
    // from height > 255, so it is passed for fields taller than one line.
    f.addLabel(QStringLiteral("Label2"), QStringLiteral("Spett.le:"), QRect(6480, 3000, labelWidth, 375),
               font(kTimes, 12, true));
    f.addField(QStringLiteral("spett"), -1, QRect(6480, 3360, 4575, 1815), font(kArial, 9), kLeft, true);
    openFrame(f, QStringLiteral("cornicespett"), 6360, 11160, 3120, 5280, frameFrom);
}

} // namespace

QString invoiceRateLabel(int row)
{
    // row must lie between 0 and kInvoiceRateRows - 1, because it indexes the array directly; row
    // 0 gives "Label9".
    static const char *const names[kInvoiceRateRows] = {"Label9", "Label11", "Label12", "Label19"};
    return QString::fromLatin1(names[row]);
}

QString invoiceTaxableField(int row)
{
    // Field names are numbered from 1, so row 0 gives "imponibile1" and row 3 gives "imponibile4".
    return QStringLiteral("imponibile%1").arg(row + 1);
}

QString invoiceVatField(int row)
{
    // Same numbering as the taxable fields: row 0 gives "iva1".
    return QStringLiteral("iva%1").arg(row + 1);
}

namespace {

PageForm fatturaForm()
{
    // Invoice layout: the company header, the customer block, the date and number captions,
    // currency and payment, a six-column item table of 19 rows, the taxable and VAT rows,
    // withholding, total, notes and due dates.
    PageForm f(QStringLiteral("fattura"), QStringLiteral("Fattura"));
    const FontStyle b12 = font(kTimes, 12, true);
    const FontStyle head = font(kTimes, 9.75, true);
    companyHeader(f, 10575);
    customerBlock(f, 1455, 8040);
    // "CC" starts empty and sits just below the customer frame, whose bottom edge is at 5280.
    f.addLabel(QStringLiteral("CC"), QString(), QRect(6360, 5400, 4815, 255), font(kTimes, 9.75, false, true), kCentre);
    captionBox(f, QStringLiteral("Label7"), QStringLiteral("Data:"), QRect(120, 3240, 1215, 495),
               QRect(120, 3240, 4695, 495), QRect(195, 3345, 975, 375), b12);
    f.addField(QStringLiteral("datafattura"), -1, QRect(1440, 3360, 3255, 355), font(kTimes, 12, true, false, true),
               kCentre);
    captionBox(f, QStringLiteral("Label1"), QStringLiteral("Fattura:"), QRect(120, 3840, 1215, 495),
               QRect(120, 3840, 4695, 495), QRect(195, 3945, 975, 375), b12);
    f.addField(QStringLiteral("fattura"), -1, QRect(1440, 3960, 3255, 355), font(kTimes, 12, true, false, true),
               kCentre);
    captionBox(f, QStringLiteral("Label14"), QStringLiteral("Valuta:"), QRect(5040, 3240, 975, 495),
               QRect(5040, 3240, 975, 975), QRect(5115, 3345, 975, 375), b12);
    // The currency sign under "Valuta:".
    f.addLabel(QStringLiteral("Image2"), QStringLiteral("€"), QRect(5400, 3765, 210, 405), font(kTimes, 14, true),
               kCentre);
    captionBox(f, QStringLiteral("Label8"), QStringLiteral("Pagamento:"), QRect(120, 4440, 1575, 1215),
               QRect(120, 4440, 6135, 1215), QRect(195, 4545, 1455, 495), b12);
    f.addField(QStringLiteral("Text1"), -1, QRect(1800, 4560, 4335, 1065), font(kTimes, 8.25), kCentre, true);

    // A filled band across the full table width holds the column captions; the column lines start
    // at its bottom edge, 5760 + 495 = 6255, or more exactly at 6240.
    f.addBox(QStringLiteral("bandaintestazione"), QRect(120, 5760, 11055, 495), true);
    f.addLabel(QStringLiteral("Label5"), QStringLiteral("Articolo:"), QRect(120, 5880, 1215, 375), head, kCentre);
    f.addLabel(QStringLiteral("Label4"), QStringLiteral("Descrizione:"), QRect(1440, 5880, 5295, 375), head, kCentre);
    f.addLabel(QStringLiteral("Label3"), QStringLiteral("Q.tà"), QRect(6840, 5880, 615, 375), head, kCentre);
    f.addLabel(QStringLiteral("Label10"), QStringLiteral("Prezzo: "), QRect(7560, 5880, 1455, 375), head, kRight);
    f.addLabel(QStringLiteral("Label18"), QStringLiteral("Sconto: "), QRect(9000, 5880, 1095, 375), head, kRight);
    f.addLabel(QStringLiteral("Label6"), QStringLiteral("Totale: "), QRect(10080, 5880, 1095, 375), head, kRight);
    // Each divider is named after its x position, for example "colonna6840", and runs from under
    // the band down to the table's closing line at 13320.
    for (int x : {1380, 6840, 7560, 9000, 10080})
        f.addLine(QStringLiteral("colonna%1").arg(x), x, 6240, x, 13320);
    f.addLine(QStringLiteral("finetabella"), 120, 13320, 11160, 13320);

    const FontStyle table = font(kSansSerif, 8.25);
    // Rows 0 to 18 are 360 twips apart: row 0 starts at 6360 and row 18 at 6360 + 6480 = 12840,
    // ending at 13095 above the closing line at 13320; the 18 matches lastContentRow for Fattura.
    for (int r = 0; r <= 18; ++r) {
        const int top = 6360 + 360 * r;
        f.addField(QStringLiteral("articolo"), r, QRect(120, top, 1215, 255), table, kLeft);
        f.addField(QStringLiteral("descrizione"), r, QRect(1440, top, 5295, 255), table, kLeft);
        // Only the last row's quantity cell is 555 wide instead of 495.
        f.addField(QStringLiteral("quantita"), r, QRect(6960, top, r == 18 ? 555 : 495, 255), table, kCentre);
        f.addField(QStringLiteral("prezzoU"), r, QRect(7680, top, 1215, 255), table, kCentre);
        f.addField(QStringLiteral("sconto"), r, QRect(9120, top, 855, 255), table, kCentre);
        f.addField(QStringLiteral("prezzo"), r, QRect(10200, top, 975, 255), table, kRight);
    }

    // The taxable and VAT boxes: one row per VAT rate of the invoice, up to
    // kInvoiceRateRows, 285 twips apart within the boxes' 1215; the layout
    // writes each row's rate into its label and hides the rows left over.
    f.addBox(QStringLiteral("imponibile_bordo"), QRect(120, 13320, 3255, 1215), false);
    f.addBox(QStringLiteral("imponibile_grigio"), QRect(120, 13320, 1335, 1215), true);
    for (int i = 0; i < kInvoiceRateRows; ++i) {
        // For example row 1 starts at 13650 and row 3 at 14220, ending at 14505 inside the boxes
        // that run to 13320 + 1215 = 14535; the VAT field at x 4800 falls inside the tax box,
        // which spans 3480 to 6255.
        const int top = 13365 + 285 * i;
        f.addLabel(invoiceRateLabel(i), QStringLiteral("Imp.:"), QRect(195, top, 1215, 285), b12);
        f.addField(invoiceTaxableField(i), -1, QRect(1560, top, 1695, 285), font(kTimes, 12), kRight);
        f.addField(invoiceVatField(i), -1, QRect(4800, top, 1335, 285), font(kTimes, 12), kRight);
    }
    f.addBox(QStringLiteral("imposta_bordo"), QRect(3480, 13320, 2775, 1215), false);
    f.addBox(QStringLiteral("imposta_grigio"), QRect(3480, 13320, 1215, 1215), true);
    // A single "Imposta:" caption heads the tax box, and the per-row VAT fields stack beneath it.
    f.addLabel(QStringLiteral("Label13"), QStringLiteral("Imposta:"), QRect(3600, 13365, 1095, 285), b12);

    // The withholding box: shown only for a self-employed professional.
    f.addBox(QStringLiteral("ritenuta_bordo"), QRect(7680, 13440, 3495, 495), false);
    f.addBox(QStringLiteral("ritenuta_grigio"), QRect(7680, 13440, 1215, 495), true);
    f.addLabel(QStringLiteral("ritenuta"), QStringLiteral("Rit. Acc."), QRect(7800, 13560, 1095, 375), b12);
    f.addField(QStringLiteral("Text3"), -1, QRect(9000, 13560, 2055, 355), b12, kCentre);

    f.addBox(QStringLiteral("totale_bordo"), QRect(7680, 14040, 3495, 495), false);
    f.addBox(QStringLiteral("totale_grigio"), QRect(7680, 14040, 1215, 495), true);
    f.addLabel(QStringLiteral("Label15"), QStringLiteral("TOTALE:"), QRect(7800, 14145, 1095, 375), b12);
    f.addField(QStringLiteral("Text2"), -1, QRect(9000, 14160, 2055, 355), b12, kCentre);

    f.addBox(QStringLiteral("note_grigio"), QRect(120, 14640, 1575, 495), true);
    f.addLabel(QStringLiteral("Label16"), QStringLiteral("Note:"), QRect(195, 14760, 1335, 255), b12);
    // The notes outline spans the full width under both captions, and "scad_linea" at x 5280
    // splits it so the due dates fill the right part.
    f.addBox(QStringLiteral("note_bordo"), QRect(120, 15195, 11055, 780), false);
    f.addField(QStringLiteral("note"), -1, QRect(240, 15240, 4935, 720), font(kTimes, 12), kLeft, true);
    f.addBox(QStringLiteral("scad_grigio"), QRect(5280, 14640, 1575, 495), true);
    f.addLabel(QStringLiteral("Label17"), QStringLiteral("Scadenze:"), QRect(5400, 14760, 1335, 255), b12);
    f.addLine(QStringLiteral("scad_linea"), 5280, 15195, 5280, 15960);
    f.addField(QStringLiteral("scad"), -1, QRect(5400, 15240, 5415, 615), font(kTimes, 9.75), kLeft, true);
    return f;
}

// Shared top for the delivery note and the quote. The company name is narrowed to 5415 to leave
// room for the destination block at 3240 to 6240, and the caller sizes the document caption and
// number; for the delivery note the number runs from 1440 to 1440 + 1455 = 2895, and for the quote
// from 1800 to 1800 + 1095 = 2895, both inside the outline that ends at 3135.
void documentTop(PageForm &f, const QString &docLabel, int docLabelWidth, int greyWidth, int numberLeft,
                 int numberWidth)
{
    const FontStyle b12 = font(kTimes, 12, true);
    companyHeader(f, 5415);
    captionBox(f, QStringLiteral("Label7"), QStringLiteral("Data:"), QRect(120, 3240, 1215, 495),
               QRect(120, 3240, 3015, 495), QRect(195, 3345, 975, 375), b12);
    f.addField(QStringLiteral("datafattura"), -1, QRect(1440, 3360, 1575, 355), font(kTimes, 12, true, false, true),
               kCentre);
    captionBox(f, QStringLiteral("Label1"), docLabel, QRect(120, 3840, greyWidth, 495), QRect(120, 3840, 3015, 495),
               QRect(195, 3945, docLabelWidth, 375), b12);
    f.addField(QStringLiteral("fattura"), -1, QRect(numberLeft, 3960, numberWidth, 355),
               font(kTimes, 12, true, false, true), kCentre);
    f.addLabel(QStringLiteral("Label9"), QStringLiteral("Destinazione:"), QRect(3360, 3000, 1935, 375), b12);
    f.addField(QStringLiteral("dest"), -1, QRect(3360, 3360, 2775, 855), font(kTahoma, 8.25), kLeft, true);
    // The destination caption runs from 3360 to 5295, so the frame's top edge starts at 5280 and
    // runs only to 6240.
    openFrame(f, QStringLiteral("cornicedest"), 3240, 6240, 3120, 4320, 5280);
    customerBlock(f, 1335, 7800);
}

PageForm bollaForm()
{
    // Delivery note layout: documentTop, a carrier box, a four-column item table of 19 rows,
    // notes, and two signature areas.
    PageForm f(QStringLiteral("bolla"), QStringLiteral("DDT:"));
    const FontStyle b12 = font(kTimes, 12, true);
    const FontStyle head = font(kTimes, 9.75, true);
    documentTop(f, QStringLiteral("DDT:"), 975, 1215, 1440, 1455);
    captionBox(f, QStringLiteral("Label8"), QStringLiteral("Vettore:"), QRect(120, 4440, 1575, 855),
               QRect(120, 4440, 6135, 855), QRect(195, 4545, 1455, 495), b12);
    f.addField(QStringLiteral("Text1"), -1, QRect(1800, 4560, 4335, 720), font(kTimes, 12), kCentre, true);
    f.addBox(QStringLiteral("bandaintestazione"), QRect(120, 5760, 11055, 495), true);
    f.addLabel(QStringLiteral("Label5"), QStringLiteral("Articolo:"), QRect(120, 5880, 1215, 375), head, kCentre);
    f.addLabel(QStringLiteral("Label4"), QStringLiteral("Descrizione:"), QRect(1440, 5880, 6975, 375), head, kCentre);
    f.addLabel(QStringLiteral("Label3"), QStringLiteral("Quantità:"), QRect(8400, 5880, 855, 375), head, kCentre);
    // The fourth column header is hidden, but its "prezzo" cells are still added under it at 9480.
    f.addLabel(QStringLiteral("Label11"), QStringLiteral("Metratura:"), QRect(9840, 5880, 1095, 375), head, kCentre)
        .visible = false;
    for (int x : {1380, 8460, 9360})
        f.addLine(QStringLiteral("colonna%1").arg(x), x, 6240, x, 13320);
    f.addLine(QStringLiteral("finetabella"), 120, 13320, 11160, 13320);
    const FontStyle table = font(kSansSerif, 8.25);
    // Same 19-row, 360-twip pitch from 6360 as the invoice table.
    for (int r = 0; r <= 18; ++r) {
        const int top = 6360 + 360 * r;
        f.addField(QStringLiteral("articolo"), r, QRect(120, top, 1215, 255), table, kLeft);
        f.addField(QStringLiteral("descrizione"), r, QRect(1440, top, 6975, 255), table, kLeft);
        f.addField(QStringLiteral("quantita"), r, QRect(8520, top, 735, 255), table, kCentre);
        f.addField(QStringLiteral("prezzo"), r, QRect(9480, top, 1455, 255), table, kCentre);
    }
    f.addBox(QStringLiteral("note_grigio"), QRect(120, 13440, 735, 1335), true);
    f.addLabel(QStringLiteral("Label13"), QStringLiteral("Note:"), QRect(195, 13560, 615, 255), b12);
    f.addBox(QStringLiteral("note_bordo"), QRect(960, 13440, 10215, 1335), false);
    f.addField(QStringLiteral("note"), -1, QRect(1080, 13560, 9975, 1185), font(kTimes, 12), kLeft, true);
    f.addBox(QStringLiteral("firma1_grigio"), QRect(120, 14880, 4935, 495), true);
    f.addLabel(QStringLiteral("Label15"), QStringLiteral("Firma Conducente:"), QRect(240, 15000, 4695, 255), b12);
    f.addBox(QStringLiteral("firma2_grigio"), QRect(6240, 14880, 4935, 495), true);
    f.addLabel(QStringLiteral("Label6"), QStringLiteral("Firma Destinatario:"), QRect(6360, 15000, 4695, 255), b12);
    // The signature lines at 15960 sit below the grey caption boxes, which end at 15375.
    f.addLine(QStringLiteral("firma1_linea"), 120, 15960, 5040, 15960);
    f.addLine(QStringLiteral("firma2_linea"), 6240, 15960, 11160, 15960);
    return f;
}

PageForm prevForm()
{
    // Quote layout: documentTop without the destination, a payment box, a full-width notes field,
    // the invoice-style item table shifted down, three total boxes, and a signature caption.
    PageForm f(QStringLiteral("PREV"), QStringLiteral("Preventivo:"));
    const FontStyle b12 = font(kTimes, 12, true);
    const FontStyle head = font(kTimes, 9.75, true);
    documentTop(f, QStringLiteral("Preventivo:"), 1455, 1575, 1800, 1095);
    // The destination is drawn as on the DDT but hidden.
    for (auto &e : f.elements())
        if (e.name == QLatin1String("Label9") || e.name == QLatin1String("dest")
            || e.name.startsWith(QLatin1String("cornicedest")))
            e.visible = false;
    captionBox(f, QStringLiteral("Label8"), QStringLiteral("Pagamento:"), QRect(120, 4440, 1575, 855),
               QRect(120, 4440, 6135, 855), QRect(195, 4545, 1455, 495), b12);
    f.addField(QStringLiteral("Text1"), -1, QRect(1800, 4560, 4335, 720), font(kTimes, 12), kCentre, true);
    // The full-width notes field pushes the table down by 1440 compared with the invoice: the band
    // is at 7200 instead of 5760, and the rows start at 7800 instead of 6360.
    f.addField(QStringLiteral("note"), -1, QRect(120, 5400, 11055, 1665), font(kTimes, 12), kLeft, true);
    f.addBox(QStringLiteral("bandaintestazione"), QRect(120, 7200, 11055, 495), true);
    f.addLabel(QStringLiteral("Label5"), QStringLiteral("Articolo:"), QRect(120, 7320, 1215, 375), head, kCentre);
    f.addLabel(QStringLiteral("Label4"), QStringLiteral("Descrizione:"), QRect(1440, 7320, 5295, 375), head, kCentre);
    f.addLabel(QStringLiteral("Label3"), QStringLiteral("Q.tà"), QRect(6840, 7320, 615, 375), head, kCentre);
    f.addLabel(QStringLiteral("Label10"), QStringLiteral("Prezzo: "), QRect(7560, 7320, 1455, 375), head, kRight);
    f.addLabel(QStringLiteral("Label18"), QStringLiteral("Sconto: "), QRect(9000, 7320, 1095, 375), head, kRight);
    f.addLabel(QStringLiteral("Label6"), QStringLiteral("Totale: "), QRect(10080, 7320, 1095, 375), head, kRight);
    for (int x : {1380, 6840, 7560, 9000, 10080})
        f.addLine(QStringLiteral("colonna%1").arg(x), x, 7680, x, 14760);
    f.addLine(QStringLiteral("finetabella"), 120, 14760, 11160, 14760);
    const FontStyle table = font(kSansSerif, 8.25);
    // Row 18 starts at 7800 + 6480 = 14280 and ends at 14535, above the closing line at 14760.
    for (int r = 0; r <= 18; ++r) {
        const int top = 7800 + 360 * r;
        f.addField(QStringLiteral("articolo"), r, QRect(120, top, 1215, 255), table, kLeft);
        f.addField(QStringLiteral("descrizione"), r, QRect(1440, top, 5295, 255), table, kLeft);
        f.addField(QStringLiteral("quantita"), r, QRect(6960, top, r == 18 ? 555 : 495, 255), table, kCentre);
        f.addField(QStringLiteral("prezzoU"), r, QRect(7680, top, 1215, 255), table, kCentre);
        f.addField(QStringLiteral("sconto"), r, QRect(9120, top, 855, 255), table, kCentre);
        f.addField(QStringLiteral("prezzo"), r, QRect(10200, top, 975, 255), table, kRight);
    }
    const struct {
        const char *label;
        const char *text;
        const char *field;
        int left;
    } totals[] = {{"Label11", "Imponibile", "Text2", 480},
                  {"Label12", "IVA", "Text3", 4080},
                  {"Label14", "TOTALE", "Text4", 7680}};
    // Each total is a 3495-wide outline with a 1215-wide grey part, a caption at left + 120 and a
    // right-aligned field at left + 1320; for "IVA" the box spans 4080 to 7575 and the field spans
    // 5400 to 7455.
    for (const auto &t : totals) {
        const QString label = QString::fromLatin1(t.label);
        f.addBox(label + QStringLiteral("_bordo"), QRect(t.left, 14880, 3495, 495), false);
        f.addBox(label + QStringLiteral("_grigio"), QRect(t.left, 14880, 1215, 495), true);
        f.addLabel(label, QString::fromLatin1(t.text), QRect(t.left + 120, 14985, 1095, 375), b12);
        f.addField(QString::fromLatin1(t.field), -1, QRect(t.left + 1320, 15000, 2055, 355), b12, kRight);
    }
    f.addBox(QStringLiteral("firma_grigio"), QRect(4080, 15480, 7095, 495), true);
    f.addLabel(QStringLiteral("Label13"), QStringLiteral("Firma per ricevuta:"), QRect(4200, 15600, 3375, 255), b12);
    return f;
}

PageForm ecForm()
{
    // Statement-of-account layout: a title, column captions, 23 rows 600 twips apart, and a totals
    // row under a footer line.
    PageForm f(QStringLiteral("EC"), QStringLiteral("Estratto Conto:"));
    const FontStyle field = font(kSansSerif, 8.25);
    const FontStyle head = font(kArial, 9.75);
    // "Label1" and "Label6" are added with empty text.
    f.addLabel(QStringLiteral("Label1"), QString(), QRect(240, 120, 10695, 615), font(kTimes, 15.75, true), kCentre);
    f.addLabel(QStringLiteral("Label2"), QStringLiteral("Documento:"), QRect(720, 840, 4575, 255), head);
    f.addLabel(QStringLiteral("Label3"), QStringLiteral("Totale Fattura:"), QRect(5520, 840, 1935, 255), head, kRight);
    f.addLabel(QStringLiteral("Label4"), QStringLiteral("Pagata:"), QRect(7440, 840, 1935, 255), head, kRight);
    f.addLabel(QStringLiteral("Label5"), QStringLiteral("Residuo:"), QRect(9360, 840, 1695, 255), head, kRight);
    f.addLine(QStringLiteral("lineatesta"), 120, 1080, 11040, 1080);
    for (int r = 0; r <= 22; ++r) {
        // Only even rows get a filled background box, which gives alternating stripes; the last
        // row, 22, spans 14400 to 15000 and meets the footer line at 15000.
        if (r % 2 == 0)
            f.addBox(QStringLiteral("fondo%1").arg(r), QRect(120, 1200 + 600 * r, 10920, 600), true);
        // Each row also gets a "stato" picture in its first 480 twips, before the text fields that
        // start at 720.
        f.addPicture(QStringLiteral("stato"), r, QRect(120, 1200 + 600 * r, 480, 480));
        const int top = 1320 + 600 * r;
        f.addField(QStringLiteral("docu"), r, QRect(720, top, 4815, 285), field);
        f.addField(QStringLiteral("totf"), r, QRect(5520, top, 1935, 285), field, kRight);
        f.addField(QStringLiteral("pag"), r, QRect(7440, top, 1935, 285), field, kRight);
        f.addField(QStringLiteral("res"), r, QRect(9360, top, 1695, 285), field, kRight);
    }
    f.addLine(QStringLiteral("lineapiede"), 120, 15000, 11040, 15000);
    f.addField(QStringLiteral("totfatt"), -1, QRect(5520, 15120, 1935, 285), field, kRight);
    f.addField(QStringLiteral("totpag"), -1, QRect(7440, 15120, 1935, 285), field, kRight);
    f.addField(QStringLiteral("totres"), -1, QRect(9360, 15120, 1695, 285), field, kRight);
    f.addLabel(QStringLiteral("Label6"), QString(), QRect(120, 15120, 5175, 255), font(kArial, 8.25));
    return f;
}

// One column of a list page: its field name, header text, x and width, and the font and alignment
// used for its cells; the header is decoded as UTF-8 and the name as Latin-1.
struct ListColumn {
    const char *name;
    const char *header;
    int left;
    int width;
    const QString *family;
    double size;
    Qt::Alignment alignment;
};

// Generic list page: an icon, title, print-date and search fields, top and bottom rules, then for
// each column a header label named "intestazione_" plus the column name and 56 cells.
PageForm listForm(const QString &name, const QString &caption, const QString &title,
                  std::initializer_list<ListColumn> columns, bool bordered)
{
    PageForm f(name, caption);
    f.addPicture(QStringLiteral("Image1"), -1, QRect(120, 120, 480, 480));
    f.addLabel(QStringLiteral("Label1"), title, QRect(720, 120, 4095, 495), font(kVerdana, 15.75, true));
    f.addField(QStringLiteral("datastampa"), -1, QRect(7800, 120, 3135, 255), font(kVerdana, 9.75));
    f.addField(QStringLiteral("ricerca"), -1, QRect(120, 600, 10815, 255), font(kVerdana, 9.75));
    f.addLine(QStringLiteral("lineatesta"), 120, 1320, 10800, 1320, 2);
    f.addLine(QStringLiteral("lineapiede"), 120, 15120, 10800, 15120, 2);
    for (const ListColumn &c : columns) {
        const QString col = QString::fromLatin1(c.name);
        f.addLabel(QStringLiteral("intestazione_") + col, QString::fromUtf8(c.header), QRect(c.left, 960, c.width, 255),
                   font(kVerdana, 9.75, true), kCentre)
            .border = bordered;
        // Rows 0 to 55 are 240 apart from 1560: row 55 starts at 1560 + 13200 = 14760 and ends at
        // 15015, above the footer rule at 15120; bordered applies to the header and to every cell.
        for (int r = 0; r <= 55; ++r)
            f.addField(col, r, QRect(c.left, 1560 + 240 * r, c.width, 255), font(*c.family, c.size), c.alignment)
                .border = bordered;
    }
    // "Label9" is an empty centred line below the footer rule.
    f.addLabel(QStringLiteral("Label9"), QString(), QRect(120, 15600, 10695, 255), font(kVerdana, 9.75), kCentre);
    return f;
}

PageForm listFattForm()
{
    // Invoice list page: seven columns, plus hidden totals.
    PageForm f =
        listForm(QStringLiteral("ListFATT"), QStringLiteral("Lista Fatture:"), QStringLiteral("Stampa lista fatture:"),
                 {{"fat", "Fattura", 120, 1095, &kVerdana, 8.25, kCentre},
                  {"dat", "Data", 1200, 1335, &kVerdana, 8.25, kCentre},
                  {"cli", "Cliente", 2520, 3375, &kSmallFonts, 6, kCentre},
                  {"tot", "Totale", 5880, 1215, &kVerdana, 8.25, kCentre},
                  {"pag", "Pagato", 7080, 1215, &kVerdana, 8.25, kCentre},
                  {"res", "Residuo", 8280, 1215, &kVerdana, 8.25, kCentre},
                  {"pro", "Prox. Scad.", 9480, 1335, &kVerdana, 8.25, kCentre}},
                 false);
    f.addLabel(QStringLiteral("totali"), QStringLiteral("Totali:"), QRect(5160, 15240, 855, 255),
               font(kVerdana, 8.25, true))
        .visible = false;
    const struct {
        const char *name;
        int left;
    } totals[] = {{"tot", 5880}, {"pag", 7080}, {"res", 8280}};
    // The totals reuse the "tot", "pag" and "res" field names at row 56, one past the last content
    // row 55, and sit below the footer rule at 15240; they start hidden, like the "Totali:"
    // caption.
    for (const auto &t : totals)
        f.addField(QString::fromLatin1(t.name), 56, QRect(t.left, 15240, 1215, 255), font(kVerdana, 8.25), kCentre)
            .visible = false;
    return f;
}

PageForm clientiDettForm()
{
    // Detail page for one customer: an id and name header, a grid of labelled fields, a due-dates
    // table of 18 rows and a price-list table of 24 rows; lastContentRow returns -1 for this kind.
    PageForm f(QStringLiteral("ClientiDett"), QStringLiteral("Stampa dettagliata cliente:"));
    const FontStyle plain = font(kTahoma, 8.25);
    const FontStyle bold = font(kTahoma, 8.25, true);
    const FontStyle section = font(kTahoma, 11.25);
    f.addPicture(QStringLiteral("Image1"), -1, QRect(120, 120, 480, 480));
    f.addLabel(QStringLiteral("lblId"), QStringLiteral("Id:"), QRect(600, 360, 255, 255), bold);
    f.addField(QStringLiteral("idcli"), -1, QRect(840, 360, 855, 255), plain);
    f.addField(QStringLiteral("RS"), -1, QRect(1800, 360, 9255, 375), font(kTahoma, 12, true));
    f.addLine(QStringLiteral("linea1"), 120, 720, 11040, 720);
    f.addLabel(QStringLiteral("lblAnagrafici"), QStringLiteral("Dati anagrafici:"), QRect(120, 960, 2295, 255),
               section);
    const struct {
        const char *label;
        const char *field;
        int left, top, fieldLeft, fieldWidth, height;
    } data[] = {{"Partita IVA:", "PI", 120, 1560, 1200, 1695, 255},
                {"Indirizzo:", "IN", 120, 1920, 960, 4815, 255},
                {"CAP:", "CA", 5880, 1920, 6360, 975, 255},
                {"Citta:", "CI", 7440, 1920, 8040, 3015, 255},
                {"Telefono:", "TE", 120, 2280, 960, 1335, 255},
                {"E-mail:", "EM", 2400, 2280, 3000, 1935, 255},
                {"Tipo di pagamento:", "PA", 5040, 2280, 6720, 4335, 255},
                {"Note:", "NO", 120, 2640, 600, 10575, 375}};
    for (const auto &d : data) {
        f.addLabel(QStringLiteral("lbl") + QString::fromLatin1(d.field), QString::fromUtf8(d.label),
                   QRect(d.left, d.top, d.fieldLeft - d.left, 255), bold);
        // Only "Note:", with a height of 375, gets the multi-line flag.
        f.addField(QString::fromLatin1(d.field), -1, QRect(d.fieldLeft, d.top, d.fieldWidth, d.height), plain, kLeft,
                   d.height > 255);
    }
    f.addLine(QStringLiteral("linea2"), 120, 3120, 11040, 3120);
    f.addLabel(QStringLiteral("lblContabili"), QStringLiteral("Dati Contabili(Ultime 18 scadenze in contabilità):"),
               QRect(120, 3360, 5415, 255), section);
    // For each column this adds an optional dark-grey (0x808080) header box, a centred bold header
    // label that is bordered only when dark, and lastRow + 1 bordered cells, each 240 high and 240
    // apart.
    auto table = [&](const QString &prefix, int headerTop, int rowsTop, int lastRow,
                     std::initializer_list<std::tuple<const char *, const char *, int, int, Qt::Alignment>> columns,
                     bool darkHeader) {
        for (const auto &[header, field, left, width, alignment] : columns) {
            const QString name = QString::fromLatin1(field);
            if (darkHeader)
                f.addBox(prefix + name + QStringLiteral("_fondo"), QRect(left, headerTop, width, 255), true).fill =
                    QColor(0x80, 0x80, 0x80);
            f.addLabel(prefix + name, QString::fromLatin1(header), QRect(left, headerTop, width, 255), bold, kCentre)
                .border = darkHeader;
            for (int r = 0; r <= lastRow; ++r)
                f.addField(name, r, QRect(left, rowsTop + 240 * r, width, 240), plain, alignment).border = true;
        }
    };
    // Due-date rows 0 to 17: row 17 starts at 4320 + 4080 = 8400 and ends at 8640, above "linea3"
    // at 8880.
    table(QStringLiteral("intestazione_"), 3840, 4320, 17,
          {{"Id", "idsca", 120, 495, kCentre},
           {"Descrizione", "descsca", 600, 6135, kCentre},
           {"Scadenza", "scasca", 6720, 1455, kCentre},
           {"Credito", "cresca", 8160, 1455, kRight},
           {"Debito", "debsca", 9600, 1455, kRight}},
          true);
    f.addLine(QStringLiteral("linea3"), 120, 8880, 11040, 8880);
    f.addLabel(QStringLiteral("lblListino"), QStringLiteral("Listino:"), QRect(120, 9120, 855, 255), section);
    // Price-list rows 0 to 23: row 23 starts at 10080 + 5520 = 15600; both tables use the same
    // "intestazione_" prefix, and their names stay distinct through the field name.
    table(QStringLiteral("intestazione_"), 9600, 10080, 23,
          {{"Codice", "listcod", 120, 1455, kCentre},
           {"Descrizione", "listdesc", 1560, 8055, kCentre},
           {"Prezzo", "listprez", 9600, 1455, kCentre}},
          false);
    return f;
}

} // namespace

QString pageFormName(PageKind kind)
{
    // These strings must match the first PageForm argument in each builder, for example "PREV" for
    // Preventivo; a value outside the enum gives an empty string.
    switch (kind) {
    case PageKind::Fattura: return QStringLiteral("fattura");
    case PageKind::Bolla: return QStringLiteral("bolla");
    case PageKind::Preventivo: return QStringLiteral("PREV");
    case PageKind::EstrattoConto: return QStringLiteral("EC");
    case PageKind::ListaFatture: return QStringLiteral("ListFATT");
    case PageKind::ListaListino: return QStringLiteral("ListListino");
    case PageKind::ListaClienti: return QStringLiteral("ListClienti");
    case PageKind::ClientiDett: return QStringLiteral("ClientiDett");
    }
    return QString();
}

QString pageFilePrefix(PageKind kind)
{
    // Bolla and Preventivo share "PaginaB", and ClientiDett has an empty prefix.
    switch (kind) {
    case PageKind::Fattura: return QStringLiteral("Pagina");
    case PageKind::Bolla:
    case PageKind::Preventivo: return QStringLiteral("PaginaB");
    case PageKind::EstrattoConto: return QStringLiteral("PaginaEC");
    case PageKind::ListaFatture: return QStringLiteral("PaginaLF");
    case PageKind::ListaListino: return QStringLiteral("PaginaLL");
    case PageKind::ListaClienti: return QStringLiteral("PaginaLC");
    case PageKind::ClientiDett: return QString();
    }
    return QString();
}

QString pageFileName(PageKind kind, int page)
{
    // For example Fattura with page 2 gives "Pagina2.brv", and ClientiDett with page 1 gives
    // "1.brv" because its prefix is empty.
    return pageFilePrefix(kind) + QString::number(page) + QStringLiteral(".brv");
}

int lastContentRow(PageKind kind)
{
    // The highest row index each builder creates (18, 22 or 55), matching the loop bounds in the
    // builders; the hidden ListaFatture totals at row 56 lie beyond it, and ClientiDett or an
    // unknown value gives -1.
    switch (kind) {
    case PageKind::Fattura:
    case PageKind::Bolla:
    case PageKind::Preventivo: return 18;
    case PageKind::EstrattoConto: return 22;
    case PageKind::ListaFatture:
    case PageKind::ListaListino:
    case PageKind::ListaClienti: return 55;
    case PageKind::ClientiDett: return -1;
    }
    return -1;
}

PageKind documentPageKind(const QString &documentNumber)
{
    // Only the first two characters are compared, case-sensitively: "P-12" gives Preventivo, while
    // "p-12", "P" or an empty string gives Bolla.
    return documentNumber.left(2) == QLatin1String("P-") ? PageKind::Preventivo : PageKind::Bolla;
}

QString pageIndicatorText(int page, int pages)
{
    return QStringLiteral("Pagina : ") + QString::number(page) + QStringLiteral(" \\ ") + QString::number(pages);
}

PageForm makePageForm(PageKind kind)
{
    // The price-list and customer pages reuse the invoice list's column field names fat, dat, cli,
    // tot, pag and res with different headers, so data is placed by those names whatever it holds;
    // an unknown value gives a default PageForm.
    switch (kind) {
    case PageKind::Fattura: return fatturaForm();
    case PageKind::Bolla: return bollaForm();
    case PageKind::Preventivo: return prevForm();
    case PageKind::EstrattoConto: return ecForm();
    case PageKind::ListaFatture: return listFattForm();
    case PageKind::ListaListino:
        return listForm(QStringLiteral("ListListino"), QStringLiteral("Listino:"), QStringLiteral("Listino:"),
                        {{"fat", "Codice", 120, 1095, &kVerdana, 8.25, kCentre},
                         {"dat", "Descrizione", 1200, 3375, &kVerdana, 8.25, kCentre},
                         {"cli", "Fornitore", 4560, 3375, &kVerdana, 8.25, kCentre},
                         {"tot", "Costo", 7920, 1215, &kVerdana, 8.25, kRight},
                         {"pag", "Prezzo", 9120, 1215, &kVerdana, 8.25, kRight},
                         {"res", "IVA", 10320, 495, &kVerdana, 8.25, kCentre}},
                        false);
    case PageKind::ListaClienti:
        return listForm(QStringLiteral("ListClienti"), QStringLiteral("Clienti:"), QStringLiteral("Clienti:"),
                        {{"fat", "Ragione Sociale", 120, 3495, &kVerdana, 8.25, kCentre},
                         {"dat", "P.Iva", 3600, 975, &kSmallFonts, 6, kLeft},
                         {"cli", "Indirizzo", 4560, 3375, &kSmallFonts, 6, kCentre},
                         {"tot", "Telefono", 7920, 1335, &kVerdana, 8.25, kRight},
                         {"pag", "E-Mail", 9240, 1575, &kVerdana, 8.25, kRight}},
                        true);
    case PageKind::ClientiDett: return clientiDettForm();
    }
    return PageForm();
}

void applyDocumentHeader(PageForm &form, PageKind kind, const Settings &settings)
{
    // Only forms built with companyHeader have both names; list pages and the customer detail page
    // have "Image1" but no "ImpTestuali1", so they are left untouched. "impTestuali2" is looked up
    // without a check because companyHeader always adds it together with "ImpTestuali1".
    if (!form.has(QStringLiteral("Image1")) || !form.has(QStringLiteral("ImpTestuali1")))
        return;
    PageElement &image = form.element(QStringLiteral("Image1"));
    PageElement &name = form.element(QStringLiteral("ImpTestuali1"));
    PageElement &address = form.element(QStringLiteral("impTestuali2"));
    if (settings.headerFromImage) {
        // setAutoTransform applies the file's stored orientation; if reading fails, the image
        // keeps its current picture, but it is still shown and the text is still hidden.
        QImageReader reader(settings.logoFile.trimmed());
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        if (!picture.isNull())
            image.picture = picture;
        image.visible = true;
        name.visible = false;
        address.visible = false;
    } else {
        image.visible = false;
        name.visible = true;
        address.visible = true;
        name.text = settings.companyName;
        // The address has four lines joined by CRLF: the street, postcode and city separated by a
        // space, "Tel. " with the phone, and "PI " with the VAT number.
        address.text = settings.companyAddress + QStringLiteral("\r\n") + settings.companyPostcode + u' '
                       + settings.companyCity + QStringLiteral("\r\nTel. ") + settings.companyPhone
                       + QStringLiteral("\r\nPI ") + settings.companyVatNumber;
    }
    // The geometry is replaced in both branches; each setting goes through leadingValue and is
    // truncated to int.
    image.geometry = QRect(int(leadingValue(settings.logoLeft)), int(leadingValue(settings.logoTop)),
                           int(leadingValue(settings.logoWidth)), int(leadingValue(settings.logoHeight)));

    const QString family = settings.documentFont.trimmed();
    // An empty or blank font setting keeps the builders' fonts; this return comes after the
    // geometry update, so that update is applied regardless.
    if (family.isEmpty())
        return;
    QList<int> labels;
    // The invoice tries Label1 to Label19, and the other forms try a fixed list; has skips the
    // names a form does not have, so the same number can mean different captions, as with Label9,
    // which is a rate label on the invoice and "Destinazione:" on the delivery note.
    if (kind == PageKind::Fattura) {
        for (int i = 1; i <= 19; ++i)
            labels << i;
    } else {
        labels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 15};
    }
    for (int i : labels)
        if (form.has(QStringLiteral("Label%1").arg(i)))
            form.element(QStringLiteral("Label%1").arg(i)).font.family = family;
    name.font.family = family;
    address.font.family = family;
}

void fitQuoteDescriptionFont(PageForm &form, int row)
{
    // The element for this row must exist. A description longer than kQuoteLongDescription
    // switches to Small Fonts at 7 points; otherwise the cell returns to the table's MS Sans Serif
    // at 8.25, so calling this again after the text gets shorter restores the builder's font.
    PageElement &e = form.element(QStringLiteral("descrizione"), row);
    const bool small = e.text.size() > kQuoteLongDescription;
    e.font.family = small ? QStringLiteral("Small Fonts") : QStringLiteral("MS Sans Serif");
    e.font.pointSize = small ? 7 : 8.25;
}

} // namespace brevano::print
