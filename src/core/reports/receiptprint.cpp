/*
 * Builds and fills the half-sheet receipt form, which holds two side-by-side copies, and prints
 * batches of receipts. makeReceiptForm places every element twice, moving copy 1 right by
 * kReceiptCopyOffset, and sets the company header (logo or name and address) in both copies.
 * fillReceiptForm writes one receipt into both copies. Per-row elements of copy 1 use indices
 * shifted by 19 from copy 0. stamparicevute loads all the receipts first and then lets
 * printDocument ask for each page, refilling the same form every time.
 */
#include "reports/receiptprint.h"

#include "app/dateformat.h"
#include "app/numberformat.h"
#include "documents/receipt.h"
#include "print/pagerenderer.h"
#include "session/settings.h"

#include <QImageReader>
#include <memory>
#include <vector>

namespace brevano::print {

namespace {

FontStyle font(const QString &family, double size, bool bold = false)
{
    FontStyle f;
    f.family = family;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

const QString kCourier = QStringLiteral("Courier New");
const QString kSansSerif = QStringLiteral("MS Sans Serif");
const QString kTimes = QStringLiteral("Times New Roman");
const QColor kLightGrey(0xE0, 0xE0, 0xE0);
const QColor kGrey(0xC0, 0xC0, 0xC0);

// A label of a control array: an element of that name and row, drawn as a label.
PageElement &indexedLabel(PageForm &f, const QString &name, int index, const QString &text, const QRect &r,
                          const FontStyle &fs, Qt::Alignment align = Qt::AlignLeft)
{
    // The element is added as a field and then turned into a label with fixed text.
    PageElement &e = f.addField(name, index, r, fs, align);
    e.type = ElementType::Label;
    e.text = text;
    return e;
}

// A label on a grey ground of its own size.
PageElement &greyLabel(PageForm &f, const QString &name, int index, const QString &text, const QRect &r,
                       const FontStyle &fs, Qt::Alignment align, const QColor &grey)
{
    // The box gets the name "<name>_grigio(<index>)" and the same rectangle as the label, filled
    // with the given grey.
    f.addBox(QStringLiteral("%1_grigio(%2)").arg(name).arg(index), r, true).fill = grey;
    return indexedLabel(f, name, index, text, r, fs, align);
}

// One copy of the receipt, its left edge moved by dx.
void addCopy(PageForm &f, int copy)
{
    // Example: for copy 1, dx is 5520, so a left edge of 960 moves to 6480. Only x moves; every
    // top is shared by the two copies.
    const int dx = copy * kReceiptCopyOffset;
    const FontStyle plain = font(kSansSerif, 8.25);
    const FontStyle table = font(kCourier, 8.25);
    auto at = [dx](int left, int top, int width, int height) { return QRect(left + dx, top, width, height); };

    f.addPicture(QStringLiteral("Image1"), copy, at(960, 120, 3975, 1215));
    f.addField(QStringLiteral("ImpTestuali1"), copy, at(960, 120, 3975, 495), font(kTimes, 18, true));
    f.addField(QStringLiteral("impTestuali2"), copy, at(960, 480, 3975, 855), font(kTimes, 9), Qt::AlignLeft, true);
    f.addField(QStringLiteral("dataric"), copy, at(960, 1440, 3975, 255), plain, Qt::AlignRight);
    indexedLabel(f, QStringLiteral("Label1"), copy, QStringLiteral("Ricevuta Fiscale N."), at(960, 1680, 1575, 255),
                 plain);
    f.addField(QStringLiteral("Text2"), copy, at(2760, 1680, 2175, 285), plain, Qt::AlignRight);

    // The column headings use Label2 indices 38..40 for copy 0 and 41..43 for copy 1. The 19 line
    // rows use 0..37 and the TOTALE labels use 100 and 107, so no two Label2 elements share an
    // index.
    const int header = 38 + 3 * copy;
    greyLabel(f, QStringLiteral("Label2"), header, QStringLiteral("Descrizione"), at(960, 2040, 2415, 255), table,
              Qt::AlignHCenter, kLightGrey);
    greyLabel(f, QStringLiteral("Label2"), header + 1, QStringLiteral("Q.ta'"), at(3360, 2040, 615, 255), table,
              Qt::AlignHCenter, kLightGrey);
    greyLabel(f, QStringLiteral("Label2"), header + 2, QStringLiteral("Prezzo"), at(3960, 2040, 975, 255), table,
              Qt::AlignHCenter, kLightGrey);
    f.addLine(QStringLiteral("lineatesta%1").arg(copy), 960 + dx, 2280, 4920 + dx, 2280);

    for (int i = 0; i < documents::kReceiptLines; ++i) {
        const int row = i + 19 * copy;
        // Rows are 240 apart. With 19 lines the last row starts at 2280 + 240 * 18 = 6600 and ends
        // at 6855, above the foot line at 7080.
        const int top = 2280 + 240 * i;
        greyLabel(f, QStringLiteral("Label2"), row, QString(), at(960, top, 2415, 255), table, Qt::AlignHCenter,
                  kLightGrey);
        indexedLabel(f, QStringLiteral("Label3"), row, QString(), at(3360, top, 615, 255), table, Qt::AlignHCenter);
        f.addField(QStringLiteral("Text3"), row, at(3960, top, 975, 285), plain, Qt::AlignRight);
    }
    f.addLine(QStringLiteral("lineapiede%1").arg(copy), 960 + dx, 7080, 4920 + dx, 7080);
    f.addLine(QStringLiteral("lineatotale%1").arg(copy), 960 + dx, 7200, 4920 + dx, 7200);
    greyLabel(f, QStringLiteral("Label2"), copy == 0 ? 100 : 107, QStringLiteral("TOTALE"), at(960, 7320, 2415, 285),
              font(kSansSerif, 12), Qt::AlignHCenter, kLightGrey);
    // Each copy gets a picture of its own name, Image2 or Image3, at index -1 rather than at the
    // copy index.
    f.addPicture(copy == 0 ? QStringLiteral("Image2") : QStringLiteral("Image3"), -1, at(3000, 7320, 285, 285));
    f.addBox(QStringLiteral("Totale_grigio(%1)").arg(copy), at(3480, 7320, 1455, 285), true).fill = kGrey;
    f.addField(QStringLiteral("Totale"), copy, at(3480, 7320, 1455, 285), plain, Qt::AlignRight);
}

// A quantity or an amount as printed: "0" stays empty.
QString shown(const QString &text)
{
    // Only the exact text "0" is blanked, so a value such as "0.5" still prints.
    return text == QLatin1String("0") ? QString() : text;
}

} // namespace

PageForm makeReceiptForm(const Settings &settings)
{
    PageForm f(QStringLiteral("Ricevuta"), QStringLiteral("Ricevuta"));
    f.setSize(kReceiptFormWidth, kReceiptFormHeight);
    addCopy(f, 0);
    addCopy(f, 1);

    // The logo is read once, and the same picture is given to both copies.
    QImage picture;
    if (settings.headerFromImage) {
        QImageReader reader(settings.logoFile.trimmed());
        reader.setAutoTransform(true);
        picture = reader.read(); // a picture that cannot be read leaves the header empty
    }
    // The address is built as three lines joined with CRLF: the street, then postcode and city,
    // then "Tel." with the phone and "PI" with the VAT number.
    const QString address = settings.companyAddress + QStringLiteral("\r\n") + settings.companyPostcode + u' '
                            + settings.companyCity + QStringLiteral("\r\nTel. ") + settings.companyPhone
                            + QStringLiteral("\r\nPI ") + settings.companyVatNumber;
    // Both header variants are filled in each copy, and visibility decides whether the picture or
    // the text version shows.
    for (int copy = 0; copy < 2; ++copy) {
        PageElement &image = f.element(QStringLiteral("Image1"), copy);
        image.visible = settings.headerFromImage;
        image.picture = picture;
        f.setVisible(QStringLiteral("ImpTestuali1"), copy, !settings.headerFromImage);
        f.setVisible(QStringLiteral("impTestuali2"), copy, !settings.headerFromImage);
        f.setText(QStringLiteral("ImpTestuali1"), copy, settings.companyName);
        f.setText(QStringLiteral("impTestuali2"), copy, address);
    }
    return f;
}

void fillReceiptForm(PageForm &form, const documents::Receipt &receipt)
{
    for (int copy = 0; copy < 2; ++copy) {
        form.setText(QStringLiteral("Text2"), copy, QString::number(receipt.number));
        form.setText(QStringLiteral("dataric"), copy, plainDate(receipt.date));
        form.setText(QStringLiteral("Totale"), copy, plainNumber(receipt.total()));
        for (int i = 0; i < documents::kReceiptLines; ++i) {
            const documents::ReceiptLine &l = receipt.lines[i];
            // Copy 1 writes rows 19 and up, matching the indices addCopy gave its elements.
            const int row = i + 19 * copy;
            form.setText(QStringLiteral("Label2"), row, l.descr);
            form.setText(QStringLiteral("Label3"), row, shown(QString::number(l.quantity)));
            form.setText(QStringLiteral("Text3"), row, shown(plainNumber(l.amount)));
        }
    }
}

QString receiptDocumentName(qint64 number, int year)
{
    // Example: number 5 and year 2026 give "Ricevuta 5-2026".
    return QStringLiteral("Ricevuta %1-%2").arg(number).arg(year);
}

bool stamparicevute(PrintSink &sink, const QSqlDatabase &db, const Settings &settings,
                    const QList<std::pair<qint64, int>> &receipts, const QString &name, QString *error)
{
    // Every receipt is read before anything is printed: a print is whole or
    // not made.
    std::vector<documents::Receipt> found;
    for (const auto &[number, year] : receipts) {
        QString reason;
        // A receipt that is not found comes back with no result and an empty reason, and is
        // skipped. Any reason stops the whole print before anything reaches the sink.
        if (auto r = documents::loadReceipt(db, number, year, &reason))
            found.push_back(*r);
        else if (!reason.isEmpty()) {
            if (error)
                *error = QStringLiteral("Ricevuta %1 non stampata. ").arg(number) + reason;
            return false;
        }
    }
    // When no receipt was found, the call succeeds and nothing is printed.
    if (found.empty())
        return true;
    PageForm form = makeReceiptForm(settings);
    return printDocument(
        sink, name, int(found.size()),
        [&](int page) -> const PageForm * {
            // Pages are numbered from 1, so page 1 takes found[0]. The same form is refilled and
            // returned for every page.
            fillReceiptForm(form, found[size_t(page - 1)]);
            return &form;
        },
        error);
}

} // namespace brevano::print
