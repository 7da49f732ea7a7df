/*
 * Prints an invoice on the "fattura" form. prepareInvoiceForm sets the header, column switches,
 * caption and rate labels on a fresh form. layoutInvoice then spreads the body rows over table
 * rows through a PageRows that writes the page footer in row 18, blanks the columns and saves each
 * page. Totals, rate boxes, notes and due dates are written once the body is done, so they land on
 * the last page. The footer texts depend on the origin: "Pagina : " with "-" marks for the editor,
 * "Pagina: " with "0" marks for a stored invoice.
 */
#include "reports/invoiceprint.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "print/pagekind.h"
#include "print/pagerows.h"
#include "registry/vatrates.h"
#include "reports/measuresprint.h"
#include "session/settings.h"

namespace brevano::print {

namespace {

const QString kAmount = QStringLiteral("###,###,##0.00");
// The six table columns, blanked together by svuotami.
const char *const kColumns[] = {"articolo", "descrizione", "quantita", "prezzoU", "sconto", "prezzo"};

// A number cell of a body row: "-" on the header and closing rows of a DDT.
QString cellText(const documents::InvoiceBodyRow &row, const QString &text)
{
    return row.isLine() ? text : QStringLiteral("-");
}

QString footerMark(InvoicePrintOrigin origin)
{
    return origin == InvoicePrintOrigin::Editor ? QStringLiteral("-") : QStringLiteral("0");
}

QString pageWord(InvoicePrintOrigin origin)
{
    return origin == InvoicePrintOrigin::Editor ? QStringLiteral("Pagina : ") : QStringLiteral("Pagina: ");
}

} // namespace

QString invoicePaymentText(const QString &metodo)
{
    if (!metodo.contains(u'~'))
        return metodo;
    // Description and up to three day counts, split at the first three "~".
    QStringList parts;
    QString rest = metodo;
    // Only the first three "~" split. "RB~30" gives "RB Scadenze: gg 30", and "A~1~2~3~4" keeps
    // "3~4" as the last part.
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = rest.indexOf(u'~');
        if (at < 0)
            break;
        parts << rest.left(at);
        rest = rest.mid(at + 1);
    }
    parts << rest;
    return parts.first() + QStringLiteral(" Scadenze: gg ") + parts.mid(1).join(QStringLiteral(" - "));
}

QString invoiceDocumentName(qint64 number, int year)
{
    return QStringLiteral("Fattura-%1-%2").arg(number).arg(year);
}

void prepareInvoiceForm(PageForm &form, const Settings &settings, const InvoicePrintInput &input,
                        const InvoicePrintLookups &lookups)
{
    applyDocumentHeader(form, PageKind::Fattura, settings);
    for (const char *name : {"ritenuta_bordo", "ritenuta_grigio", "ritenuta", "Text3"})
        form.setVisible(QString::fromLatin1(name), settings.withholdingTax);
    form.setVisible(QStringLiteral("Label3"), settings.invoicePrintQuantity);
    // Only rows 0..17 follow the switches; row 18, the footer with its mark, is not touched here.
    form.setRowsVisible(QStringLiteral("quantita"), 0, 17, settings.invoicePrintQuantity);
    form.setVisible(QStringLiteral("Label10"), settings.invoicePrintPrice);
    form.setRowsVisible(QStringLiteral("prezzoU"), 0, 17, settings.invoicePrintPrice);
    form.setVisible(QStringLiteral("Label18"), settings.invoicePrintDiscount);
    form.setRowsVisible(QStringLiteral("sconto"), 0, 17, settings.invoicePrintDiscount);

    const QString number = QString::number(input.number);
    // input.date is already the shown text, so it goes into the caption and the date field as it
    // is.
    form.setCaption(QStringLiteral("Fattura: N.") + number + QStringLiteral(" del ") + input.date);
    form.setText(QStringLiteral("CC"), QStringLiteral("Codice Cliente: ") + QString::number(input.customerId));
    form.setText(QStringLiteral("spett"), lookups.customerBlock);
    form.setText(QStringLiteral("datafattura"), input.date);
    form.setText(QStringLiteral("fattura"), number);
    form.setText(QStringLiteral("Text1"), invoicePaymentText(input.metodo));
    // Every page shows the rows of the invoice's rates, the last one their amounts.
    labelInvoiceRateRows(form, documents::fatttotali(input.rows));
}

QString invoiceFooterClosing(InvoicePrintOrigin origin, int page, const QString &exemption)
{
    // Editor, page 2: "Pagina : 2 " followed by the exemption.
    return pageWord(origin) + QString::number(page) + u' ' + exemption;
}

QString invoiceFooterLast(InvoicePrintOrigin origin, int pages, const QString &exemption)
{
    const QString text = pageWord(origin) + QString::number(pages) + QStringLiteral(" \\ ") + QString::number(pages);
    return origin == InvoicePrintOrigin::Editor ? text + u' ' + exemption : text;
}

QString invoiceFooterPrinting(InvoicePrintOrigin origin, int page, int pages, const QString &exemption)
{
    if (origin == InvoicePrintOrigin::Editor)
        return pageIndicatorText(page, pages);
    return pageWord(origin) + QString::number(page) + QStringLiteral(" \\ ") + QString::number(pages) + u' '
           + exemption;
}

void setInvoiceFooter(PageForm &form, InvoicePrintOrigin origin, const QString &text)
{
    const QString mark = footerMark(origin);
    // Row 18 is the footer row: no code, the text in descrizione and the mark in the four number
    // columns.
    form.setText(QStringLiteral("articolo"), 18, QString());
    form.setText(QStringLiteral("descrizione"), 18, text);
    for (const char *name : {"quantita", "prezzoU", "sconto", "prezzo"})
        form.setText(QString::fromLatin1(name), 18, mark);
}

QString invoiceRatesRefusal(const documents::InvoiceTotals &totals)
{
    // Up to kInvoiceRateRows rates fit, and an empty text means the invoice can be printed. Above
    // that, the message lists each rate's text.
    if (totals.rates.size() <= kInvoiceRateRows)
        return QString();
    QStringList rates;
    for (const documents::RateTotal &r : totals.rates)
        rates.append(registry::vatRateText(r.rate));
    return QStringLiteral("La fattura ha righe con %1 aliquote IVA (%2): il modulo di stampa ne riporta al "
                          "massimo %3. Dividere le righe in più fatture.")
        .arg(totals.rates.size())
        .arg(rates.join(QStringLiteral(", ")))
        .arg(kInvoiceRateRows);
}

void labelInvoiceRateRows(PageForm &form, const documents::InvoiceTotals &totals)
{
    for (int i = 0; i < kInvoiceRateRows; ++i) {
        // Rows past the number of rates get an empty label and are hidden, together with their
        // taxable and VAT fields.
        const bool used = i < totals.rates.size();
        form.setText(invoiceRateLabel(i),
                     used ? QStringLiteral("Imp. ") + registry::vatRateText(totals.rates.at(i).rate) : QString());
        for (const QString &name : {invoiceRateLabel(i), invoiceTaxableField(i), invoiceVatField(i)})
            form.setVisible(name, used);
    }
}

void fillInvoiceRateRows(PageForm &form, const documents::InvoiceTotals &totals)
{
    for (int i = 0; i < kInvoiceRateRows; ++i) {
        const bool used = i < totals.rates.size();
        form.setText(invoiceTaxableField(i), used ? totals.rates.at(i).taxable.format(kAmount) : QString());
        form.setText(invoiceVatField(i), used ? totals.rates.at(i).vat.plainText() : QString());
    }
}

void svuotami(PageForm &form)
{
    // The range includes row 18, the footer row.
    for (const char *name : kColumns)
        form.setRowsText(QString::fromLatin1(name), 0, 18, QString());
}

int layoutInvoice(PageForm &form, const Settings &settings, const InvoicePrintInput &input,
                  const InvoicePrintLookups &lookups, InvoicePrintOrigin origin,
                  const std::function<void(int page)> &savePage)
{
    static const QString kMeasures = QStringLiteral(" -( Altezza: ");
    const QString articolo = QStringLiteral("articolo");
    const QString descrizione = QStringLiteral("descrizione");
    const QString quantita = QStringLiteral("quantita");
    const QString prezzoU = QStringLiteral("prezzoU");
    const QString sconto = QStringLiteral("sconto");
    const QString prezzo = QStringLiteral("prezzo");

    // close writes the footer of page n, blank clears the six columns through svuotami, and
    // savePage stores the page.
    PageRows table(
        17, {[&](int page) { setInvoiceFooter(form, origin, invoiceFooterClosing(origin, page, lookups.exemption)); },
             [&] { svuotami(form); }, savePage});
    const qsizetype count = input.rows.size();
    for (qsizetype i = 0; i < count; ++i) {
        const documents::InvoiceBodyRow &row = input.rows.at(i);
        // Texts 0, 1 and 2 are the code, the description and the quantity.
        const QStringList texts = documents::invoiceBodyTexts(row);
        const QString code = texts.at(0);
        QString description = texts.at(1);
        bool moreLines = true;
        while (moreLines) {
            // Reset on every table row; only a CRLF ahead of the measures sets it again.
            moreLines = false;
            // Every text line takes a table row, and so does the withholding line.
            const int j = table.take();
            if (row.isLine() && code == QLatin1String("RITENUTA")) {
                // Its table row stays empty and counts.
                form.setText(QStringLiteral("Text3"), formatNumber(row.net, kAmount));
            } else {
                form.setText(articolo, j, code);
                const qsizetype at = description.indexOf(kMeasures, 0, Qt::CaseInsensitive);
                const qsizetype m = at >= 0 ? at + 1 : description.size();
                // As in the DDT walk, at + 1 keeps the space before "-(", so only a CRLF ahead of
                // the measures splits the row.
                const qsizetype c = description.left(m).indexOf(QStringLiteral("\r\n"));
                if (c >= 0) {
                    // One table row per line of the description; the rest of
                    // the row goes with its last line.
                    form.setText(descrizione, j, description.left(c).remove(u'\n'));
                    // mid(c + 1) leaves the "\n" in front, which remove strips if the next row is
                    // not the last.
                    description = description.mid(c + 1);
                    moreLines = true;
                } else {
                    // The last text line goes through testomisure, with mode 1 when the discount
                    // column is printed and 2 otherwise.
                    const int mode = settings.invoicePrintDiscount ? 1 : 2;
                    form.setText(descrizione, j, testomisure(description, mode, 100, settings).remove(u'\n'));
                    form.setText(quantita, j, texts.at(2));
                    // Without the unit price column, descrizione is rewritten by testomisure with
                    // mode 0 and 200 + j, and that call is also given the form.
                    if (settings.invoicePrintPrice)
                        form.setText(prezzoU, j, cellText(row, formatNumber(row.unitPrice, kAmount)));
                    else
                        form.setText(descrizione, j,
                                     testomisure(description, 0, 200 + j, settings, &form).remove(u'\n'));
                    // A line with a zero unit price is a text line: its code, quantity and unit
                    // price are blanked, and no discount or price is written.
                    if (row.isLine() && row.unitPrice == 0) {
                        // A text line: its description only.
                        form.setText(articolo, j, QString());
                        form.setText(quantita, j, QString());
                        form.setText(prezzoU, j, QString());
                    } else {
                        // Only lines have a gross amount; other rows get 0, so no discount
                        // percentage is shown for them.
                        const double gross = row.isLine() ? row.unitPrice * row.quantity : 0;
                        if (row.isLine() && row.discount > 0 && gross != 0) {
                            // The discount is an amount, shown as a share of the gross. Unit price
                            // 50, quantity 2 and discount 10 give 10*100/100, so "10 %". A share
                            // that reads back as 0, or does not read as a number, gets no " %".
                            QString percent = formatNumber(row.discount * 100 / gross, QStringLiteral("###"));
                            if (localeNumber(percent).value_or(0) > 0)
                                percent += QStringLiteral(" %");
                            form.setText(sconto, j, percent);
                        }
                        // With the discount column off, a measured and non-numeric setup still
                        // shows this row's sconto cell. The mode-0 testomisure text goes there
                        // only when it starts with "Mq".
                        if (!settings.invoicePrintDiscount && settings.invoicePrintMeasured
                            && !settings.invoicePrintNumeric) {
                            form.setVisible(sconto, j, true);
                            const QString area = testomisure(description, 0, 100, settings);
                            if (area.startsWith(QLatin1String("Mq")))
                                form.setText(sconto, j, area);
                        }
                        form.setText(prezzo, j, cellText(row, formatNumber(row.net, kAmount)));
                    }
                }
            }
        }
    }

    // The totals are recomputed from the same rows that prepareInvoiceForm used to label the rate
    // rows.
    const documents::InvoiceTotals totals = documents::fatttotali(input.rows);
    fillInvoiceRateRows(form, totals);
    form.setText(QStringLiteral("Text2"), totals.total.format(kAmount));
    // A credit note changes only this label.
    if (totals.isCreditNote())
        form.setText(QStringLiteral("Label1"), QStringLiteral("N.D.Credito:"));
    form.setText(QStringLiteral("note"), lookups.notes);
    form.setText(QStringLiteral("scad"), lookups.dueDates);

    setInvoiceFooter(form, origin, invoiceFooterLast(origin, table.page(), lookups.exemption));
    return table.finish();
}

} // namespace brevano::print
