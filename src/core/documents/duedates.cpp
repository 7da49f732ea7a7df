/*
 * Reads an invoice's gross total, the residual of its unpaid instalments and its next due date,
 * and holds the plain helpers for due dates, instalment texts and the check of instalments against
 * the total. Each reader walks its query to the end and then asks readFailed whether the walk
 * stopped on an error; if so it answers 0 or the null date and leaves the message in error.
 * instalmentBalance instead reads total, count and sum from one query and keeps any failure inside
 * the result it returns.
 */
#include "documents/duedates.h"
#include "db/query.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/instalmentstable.h"

#include "app/dateformat.h"
#include "app/money.h"
#include "app/numberformat.h"
#include "db/nextid.h"
#include "db/query.h"
#include "db/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace brevano::documents {

namespace {

// Reports the failure of a walk; true when it failed.
bool readFailed(const QSqlQuery &q, QString *error)
{
    const QString reason = db::failure(q);
    if (!reason.isEmpty() && error)
        *error = db::readFailedMessage(reason);
    return !reason.isEmpty();
}

} // namespace

// Columns 0 and 1 are multiplied, column 2 is subtracted and column 3 is applied as a percentage:
// 10 × 3 − 5 gives a net of 25, and at 22 that adds 5.5, so 30.5 goes into the total.
double totale(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QSqlQuery q = db::ddtlines::selectAmountsOfInvoice(db, number, year);
    double total = 0;
    while (q.next()) {
        const double net = q.value(0).toDouble() * q.value(1).toDouble() - q.value(2).toDouble();
        total += net + net * q.value(3).toDouble() / 100;
    }
    // A sum already built is dropped when the walk failed, so a half-read invoice never shows a
    // partial total.
    return readFailed(q, error) ? 0 : total;
}

double residuo(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QSqlQuery q = db::instalments::selectAmountsInState(db, year, number, QString::fromLatin1(kInsoluto));
    double sum = 0;
    while (q.next())
        sum += q.value(0).toDouble();
    // Adding doubles can leave fractions below the cent; passing the sum through Money brings it
    // to the cent before it is returned.
    return readFailed(q, error) ? 0 : Money::fromDouble(sum).toDouble();
}

QDate proxscad(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    // Only the first row is read; when there is none, error is the only way to tell a failed read
    // from an invoice with nothing unpaid.
    QSqlQuery q = db::instalments::selectFirstDueInState(db, year, number, QString::fromLatin1(kInsoluto));
    if (q.next())
        return db::fromDbDate(q.value(0));
    readFailed(q, error);
    return QDate();
}

QString dueDateText(const QDate &date)
{
    return date.isValid() ? plainDate(date) : QString();
}

QDate allineascad(const QDate &date)
{
    if (!date.isValid())
        return date;
    // Day 15 goes to day 1 and day 16 goes to the month's last day, which is 28, 29, 30 or 31 by
    // daysInMonth.
    QDate d =
        date.day() <= 15 ? QDate(date.year(), date.month(), 1) : QDate(date.year(), date.month(), date.daysInMonth());
    // A last-of-month Saturday or Sunday moves into the next month, so an aligned date is not
    // always in the month it started from.
    if (d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(2);
    else if (d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    return d;
}

qint64 ultimaspesaScadenze(const QSqlDatabase &db, QString *error)
{
    return db::instalments::nextId(db, error);
}

QString instalmentDescription(const QString &stato, qint64 number)
{
    return stato + QStringLiteral(" fattura: ") + QString::number(number);
}

bool instalmentsMatch(double instalments, double total)
{
    // Both sides are compared as Money, so tiny floating differences below the cent do not count
    // as a mismatch.
    return Money::fromDouble(instalments) == Money::fromDouble(total);
}

QString instalmentMismatchMessage(double instalments, double total)
{
    const QString pattern = QStringLiteral("###,###,##0.00");
    return QStringLiteral("Le scadenze (") + formatNumber(instalments, pattern)
           + QStringLiteral(") non corrispondono al totale della fattura (") + formatNumber(total, pattern)
           + QStringLiteral(")");
}

QString InstalmentBalance::message() const
{
    if (!error.isEmpty())
        return QStringLiteral("Scadenze non verificate: ") + error;
    return matches() ? QString() : instalmentMismatchMessage(instalments, total);
}

InstalmentBalance instalmentBalance(const QSqlDatabase &db, qint64 number, int year)
{
    InstalmentBalance b;
    // The gross total goes in as SQL with two placeholders, so one query returns total, count and
    // sum together.
    QSqlQuery q = db::instalments::selectBalance(
        db, db::ddtlines::grossTotalSql(QStringLiteral("?"), QStringLiteral("?")), number, year);
    if (!db::succeeded(q) || !q.next()) {
        b.error = db::errorText(q);
        // matches() is true while count is 0, so without this fallback a failure whose engine text
        // is blank would read as all being well.
        if (b.error.trimmed().isEmpty())
            b.error = QStringLiteral("lettura non riuscita");
        return b;
    }
    b.total = q.value(0).toDouble();
    b.count = q.value(1).toInt();
    b.instalments = q.value(2).toDouble();
    return b;
}

} // namespace brevano::documents
