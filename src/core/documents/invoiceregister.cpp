/*
 * Builds the invoice register. invoiceRows turns an InvoiceFilter into WHERE fragments with their
 * bound values and reads every row from one query. quickSearch, monthSearch and numberSearch each
 * fill a filter and hand it to invoiceRows. registerTotals sums the listed rows for the status
 * line. elimina asks before deleting, then frees the lines and DDTs, deletes the instalments and
 * the invoice in one transaction, and keeps the status line panels up to date.
 */
#include "documents/invoiceregister.h"
#include "db/likepattern.h"
#include "db/query.h"
#include "db/tables/customerstable.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/ddttable.h"
#include "db/tables/instalmentstable.h"
#include "db/tables/invoicestable.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/money.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "app/statusline.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "documents/documentlookups.h"
#include "documents/duedates.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::documents {

namespace {

// Unlike totaleText's pattern, the integer part here has no 0 placeholder.
QString money(double v)
{
    return formatNumber(v, QStringLiteral("###,###,###.00"));
}

} // namespace

int InvoiceRow::icon() const
{
    // The missing-lines check comes first, so an invoice without lines shows 2 even when something
    // is still unpaid.
    if (!hasLines)
        return 2;
    // Any residual left gives 1; a zero residual gives 3.
    return !residuo.isZero() ? 1 : 3;
}

bool InvoiceRow::instalmentsMismatch() const
{
    // An invoice without instalments never counts as mismatched, whatever its total.
    return hasInstalments && !instalmentsMatch(instalmentSum, totale);
}

QString InvoiceRow::instalmentWarning() const
{
    return instalmentsMismatch() ? instalmentMismatchMessage(instalmentSum, totale) : QString();
}

QString InvoiceRow::totaleText() const
{
    return formatNumber(totale, QStringLiteral("###,###,##0.00"));
}

QList<InvoiceRow> invoiceRows(const QSqlDatabase &db, const InvoiceFilter &f, QString *error)
{
    // Each set filter adds its fragment and its values in the same order, so the placeholders line
    // up with the bound list.
    QStringList where;
    QVariantList values;
    if (f.number) {
        where << QStringLiteral("f.Fattura = ?");
        values << *f.number;
    }
    if (f.year) {
        where << QStringLiteral("f.Anno = ?");
        values << *f.year;
    }
    if (f.customerId) {
        where << QStringLiteral("f.ClienteId = ?");
        values << *f.customerId;
    }
    // Both ends are needed. The end moves one day forward and uses <, so the whole last day is
    // included: 1 March to 31 March becomes Data >= 1 March AND Data < 1 April.
    if (f.from.isValid() && f.until.isValid()) {
        where << QStringLiteral("f.Data >= ? AND f.Data < ?");
        values << db::toDbDate(f.from) << db::toDbDate(f.until.addDays(1));
    }
    // The number range applies only when both ends are set, and its bounds are compared as
    // doubles.
    if (f.numberFrom && f.numberUntil) {
        where << QStringLiteral("f.Fattura >= ? AND f.Fattura <= ?");
        values << *f.numberFrom << *f.numberUntil;
    }
    QList<InvoiceRow> rows;
    QSqlQuery q = db::invoices::selectRegister(db, where, values);
    while (q.next()) {
        InvoiceRow r;
        r.fattura = q.value(0).toLongLong();
        r.data = db::fromDbDate(q.value(1));
        r.anno = q.value(2).toInt();
        r.cliente = q.value(3).toString();
        r.totale = q.value(4).toDouble();
        r.pagata = q.value(5).toDouble();
        // Only the residual becomes Money; total and paid stay doubles.
        r.residuo = Money::fromDouble(q.value(6).toDouble());
        r.proxscad = db::fromDbDate(q.value(7));
        r.note = q.value(8).toString();
        r.metodo = q.value(9).toString();
        r.clienteId = q.value(10).toLongLong();
        r.hasLines = q.value(11).toBool();
        // A null instalment sum means the invoice has no instalments at all; the sum then reads as
        // 0.
        r.hasInstalments = !q.value(12).isNull();
        r.instalmentSum = q.value(12).toDouble();
        rows.append(r);
    }
    // On a read error, the rows gathered so far are discarded.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return {};
    }
    return rows;
}

QString registerTotals(const QList<InvoiceRow> &rows)
{
    if (rows.isEmpty())
        return QString();
    Money total, due;
    for (const InvoiceRow &r : rows) {
        // Paid is total minus due. Invoices of 300 with 120 still due show Pagate € 180.
        total += Money::fromDouble(r.totale); // as the column shows it
        due += r.residuo;
    }
    return QStringLiteral("Fatture € ") + money(total.toDouble()) + QStringLiteral(" - Da Riscuotere € ")
           + money(due.toDouble()) + QStringLiteral(" = Pagate € ") + money((total - due).toDouble());
}

qint64 trovaidcliente(const QSqlDatabase &db, const QString &text, QString *error)
{
    // The text is wrapped as a contains pattern, and the first match in stored order wins.
    return db::customers::idByName(db, db::likeContains(text), db::customers::NameOrder::Stored, error).toLongLong();
}

bool contaFT(const QSqlDatabase &db, qint64 number)
{
    return db::ddtlines::invoiceHasLines(db, number);
}

InvoiceSearchResult quickSearch(const QSqlDatabase &db, const InvoiceQuickSearch &s)
{
    InvoiceSearchResult result;
    InvoiceFilter f;
    // The year filter applies only to a current-year search; a date search drops it below.
    if (s.currentYear)
        f.year = s.year;
    switch (s.field) {
    case InvoiceSearchField::Fattura: {
        const double v = leadingValue(s.text);
        // A negative value runs nothing. A zero value leaves the number filter unset, so the
        // search lists every invoice of the chosen scope.
        if (v < 0)
            return result;
        if (v > 0)
            f.number = static_cast<qint64>(v);
        break;
    }
    case InvoiceSearchField::Cliente: {
        QString reason;
        // The id is set even when it is 0, so a name that matches no customer filters on ClienteId
        // = 0.
        f.customerId = trovaidcliente(db, s.text, &reason);
        if (!reason.isEmpty()) {
            result.error = db::readFailedMessage(reason);
            return result;
        }
        break;
    }
    case InvoiceSearchField::Data: {
        // An empty date runs nothing and is not reported as invalid.
        if (s.text.isEmpty())
            return result;
        // Day/month/four-digit year, single-digit day and month allowed, surrounding blanks
        // trimmed.
        const QDate d = QDate::fromString(s.text.trimmed(), QStringLiteral("d/M/yyyy"));
        if (!d.isValid()) {
            result.invalid = true;
            return result;
        }
        // The filter is reset, so a date search ignores the current-year option and covers the
        // single day.
        f = InvoiceFilter();
        f.from = d;
        f.until = d;
        break;
    }
    }
    result.rows = invoiceRows(db, f, &result.error);
    // run is true only when the read succeeded; the rows may still be empty.
    result.run = result.error.isEmpty();
    return result;
}

QList<InvoiceRow> monthSearch(const QSqlDatabase &db, int year, int month, QString *error)
{
    InvoiceFilter f;
    f.from = QDate(year, month, 1);
    // The first of the next month minus one day gives the month's last day, for example the 29th
    // for February of a leap year.
    f.until = f.from.addMonths(1).addDays(-1);
    return invoiceRows(db, f, error);
}

std::optional<QList<InvoiceRow>> numberSearch(const QSqlDatabase &db, const QString &from, const QString &until,
                                              int year, QString *error)
{
    const double a = leadingValue(from);
    const double b = leadingValue(until);
    // Both numbers must be positive and in order: 10 to 5, or 0 to 8, returns nullopt with the
    // error untouched.
    if (!(a > 0 && b > 0 && a <= b))
        return std::nullopt;
    InvoiceFilter f;
    f.year = year;
    f.numberFrom = a;
    f.numberUntil = b;
    QString reason;
    QList<InvoiceRow> rows = invoiceRows(db, f, &reason);
    if (!reason.isEmpty()) {
        // The reason from invoiceRows is already the read-failed message, so it is passed on as
        // is.
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return rows;
}

InvoiceDeleteOutcome invoice::elimina(const QSqlDatabase &constDb, Dialogs &dialogs, StatusLine &status,
                                      const InvoiceRow &row)
{
    // A copy of the handle, which Qt makes refer to the same connection, usable where a non-const
    // database is needed.
    QSqlDatabase db = constDb;
    const QString key = QString::number(row.fattura) + QStringLiteral(" - ") + plainDate(row.data)
                        + QStringLiteral(" - ") + row.totaleText();
    status.setPanel(1, QStringLiteral("In eliminazione:"));
    status.setPanel(2, key);
    // Restores the invoice's usual status panels and passes the outcome through.
    auto keep = [&](InvoiceDeleteOutcome outcome) {
        status.setPanel(1, QStringLiteral("Fattura:"));
        status.setPanel(2, QString::number(row.fattura) + QStringLiteral(" - ") + row.totaleText());
        return outcome;
    };
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + key, QStringLiteral("Avviso:"),
                          MessageIcon::Question))
        return keep(InvoiceDeleteOutcome::Declined);

    // The year comes from the row's date, not from its anno field.
    const int year = row.data.year();
    QSqlQuery find = db::invoices::selectRowidAndCustomer(db, year, row.fattura);
    auto readFailed = [&](const QString &reason) {
        dialogs.message(db::readFailedMessage(reason), QStringLiteral("Errore"), MessageIcon::Critical);
        return keep(InvoiceDeleteOutcome::Failed);
    };
    // No row and no error means the invoice is gone; a failure shows the read error instead.
    if (!find.next()) {
        const QString reason = db::failure(find);
        return reason.isEmpty() ? InvoiceDeleteOutcome::NotFound : readFailed(reason);
    }
    const QVariant rowid = find.value(0);
    const QVariant customer = find.value(1);

    QList<QPair<qint64, QString>> lines; // Id, IdDDT
    // lineYears runs in parallel with lines, index by index.
    QList<qint64> lineYears;
    QSqlQuery l = db::ddtlines::selectKeysOfInvoice(db, row.fattura, year);
    while (l.next()) {
        lines.append({l.value(0).toLongLong(), l.value(1).toString()});
        lineYears.append(l.value(2).toLongLong());
    }
    // A walk cut short by a read error would free only some of the DDTs.
    if (const QString reason = db::failure(l); !reason.isEmpty())
        return readFailed(reason);
    // The second question is asked only when lines exist; declining writes nothing.
    if (!lines.isEmpty()
        && !dialogs.askYesNo(key + QStringLiteral(" ha movimenti attivi vuoi cancellarli?"), QStringLiteral("Avviso:"),
                             MessageIcon::Question))
        return keep(InvoiceDeleteOutcome::KeptLines);

    // Every write below shares this transaction, so a failure at any step leaves the invoice, its
    // lines and its DDTs as they were.
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        dialogs.message(QStringLiteral("Eliminazione non riuscita: ") + transaction.error(), QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return keep(InvoiceDeleteOutcome::Failed);
    }
    // Each step runs only while the ones before succeeded; reason keeps the
    // engine's words of the first that failed.
    QString reason;
    for (qsizetype i = 0; reason.isEmpty() && i < lines.size(); ++i) {
        const auto &[id, ddt] = lines[i];
        // A line whose IdDDT is "0" came from no DDT and is deleted outright. Any other line has
        // its DDT freed and is then detached itself.
        if (ddt == QLatin1String("0")) {
            if (reason.isEmpty())
                reason = db::failure(db::ddtlines::deleteById(db, id));
            continue;
        }
        // The DDT is found by the line's year, its IdDDT and the invoice number. When none is
        // found and the read succeeded, the reason stays empty and the line is still detached.
        QSqlQuery d = db::ddts::selectAttachedRowid(db, lineYears[i], ddt, row.fattura);
        if (d.next())
            reason = db::failure(db::ddts::detach(db, d.value(0)));
        else
            reason = db::failure(d);
        if (reason.isEmpty())
            reason = db::failure(db::ddtlines::detachById(db, id));
    }
    // Every DDT attached to the invoice is freed, those without lines included,
    // so that none comes back in a later invoice of the same number and year.
    if (reason.isEmpty())
        reason = db::failure(db::ddts::detachAllOfInvoice(db, row.fattura, year, customer));
    if (reason.isEmpty())
        reason = db::failure(db::instalments::deleteOfInvoice(db, row.fattura, year));
    if (reason.isEmpty())
        reason = db::failure(db::invoices::deleteByRowid(db, rowid));
    // A failed commit is handled like a failed step.
    if (reason.isEmpty() && !transaction.commit())
        reason = transaction.error();
    if (!reason.isEmpty()) {
        // The panels are restored before the error message is shown.
        transaction.rollback();
        keep(InvoiceDeleteOutcome::Failed);
        dialogs.message(QStringLiteral("Eliminazione non riuscita: ") + reason, QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return InvoiceDeleteOutcome::Failed;
    }
    return InvoiceDeleteOutcome::Deleted;
}

} // namespace brevano::documents
