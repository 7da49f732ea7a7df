/*
 * Packs and unpacks the description~d1~d2~d3 text, and reads and writes table Pagamenti through
 * db::paymentterms. The readers collect rows into a local list and publish it only after the walk
 * ends without error. Updates and deletes map the affected row count to Done or NotFound.
 * insertPaymentTerm takes the next code and inserts the row inside one transaction.
 */
#include "registry/paymentterms.h"
#include "db/likepattern.h"
#include "db/query.h"

#include "db/tables/paymenttermstable.h"
#include "db/transaction.h"
#include "registry/customersearch.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::registry {

QString composePaymentTerms(const PaymentTerms &terms)
{
    const QChar sep(u'~');
    // Nothing is escaped: description "A~B" with 30, 60, 90 gives "A~B~30~60~90", which splits
    // back into "A", "B", "30" and "60~90".
    return terms.description + sep + terms.days1 + sep + terms.days2 + sep + terms.days3;
}

PaymentTerms splitPaymentTerms(const QString &text)
{
    PaymentTerms out;
    QString *parts[] = {&out.description, &out.days1, &out.days2, &out.days3};
    qsizetype start = 0;
    // "Ri.Ba.~30" traced: the first "~" at 6 gives description "Ri.Ba.", the next search finds
    // none, so days1 is "30" and the function returns with days2 and days3 empty.
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = text.indexOf(u'~', start);
        if (at < 0) {
            *parts[i] = text.mid(start);
            return out;
        }
        *parts[i] = text.mid(start, at - start);
        start = at + 1;
    }
    // Reached only after three separators; the whole remainder, with any further "~", becomes
    // days3.
    out.days3 = text.mid(start);
    return out;
}

qint64 ultimopaga(const QSqlDatabase &db, QString *error)
{
    return db::paymentterms::nextId(db, error);
}

namespace {

bool readRows(QSqlQuery q, QList<PaymentTermRow> *rows, QString *error)
{
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return false;
    }
    QList<PaymentTermRow> read;
    while (q.next())
        read.append(db::paymentterms::fromRecord(q));
    // A walk ended by a damaged page is an error, not a shorter list.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    *rows = read;
    return true;
}

PaymentTermWrite finish(const QSqlQuery &q, QString *error)
{
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return PaymentTermWrite::Failed;
    }
    // Zero affected rows (or a count the driver cannot give) means no row had that id: NotFound
    // rather than an error.
    return q.numRowsAffected() > 0 ? PaymentTermWrite::Done : PaymentTermWrite::NotFound;
}

} // namespace

bool allPaymentTerms(const QSqlDatabase &db, QList<PaymentTermRow> *rows, QString *error)
{
    return readRows(db::paymentterms::all(db), rows, error);
}

bool searchPaymentTerms(const QSqlDatabase &db, const QString &prefix, QList<PaymentTermRow> *rows, QString *error)
{
    return readRows(db::paymentterms::search(db, db::likePrefix(prefix)), rows, error);
}

bool insertPaymentTerm(const QSqlDatabase &db, const QString &descrizione, qint64 *newId, QString *error)
{
    // The Id is read and taken in one transaction (nextid.h).
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    // Zero is the failure value here; error is handed to ultimopaga, and returning before commit
    // leaves the transaction uncommitted.
    const qint64 id = ultimopaga(db, error);
    if (id == 0)
        return false;
    const QSqlQuery q = db::paymentterms::insert(db, {id, descrizione});
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return false;
    }
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    // newId is written only after the commit succeeded, so the caller never receives a code that
    // was not stored.
    if (newId)
        *newId = id;
    return true;
}

PaymentTermWrite updatePaymentTerm(const QSqlDatabase &db, qint64 id, const QString &descrizione, QString *error)
{
    return finish(db::paymentterms::update(db, {id, descrizione}), error);
}

PaymentTermWrite deletePaymentTerm(const QSqlDatabase &db, qint64 id, QString *error)
{
    return finish(db::paymentterms::remove(db, id), error);
}

} // namespace brevano::registry
