/*
 * Builds and runs the SQL for DDT, the table of document headers. Most lookups find a document by
 * Numero together with a date range, and use ORDER BY rowid LIMIT 1 so that a repeated number
 * resolves to the earliest stored row. The rowid found this way is what update, setNote,
 * deleteByRowid, attachToInvoice and detach use to address that row. IdFattura links a header to
 * an invoice, 0 meaning not invoiced, and attaching overwrites Anno with the invoice's year. Text
 * that differs between databases, such as year tests, case-insensitive matching and the final
 * wrapping of some statements, comes from Dialect::of(db).
 */
#include "db/tables/ddttable.h"

#include "db/dialect.h"
#include "db/query.h"
#include "db/tables/customerstable.h"

namespace brevano::db::ddts {

QSqlQuery selectNumberAndDate(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until)
{
    // Data is compared with the bound strings, so from and until have to be in the same stored
    // form as Data for the range to follow date order.
    return runQuery(db,
                    QStringLiteral("SELECT Numero, Data FROM DDT WHERE Numero = ? AND Data >= ? AND Data < ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {numero, from, until});
}

QSqlQuery selectHeader(const QSqlDatabase &db, const QString &numero, const QVariant &date)
{
    // The date is matched exactly, so it has to equal the stored value, not fall inside a range.
    return runQuery(db,
                    QStringLiteral("SELECT Numero, IdFattura, IdCliente, IDvettore, Data, note FROM DDT "
                                   "WHERE Numero = ? AND Data = ? ORDER BY rowid LIMIT 1"),
                    {numero, date});
}

QSqlQuery selectForUpdate(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until)
{
    // The returned rowid addresses the row for a later update, and IdFattura and Anno come with
    // it.
    return runQuery(db,
                    QStringLiteral("SELECT rowid, IdFattura, Data, Numero, Anno FROM DDT WHERE Numero = ? "
                                   "AND Data >= ? AND Data < ? ORDER BY rowid LIMIT 1"),
                    {numero, from, until});
}

QSqlQuery selectRowid(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until)
{
    return runQuery(db,
                    QStringLiteral("SELECT rowid FROM DDT WHERE Numero = ? AND Data >= ? AND Data < ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {numero, from, until});
}

QSqlQuery selectRowidByDate(const QSqlDatabase &db, const QString &numero, const QVariant &date)
{
    return runQuery(db, QStringLiteral("SELECT rowid FROM DDT WHERE Numero = ? AND Data = ? ORDER BY rowid LIMIT 1"),
                    {numero, date});
}

QVariant column(const QSqlDatabase &db, const QString &column, const QString &numero, const QString &from,
                const QString &until, bool *found, QString *error)
{
    // column is pasted into the text because a column name cannot be a bound value. A name that is
    // not a DDT column makes the statement fail.
    return firstValue(db,
                      QStringLiteral("SELECT ") + column
                          + QStringLiteral(" FROM DDT WHERE Numero = ? AND Data >= ? AND Data < ? "
                                           "ORDER BY rowid LIMIT 1"),
                      {numero, from, until}, found, error);
}

QVariant destination(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until,
                     QString *error)
{
    return firstValue(db,
                      QStringLiteral("SELECT Destinazione FROM DDT WHERE Numero = ? AND Data >= ? AND Data < ? "
                                     "ORDER BY rowid"),
                      {numero, from, until}, nullptr, error);
}

QVariant invoiceYear(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until,
                     QString *error)
{
    // The result is Anno only when IdFattura is above 0. For example, IdFattura 0 gives 0 whatever
    // Anno holds, and so does a negative IdFattura.
    return firstValue(db,
                      QStringLiteral("SELECT CASE WHEN IdFattura > 0 THEN Anno ELSE 0 END FROM DDT "
                                     "WHERE Numero = ? AND Data >= ? AND Data < ? ORDER BY rowid"),
                      {numero, from, until}, nullptr, error);
}

QSqlQuery selectDateInYear(const QSqlDatabase &db, const QString &numero, int year)
{
    // The dialect builds the year expression from Data, and it is compared with the bound year
    // instead of a from/until range.
    return runQuery(db,
                    QStringLiteral("SELECT Data FROM DDT WHERE Numero = ? AND %1 = ? ORDER BY rowid LIMIT 1")
                        .arg(Dialect::of(db).yearOf(QStringLiteral("Data"))),
                    {numero, year});
}

QSqlQuery selectForLink(const QSqlDatabase &db, const QString &numero, const QString &from, const QString &until)
{
    // The bound list has three values and the text shows only two '?', so the dialect's number
    // condition holds the numero placeholder. That is why numero is bound first.
    return runQuery(db,
                    QStringLiteral("SELECT Numero, Data, IdCliente, IDvettore FROM DDT "
                                   "WHERE %1 AND Data >= ? AND Data < ? ORDER BY rowid LIMIT 1")
                        .arg(Dialect::of(db).equalsIgnoringCase(QStringLiteral("Numero"))),
                    {numero, from, until});
}

QSqlQuery selectNumbers(const QSqlDatabase &db, const QString &from, const QString &until)
{
    // There is no ORDER BY, so rows come back in whatever order the database returns them.
    return runQuery(db, QStringLiteral("SELECT Numero FROM DDT WHERE Data >= ? AND Data < ?"), {from, until});
}

QSqlQuery selectQuoteNumbers(const QSqlDatabase &db, const QString &from, const QString &until)
{
    // The 'P-' prefix is what marks a document as a quote. The whole statement goes through the
    // dialect's caseless before it runs.
    return runQuery(db,
                    Dialect::of(db).caseless(
                        QStringLiteral("SELECT Numero FROM DDT WHERE Data >= ? AND Data < ? AND Numero LIKE 'P-%'")),
                    {from, until});
}

bool hasOpen(const QSqlDatabase &db, qint64 customerId, QString *error)
{
    // The condition has no test on the number, so quotes count as open documents too.
    return firstValue(db, QStringLiteral("SELECT 1 FROM DDT WHERE IdFattura = 0 AND IdCliente = ? LIMIT 1"),
                      {customerId}, nullptr, error)
        .isValid();
}

// The note IS NULL branch is needed because NOT LIKE on a NULL note yields NULL, which would drop
// the row. QString::arg replaces only %1, so the '%' wildcards after 'P-' and 'Importato' are left
// as they are.
QSqlQuery selectImportableQuotes(const QSqlDatabase &db, qint64 customerId)
{
    const Dialect dialect = Dialect::of(db);
    return runQuery(
        db,
        dialect.caseless(QStringLiteral("SELECT Numero, Data, note FROM DDT WHERE IdFattura = 0 AND IdCliente = ? "
                                        "AND Numero LIKE 'P-%' AND (note IS NULL OR note NOT LIKE 'Importato%') "
                                        "ORDER BY %1, rowid")
                             .arg(dialect.ascending(QStringLiteral("Data")))),
        {customerId});
}

QSqlQuery selectAttachable(const QSqlDatabase &db, qint64 customerId, const QString &search, bool pattern)
{
    const Dialect dialect = Dialect::of(db);
    QString sql = QStringLiteral("SELECT Numero, Data, note FROM DDT WHERE IdFattura = 0 AND IdCliente = ?");
    QVariantList values = {customerId};
    if (!search.isEmpty()) {
        // When pattern is true, search is bound as a LIKE pattern with a single backslash as
        // escape, so the caller escapes '%' and '_' to match them literally. An empty search adds
        // no condition and lists every open document of the customer.
        sql += pattern ? QStringLiteral(" AND Numero LIKE ? ESCAPE '\\'") : QStringLiteral(" AND Numero = ?");
        values.append(search);
    }
    return runQuery(
        db,
        dialect.caseless(sql + QStringLiteral(" ORDER BY %1, rowid").arg(dialect.ascending(QStringLiteral("Data")))),
        values);
}

QSqlQuery selectOfInvoice(const QSqlDatabase &db, int year, qint64 invoiceNumber, qint64 customerId)
{
    // The customer condition leaves out the same invoice number and year when it belongs to
    // another customer.
    return runQuery(db,
                    QStringLiteral("SELECT Numero, Data FROM DDT WHERE Anno = ? AND IdFattura = ? AND IdCliente = ? "
                                   "ORDER BY rowid"),
                    {year, invoiceNumber, customerId});
}

QSqlQuery selectAttachedRowid(const QSqlDatabase &db, qint64 year, const QString &numero, qint64 invoiceNumber)
{
    // This is the same lookup as selectAttachedRowidAndDate without Data; the year is taken as
    // qint64 here and as int there.
    return runQuery(db,
                    QStringLiteral("SELECT rowid FROM DDT WHERE Anno = ? AND Numero = ? AND IdFattura = ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {year, numero, invoiceNumber});
}

QSqlQuery selectAttachedRowidAndDate(const QSqlDatabase &db, int year, const QString &numero, qint64 invoiceNumber)
{
    return runQuery(db,
                    QStringLiteral("SELECT rowid, Data FROM DDT WHERE Anno = ? AND Numero = ? AND IdFattura = ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {year, numero, invoiceNumber});
}

// where and order are pasted in as SQL text, and values must follow the order of the placeholders
// across the where fragments. The line-existence test matches AnnoDDT to the year that leadingYear
// takes from d.Data, not to Anno, which holds the invoice year once a document is attached.
QSqlQuery selectRegister(const QSqlDatabase &db, const QStringList &where, const QVariantList &values,
                         const QString &order)
{
    // One query fills the whole list: the customer's name and whether the
    // document has lines come with each row.
    QString sql = QStringLiteral("SELECT d.Numero, d.IdFattura, "
                                 "(SELECT c.RS FROM Clienti c WHERE c.Id = d.IdCliente LIMIT 1), "
                                 "d.Data, d.note, d.IdCliente, d.IDvettore, "
                                 "EXISTS (SELECT 1 FROM DDTd l WHERE l.IdDDT = d.Numero "
                                 "AND l.AnnoDDT = %1) "
                                 "FROM DDT d")
                      .arg(Dialect::of(db).leadingYear(QStringLiteral("d.Data")));
    // An empty where lists every document.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // ORDER BY is always appended, so order must not be empty.
    sql += QStringLiteral(" ORDER BY ") + order;
    const Dialect dialect = Dialect::of(db);
    return runQuery(db, dialect.leadingNumbers(dialect.caseless(sql)), values);
}

// Unlike selectRegister, WHERE is always added, so where must hold at least one condition. The
// customer's name comes from customers::nameOf applied to d.IdCliente.
QSqlQuery search(const QSqlDatabase &db, const QStringList &where, const QVariantList &values, const QString &order)
{
    const Dialect dialect = Dialect::of(db);
    return runQuery(db,
                    dialect.leadingNumbers(
                        dialect.caseless(QStringLiteral("SELECT d.Numero, %1, d.Data FROM DDT d WHERE ")
                                             .arg(customers::nameOf(QStringLiteral("d.IdCliente")))
                                         + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + order)),
                    values);
}

QSqlQuery insert(const QSqlDatabase &db, const QString &numero, qint64 customerId, qint64 carrierId,
                 qint64 invoiceNumber, const QVariant &date, int year, const QString &note, const QVariant &destination)
{
    // year is stored in Anno; the values follow the order of the column list.
    return runQuery(db,
                    QStringLiteral("INSERT INTO DDT (Numero, IdCliente, IDvettore, IdFattura, Data, Anno, note, "
                                   "Destinazione) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {numero, customerId, carrierId, invoiceNumber, date, year, note, destination});
}

QSqlQuery insertImportedQuote(const QSqlDatabase &db, const QString &numero, const QVariant &customerId,
                              const QVariant &date, int year, const QString &note)
{
    // customerId is a QVariant, so a NULL customer can be stored. The carrier and invoice are
    // written as 0 and Destinazione as NULL in the statement itself.
    return runQuery(db,
                    QStringLiteral("INSERT INTO DDT (Numero, IdCliente, IDvettore, IdFattura, Data, Anno, note, "
                                   "Destinazione) VALUES (?, ?, 0, 0, ?, ?, ?, NULL)"),
                    {numero, customerId, date, year, note});
}

QSqlQuery update(const QSqlDatabase &db, qint64 rowid, const QString &numero, qint64 invoiceNumber, qint64 customerId,
                 qint64 carrierId, const QVariant &date, int year, const QString &note, const QVariant &destination)
{
    // rowid is bound last to match the WHERE placeholder. Every other column is overwritten,
    // including IdFattura and Anno.
    return runQuery(db,
                    QStringLiteral("UPDATE DDT SET Numero = ?, IdFattura = ?, IdCliente = ?, IDvettore = ?, "
                                   "Data = ?, Anno = ?, note = ?, Destinazione = ? WHERE rowid = ?"),
                    {numero, invoiceNumber, customerId, carrierId, date, year, note, destination, rowid});
}

QSqlQuery setNote(const QSqlDatabase &db, const QVariant &rowid, const QString &note)
{
    // The note is replaced whole; it is not appended to.
    return runQuery(db, QStringLiteral("UPDATE DDT SET note = ? WHERE rowid = ?"), {note, rowid});
}

QSqlQuery deleteByRowid(const QSqlDatabase &db, qint64 rowid)
{
    // Only the header row is removed; the document's lines are deleted separately by
    // ddtlines::deleteOfDocument.
    return runQuery(db, QStringLiteral("DELETE FROM DDT WHERE rowid = ?"), {rowid});
}

QSqlQuery attachToInvoice(const QSqlDatabase &db, const QVariant &rowid, qint64 invoiceNumber, int invoiceYear)
{
    // Anno is overwritten with the invoice's year. The document's lines are moved by the separate
    // statement ddtlines::attachToInvoice.
    return runQuery(db, QStringLiteral("UPDATE DDT SET IdFattura = ?, Anno = ? WHERE rowid = ?"),
                    {invoiceNumber, invoiceYear, rowid});
}

QSqlQuery detach(const QSqlDatabase &db, const QVariant &rowid)
{
    // Anno is left unchanged, but invoiceYear then answers 0 because IdFattura is 0.
    return runQuery(db, QStringLiteral("UPDATE DDT SET IdFattura = 0 WHERE rowid = ?"), {rowid});
}

QSqlQuery detachAllOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int year, const QVariant &customerId)
{
    // Documents of other customers that carry the same invoice number and year stay attached.
    return runQuery(db,
                    QStringLiteral("UPDATE DDT SET IdFattura = 0 WHERE IdFattura = ? AND Anno = ? AND IdCliente = ?"),
                    {invoiceNumber, year, customerId});
}

QSqlQuery renumberInvoice(const QSqlDatabase &db, qint64 number, int year, qint64 oldNumber)
{
    // Only headers change; the lines carry their own IdFattura, which ddtlines::renumberInvoice
    // moves separately.
    return runQuery(db, QStringLiteral("UPDATE DDT SET IdFattura = ? WHERE Anno = ? AND IdFattura = ?"),
                    {number, year, oldNumber});
}

} // namespace brevano::db::ddts
