/*
 * Splits an invoice's total into up to three instalments dated by typed day counts and stores them
 * as one batch. planInstalments works only on values: it keeps the filled day fields in order,
 * divides the total into equal shares to the cent, and dates each share from the invoice date
 * through allineascad. creaScadenze reads the total and builds the plan. It refuses the plan when
 * any date is invalid, and otherwise inserts the rows with consecutive Ids inside one transaction.
 */
#include "documents/duedateplan.h"
#include "db/query.h"
#include "db/tables/instalmentstable.h"

#include "app/money.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "documents/duedates.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace brevano::documents {

namespace {

bool filled(const QString &days)
{
    return !days.trimmed().isEmpty();
}

// The invoice date moved on by a typed day count (its leading numeric value;
// a fraction of a day stays within that day).
QDate dueDate(const QDate &invoiceDate, const QString &days)
{
    // floor makes "30.7" count as 30 days and "-0.5" as -1.
    const double value = std::floor(leadingValue(days));
    // Counts are three characters at most; anything beyond a lifetime is no date.
    if (!std::isfinite(value) || std::fabs(value) > 36500)
        return QDate();
    return allineascad(invoiceDate.addDays(static_cast<qint64>(value)));
}

} // namespace

QList<PlannedInstalment> planInstalments(double total, const QDate &invoiceDate, const QString &days1,
                                         const QString &days2, const QString &days3)
{
    QList<PlannedInstalment> plan;
    // An empty first field means no plan at all, even when the second or third is filled.
    if (!filled(days1))
        return plan;
    QStringList counts{days1};
    // A blank middle field is skipped, so "30", "", "60" gives two instalments.
    if (filled(days2))
        counts.append(days2);
    if (filled(days3))
        counts.append(days3);
    const int n = static_cast<int>(counts.size());
    // Equal shares; the cents left over go to the first instalment.
    const Money share = Money::fromDouble(total / n);
    // Example: a total of 100 over 3 gives a share of 33.33 and a remainder of 0.01, so the first
    // instalment is 33.34.
    const Money remainder = Money::fromDouble(total) - share * n;
    for (int k = 0; k < n; ++k) {
        const Money amount = k == 0 ? share + remainder : share;
        plan.append({dueDate(invoiceDate, counts.at(k)), amount.toDouble()});
    }
    return plan;
}

PlanResult creaScadenze(const QSqlDatabase &constDb, const InvoiceRef &invoice, const QDate &invoiceDate,
                        const QString &days1, const QString &days2, const QString &days3, bool paid)
{
    QSqlDatabase db = constDb;
    PlanResult result;
    // Instalments of a total read in part would ask for the wrong amounts.
    QString readError;
    const double total = totale(db, invoice.number, invoice.year, &readError);
    if (!readError.isEmpty()) {
        result.message = QStringLiteral("Scadenze non create. ") + readError;
        return result;
    }
    const QList<PlannedInstalment> plan = planInstalments(total, invoiceDate, days1, days2, days3);
    // An empty plan counts as success with nothing created.
    if (plan.isEmpty()) {
        result.ok = true;
        return result;
    }
    for (const PlannedInstalment &p : plan) {
        // Checked before the transaction begins, so a bad day count writes nothing.
        if (!p.scadenza.isValid()) {
            result.message = QStringLiteral("Giorni di scadenza non validi: nessuna scadenza creata.");
            return result;
        }
    }
    const QString stato = QString::fromLatin1(paid ? kPagato : kInsoluto);
    const QString descrizione = instalmentDescription(stato, invoice.number);

    db::Transaction transaction(db);
    if (!transaction.begun()) {
        result.message = QStringLiteral("Scadenze non create: ") + transaction.error();
        return result;
    }
    QString error;
    // Ids run consecutively from the value read here, and id++ advances once per row.
    qint64 id = ultimaspesaScadenze(db, &error);
    bool ok = id > 0;
    for (qsizetype k = 0; ok && k < plan.size(); ++k) {
        const QSqlQuery q =
            db::instalments::insertPlanned(db, id++, invoice.year, invoice.number, invoice.customerId,
                                           db::toDbDate(plan.at(k).scadenza), plan.at(k).avere, stato, descrizione);
        ok = db::succeeded(q);
        if (!ok)
            error = db::errorText(q);
    }
    if (!ok || !transaction.commit()) {
        // error holds the text from the Id read or from the failed insert; when it is empty, the
        // commit failed.
        result.message = QStringLiteral("Scadenze non create: ") + (error.isEmpty() ? transaction.error() : error);
        return result;
    }
    result.ok = true;
    // created is the number of rows inserted; it stays 0 for an empty plan.
    result.created = static_cast<int>(plan.size());
    return result;
}

} // namespace brevano::documents
