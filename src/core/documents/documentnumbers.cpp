/*
 * Proposes the next number for DDTs, quotes and receipts of a calendar year, and normalises a
 * typed DDT number. DDT and quote proposals scan every number dated in the year and compute the
 * result here from leadingValue, while the receipt proposal reads the stored highest number
 * directly. Each read is checked afterwards through readFailed, so a proposal is made only from a
 * complete read.
 */
#include "documents/documentnumbers.h"
#include "db/tables/ddttable.h"
#include "db/tables/receiptstable.h"

#include "app/numberread.h"
#include "db/query.h"
#include "documents/yearrange.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace brevano::documents {

bool isQuote(const QString &numero)
{
    // The comparison ignores case, so "p-7" counts as a quote too.
    return numero.startsWith(QLatin1String("P-"), Qt::CaseInsensitive);
}

namespace {

bool readFailed(const QSqlQuery &q, QString *error)
{
    const QString reason = db::failure(q);
    if (reason.isEmpty())
        return false;
    if (error)
        *error = db::readFailedMessage(reason);
    return true;
}

} // namespace

qint64 ultimaDDT(const QSqlDatabase &db, int year, QString *error)
{
    const DateRange r = yearRange(year);
    QSqlQuery q = db::ddts::selectNumbers(db, r.from, r.until);
    bool any = false;
    double highest = 0;
    while (q.next()) {
        const double v = leadingValue(q.value(0).toString());
        // The first value seeds highest, so the result comes from the year's numbers even when
        // they all read below 0.
        highest = any ? std::max(highest, v) : v;
        any = true;
    }
    if (readFailed(q, error))
        return 0;
    // Example: numbers "12", "12.5" and "3" give floor(12.5) + 1 = 13.
    return any ? static_cast<qint64>(std::floor(highest)) + 1 : 1;
}

QString ultimaPREV(const QSqlDatabase &db, int year, QString *error)
{
    const DateRange r = yearRange(year);
    QSqlQuery q = db::ddts::selectQuoteNumbers(db, r.from, r.until);
    QList<qint64> values;
    // mid(2) drops the "P-" before reading the sequence value.
    while (q.next())
        values.append(static_cast<qint64>(leadingValue(q.value(0).toString().mid(2))));
    if (readFailed(q, error))
        return QString();
    if (values.isEmpty())
        return QStringLiteral("P-1");
    std::sort(values.begin(), values.end());
    // Trace for P-2, P-5: sorted 2, 5; at i = 0, 2 > 1 and 5 - 1 != 2, so P-4. For P-1, P-3 the
    // first value is 1 and is skipped, so the loop ends and last + 1 gives P-4.
    for (qsizetype i = 0; i + 1 < values.size(); ++i)
        if (values[i] > 1 && values[i + 1] - 1 != values[i])
            return QStringLiteral("P-%1").arg(values[i + 1] - 1);
    return QStringLiteral("P-%1").arg(values.last() + 1);
}

qint64 ultimaRIC(const QSqlDatabase &db, int year, QString *error)
{
    QSqlQuery q = db::receipts::selectHighestNumber(db, year);
    const bool row = q.next();
    if (readFailed(q, error))
        return 0;
    // No row and a Null maximum both mean the year has no receipts yet.
    if (!row || q.value(0).isNull())
        return 1;
    return q.value(0).toLongLong() + 1;
}

QString canonicalNumber(const QString &numero)
{
    if (isQuote(numero))
        return numero;
    // Example: "012" reads as 12 and becomes "12".
    return QString::number(static_cast<qint64>(leadingValue(numero)));
}

} // namespace brevano::documents
