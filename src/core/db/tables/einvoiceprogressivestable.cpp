/*
 * Hands out the progressive of each electronic-invoice file. next locks the table, reads the
 * highest progressive stored, adds one in base 36 and writes five characters; record then inserts
 * it with the invoice's year, number and date.
 */
#include "db/tables/einvoiceprogressivestable.h"

#include "db/query.h"
#include "db/schema.h"
#include "db/writelock.h"

#include <QVariant>

namespace brevano::db::einvoiceprogressives {

namespace {

// A character's index is its digit value: "A" is 10 and "Z" is 35.
const QString kDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

} // namespace

QString next(const QSqlDatabase &db, QString *error)
{
    // Five characters of the same width order as their values: the
    // highest text is the highest number. Read under the table's lock, in
    // the transaction that records it (writelock.h).
    QString reason;
    if (!lockNumbers(db, QStringLiteral("ProgressiviFatturaElettronica"), 0, error))
        return QString();
    const QVariant highest = firstValue(
        db, QStringLiteral("SELECT MAX(Progressivo) FROM ProgressiviFatturaElettronica"), {}, nullptr, &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return QString();
    }
    qint64 value = 0;
    // Upper-casing lets lower-case letters count, and other characters count as 0. With no rows
    // MAX is Null, the text is empty, and the first progressive is "00001".
    const QString text = highest.toString().toUpper();
    for (const QChar c : text) {
        const qsizetype digit = kDigits.indexOf(c);
        value = value * 36 + (digit < 0 ? 0 : digit);
    }
    ++value;
    QString out;
    for (int i = 0; i < 5; ++i) {
        out.prepend(kDigits.at(static_cast<qsizetype>(value % 36)));
        value /= 36;
    }
    // Anything left over means a sixth character was needed: "ZZZZZ" is 60466175, and one more
    // leaves 1 here.
    if (value != 0) {
        if (error)
            *error = QStringLiteral("progressivi esauriti");
        return QString();
    }
    return out;
}

bool record(const QSqlDatabase &db, const QString &progressive, int year, qint64 number, const QDate &date,
            QString *error)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("INSERT INTO ProgressiviFatturaElettronica (Progressivo, Anno, Fattura, "
                                          "Scritto) VALUES (?, ?, ?, ?)"),
                           {progressive, year, number, toDbDate(date)});
    if (!succeeded(q)) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

} // namespace brevano::db::einvoiceprogressives
