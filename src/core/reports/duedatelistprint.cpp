/*
 * Reads the instalments of the invoices dated in one month and prints them as a fixed-width text
 * listing on a LinePrinter. dueDatesOfMonth turns each query row into a DueDateLine.
 * layoutDueDateList writes page heads, four lines per due date, a month total whenever the due
 * month changes, and the grand total. stampascadenze chains the read, the user's confirmation and
 * the send to the sink.
 */
#include "reports/duedatelistprint.h"
#include "db/tables/instalmentstable.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "db/query.h"
#include "db/schema.h"
#include "session/settings.h"

#include <QVariant>

namespace brevano::print {

namespace {

// Each full-width line adds up to these 127 characters, so the rule matches the head, data and
// total lines.
constexpr int kWidth = 127;
constexpr int kRowsPerPage = 9;
const QString kTitle = QStringLiteral("Avviso di ricerca:");

QString text(const QVariant &v)
{
    // Null columns become empty text, so the joined customer and address keep their separating
    // spaces.
    return v.isNull() ? QString() : v.toString();
}

QString amount15(double v)
{
    // rightJustified pads to 15 characters but does not cut a longer text.
    return formatNumber(v, QStringLiteral("###,###,##0.00")).rightJustified(15);
}

int monthNumber(const QDate &d)
{
    // One integer per calendar month: March 2026 gives 2026*12+3 = 24315. An invalid date gives 0,
    // so all such rows count as one month.
    return d.isValid() ? d.year() * 12 + d.month() : 0;
}

} // namespace

QList<DueDateLine> dueDatesOfMonth(const QSqlDatabase &db, int year, int month, QString *error)
{
    const QDate first(year, month, 1);
    // The range runs from the first of the month to the first of the next; for December 2026 the
    // second date is 1 January 2027.
    QSqlQuery q = db::instalments::selectOfInvoicesDated(db, first, first.addMonths(1));
    QList<DueDateLine> out;
    while (q.next()) {
        DueDateLine l;
        l.due = db::fromDbDate(q.value(0));
        l.invoiceDate = db::fromDbDate(q.value(1));
        l.number = q.value(2).toLongLong();
        l.amount = q.value(3).toDouble();
        l.metodo = text(q.value(4));
        l.customer = text(q.value(5)) + u' ' + text(q.value(6));
        l.address = text(q.value(7)) + u' ' + text(q.value(8)) + u' ' + text(q.value(9));
        out.append(l);
    }
    // The failure is checked after the loop, so any rows read before it are thrown away.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return {};
    }
    return out;
}

int monthOfChoice(const QString &choice)
{
    bool ok = false;
    // Only the first two characters count: "01 - Gennaio" gives 1, while "13 ..." or "ab ..."
    // gives 0.
    const int m = choice.left(2).trimmed().toInt(&ok);
    return ok && m >= 1 && m <= 12 ? m : 0;
}

QString dueDateListName(int year, int month)
{
    return QStringLiteral("Scadenze ") + italianMonthName(month) + u'-' + QString::number(year);
}

void layoutDueDateList(LinePrinter &printer, const Settings &settings, int year, int month,
                       const QList<DueDateLine> &rows)
{
    int page = 0;
    const QString rule(kWidth, u'-');
    auto head = [&] {
        // Incremented before printing, so the first head shows page 1.
        ++page;
        printer.print({TextRun{QStringLiteral(" Stampa scadenze: ") + settings.companyName + QStringLiteral(" Tel.")
                               + settings.companyPhone + u' '},
                       TextRun{italianMonthName(month) + u'-' + QString::number(year) + QStringLiteral("  Pagina: ")
                                   + QString::number(page),
                               true}});
        const bool bold = true;
        printer.print(QString(), bold);
        // The widths 101 and 19 put "Scadenza" over the due date at column 101 and end "Importo"
        // at column 126, with the right edge of the 15-wide amount.
        printer.print(QStringLiteral(" Partita Iva Ragione Sociale").leftJustified(101)
                          + QStringLiteral("Scadenza").leftJustified(19) + QStringLiteral("Importo"),
                      bold);
        printer.print(QString(), bold);
        printer.print(QStringLiteral(" Indirizzo"), bold);
        printer.print(QString(), bold);
        printer.print(rule, bold);
        printer.print(QString(), bold);
    };
    auto newPage = [&] {
        printer.newPage();
        head();
    };
    double monthSum = 0, grand = 0;
    auto monthTotal = [&](const QDate &due) {
        const QString name = due.isValid() ? italianMonthName(due.month()).toUpper() : QString();
        // 80 + 6 + 12 + 14 + 15 = 127 characters, so the month total ends under the amounts.
        printer.print(QString(80, u' ') + QStringLiteral("Mese: ") + name.leftJustified(12)
                      + QStringLiteral(" Totale mese: ") + amount15(monthSum));
        monthSum = 0;
    };

    head();
    int count = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const DueDateLine &r = rows.at(i);
        // The count > 0 test skips the first row of a page. When a page has just closed after nine
        // rows, any month total was already printed there.
        if (count > 0 && monthNumber(r.due) != monthNumber(rows.at(i - 1).due)) {
            monthTotal(rows.at(i - 1).due);
            newPage();
            count = 0;
        }
        printer.print(
            {TextRun{u' ' + QString::number(r.number) + QStringLiteral(" del ") + plainDate(r.invoiceDate) + u' '},
             TextRun{r.metodo, true, true}});
        printer.print(u' ' + r.customer);
        // 1 + 99 + 1 characters put the date at column 101; addresses longer than 99 characters
        // are cut.
        printer.print(u' ' + r.address.left(99).leftJustified(99) + u' '
                      + formatDate(r.due, QStringLiteral("dd/mm/yyyy")) + u' ' + amount15(r.amount));
        printer.print(rule);
        monthSum += r.amount;
        grand += r.amount;
        ++count;
        // The month total goes before the break only when the next row belongs to another month;
        // the last row's total is left to the end. When the last row fills a page, the final
        // totals land on a fresh page.
        if (count == kRowsPerPage) {
            if (i + 1 < rows.size() && monthNumber(rows.at(i + 1).due) != monthNumber(r.due))
                monthTotal(r.due);
            newPage();
            count = 0;
        }
    }
    // With no rows no month total is printed, only a grand total of zero.
    if (!rows.isEmpty())
        monthTotal(rows.last().due);
    printer.print(QString(94, u' ') + QStringLiteral(" Totale Generale: ") + amount15(grand));
}

DueDatePrintOutcome stampascadenze(const QSqlDatabase &db, Dialogs &dialogs, const Settings &settings, PrintSink &sink,
                                   int year, int month, QString *error)
{
    QString reason;
    const QList<DueDateLine> rows = dueDatesOfMonth(db, year, month, &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return DueDatePrintOutcome::Failed;
    }
    if (rows.isEmpty()) {
        dialogs.message(QStringLiteral("Non ci sono scadenze nel periodo selezionato!"), kTitle, MessageIcon::Warning);
        return DueDatePrintOutcome::Nothing;
    }
    if (!dialogs.askYesNo(QStringLiteral("Ricerca conclusa con esito positivo, stampo il risultato?"), kTitle))
        return DueDatePrintOutcome::Declined;
    // A fixed-pitch font keeps the padded columns aligned.
    LinePrinter printer(QStringLiteral("Courier New"), 10, QPageLayout::Landscape);
    layoutDueDateList(printer, settings, year, month, rows);
    // send is handed error directly; only the read failure above is copied by hand.
    if (!printer.send(sink, dueDateListName(year, month), error))
        return DueDatePrintOutcome::Failed;
    return DueDatePrintOutcome::Printed;
}

} // namespace brevano::print
