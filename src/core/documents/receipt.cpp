/*
 * Reads, totals and saves receipts of a fixed number of lines, keyed by number and year.
 * loadReceipt takes a row snapshot before it reads the values, and saveReceipt compares that
 * snapshot inside the update's transaction, so a change stored meanwhile is never overwritten. A
 * new receipt goes through insertIfFree, which holds the year's number lock, so a number already
 * used is reported instead of written twice. Every refusal or failure is shown through Dialogs and
 * returns a result with saved false. The remaining helpers compute unit prices, line amounts and
 * the window's running totals.
 */
#include "documents/receipt.h"
#include "db/tables/receiptstable.h"

#include "app/dialogs.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "db/writelock.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace brevano::documents {

namespace {

const QString kAttention = QStringLiteral("Attenzione");

// A line's amount as typed: a number in the Italian form, an empty field 0.
std::optional<double> typedAmount(const QString &text)
{
    // A blank amount counts as 0, while any other text that is not a number gives none, and
    // saveReceipt refuses it.
    if (text.trimmed().isEmpty())
        return 0.0;
    return localeNumber(text);
}

// The receipt number as typed: a whole number from 1 up.
std::optional<qint64> typedNumber(const QString &text)
{
    // Checked after trimming: " 12 " and "0012" give 12; "0", "-3", "1,5" and ten digits give
    // none.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const qint64 n = t.toLongLong();
    return n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

QString receiptKey(qint64 number, int year)
{
    return QStringLiteral("N. %1 del %2").arg(number).arg(year);
}

// A new receipt written when its number is still free in the year, in one
// transaction under the lock of the year's receipt numbers (writelock.h), so
// that of two desks taking the same number the second finds it taken. The
// rows written (0: the number is taken), -1 with the reason on a failure.
int insertIfFree(const QSqlDatabase &db, qint64 number, int year, const QVariant &date, const QVariantList &values,
                 QString *reason)
{
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        *reason = transaction.error();
        return -1;
    }
    if (!db::lockNumbers(db, QStringLiteral("Ricevute"), year, reason))
        return -1;
    const QSqlQuery q = db::receipts::insertIfFree(db, number, year, date, values);
    if (!db::succeeded(q)) {
        *reason = db::failure(q);
        return -1;
    }
    // Only a single written row is committed. 0 means the number is already used in that year, and
    // the transaction is then left uncommitted.
    const int rows = q.numRowsAffected();
    if (rows == 1 && !transaction.commit()) {
        *reason = transaction.error();
        return -1;
    }
    return rows;
}

} // namespace

double Receipt::total() const
{
    double sum = 0;
    for (const ReceiptLine &l : lines)
        sum += l.amount;
    return sum;
}

double receiptNetAmount(double amount)
{
    // An amount of 120 gives 100; saveReceipt stores this next to each line's typed amount.
    return amount / 1.2;
}

std::optional<Receipt> loadReceipt(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    // The snapshot before the values shown: a change made in between makes
    // the save ask, never lets it write over the change.
    db::RowSnapshot snapshot;
    if (!snapshot.add(db, QStringLiteral("Ricevute"), {QStringLiteral("ricevuta"), QStringLiteral("anno")},
                      {number, year}, error))
        return std::nullopt;
    QSqlQuery q = db::receipts::selectReceipt(db, number, year);
    // A receipt that does not exist returns none and leaves error untouched; error is set here
    // only when the read itself failed and error is not null.
    if (!q.next()) {
        if (const QString reason = db::failure(q); !reason.isEmpty() && error)
            *error = db::readFailedMessage(reason);
        return std::nullopt;
    }
    Receipt r;
    r.snapshot = snapshot;
    r.number = q.value(0).toLongLong();
    r.date = db::fromDbDate(q.value(1));
    r.note = q.value(2).toString();
    for (int k = 0; k < kReceiptLines; ++k) {
        ReceiptLine &l = r.lines[k];
        const int at = 3 + 4 * k;
        l.descr = q.value(at).toString();
        l.quantity = q.value(at + 1).toLongLong();
        l.unitPrice = q.value(at + 2).toDouble();
        l.amount = q.value(at + 3).toDouble();
    }
    return r;
}

// Gives 0 both for a missing receipt and for one that could not be read; error carries whatever
// loadReceipt reported.
double totaleric(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QString reason;
    const std::optional<Receipt> r = loadReceipt(db, number, year, &reason);
    if (error)
        *error = reason;
    return r ? r->total() : 0;
}

double receiptUnitPrice(double price, double vatRate)
{
    // Price 10 at rate 22 gives 12.2.
    return price + price * vatRate / 100;
}

QString receiptAmountText(double unitPrice, qint64 quantity)
{
    return plainNumber(unitPrice * double(quantity));
}

ReceiptTotals receiptTotals(const ReceiptEntryLines &lines)
{
    ReceiptTotals t;
    for (const ReceiptEntryLine &l : lines) {
        t.quantity += l.quantity;
        // An amount that is not a number counts as 0 in this running total, although saveReceipt
        // refuses it.
        t.amount += typedAmount(l.amountText).value_or(0);
    }
    return t;
}

ReceiptSaveResult saveReceipt(const QSqlDatabase &db, Dialogs &dialogs, const ReceiptSave &entry)
{
    ReceiptSaveResult result;
    const std::optional<qint64> number = typedNumber(entry.numberText);
    if (!number) {
        dialogs.message(QStringLiteral("Il numero della ricevuta deve essere un numero intero maggiore di 0: "
                                       "nessuna ricevuta salvata."),
                        kAttention, MessageIcon::Warning);
        return result;
    }
    // The year comes from the date, so moving an opened receipt's date into another year is
    // refused below.
    const int year = entry.date.year();
    QVariantList values;
    // Every line is checked before anything is written. The first amount that is not a number
    // stops the save, naming its line counted from 1. Each line adds five values, the net amount
    // derived from the typed one.
    for (int k = 0; k < kReceiptLines; ++k) {
        const ReceiptEntryLine &l = entry.lines[k];
        const std::optional<double> amount = typedAmount(l.amountText);
        if (!amount) {
            dialogs.message(QStringLiteral("L'importo della riga %1 non è un numero: \"%2\". Nessuna ricevuta salvata.")
                                .arg(k + 1)
                                .arg(l.amountText),
                            kAttention, MessageIcon::Warning);
            return result;
        }
        // Text columns keep "" for a line without text.
        values << (l.descr.isNull() ? QStringLiteral("") : l.descr) << l.quantity << l.unitPrice
               << receiptNetAmount(*amount) << *amount;
    }
    int rows = -1;
    QString reason;
    // Only the change path opens a transaction here; insertIfFree commits its own, so the commit
    // at the end applies to changes alone.
    std::optional<db::Transaction> transaction;
    if (!entry.opened) {
        rows = insertIfFree(db, *number, year, db::toDbDate(entry.date), values, &reason);
    } else {
        const auto [openNumber, openYear] = *entry.opened;
        // Number and year are the receipt's key, so a change may alter neither.
        if (openNumber != *number || openYear != year) {
            dialogs.message(QStringLiteral("La ricevuta aperta è la %1: il numero e l'anno della data non si possono "
                                           "cambiare. Nessuna modifica salvata.")
                                .arg(receiptKey(openNumber, openYear)),
                            kAttention, MessageIcon::Warning);
            return result;
        }
        transaction.emplace(db);
        if (!transaction->begun()) {
            dialogs.message(QStringLiteral("Ricevuta non salvata: ") + transaction->error(), QStringLiteral("Errore"),
                            MessageIcon::Critical);
            return result;
        }
        // The snapshot is compared inside the transaction and before the update, so no write
        // happens unless the stored row still matches what was loaded.
        switch (entry.loaded.compare(db, &reason)) {
        case db::StoredChange::None: break;
        case db::StoredChange::Unread:
            dialogs.message(QStringLiteral("Ricevuta non salvata: ") + reason, QStringLiteral("Errore"),
                            MessageIcon::Critical);
            return result;
        case db::StoredChange::Changed:
            transaction->rollback();
            // The user's answer is returned as reload; nothing is written either way.
            result.reload = dialogs.askYesNo(db::changedElsewhereQuestion(kReceiptNoun),
                                             QString::fromLatin1(db::kElsewhereTitle), MessageIcon::Question);
            return result;
        case db::StoredChange::Deleted:
            transaction->rollback();
            dialogs.message(db::deletedElsewhereMessage(kReceiptNoun), QString::fromLatin1(db::kElsewhereTitle),
                            MessageIcon::Warning);
            return result;
        }
        const QSqlQuery q = db::receipts::update(db, *number, year, db::toDbDate(entry.date), values);
        reason = db::failure(q);
        if (reason.isEmpty())
            rows = q.numRowsAffected();
    }
    if (rows < 0) {
        dialogs.message(QStringLiteral("Ricevuta non salvata: ") + reason, QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return result;
    }
    // 0 rows means the opened receipt no longer exists on the change path, or that the number is
    // already used on the new-receipt path.
    if (rows != 1) {
        dialogs.message(entry.opened ? QStringLiteral("La ricevuta %1 non esiste più: nessuna modifica salvata.")
                                           .arg(receiptKey(*number, year))
                                     : QStringLiteral("Esiste già la ricevuta %1: scegliere un altro numero. "
                                                      "Nessuna ricevuta salvata.")
                                           .arg(receiptKey(*number, year)),
                        kAttention, MessageIcon::Warning);
        return result;
    }
    if (transaction && !transaction->commit()) {
        dialogs.message(QStringLiteral("Ricevuta non salvata: ") + transaction->error(), QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return result;
    }
    // Number and year are filled only on success.
    result.saved = true;
    result.number = *number;
    result.year = year;
    return result;
}

} // namespace brevano::documents
