/*
 * Builds and runs the SQL for DDTd, the table of document lines: reads that add each line's
 * article description, existence checks, and writes that insert, copy, change, move or delete
 * lines. fromRecord turns a row from any of these reads into a DocumentLine, whether or not the
 * row has the ArticoloDescrizione column. A line points to its document through IdDDT and AnnoDDT,
 * and to an invoice through IdFattura and AnnoFattura; a loose invoice line has IdDDT '0'. Each
 * write that gives a line an Id first clears NatureRighe under that Id, and copyLine then copies
 * the source line's nature onto the new Id.
 */
#include "db/tables/ddtlinestable.h"

#include "db/nextid.h"
#include "db/query.h"

#include <QSqlRecord>
#include <QVariant>

namespace brevano::db::ddtlines {

// The insert and update statements below name these same fifteen columns, each in its own order,
// so a new column has to be added to each of those lists as well.
QStringList columns()
{
    return {QStringLiteral("Id"),          QStringLiteral("IdDDT"),       QStringLiteral("AnnoDDT"),
            QStringLiteral("IdFattura"),   QStringLiteral("AnnoFattura"), QStringLiteral("IdListino"),
            QStringLiteral("Descrizione"), QStringLiteral("Quantita"),    QStringLiteral("X"),
            QStringLiteral("Y"),           QStringLiteral("Unita"),       QStringLiteral("ValoreMinimo"),
            QStringLiteral("Prezzo"),      QStringLiteral("Sconto"),      QStringLiteral("IVA")};
}

// The subquery's sort key is 0 for a Listino row whose Idcliente is NULL or 0 and 1 otherwise.
// Among the rows with CO equal to IdListino, a base row therefore comes first, with rowid breaking
// ties. With no match the column is NULL. The text ends in "WHERE ", so every caller must append a
// condition.
QString selectWithArticle()
{
    // A line without text of its own shows its article's description (the
    // base article's first, when customer prices share the code).
    return QStringLiteral("SELECT d.*, (SELECT a.Descrizione FROM Listino a WHERE a.CO = d.IdListino "
                          "ORDER BY (a.Idcliente IS NOT NULL AND a.Idcliente <> 0), a.rowid LIMIT 1) "
                          "AS ArticoloDescrizione FROM DDTd d WHERE ");
}

// number and year are pasted into the text rather than bound, so they can be column expressions of
// an outer query. Sconto is taken off the line amount before VAT. For example, Prezzo 10, Quantita
// 3, Sconto 5 and IVA 22 give (30 - 5) * 1.22 = 30.5. NULL columns count as 0, and an invoice with
// no lines totals 0.
QString grossTotalSql(const QString &number, const QString &year)
{
    return QStringLiteral("COALESCE((SELECT SUM((COALESCE(l.Prezzo, 0) * COALESCE(l.Quantita, 0) - "
                          "COALESCE(l.Sconto, 0)) * (1 + COALESCE(l.IVA, 0) / 100.0)) FROM DDTd l "
                          "WHERE l.IdFattura = %1 AND l.AnnoFattura = %2), 0)")
        .arg(number, year);
}

// Values are read by column name, so the column order of the select does not matter. A NULL Unita
// becomes "Pezzi". Other NULLs turn into 0 or an empty string through QVariant's conversions.
documents::DocumentLine fromRecord(const QSqlRecord &r)
{
    documents::DocumentLine l;
    l.id = r.value(QStringLiteral("Id")).toLongLong();
    l.idDDT = r.value(QStringLiteral("IdDDT")).toString();
    l.annoDDT = r.value(QStringLiteral("AnnoDDT")).toLongLong();
    l.idFattura = r.value(QStringLiteral("IdFattura")).toLongLong();
    l.annoFattura = r.value(QStringLiteral("AnnoFattura")).toLongLong();
    l.idListino = r.value(QStringLiteral("IdListino")).toString();
    l.descrizione = r.value(QStringLiteral("Descrizione")).toString();
    l.quantita = r.value(QStringLiteral("Quantita")).toDouble();
    l.prezzo = r.value(QStringLiteral("Prezzo")).toDouble();
    l.x = r.value(QStringLiteral("X")).toDouble();
    l.y = r.value(QStringLiteral("Y")).toDouble();
    const QVariant unit = r.value(QStringLiteral("Unita"));
    l.unita = unit.isNull() ? QStringLiteral("Pezzi") : unit.toString();
    l.valoreMinimo = r.value(QStringLiteral("ValoreMinimo")).toDouble();
    l.sconto = r.value(QStringLiteral("Sconto")).toDouble();
    l.iva = r.value(QStringLiteral("IVA")).toDouble();
    // Only rows read through selectWithArticle have this column; for any other row the field keeps
    // its DocumentLine default.
    if (r.contains(QStringLiteral("ArticoloDescrizione")))
        l.articleDescription = r.value(QStringLiteral("ArticoloDescrizione")).toString();
    return l;
}

QSqlQuery selectOfDocument(const QSqlDatabase &db, const QString &numero, int year)
{
    // The year is bound as an int against AnnoDDT, while the number is bound as text against
    // IdDDT.
    return runQuery(db, selectWithArticle() + QStringLiteral("d.IdDDT = ? AND d.AnnoDDT = ? ORDER BY d.Id"),
                    {numero, year});
}

// IdDDT is compared with the text '0'. The bound list starts with the year because AnnoFattura
// comes first in the condition.
QSqlQuery selectLooseOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int invoiceYear)
{
    return runQuery(db,
                    selectWithArticle()
                        + QStringLiteral("d.AnnoFattura = ? AND d.IdDDT = '0' AND d.IdFattura = ? ORDER BY d.Id"),
                    {invoiceYear, invoiceNumber});
}

// If the same Id is stored twice, ordering by rowid with LIMIT 1 returns the earliest stored row.
QSqlQuery selectById(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db, selectWithArticle() + QStringLiteral("d.Id = ? ORDER BY d.rowid LIMIT 1"), {id});
}

bool documentHasLines(const QSqlDatabase &db, const QString &numero, int year, QString *error)
{
    // LIMIT 1 stops the scan at the first matching line. Only the validity of the value matters,
    // so no found flag is passed.
    return firstValue(db, QStringLiteral("SELECT 1 FROM DDTd WHERE IdDDT = ? AND AnnoDDT = ? LIMIT 1"), {numero, year},
                      nullptr, error)
        .isValid();
}

// There is no condition on AnnoFattura, so an invoice of any year with this number counts. A
// failed run also reads as false, and no error is passed back.
bool invoiceHasLines(const QSqlDatabase &db, qint64 invoiceNumber)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT 1 FROM DDTd WHERE IdFattura = ? LIMIT 1"), {invoiceNumber});
    return q.next();
}

// IdDDT lets the caller tell DDT lines from loose ones ('0'). The year is bound first, in the
// order of the condition.
QSqlQuery selectKeysOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int invoiceYear)
{
    return runQuery(db,
                    QStringLiteral("SELECT Id, IdDDT, AnnoFattura FROM DDTd WHERE AnnoFattura = ? AND IdFattura = ? "
                                   "ORDER BY Id"),
                    {invoiceYear, invoiceNumber});
}

// Ordering by rowid gives insertion order, not Id order. Here the number is bound before the year.
QSqlQuery selectAmountsOfInvoice(const QSqlDatabase &db, qint64 invoiceNumber, int invoiceYear)
{
    return runQuery(db,
                    QStringLiteral("SELECT Prezzo, Quantita, Sconto, IVA FROM DDTd "
                                   "WHERE IdFattura = ? AND AnnoFattura = ? ORDER BY rowid"),
                    {invoiceNumber, invoiceYear});
}

// LIMIT 19 keeps only the first 19 lines by Id; any further lines are not returned.
QSqlQuery selectForReceipt(const QSqlDatabase &db, const QString &numero, int year)
{
    return runQuery(db,
                    QStringLiteral("SELECT Descrizione, Quantita, Prezzo, IVA FROM DDTd "
                                   "WHERE IdDDT = ? AND AnnoDDT = ? ORDER BY Id LIMIT 19"),
                    {numero, year});
}

qint64 nextId(const QSqlDatabase &db, QString *error)
{
    // The shared db::nextId does the work, with this module's table name.
    return db::nextId(db, QStringLiteral("DDTd"), error);
}

namespace {

// A line's Id is given again once the highest line is deleted: the e-invoice
// nature a deleted line left behind (NatureRighe, ours) must not pass to the
// new line. Run before the new line is written; a failure is returned as the
// insert's own.
QSqlQuery clearNature(const QSqlDatabase &db, qint64 id)
{
    return runQuery(db, QStringLiteral("DELETE FROM NatureRighe WHERE IdRiga = ?"), {id});
}

} // namespace

// id, numero and year fill the first three placeholders, and values fills the remaining ten.
// IdFattura and AnnoFattura are written as 0 in the statement itself. If clearing the nature
// fails, that failed query is returned and nothing is inserted.
QSqlQuery insertImported(const QSqlDatabase &db, qint64 id, const QString &numero, int year, const QVariantList &values)
{
    QSqlQuery cleared = clearNature(db, id);
    if (!succeeded(cleared))
        return cleared;
    return runQuery(
        db,
        QStringLiteral("INSERT INTO DDTd (Id, IdDDT, IdFattura, AnnoDDT, AnnoFattura, IdListino, Descrizione, "
                       "Quantita, Prezzo, X, Y, Unita, ValoreMinimo, Sconto, IVA) "
                       "VALUES (?, ?, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{id, numero, year} + values);
}

// values is copied before id is appended, so the caller's list is left unchanged. id goes last
// because Id is the last column named. values must hold fourteen entries.
QSqlQuery insertLine(const QSqlDatabase &db, const QVariantList &values, qint64 id)
{
    QSqlQuery cleared = clearNature(db, id);
    if (!succeeded(cleared))
        return cleared;
    return runQuery(db,
                    QStringLiteral("INSERT INTO DDTd (IdDDT, IdFattura, AnnoDDT, AnnoFattura, IdListino, Descrizione, "
                                   "Quantita, X, Y, Unita, ValoreMinimo, Prezzo, Sconto, IVA, Id) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList(values) << id);
}

QSqlQuery updateLine(const QSqlDatabase &db, const QVariantList &values, qint64 id, qint64 documentYear,
                     qint64 invoiceYear)
{
    // A row is changed only when its Id matches and either its AnnoDDT equals documentYear or its
    // AnnoFattura equals invoiceYear. When neither year matches, the statement succeeds but
    // changes no row.
    return runQuery(db,
                    QStringLiteral("UPDATE DDTd SET IdDDT = ?, IdFattura = ?, AnnoDDT = ?, AnnoFattura = ?, "
                                   "IdListino = ?, Descrizione = ?, Quantita = ?, X = ?, Y = ?, Unita = ?, "
                                   "ValoreMinimo = ?, Prezzo = ?, Sconto = ?, IVA = ? "
                                   "WHERE Id = ? AND (AnnoDDT = ? OR AnnoFattura = ?)"),
                    QVariantList(values) << id << documentYear << invoiceYear);
}

// The steps run in order: clear the target Id's nature, copy the row, then copy the nature. The
// copy takes every column from the source except Id, IdDDT and AnnoDDT, so it keeps the source's
// invoice link. If sourceId does not exist, both copies add nothing and still succeed.
QSqlQuery copyLine(const QSqlDatabase &db, qint64 id, const QString &numero, int year, qint64 sourceId)
{
    QSqlQuery cleared = clearNature(db, id);
    if (!succeeded(cleared))
        return cleared;
    QSqlQuery copied =
        runQuery(db,
                 QStringLiteral("INSERT INTO DDTd (Id, IdDDT, AnnoDDT, IdFattura, AnnoFattura, IdListino, "
                                "Descrizione, Quantita, X, Y, Unita, ValoreMinimo, Prezzo, Sconto, IVA) "
                                "SELECT ?, ?, ?, IdFattura, AnnoFattura, IdListino, Descrizione, Quantita, X, Y, "
                                "Unita, ValoreMinimo, Prezzo, Sconto, IVA FROM DDTd WHERE Id = ?"),
                 {id, numero, year, sourceId});
    if (!succeeded(copied))
        return copied;
    // The copy keeps the nature of a line at 0 %.
    QSqlQuery nature = runQuery(db,
                                QStringLiteral("INSERT INTO NatureRighe (IdRiga, Natura) "
                                               "SELECT ?, Natura FROM NatureRighe WHERE IdRiga = ?"),
                                {id, sourceId});
    if (!succeeded(nature))
        return nature;
    // The row copy's query is returned rather than the nature copy's, so the caller sees the line
    // insert.
    return copied;
}

QSqlQuery deleteById(const QSqlDatabase &db, qint64 id)
{
    // Only the DDTd row is removed. Any NatureRighe row for the Id stays until clearNature runs
    // when that Id is used again.
    return runQuery(db, QStringLiteral("DELETE FROM DDTd WHERE Id = ?"), {id});
}

QSqlQuery deleteOfDocument(const QSqlDatabase &db, const QString &numero, int year)
{
    return runQuery(db, QStringLiteral("DELETE FROM DDTd WHERE IdDDT = ? AND AnnoDDT = ?"), {numero, year});
}

QSqlQuery renumberDocument(const QSqlDatabase &db, const QString &numero, int year, const QString &oldNumero,
                           int oldYear)
{
    // Line Ids do not change, so their NatureRighe rows still match.
    return runQuery(db, QStringLiteral("UPDATE DDTd SET IdDDT = ?, AnnoDDT = ? WHERE IdDDT = ? AND AnnoDDT = ?"),
                    {numero, year, oldNumero, oldYear});
}

QSqlQuery attachToInvoice(const QSqlDatabase &db, const QString &ddtNumero, int ddtYear, qint64 invoiceNumber,
                          int invoiceYear)
{
    // AnnoDDT comes before IdDDT in the condition, so the DDT's year is bound before its number.
    return runQuery(db,
                    QStringLiteral("UPDATE DDTd SET IdFattura = ?, AnnoFattura = ? WHERE AnnoDDT = ? AND IdDDT = ?"),
                    {invoiceNumber, invoiceYear, ddtYear, ddtNumero});
}

QSqlQuery detachFromInvoice(const QSqlDatabase &db, const QString &ddtNumero, int ddtYear)
{
    // Only IdFattura is reset; AnnoFattura keeps its old value.
    return runQuery(db, QStringLiteral("UPDATE DDTd SET IdFattura = 0 WHERE AnnoDDT = ? AND IdDDT = ?"),
                    {ddtYear, ddtNumero});
}

QSqlQuery detachById(const QSqlDatabase &db, qint64 id)
{
    // As with detachFromInvoice, AnnoFattura is left as it was.
    return runQuery(db, QStringLiteral("UPDATE DDTd SET IdFattura = 0 WHERE Id = ?"), {id});
}

QSqlQuery renumberInvoice(const QSqlDatabase &db, qint64 number, int year, qint64 oldNumber)
{
    // The AnnoFattura condition keeps lines of a same-numbered invoice of another year unchanged.
    // Loose lines and DDT lines are both moved.
    return runQuery(db, QStringLiteral("UPDATE DDTd SET IdFattura = ? WHERE AnnoFattura = ? AND IdFattura = ?"),
                    {number, year, oldNumber});
}

} // namespace brevano::db::ddtlines
