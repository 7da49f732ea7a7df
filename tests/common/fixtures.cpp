/*
 * Writes test rows through one helper that builds an INSERT from a table name and a column list
 * and binds the values by position. Each builder names its table's columns in the same order as
 * the values it passes. A new column must therefore be added to both lists at the same place, or
 * values land in the wrong columns. A refused insert logs the table and the engine's message, then
 * returns false.
 */
#include "fixtures.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace brevano::test {

namespace {

bool insert(const QSqlDatabase &db, const QString &table, const QStringList &columns, const QVariantList &values)
{
    // The number of placeholders follows the column list, not the value list, so the two lists
    // must be the same length.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    QSqlQuery q(db);
    // Only the table and column names become SQL text; every value is bound, so quotes and text in
    // values need no escaping.
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    // Invalid QVariants bound here are stored as Null.
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning("%s row refused: %s", qPrintable(table), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

} // namespace

// Id and RS are plain members of CustomerRow, not QVariants, so a customer row always has both.
bool addCustomer(const QSqlDatabase &db, const CustomerRow &r)
{
    return insert(db, QStringLiteral("Clienti"),
                  {"Id", "RS", "PI", "Indirizzo", "CAP", "Citta", "Telefono", "email", "Pagamento", "note", "art9"},
                  {r.id, r.rs, r.pi, r.indirizzo, r.cap, r.citta, r.telefono, r.email, r.pagamento, r.note, r.art9});
}

// Every other column stays an invalid QVariant and is written as Null.
bool addCustomer(const QSqlDatabase &db, qint64 id, const QString &rs)
{
    CustomerRow r;
    r.id = id;
    r.rs = rs;
    return addCustomer(db, r);
}

bool addSupplier(const QSqlDatabase &db, const SupplierRow &r)
{
    // TIPO defaults to "F" in SupplierRow; a carrier row sets "V".
    return insert(db, QStringLiteral("Fornitori"),
                  {"Id", "TIPO", "RS", "PI", "Indirizzo", "CAP", "Citta", "Telefono", "email", "note"},
                  {r.id, r.tipo, r.rs, r.pi, r.indirizzo, r.cap, r.citta, r.telefono, r.email, r.note});
}

bool addArticle(const QSqlDatabase &db, const ArticleRow &r)
{
    // CO is a plain QString, so an article always has a code, possibly empty; every other column
    // may be Null.
    return insert(db, QStringLiteral("Listino"),
                  {"CO", "Descrizione", "Idfornitore", "Costo", "Prezzo", "IVA", "note", "Idcliente", "ValoreMinimo",
                   "Unita", "attuali"},
                  {r.co, r.descrizione, r.idFornitore, r.costo, r.prezzo, r.iva, r.note, r.idCliente, r.valoreMinimo,
                   r.unita, r.attuali});
}

bool addPaymentTerm(const QSqlDatabase &db, qint64 id, const QString &descrizione)
{
    // Both columns come from plain values, so neither can be Null.
    return insert(db, QStringLiteral("Pagamenti"), {"Id", "Descrizione"}, {id, descrizione});
}

bool addDdt(const QSqlDatabase &db, const DdtRow &r)
{
    // The struct defaults give IdFattura 0, IdCliente 1 and IDvettore 0, that is, customer 1, not
    // invoiced and no carrier.
    return insert(db, QStringLiteral("DDT"),
                  {"Numero", "IdFattura", "IdCliente", "Data", "Anno", "IDvettore", "Destinazione", "note"},
                  {r.numero, r.idFattura, r.idCliente, r.data, r.anno, r.idVettore, r.destinazione, r.note});
}

bool addDdtLine(const QSqlDatabase &db, const DdtLineRow &r)
{
    // Every DDTd column is a QVariant, so a test chooses each value, Null included.
    return insert(db, QStringLiteral("DDTd"),
                  {"Id", "IdDDT", "AnnoFattura", "AnnoDDT", "IdFattura", "IdListino", "Descrizione", "Quantita",
                   "Prezzo", "X", "Y", "Unita", "ValoreMinimo", "Sconto", "IVA"},
                  {r.id, r.idDdt, r.annoFattura, r.annoDdt, r.idFattura, r.idListino, r.descrizione, r.quantita,
                   r.prezzo, r.x, r.y, r.unita, r.valoreMinimo, r.sconto, r.iva});
}

bool addInvoice(const QSqlDatabase &db, const InvoiceRow &r)
{
    // Fattura is a plain number and always set; ClienteId defaults to customer 1.
    return insert(db, QStringLiteral("Fatture"), {"Fattura", "Data", "Anno", "Metodo", "Pagata", "ClienteId", "note"},
                  {r.fattura, r.data, r.anno, r.metodo, r.pagata, r.clienteId, r.note});
}

bool addInstalment(const QSqlDatabase &db, const InstalmentRow &r)
{
    return insert(db, QStringLiteral("Scadenze"),
                  {"Id", "Anno", "IdFattura", "IdCliente", "Scadenza", "Avere", "Stato", "Descrizione"},
                  {r.id, r.anno, r.idFattura, r.idCliente, r.scadenza, r.avere, r.stato, r.descrizione});
}

bool addSupplierDueDate(const QSqlDatabase &db, const SupplierDueDateRow &r)
{
    return insert(
        db, QStringLiteral("ScadenzeF"),
        {"Id", "IdPadre", "Anno", "IdFattura", "IdCliente", "Scadenza", "Scadenza1", "Avere", "Stato", "Descrizione"},
        {r.id, r.idPadre, r.anno, r.idFattura, r.idCliente, r.scadenza, r.scadenza1, r.avere, r.stato, r.descrizione});
}

bool addReceipt(const QSqlDatabase &db, const ReceiptRow &r)
{
    // Only the first line's columns are named, so the table's remaining line columns are left out
    // of the INSERT.
    return insert(db, QStringLiteral("Ricevute"),
                  {"ricevuta", "anno", "data", "note", "descr0", "Q0", "importo0", "iva0", "totale0"},
                  {r.ricevuta, r.anno, r.data, r.note, r.descr0, r.q0, r.importo0, r.iva0, r.totale0});
}

} // namespace brevano::test
