/*
 * Lays a DDT out on the "bolla" form. prepareDdtForm writes the head once. layoutDdt then walks
 * the lines through walkDocumentRows, with documentPageRows closing each full page through
 * setFooter and blankDdtRows. Row 18 of each column is the footer row and never holds a line.
 */
#include "reports/ddtprint.h"

#include "app/numberformat.h"
#include "print/pagekind.h"
#include "reports/measuresprint.h"
#include "session/settings.h"

namespace brevano::print {

namespace {

const QString kArticolo = QStringLiteral("articolo");
const QString kDescrizione = QStringLiteral("descrizione");
const QString kQuantita = QStringLiteral("quantita");
const QString kPrezzo = QStringLiteral("prezzo");

// The footer row: an empty article, the text in the description and "-" in the quantity.
void setFooter(PageForm &form, const QString &text)
{
    form.setText(kArticolo, 18, QString());
    form.setText(kDescrizione, 18, text);
    form.setText(kQuantita, 18, QStringLiteral("-"));
}

} // namespace

void prepareDdtForm(PageForm &form, const Settings &settings, const DocumentPrintInput &input,
                    const DocumentPrintLookups &lookups)
{
    applyDocumentHeader(form, PageKind::Bolla, settings);
    const QString date = documentPrintDate(input.date);
    form.setCaption(QStringLiteral("Bolla: N.") + input.number + QStringLiteral(" del ") + date);
    form.setText(QStringLiteral("spett"), lookups.customerBlock);
    form.setText(QStringLiteral("datafattura"), date);
    form.setText(QStringLiteral("fattura"), input.number);
    form.setText(QStringLiteral("Text1"), lookups.carrier);
    form.setText(QStringLiteral("dest"), lookups.destination);
}

void blankDdtRows(PageForm &form)
{
    // Clears rows 0 to 18 of the four table columns. layoutDdt passes it to documentPageRows as
    // the step that blanks the table.
    for (const QString &name : {kArticolo, kDescrizione, kQuantita, kPrezzo})
        form.setRowsText(name, 0, 18, QString());
}

int layoutDdt(PageForm &form, const Settings &settings, const DocumentPrintInput &input,
              const DocumentPrintLookups &lookups, const std::function<void(int page)> &savePage)
{
    // The area goes to the prezzo column only when measured printing is on and numeric printing is
    // off.
    const bool areaMode = settings.invoicePrintMeasured && !settings.invoicePrintNumeric;
    // Called for each table row j of a line. Only the line's last row gets the article, the
    // measures and the quantity.
    auto place = [&](const documents::DocumentLine &line, const QString &text, int j, bool last) {
        if (!last) {
            // A text line of a multi-line description: its words only; the
            // article code and the quantity go with the last one.
            form.setText(kDescrizione, j, text);
            return;
        }
        form.setText(kArticolo, j, line.idListino);
        // Moves the rendered measures of a measured line into the measures
        // column (with showPieceMeasures on) and shows "Metratura:".
        form.setText(kDescrizione, j, testomisure(text, 2, j, settings, &form).remove(u'\n'));
        form.setText(kQuantita, j, plainNumber(line.quantita));
        if (areaMode) {
            const QString area = testomisure(text, 0, j, settings, &form);
            // An area text that does not start with "Mq" leaves the prezzo cell as it was.
            if (area.startsWith(QLatin1String("Mq")))
                form.setText(kPrezzo, j, area);
        }
    };
    // The first callback writes "Pagina : n" into row 18 of a page closed on the way, and the
    // second blanks the table.
    PageRows rows =
        documentPageRows([&](int page) { setFooter(form, QStringLiteral("Pagina : ") + QString::number(page)); },
                         [&] { blankDdtRows(form); }, savePage);
    walkDocumentRows(input.lines, place, rows);
    // Written after the walk, so the notes land only on the form of the last page.
    form.setText(QStringLiteral("note"), lookups.notes);
    setFooter(form, pageIndicatorText(rows.page(), rows.page()));
    return rows.finish();
}

} // namespace brevano::print
