/*
 * Builds the receipt register from the Ricevute table. receiptRows turns a ReceiptFilter into one
 * condition per set field, with its bound values, and reads each receipt's number, date, year,
 * note and total. The quick, month and number searches only fill a filter and hand it to
 * receiptRows. The status total sums the totals of the rows already read. eliminaRicevuta asks
 * first and reports what happened as an outcome. receiptArticles reads the price-list articles
 * that start with the typed text. A failed read gives nullopt, and the message goes through the
 * error pointer when one is given.
 */
#include "documents/receiptregister.h"
#include "db/tables/pricelisttable.h"
#include "db/tables/receiptstable.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "app/statusline.h"
#include "db/likepattern.h"
#include "db/query.h"
#include "db/schema.h"
#include "documents/receipt.h"

#include <QSqlQuery>
#include <QStringList>

namespace brevano::documents {

namespace {

// Shows money with grouped thousands and always two decimals, as both the register rows and its
// status total show it.
QString money(double v)
{
    return formatNumber(v, QStringLiteral("###,###,###.00"));
}

} // namespace

QString ReceiptRow::totaleText() const
{
    return QStringLiteral("€ ") + money(totale);
}

std::optional<QList<ReceiptRow>> receiptRows(const QSqlDatabase &db, const ReceiptFilter &f, QString *error)
{
    // Each field of the filter that is set adds its condition and its values in the same order, so
    // every placeholder stays paired with its value.
    QStringList where;
    QVariantList values;
    if (f.number) {
        where << QStringLiteral("ricevuta = ?");
        values << *f.number;
    }
    if (f.year) {
        where << QStringLiteral("anno = ?");
        values << *f.year;
    }
    // The end is moved one day on and compared with "<", so the whole last day is included. With
    // from and until on the same day, the range runs from that day up to, but not including, the
    // next one.
    if (f.from.isValid() && f.until.isValid()) {
        where << QStringLiteral("data >= ? AND data < ?");
        values << db::toDbDate(f.from) << db::toDbDate(f.until.addDays(1));
    }
    // Both number bounds are needed; one bound alone adds no condition.
    if (f.numberFrom && f.numberUntil) {
        where << QStringLiteral("ricevuta >= ? AND ricevuta <= ?");
        values << *f.numberFrom << *f.numberUntil;
    }
    QList<ReceiptRow> rows;
    QSqlQuery q = db::receipts::selectRegister(db, where, values);
    // Columns are read by position: number, date, year, note, total, in the order selectRegister
    // gives them.
    while (q.next()) {
        ReceiptRow r;
        r.ricevuta = q.value(0).toLongLong();
        r.data = db::fromDbDate(q.value(1));
        r.anno = q.value(2).toInt();
        r.note = q.value(3).toString();
        r.totale = q.value(4).toDouble();
        rows.append(r);
    }
    // The failure is checked after the loop, so a read that breaks partway gives nullopt rather
    // than the rows read so far.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return std::nullopt;
    }
    return rows;
}

QString receiptRegisterTotals(const QList<ReceiptRow> &rows)
{
    double sum = 0;
    for (const ReceiptRow &r : rows)
        sum += r.totale;
    return QStringLiteral("ricevute € ") + money(sum);
}

ReceiptSearchResult receiptQuickSearch(const QSqlDatabase &db, const ReceiptQuickSearch &s)
{
    // result.run stays false on each early return, so the caller keeps the list it shows.
    ReceiptSearchResult result;
    ReceiptFilter f;
    switch (s.field) {
    case ReceiptSearchField::Ricevuta: {
        const double v = leadingValue(s.text);
        // A value below 0 searches nothing. A value of 0 sets no number, so every receipt is
        // listed, limited to the year only when currentYear is set.
        if (v < 0)
            return result;
        if (v > 0)
            f.number = static_cast<qint64>(v);
        if (s.currentYear)
            f.year = s.year;
        break;
    }
    // Receipts have no customer, so this choice never runs a search.
    case ReceiptSearchField::Cliente: return result;
    case ReceiptSearchField::Data: {
        // Empty text runs no search and is not marked invalid; only text that fails to parse sets
        // invalid.
        if (s.text.isEmpty())
            return result;
        // Day and month take one or two digits and the year four; the text is trimmed first.
        const QDate d = QDate::fromString(s.text.trimmed(), QStringLiteral("d/M/yyyy"));
        if (!d.isValid()) {
            result.invalid = true;
            return result;
        }
        // The same day at both ends selects just that day, through the one-day shift in
        // receiptRows.
        f.from = d;
        f.until = d;
        break;
    }
    }
    // On a failed read, receiptRows fills result.error and run stays false.
    if (auto rows = receiptRows(db, f, &result.error)) {
        result.rows = *rows;
        result.run = true;
    }
    return result;
}

std::optional<QList<ReceiptRow>> receiptMonthSearch(const QSqlDatabase &db, int year, int month, QString *error)
{
    ReceiptFilter f;
    f.from = QDate(year, month, 1);
    // until is the month's last day, because receiptRows adds one day itself. For February of a
    // leap year, until is the 29th and the condition stops before the 1st of March.
    f.until = f.from.addMonths(1).addDays(-1);
    return receiptRows(db, f, error);
}

std::optional<QList<ReceiptRow>> receiptNumberSearch(const QSqlDatabase &db, const QString &from, const QString &until,
                                                     int year, QString *error)
{
    const double a = leadingValue(from);
    const double b = leadingValue(until);
    // Both ends must be positive and in order; otherwise nullopt is returned and error is left
    // untouched, which tells this case apart from a failed read.
    if (!(a > 0 && b > 0 && a <= b))
        return std::nullopt;
    ReceiptFilter f;
    f.year = year;
    f.numberFrom = a;
    f.numberUntil = b;
    return receiptRows(db, f, error);
}

ReceiptDeleteOutcome eliminaRicevuta(const QSqlDatabase &db, Dialogs &dialogs, StatusLine &status,
                                     const ReceiptRow &row)
{
    // The key is number, date and note. It appears both on the status line and in the question.
    const QString key =
        QString::number(row.ricevuta) + QStringLiteral(" - ") + plainDate(row.data) + QStringLiteral(" - ") + row.note;
    status.setPanel(1, QStringLiteral("In eliminazione:"));
    status.setPanel(2, key);
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + key, QStringLiteral("Avviso:"),
                          MessageIcon::Question)) {
        // On a refusal the status line goes back to the receipt panel, which shows the number and
        // note without the date.
        status.setPanel(1, QStringLiteral("Ricevuta:"));
        status.setPanel(2, QString::number(row.ricevuta) + QStringLiteral(" - ") + row.note);
        return ReceiptDeleteOutcome::Declined;
    }
    // The row is found by the year of its date and its number.
    QSqlQuery q = db::receipts::remove(db, row.data.year(), row.ricevuta);
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        dialogs.message(QStringLiteral("Eliminazione non riuscita: ") + reason, QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return ReceiptDeleteOutcome::Failed;
    }
    // A statement that succeeds but matches no row gives NotFound, not Deleted.
    return q.numRowsAffected() > 0 ? ReceiptDeleteOutcome::Deleted : ReceiptDeleteOutcome::NotFound;
}

std::optional<QList<ReceiptArticle>> receiptArticles(const QSqlDatabase &db, const QString &text, bool byCode,
                                                     QString *error)
{
    // byCode chooses the CO column; otherwise the prefix is matched against Descrizione.
    const QString field = byCode ? QStringLiteral("CO") : QStringLiteral("Descrizione");
    QSqlQuery q = db::pricelist::receiptArticles(db, field, db::likePrefix(text));
    QList<ReceiptArticle> rows;
    // Columns are taken by position, in the order of ReceiptArticle's fields: code, description,
    // price, VAT, minimum, unit.
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                     q.value(4).toDouble(), q.value(5).toString()});
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return std::nullopt;
    }
    return rows;
}

} // namespace brevano::documents
