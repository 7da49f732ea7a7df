#include "registry/supplier.h"
#include "db/query.h"
#include "db/likepattern.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::registry {

namespace {

const char *const selectColumns =
    "SELECT Id, TIPO, RS, PI, Indirizzo, CAP, Citta, Telefono, email, note FROM Fornitori";

// The search choices and the columns they stand for.
struct SearchField {
    const char *caption;
    const char *column;
};
const SearchField searchFields[] = {
    {"Ragione Sociale", "RS"}, {"PI", "PI"},       {"Indirizzo", "Indirizzo"},
    {"CAP", "CAP"},            {"Citta", "Citta"}, {"Telefono", "Telefono"},
    {"Email", "email"},        {"Note", "note"},
};

QList<Supplier> readRows(QSqlQuery &q, QString *error)
{
    QList<Supplier> rows;
    while (q.next()) {
        Supplier s;
        s.id = q.value(0).toLongLong();
        s.tipo = q.value(1).toString();
        s.rs = q.value(2).toString();
        s.pi = q.value(3).toString();
        s.indirizzo = q.value(4).toString();
        s.cap = q.value(5).toString();
        s.citta = q.value(6).toString();
        s.telefono = q.value(7).toString();
        s.email = q.value(8).toString();
        s.note = q.value(9).toString();
        rows.append(s);
    }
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
        *error = q.lastError().text();
    return false;
}

} // namespace

QList<SupplierIcon> supplierIcons(const QList<Supplier> &rows)
{
    QList<SupplierIcon> icons;
    icons.reserve(rows.size());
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
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(selectColumns) + QStringLiteral(" ORDER BY rowid"))) {
        fail(q, error);
        return {};
    }
    return readRows(q, error);
}

QStringList supplierSearchFields()
{
    QStringList out;
    for (const SearchField &f : searchFields)
        out.append(QString::fromLatin1(f.caption));
    return out;
}

QList<Supplier> searchSuppliers(const QSqlDatabase &db, const QString &field,
                                const QString &text, QString *error)
{
    const char *column = nullptr;
    for (const SearchField &f : searchFields)
        if (field == QLatin1String(f.caption))
            column = f.column;
    if (!column)
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Only the column name of the table above reaches the SQL text.
    q.prepare(QString::fromLatin1(selectColumns)
              + QStringLiteral(" WHERE \"%1\" LIKE ? ESCAPE '\\' ORDER BY rowid")
                    .arg(QString::fromLatin1(column)));
    q.addBindValue(db::likePrefix(text));
    if (!q.exec()) {
        fail(q, error);
        return {};
    }
    return readRows(q, error);
}

QString supplierName(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT RS FROM Fornitori WHERE Id = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

SupplierDeleteOutcome deleteSupplier(const QSqlDatabase &db, qint64 id, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rowid FROM Fornitori WHERE Id = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(id);
    if (!q.exec())
        return fail(q, error), SupplierDeleteOutcome::Failed;
    if (!q.next())
        return db::succeeded(q) ? SupplierDeleteOutcome::Missing : (fail(q, error), SupplierDeleteOutcome::Failed);
    const qint64 rowid = q.value(0).toLongLong();
    QSqlQuery del(db);
    del.prepare(QStringLiteral("DELETE FROM Fornitori WHERE rowid = ?"));
    del.addBindValue(rowid);
    if (!del.exec())
        return fail(del, error), SupplierDeleteOutcome::Failed;
    return SupplierDeleteOutcome::Deleted;
}

} // namespace brevano::registry
