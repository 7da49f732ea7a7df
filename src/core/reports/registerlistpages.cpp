/*
 * Holds what the register list prints share: the head texts, the page indicators, the column
 * switches, and layoutListRows. layoutListRows writes the head, then gives each register row the
 * next table row from PageRows. When a page is closed, Label9 gets the closing indicator, savePage
 * stores the page, and blankPage clears the head and the columns before the head is written again.
 * Each list kind names the columns to clear through listColumnNames.
 */
#include "reports/registerlistpages.h"

#include "app/dateformat.h"
#include "print/pagerows.h"

namespace brevano::print {

namespace {

// The columns of each list form, in page-file order.
QStringList listColumnNames(PageKind kind)
{
    // Each list kind has its own column set. Any other kind gets none, so blankPage then clears
    // only the head texts.
    switch (kind) {
    case PageKind::ListaFatture:
        return {QStringLiteral("fat"), QStringLiteral("dat"), QStringLiteral("cli"), QStringLiteral("tot"),
                QStringLiteral("pag"), QStringLiteral("res"), QStringLiteral("pro")};
    case PageKind::ListaListino:
        return {QStringLiteral("fat"), QStringLiteral("dat"), QStringLiteral("cli"),
                QStringLiteral("tot"), QStringLiteral("pag"), QStringLiteral("res")};
    case PageKind::ListaClienti:
        return {QStringLiteral("fat"), QStringLiteral("dat"), QStringLiteral("cli"), QStringLiteral("tot"),
                QStringLiteral("pag")};
    default: return {};
    }
}

void blankPage(PageForm &form, PageKind kind)
{
    form.setText(QStringLiteral("datastampa"), QString());
    form.setText(QStringLiteral("Label9"), QString());
    form.setText(QStringLiteral("ricerca"), QString());
    // kListLastRow is 55, so rows 0..55 inclusive are cleared.
    for (const QString &column : listColumnNames(kind))
        form.setRowsText(column, 0, kListLastRow, QString());
}

} // namespace

QString listPrintDate(const QDate &today)
{
    return formatDate(today, QStringLiteral("dddd, dd mmmm yyyy"));
}

QString listSearchDescription(const ListSearch &search)
{
    // Example: an empty text searched in field "Cliente" gives "Ricerca: tutti i valori in campo:
    // Cliente".
    return QStringLiteral("Ricerca: ") + (search.text.isEmpty() ? QStringLiteral("tutti i valori") : search.text)
           + QStringLiteral(" in campo: ") + search.field;
}

void writeListHead(PageForm &form, const QDate &today, const ListSearch &search)
{
    form.setText(QStringLiteral("datastampa"), listPrintDate(today));
    form.setText(QStringLiteral("ricerca"), listSearchDescription(search));
}

QString listClosingIndicator(PageKind kind, int page)
{
    // ListFATT has no space before the colon ("Pagina: 3"); the other lists do ("Pagina : 3").
    const QString prefix = kind == PageKind::ListaFatture ? QStringLiteral("Pagina: ") : QStringLiteral("Pagina : ");
    return prefix + QString::number(page);
}

QString listLastIndicator(int pages)
{
    return QStringLiteral("Pagina: ") + QString::number(pages) + QStringLiteral(" \\ ") + QString::number(pages);
}

int layoutListRows(PageForm &form, PageKind kind, const QDate &today, const ListSearch &search, int count,
                   const std::function<void(int item, int row)> &place, const std::function<void(int page)> &savePage)
{
    const QString label9 = QStringLiteral("Label9");
    writeListHead(form, today, search);
    // Row 0 of a later page stays empty.
    PageRows rows(kListLastRow,
                  {[&](int page) { form.setText(label9, listClosingIndicator(kind, page)); },
                   [&] {
                       blankPage(form, kind);
                       writeListHead(form, today, search);
                   },
                   savePage},
                  1);
    // take() hands out the next free row and closes the page first when the previous one is full.
    for (int item = 0; item < count; ++item)
        place(item, rows.take());
    // The last indicator is written before finish(), so the last page is saved with it.
    form.setText(label9, listLastIndicator(rows.page()));
    return rows.finish();
}

void applyListColumns(PageForm &form, const ListColumns &columns)
{
    // Only rows 0..55 are switched here; the totals row 56 of tot is set by the caller, as
    // layoutReceiptList does.
    form.setRowsVisible(QStringLiteral("tot"), 0, 55, columns.totale);
    form.setRowsVisible(QStringLiteral("pag"), 0, 55, columns.pagato);
    form.setRowsVisible(QStringLiteral("res"), 0, 55, columns.residuo);
}

} // namespace brevano::print
