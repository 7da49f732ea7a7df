/*
 * Prints a ledger list as fixed-width text lines through a LinePrinter: a heading with the
 * ledger's title and period, two separator lines, then one line per row with date, description and
 * the two amount columns. Alignment relies only on padding widths, so the row layout and the
 * separator must keep the same column positions.
 */
#include "reports/ledgerprint.h"

#include "app/numberformat.h"
#include "print/lineprinter.h"

namespace brevano::documents {

namespace {

// An amount column: the list's text formatted "###,###,##0.00", nothing for
// a row whose state shows no amount.
QString amountColumn(const QString &shown, double value)
{
    // The shown text only decides whether an amount appears; the printed figure is formatted from
    // value.
    return shown.isEmpty() ? QString() : formatNumber(value, QStringLiteral("###,###,##0.00"));
}

} // namespace

QString ledgerPrintQuestion(const QString &periodLabel)
{
    return QStringLiteral("Vuoi stampare la lista di ") + periodLabel + u'?';
}

void printLedger(LedgerKind kind, const QString &title, const QString &periodLabel, const LedgerList &list,
                 print::LinePrinter &printer)
{
    const QString margin = QStringLiteral("  ");
    // 69 blanks, then a bar, 13 blanks, a bar and 11 blanks; the bars fall at the same places as
    // in a row line (12 + 1 + 56 = 69 characters, then "| " plus 12).
    const QString separator = QString(69, u' ') + u'|' + QString(13, u' ') + u'|' + QString(11, u' ');

    printer.print();
    printer.print(QList<print::TextRun>{{margin + ledgerConfig(kind).printHeading, false, false},
                                        {title.trimmed(), true, false},
                                        {QStringLiteral(" - "), false, false},
                                        {periodLabel, true, false}});
    printer.print();
    // Always page 1: the heading is printed once, whatever the length of the list.
    printer.print(QStringLiteral("Pagina: ") + QString::number(1), false, true);
    printer.print();
    printer.print(margin
                  + QStringLiteral("Data:        Descrizione:                                            "
                                   "| Attività:   | Passività:"));
    printer.print(margin + separator);
    printer.print(margin + separator);
    for (const LedgerRow &r : list.rows) {
        // leftJustified and rightJustified pad but do not cut, so a date longer than 12 or a
        // description longer than 56 characters shifts the bars of that line to the right.
        printer.print(margin + r.dateText().leftJustified(12) + u' ' + r.descriptionText().rightJustified(56)
                      + QStringLiteral("| ") + amountColumn(r.paidText(), r.paid).rightJustified(12)
                      + QStringLiteral("| ") + amountColumn(r.unpaidText(), r.unpaid).rightJustified(12));
    }
}

} // namespace brevano::documents
