/*
 * Fills the "PREV" quote form. prepareQuoteForm writes the header, caption and customer texts
 * once; layoutQuote then hands each document line to walkDocumentRows, whose place callback fills
 * the table rows and adds every line total to a QuoteTotals. A page that fills up is closed
 * through PageRows: the first callback writes the row-18 footer with the taxable amount so far,
 * svuotamiP blanks the table, and savePage stores the page. Once every line is placed, the last
 * page gets the notes, its page indicator and the three totals.
 */
#include "reports/quoteprint.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "print/pagekind.h"
#include "reports/measuresprint.h"
#include "session/settings.h"

namespace brevano::print {

namespace {

const QString kAmount = QStringLiteral("###,###,##0.00");
const QString kArticolo = QStringLiteral("articolo");
const QString kDescrizione = QStringLiteral("descrizione");
const QString kQuantita = QStringLiteral("quantita");
const QString kPrezzo = QStringLiteral("prezzo");
const QString kPrezzoU = QStringLiteral("prezzoU");
const QString kSconto = QStringLiteral("sconto");

// Row 18 is the footer row. Articolo is left empty and descrizione carries the page text. Quantita
// shows "-" and prezzo shows the carried amount, which is "-" itself on the last page.
void setFooter(PageForm &form, const QString &text, const QString &carried)
{
    form.setText(kArticolo, 18, QString());
    form.setText(kDescrizione, 18, text);
    form.setText(kQuantita, 18, QStringLiteral("-"));
    form.setText(kPrezzo, 18, carried);
}

// "20 %" for a discount of 4 on 2 × 10; "" when there is none or it rounds to 0.
QString discountPercent(const documents::DocumentLine &line)
{
    // Example: a discount of 4 on a gross of 20 gives 4 * 100 / 20 = 20, formatted with "###" as
    // "20" and returned as "20 %".
    const double gross = line.grossAmount();
    // A zero gross would divide by zero, so it returns empty before the division.
    if (line.sconto <= 0 || gross == 0)
        return QString();
    QString percent = formatNumber(line.sconto * 100 / gross, QStringLiteral("###"));
    // The " %" is added only when the formatted text reads back as a positive number; text that
    // cannot be read counts as 0.
    if (localeNumber(percent).value_or(0) > 0)
        percent += QStringLiteral(" %");
    return percent;
}

} // namespace

void prepareQuoteForm(PageForm &form, const Settings &settings, const DocumentPrintInput &input,
                      const DocumentPrintLookups &lookups)
{
    applyDocumentHeader(form, PageKind::Preventivo, settings);
    const QString date = documentPrintDate(input.date);
    form.setCaption(QStringLiteral("Preventivo: N.") + input.number + QStringLiteral(" del ") + date);
    form.setText(QStringLiteral("spett"), lookups.customerBlock);
    form.setText(QStringLiteral("datafattura"), date);
    form.setText(QStringLiteral("fattura"), input.number);
    form.setText(QStringLiteral("Text1"), lookups.payment);
}

void QuoteTotals::add(double rate, double amount)
{
    taxable += amount;
    // Amounts at rate 0 or below count in the taxable amount but get no base, so they add no VAT.
    if (rate > 0)
        bases[rate] += amount;
}

double QuoteTotals::vat() const
{
    double sum = 0;
    // Example: bases {10: 100, 22: 50} give 100 * 10 / 100 + 50 * 22 / 100 = 10 + 11 = 21.
    for (auto it = bases.cbegin(); it != bases.cend(); ++it)
        sum += it.value() * it.key() / 100;
    return sum;
}

void svuotamiP(PageForm &form)
{
    // Rows 0..18 inclusive, so the footer row is cleared along with the table.
    for (const QString &name : {kArticolo, kDescrizione, kQuantita, kPrezzo, kPrezzoU, kSconto})
        form.setRowsText(name, 0, 18, QString());
}

int layoutQuote(PageForm &form, const Settings &settings, const DocumentPrintInput &input,
                const DocumentPrintLookups &lookups, const std::function<void(int page)> &savePage)
{
    QuoteTotals totals;
    // Called for each table row j that a document line takes. Only the row marked last gets the
    // figures, so a long description spread over several rows is priced and totalled once.
    auto place = [&](const documents::DocumentLine &line, const QString &text, int j, bool last) {
        form.setText(kArticolo, j, line.idListino); // on every text line of the line
        if (!last) {
            form.setText(kDescrizione, j, text);
            fitQuoteDescriptionFont(form, j);
            return;
        }
        // Newlines are removed so the measures text stays in the single row j.
        form.setText(kDescrizione, j, testomisureP(text, settings).remove(u'\n'));
        fitQuoteDescriptionFont(form, j);
        form.setText(kSconto, j, discountPercent(line));
        form.setText(kQuantita, j, plainNumber(line.quantita));
        form.setText(kPrezzoU, j, plainNumber(line.prezzo));
        // The line total as typed, not rounded, and summed as it is.
        const double total = line.prezzo * line.quantita - line.sconto;
        form.setText(kPrezzo, j, plainNumber(total));
        totals.add(line.iva, total);
    };
    PageRows rows = documentPageRows(
        [&](int page) {
            // This runs when a page is closed, so the carried amount includes every line placed up
            // to that point.
            setFooter(form, QStringLiteral("Pagina : ") + QString::number(page), plainNumber(totals.taxable));
        },
        [&] { svuotamiP(form); }, savePage);
    walkDocumentRows(input.lines, place, rows);
    // The page being filled when the walk ends is also the count of pages.
    const int pages = rows.page();
    form.setText(QStringLiteral("note"), lookups.notes);
    setFooter(form, pageIndicatorText(pages, pages), QStringLiteral("-"));
    const double vat = totals.vat();
    form.setText(QStringLiteral("Text2"), formatNumber(totals.taxable, kAmount));
    form.setText(QStringLiteral("Text3"), formatNumber(vat, kAmount));
    form.setText(QStringLiteral("Text4"), formatNumber(totals.taxable + vat, kAmount));
    // finish() stores the last page through savePage and returns the number of pages.
    return rows.finish();
}

} // namespace brevano::print
