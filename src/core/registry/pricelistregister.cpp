/*
 * Builds the price list grid of base articles and the supplier lookups it needs. The internal
 * query helper reads every supplier name into a hash first. It then runs the article query with a
 * caller-supplied WHERE, ORDER and bound values, and converts each Article into a PriceListRow
 * whose numbers are optional. priceListText turns a row into the text of one cell by column index.
 * Search and order entries map to fixed column expressions in fieldColumn, while typed text only
 * ever travels as a bound value. A "Fornitore" search first turns a supplier name into an Id with
 * fornitoreid.
 */
#include "registry/pricelistregister.h"
#include "db/likepattern.h"
#include "db/query.h"
#include "db/tables/supplierstable.h"

#include "app/numberformat.h"
#include "registry/stock.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace brevano::registry {

const QList<PriceListColumn> &priceListColumns()
{
    // Static, so the list is built once and the returned reference stays valid for the program's
    // life.
    static const QList<PriceListColumn> columns = {
        {QStringLiteral("Codice Oggetto"), 1500, false},
        {QStringLiteral("Descrizione"), 3000, true},
        {QStringLiteral("Fornitore"), 3000, true},
        {QStringLiteral("Costo"), 1000, true},
        {QStringLiteral("Prezzo"), 1000, true},
        {QStringLiteral("Attuali"), 1000, true},
        {QStringLiteral("IVA"), 500, true},
        {QStringLiteral("Note"), 2000, true},
        {QStringLiteral("IdFornitore"), 0, true},
        {QStringLiteral("Valoreminimo"), 0, true},
        {QStringLiteral("Unita"), 0, true},
    };
    return columns;
}

QStringList priceListSearchFields()
{
    return {QStringLiteral("Codice Oggetto"), QStringLiteral("Descrizione"), QStringLiteral("IDFornitore"),
            QStringLiteral("Fornitore"), QStringLiteral("Note")};
}

QStringList priceListOrderFields()
{
    // "Fornitore" is missing here and fieldColumn has no mapping for it, so ordering is possible
    // only by columns of Listino.
    return {QStringLiteral("Codice Oggetto"), QStringLiteral("Descrizione"), QStringLiteral("IDFornitore"),
            QStringLiteral("Note")};
}

namespace {

// The column expression of a search or order entry; "" for an unknown entry.
QString fieldColumn(const QString &entry)
{
    // Only these fixed expressions ever become SQL text; any other entry returns empty, and
    // callers treat that as "no column".
    if (entry == QLatin1String("Codice Oggetto"))
        return QStringLiteral("l.CO");
    if (entry == QLatin1String("Descrizione"))
        return QStringLiteral("l.Descrizione");
    if (entry == QLatin1String("IDFornitore"))
        return QStringLiteral("l.Idfornitore");
    if (entry == QLatin1String("Note"))
        return QStringLiteral("l.note");
    return {};
}

std::optional<double> number(const QVariant &v)
{
    // Both an invalid and a Null value become nullopt, so the cell shows empty instead of 0.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

QString numberText(const std::optional<double> &v)
{
    return v ? plainNumber(*v) : QString();
}

// "<RS> (<id>)" of every supplier Id, the first stored row of an Id winning.
QHash<qint64, QString> supplierTexts(const QSqlDatabase &db, QString *error)
{
    // On a failed query the hash comes back empty with error set; callers must test the error,
    // since an empty hash is also the result when no supplier exists.
    QHash<qint64, QString> texts;
    QSqlQuery q = db::suppliers::idsAndNames(db);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return texts;
    }
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Two rows with Id 4, "Alfa" then "Beta", give "Alfa (4)"; later rows of the same Id are
        // skipped.
        if (!texts.contains(id))
            texts.insert(id, q.value(1).toString() + QStringLiteral(" (") + QString::number(id) + u')');
    }
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        // A walk that ends on an error discards the partial hash, so no half-filled supplier names
        // reach the grid.
        return {};
    }
    return texts;
}

// Base articles matching `where` (with its bound values): one query for the
// articles, one for the supplier names.
QList<PriceListRow> query(const QSqlDatabase &db, const QString &where, const QVariantList &values,
                          const QString &order, QString *error)
{
    QList<PriceListRow> rows;
    QString supplierError;
    const QHash<qint64, QString> suppliers = supplierTexts(db, &supplierError);
    // The error string is tested instead of the hash, because an empty hash alone does not mean
    // failure.
    if (!supplierError.isEmpty()) {
        if (error)
            *error = supplierError;
        return rows;
    }
    QSqlQuery q = db::pricelist::baseArticles(db, where, values, order);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return rows;
    }
    while (q.next()) {
        const Article a = articleFromRecord(q);
        // An article with no supplier Id, or one that no supplier has, gets an empty supplier text
        // from QHash::value's default.
        rows.append(priceListRow(a, a.idFornitore.isValid() ? suppliers.value(a.idFornitore.toLongLong()) : QString()));
    }
    // A walk ended by a damaged page is an error, not a shorter list.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return {};
    }
    return rows;
}

} // namespace

QString priceListText(const PriceListRow &r, int column)
{
    switch (column) {
    case kPriceListCodeColumn: return r.code;
    case kPriceListDescriptionColumn: return r.description;
    case kPriceListSupplierColumn: return r.supplier;
    case kPriceListCostColumn: return numberText(r.cost);
    case kPriceListPriceColumn: return numberText(r.price);
    case kPriceListStockColumn: return stockColumnText(r.stock);
    case kPriceListVatColumn: return numberText(r.vat);
    case kPriceListNoteColumn: return r.note;
    case kPriceListSupplierIdColumn: return r.supplierId ? QString::number(*r.supplierId) : QString();
    case kPriceListMinimumColumn: return numberText(r.minimumValue);
    case kPriceListUnitColumn: return r.unit;
    default: return {};
    }
}

PriceListRow priceListRow(const Article &a, const QString &supplier)
{
    PriceListRow r;
    r.code = a.co;
    r.description = a.descrizione;
    r.supplier = supplier;
    r.cost = number(a.costo);
    r.price = number(a.prezzo);
    // A Null or missing stock becomes 0, while cost, price, VAT and minimum stay empty when Null.
    r.stock = a.attuali.isValid() && !a.attuali.isNull() ? a.attuali.toLongLong() : 0;
    r.vat = number(a.iva);
    r.note = a.note;
    if (a.idFornitore.isValid())
        r.supplierId = a.idFornitore.toLongLong();
    r.minimumValue = number(a.valoreMinimo);
    r.unit = a.unita.isValid() ? a.unita.toString() : QString();
    return r;
}

std::optional<PriceListRow> baseArticleAt(const QSqlDatabase &db, qint64 rowid, QString *error)
{
    // A single article goes through the same helper, supplier query included; an empty list covers
    // both a missing rowid and a failed read, and error tells them apart.
    const QList<PriceListRow> rows = query(db, QStringLiteral("l.rowid = ?"), {rowid}, {}, error);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<PriceListRow> allBaseArticles(const QSqlDatabase &db, QString *error)
{
    return query(db, {}, {}, {}, error);
}

QList<PriceListRow> searchBaseArticles(const QSqlDatabase &db, const QString &field, const QString &text,
                                       const QString &orderField, QString *error)
{
    const QString order = fieldColumn(orderField);
    // The text is a supplier name prefix; the first matching supplier's Id is used, and when none
    // matches (id 0) the result is empty.
    if (field == QLatin1String("Fornitore")) {
        const qint64 id = fornitoreid(db, text, error);
        if (id == 0)
            return {};
        return query(db, QStringLiteral("l.Idfornitore = ?"), {id}, order, error);
    }
    QString column = fieldColumn(field);
    if (column.isEmpty())
        return {};
    // The Id is compared as text so that a LIKE prefix works on it: "1" matches suppliers 1, 12
    // and 105.
    if (field == QLatin1String("IDFornitore"))
        column = QStringLiteral("CAST(l.Idfornitore AS TEXT)");
    return query(db, column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {db::likePrefix(text)}, order, error);
}

qint64 fornitoreid(const QSqlDatabase &db, const QString &text, QString *error)
{
    QSqlQuery q = db::suppliers::firstIdByName(db, db::likePrefix(text));
    // No row means either that no supplier matched or that the read failed; error receives the
    // query's failure text, which is empty in the first case.
    if (!q.next()) {
        if (error)
            *error = db::failure(q);
        return 0;
    }
    return q.value(0).toLongLong();
}

QString fornitoredesc(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = db::suppliers::firstName(db, id);
    if (!db::succeeded(q) || !q.next())
        return {};
    // Supplier 7 named "Alfa" gives "Alfa (7)", the same form that supplierTexts builds for the
    // grid.
    return q.value(0).toString() + QStringLiteral(" (") + QString::number(id) + u')';
}

QString deleteArticleQuestion(const QString &code, const QString &description)
{
    return QStringLiteral("Sei sicuro di voler eliminare ") + code + QStringLiteral(" - ") + description;
}

bool deleteArticle(const QSqlDatabase &db, const QString &code, QString *error)
{
    const QSqlQuery q = db::pricelist::removeCode(db, code);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return false;
    }
    // Success does not depend on the number of rows removed, so a code that is already gone still
    // returns true.
    return true;
}

} // namespace brevano::registry
