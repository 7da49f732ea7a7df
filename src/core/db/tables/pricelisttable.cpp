/*
 * Builds and runs every statement on Listino, where a code CO has base rows (Idcliente Null, and 0
 * in some reads) and rows for customers that carry the customer's Id. Reads return the executed
 * query for the caller to walk. fromRecord decodes rows selected with columns(), and insertBase
 * and updateBase share the binding order of baseFields. The stock and description lookups pick one
 * row among a code's several rows by fixed rules on Idcliente and rowid.
 */
#include "db/tables/pricelisttable.h"

#include "db/dialect.h"
#include "db/query.h"

#include <QStringList>

namespace brevano::db::pricelist {

namespace {

QVariantList baseFields(const Article &a)
{
    // Ten values in the column order of insertBase and updateBase; Idcliente is left out, so these
    // statements never write it.
    return {a.co, a.descrizione, a.idFornitore, a.costo, a.prezzo, a.iva, a.note, a.valoreMinimo, a.unita, a.attuali};
}

} // namespace

QString columns()
{
    // The order must match the indexes read by fromRecord; baseArticles splits this text on ", "
    // to prefix each name.
    return QStringLiteral("CO, Descrizione, Idfornitore, Costo, Prezzo, IVA, note, Idcliente, "
                          "ValoreMinimo, Unita, attuali");
}

Article fromRecord(const QSqlQuery &q)
{
    // A Null column becomes an invalid QVariant, so a caller can tell "no value" from zero.
    auto value = [&](int i) { return q.value(i).isNull() ? QVariant() : q.value(i); };
    Article a;
    a.co = q.value(0).toString();
    a.descrizione = q.value(1).toString();
    a.idFornitore = value(2);
    a.costo = value(3);
    a.prezzo = value(4);
    a.iva = value(5);
    a.note = q.value(6).toString();
    a.idCliente = value(7);
    a.valoreMinimo = value(8);
    a.unita = value(9);
    a.attuali = value(10);
    return a;
}

QSqlQuery baseArticles(const QSqlDatabase &db, const QString &condition, const QVariantList &values,
                       const QString &order)
{
    QStringList cols;
    // "CO" becomes "l.CO", matching the alias l that the caller's condition and order use.
    for (const QString &c : columns().split(QStringLiteral(", ")))
        cols.append(QStringLiteral("l.") + c);
    QString sql =
        QStringLiteral("SELECT %1 FROM Listino l WHERE l.Idcliente IS NULL").arg(cols.join(QStringLiteral(", ")));
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    sql += QStringLiteral(" ORDER BY ");
    // The caller's sort key comes first and rowid always breaks ties, so equal keys keep storage
    // order.
    if (!order.isEmpty())
        sql += Dialect::of(db).ascending(order) + QStringLiteral(", ");
    sql += QStringLiteral("l.rowid");
    // The register's conditions match and sort without regard to case.
    return runQuery(db, Dialect::of(db).caseless(sql), values);
}

QSqlQuery basePicks(const QSqlDatabase &db, const QString &pattern)
{
    QString sql = QStringLiteral("SELECT CO, Descrizione, Prezzo, IVA, Idfornitore FROM Listino "
                                 "WHERE (Idcliente = 0 OR Idcliente IS NULL)");
    // With no pattern every base row comes back. Here Idcliente 0 also counts as base, unlike in
    // baseArticles, which takes only Null.
    if (pattern.isEmpty())
        return runQuery(db, sql + QStringLiteral(" ORDER BY rowid"));
    sql += QStringLiteral(" AND Descrizione LIKE ? ESCAPE '\\'");
    return runQuery(db, Dialect::of(db).caseless(sql + QStringLiteral(" ORDER BY rowid")), {pattern});
}

QSqlQuery anyWithCode(const QSqlDatabase &db, const QString &code)
{
    return runQuery(db, QStringLiteral("SELECT 1 FROM Listino WHERE CO = ? LIMIT 1"), {code});
}

QSqlQuery baseRowid(const QSqlDatabase &db, const QString &code)
{
    // When a code has more than one base row, only the oldest is returned.
    return runQuery(db,
                    QStringLiteral("SELECT rowid FROM Listino WHERE CO = ? AND Idcliente IS NULL "
                                   "ORDER BY rowid LIMIT 1"),
                    {code});
}

QSqlQuery insertBase(const QSqlDatabase &db, const Article &article)
{
    return runQuery(db,
                    QStringLiteral("INSERT INTO Listino (CO, Descrizione, Idfornitore, Costo, Prezzo, IVA, note, "
                                   "ValoreMinimo, Unita, attuali) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    baseFields(article));
}

QSqlQuery updateBase(const QSqlDatabase &db, qint64 rowid, const Article &article)
{
    return runQuery(db,
                    QStringLiteral("UPDATE Listino SET CO = ?, Descrizione = ?, Idfornitore = ?, Costo = ?, "
                                   "Prezzo = ?, IVA = ?, note = ?, ValoreMinimo = ?, Unita = ?, attuali = ? "
                                   "WHERE rowid = ?"),
                    baseFields(article) + QVariantList{rowid});
}

QSqlQuery removeCode(const QSqlDatabase &db, const QString &code)
{
    return runQuery(db, QStringLiteral("DELETE FROM Listino WHERE CO = ?"), {code});
}

QSqlQuery customerPrices(const QSqlDatabase &db, qint64 idCliente)
{
    return runQuery(db,
                    QStringLiteral("SELECT CO, Descrizione, Prezzo, Idcliente FROM Listino "
                                   "WHERE Idcliente = ? ORDER BY rowid"),
                    {idCliente});
}

QSqlQuery articleCustomerPrices(const QSqlDatabase &db, const QString &code)
{
    // The subquery gives the customer's name: '' when RS is Null, and Null when no customer has
    // that Id. Idcliente > 0 leaves base rows out.
    return runQuery(db,
                    QStringLiteral("SELECT l.Idcliente, l.Prezzo, "
                                   "(SELECT COALESCE(c.RS, '') FROM Clienti c WHERE c.Id = l.Idcliente "
                                   "ORDER BY c.rowid LIMIT 1) "
                                   "FROM Listino l WHERE l.CO = ? AND l.Idcliente > 0 ORDER BY l.rowid"),
                    {code});
}

QSqlQuery customerPriceExists(const QSqlDatabase &db, const QString &code, qint64 idCliente)
{
    return runQuery(db, QStringLiteral("SELECT 1 FROM Listino WHERE CO = ? AND Idcliente = ? LIMIT 1"),
                    {code, idCliente});
}

QSqlQuery insertCustomerPrice(const QSqlDatabase &db, const Article &p)
{
    return runQuery(db,
                    QStringLiteral("INSERT INTO Listino (CO, Descrizione, Costo, Prezzo, IVA, "
                                   "Idfornitore, note, Idcliente) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {p.co, p.descrizione, p.costo, p.prezzo, p.iva, p.idFornitore, p.note, p.idCliente});
}

QSqlQuery removeCustomerPrice(const QSqlDatabase &db, const QString &code, qint64 idCliente)
{
    return runQuery(db, QStringLiteral("DELETE FROM Listino WHERE CO = ? AND Idcliente = ?"), {code, idCliente});
}

QSqlQuery customerSheetPrices(const QSqlDatabase &db, qint64 idCliente, int limit)
{
    // Rows sort by the dialect's folded form of CO and then by rowid for equal codes; limit caps
    // the rows returned.
    return runQuery(db,
                    QStringLiteral("SELECT CO, Descrizione, Prezzo FROM Listino WHERE Idcliente = ? "
                                   "ORDER BY %1, rowid LIMIT ?")
                        .arg(Dialect::of(db).folded(QStringLiteral("CO"))),
                    {idCliente, limit});
}

QSqlQuery lineArticles(const QSqlDatabase &db, const QString &column, const QString &pattern,
                       std::optional<qint64> customerId)
{
    // Without a customer, both 0 and Null count as base. With one, only that customer's rows are
    // searched, with no fall-back to base prices.
    const QString owner =
        !customerId ? QStringLiteral("(Idcliente IS NULL OR Idcliente = 0)") : QStringLiteral("Idcliente = ?");
    // column is spliced into the SQL text and only the pattern is bound, so column must be a
    // column name of Listino.
    const QString sql =
        Dialect::of(db).caseless(QStringLiteral("SELECT CO, Descrizione, Prezzo, IVA, ValoreMinimo, Unita FROM Listino "
                                                "WHERE %1 LIKE ? ESCAPE '\\' AND %2 ORDER BY rowid")
                                     .arg(column, owner));
    if (!customerId)
        return runQuery(db, sql, {pattern});
    return runQuery(db, sql, {pattern, *customerId});
}

QSqlQuery receiptArticles(const QSqlDatabase &db, const QString &column, const QString &pattern)
{
    // The same search as lineArticles without a customer, but only Null counts as base and at most
    // four rows come back.
    return runQuery(db,
                    Dialect::of(db).caseless(
                        QStringLiteral("SELECT CO, Descrizione, Prezzo, IVA, ValoreMinimo, Unita FROM Listino "
                                       "WHERE %1 LIKE ? ESCAPE '\\' AND Idcliente IS NULL ORDER BY rowid LIMIT 4")
                            .arg(column)),
                    {pattern});
}

QSqlQuery stockRow(const QSqlDatabase &db, const QString &code)
{
    // Base rows sort first, then the newest first. With base rows 3 and 7 and customer row 9, row
    // 7 is chosen; with no base row, the newest customer row is.
    return runQuery(db,
                    QStringLiteral("SELECT rowid, attuali FROM Listino WHERE CO = ? "
                                   "ORDER BY (Idcliente IS NULL OR Idcliente = 0) DESC, rowid DESC LIMIT 1"),
                    {code});
}

QSqlQuery setStock(const QSqlDatabase &db, qint64 rowid, qint64 stock)
{
    return runQuery(db, QStringLiteral("UPDATE Listino SET attuali = ? WHERE rowid = ?"), {stock, rowid});
}

QString description(const QSqlDatabase &db, const QString &code)
{
    // The condition is false for base rows, so they sort first; rowid picks the oldest row within
    // each group.
    return firstValue(db,
                      QStringLiteral("SELECT Descrizione FROM Listino WHERE CO = ? "
                                     "ORDER BY (Idcliente IS NOT NULL AND Idcliente <> 0), rowid LIMIT 1"),
                      {code})
        .toString();
}

} // namespace brevano::db::pricelist
