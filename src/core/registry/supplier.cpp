/*
 * Reads the Fornitori register through the supplier table queries, either every row or a prefix
 * search on one column picked from a fixed caption table, and turns rows into the icons the
 * register shows. readRows is the shared walk that turns a damaged read into an error and an empty
 * list; fail copies the query's error text into error when one is given. Deletion first looks up
 * the first row holding the code, then removes that row by rowid, so duplicate codes lose one row
 * per call.
 */
#include "registry/supplier.h"
#include "db/likepattern.h"
#include "db/query.h"
#include "db/tables/supplierstable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::registry {

namespace {

// The search choices and the columns they stand for.
struct SearchField {
    const char *caption;
    const char *column;
};
// The order here is the order of the "In:" box, as supplierSearchFields lists it.
const SearchField kSearchFields[] = {
    {"Ragione Sociale", "RS"}, {"PI", "PI"},       {"Indirizzo", "Indirizzo"}, {"CAP", "CAP"}, {"Citta", "Citta"},
    {"Telefono", "Telefono"},  {"Email", "email"}, {"Note", "note"},
};

QList<Supplier> readRows(QSqlQuery &q, QString *error)
{
    QList<Supplier> rows;
    while (q.next())
        rows.append(db::suppliers::fromRecord(q));
    // A walk ended by a damaged page is an error, not a shorter list.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return {};
    }
    return rows;
}

bool fail(const QSqlQuery &q, QString *error)
{
    if (error)
        *error = db::errorText(q);
    return false;
}

} // namespace

QList<SupplierIcon> supplierIcons(const QList<Supplier> &rows)
{
    QList<SupplierIcon> icons;
    icons.reserve(rows.size());
    // Carried across rows: a row with an unknown TIPO repeats the last known icon, e.g. TIPO F, X,
    // V gives Supplier, Supplier, Carrier.
    SupplierIcon previous = SupplierIcon::None;
    for (const Supplier &s : rows) {
        if (s.tipo == supplierType())
            previous = SupplierIcon::Supplier;
        else if (s.tipo == carrierType())
            previous = SupplierIcon::Carrier;
        icons.append(previous);
    }
    return icons;
}

QList<Supplier> allSuppliers(const QSqlDatabase &db, QString *error)
{
    QSqlQuery q = db::suppliers::all(db);
    if (!db::succeeded(q)) {
        fail(q, error);
        return {};
    }
    return readRows(q, error);
}

QStringList supplierSearchFields()
{
    QStringList out;
    for (const SearchField &f : kSearchFields)
        out.append(QString::fromLatin1(f.caption));
    return out;
}

QList<Supplier> searchSuppliers(const QSqlDatabase &db, const QString &field, const QString &text, QString *error)
{
    const char *column = nullptr;
    // The captions here are distinct, so at most one entry matches; the loop runs to the end
    // either way.
    for (const SearchField &f : kSearchFields)
        if (field == QLatin1String(f.caption))
            column = f.column;
    if (!column)
        return {};
    // Only the column name of the table above reaches the SQL text.
    QSqlQuery q = db::suppliers::search(db, QString::fromLatin1(column), db::likePrefix(text));
    if (!db::succeeded(q)) {
        fail(q, error);
        return {};
    }
    return readRows(q, error);
}

QString supplierName(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = db::suppliers::firstName(db, id);
    // A failed query and a missing supplier both give an empty name.
    if (!db::succeeded(q) || !q.next())
        return QString();
    return q.value(0).toString();
}

SupplierDeleteOutcome deleteSupplier(const QSqlDatabase &db, qint64 id, QString *error)
{
    QSqlQuery q = db::suppliers::firstRowid(db, id);
    if (!db::succeeded(q))
        return fail(q, error), SupplierDeleteOutcome::Failed;
    if (!q.next())
        return db::succeeded(q) ? SupplierDeleteOutcome::Missing : (fail(q, error), SupplierDeleteOutcome::Failed);
    const qint64 rowid = q.value(0).toLongLong();
    QSqlQuery del = db::suppliers::removeRow(db, rowid);
    if (!db::succeeded(del))
        return fail(del, error), SupplierDeleteOutcome::Failed;
    return SupplierDeleteOutcome::Deleted;
}

} // namespace brevano::registry
