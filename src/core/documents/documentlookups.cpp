/*
 * Thin wrappers that turn table reads into the plain answers the document windows need: names by
 * Id, a DDT's destination and invoice year by number and date, whether a DDT has lines, and Id and
 * name lists for the customer and carrier pickers. Look-ups keyed by date first widen the date to
 * its calendar year with yearRange and pass those bounds to the table call. Picker lists go
 * through pick, which reads a query to its end and discards everything read when the query reports
 * a failure.
 */
#include "documents/documentlookups.h"
#include "db/tables/customerstable.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/ddttable.h"
#include "db/tables/supplierstable.h"

#include "db/likepattern.h"
#include "db/query.h"
#include "documents/yearrange.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::documents {

namespace {

// Column 0 is read as the Id and column 1 as the name; the failure check comes after the loop
// because a read can stop part way through the rows.
QList<PickRow> pick(QSqlQuery q, QString *error)
{
    QList<PickRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        // A partial list is never returned: on failure the caller gets an empty list, with error
        // set when given.
        return {};
    }
    return rows;
}

} // namespace

QString clientedesc(const QSqlDatabase &db, qint64 id, QString *error)
{
    return db::customers::name(db, id, error).toString();
}

QString fornitoredesc(const QSqlDatabase &db, qint64 id, QString *error)
{
    return db::suppliers::name(db, id, nullptr, error).toString();
}

QString fornitoredest(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error)
{
    // By the year of the date: Anno holds the invoice's year once the DDT is invoiced.
    const DateRange r = yearRange(data.year());
    return db::ddts::destination(db, numero, r.from, r.until, error).toString();
}

qint64 trovacliente(const QSqlDatabase &db, const QString &text, QString *error)
{
    // The text is wrapped as a "contains" LIKE pattern and matches are taken in alphabetical
    // order, so "ross" finds the first of several names containing it; toLongLong turns an empty
    // or Null answer into 0.
    return db::customers::idByName(db, db::likeContains(text), db::customers::NameOrder::Alphabetical, error)
        .toLongLong();
}

qint64 fattann(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error)
{
    // Invoicing writes the invoice's year into the DDT's Anno; the invoice number
    // alone does not tell which year's invoice it is.
    const DateRange r = yearRange(data.year());
    return db::ddts::invoiceYear(db, numero, r.from, r.until, error).toLongLong();
}

bool contaDDT(const QSqlDatabase &db, const QString &numero, int year, QString *error)
{
    return db::ddtlines::documentHasLines(db, numero, year, error);
}

QList<PickRow> pickCustomers(const QSqlDatabase &db, const QString &prefix, QString *error)
{
    // An empty prefix lists every customer; likePrefix is applied only when there is something to
    // match.
    if (prefix.isEmpty())
        return pick(db::customers::idsAndNames(db), error);
    return pick(db::customers::idsAndNames(db, db::likePrefix(prefix)), error);
}

QList<PickRow> pickCarriers(const QSqlDatabase &db, const QString &prefix, QString *error)
{
    // Both calls pass the same flag true; only the pattern changes, with an empty QString for no
    // prefix.
    if (prefix.isEmpty())
        return pick(db::suppliers::pick(db, QString(), true), error);
    return pick(db::suppliers::pick(db, db::likePrefix(prefix), true), error);
}

} // namespace brevano::documents
