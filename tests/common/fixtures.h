#pragma once
// Rows for test databases, one builder per table. Each writes one row with a
// bound INSERT naming every column: a column left unset (an invalid QVariant)
// is stored as Null, exactly as when an INSERT leaves it out. The defaults
// written in the structs are the ones most tests share (customer 1, DDT not
// invoiced, no carrier); a test that needs Null there sets QVariant(). Dates
// are given as stored (ISO text). A refused row is reported with the engine's
// reason and the builder answers false.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace brevano::test {

// Clienti.
struct CustomerRow {
    qint64 id = 1;
    QString rs = QStringLiteral("Rossi");
    QVariant pi{}, indirizzo{}, cap{}, citta{}, telefono{}, email{}, pagamento{}, note{}, art9{};
};
bool addCustomer(const QSqlDatabase &db, const CustomerRow &row);
// The usual short form: code and name only.
bool addCustomer(const QSqlDatabase &db, qint64 id, const QString &rs);

// Fornitori; tipo "F" supplier, "V" carrier.
struct SupplierRow {
    qint64 id = 1;
    QVariant tipo = QStringLiteral("F");
    QString rs{};
    QVariant pi{}, indirizzo{}, cap{}, citta{}, telefono{}, email{}, note{};
};
bool addSupplier(const QSqlDatabase &db, const SupplierRow &row);

// Listino: a base article, or a customer price when idCliente is set.
struct ArticleRow {
    QString co{};
    QVariant descrizione{}, idFornitore{}, costo{}, prezzo{}, iva{}, note{}, idCliente{}, valoreMinimo{}, unita{},
        attuali{};
};
bool addArticle(const QSqlDatabase &db, const ArticleRow &row);

// Pagamenti.
bool addPaymentTerm(const QSqlDatabase &db, qint64 id, const QString &descrizione);

// DDT: a DDT or quote head.
struct DdtRow {
    QString numero{};
    QVariant idFattura = 0;
    QVariant idCliente = 1;
    QVariant data{};
    QVariant anno{};
    QVariant idVettore = 0;
    QVariant destinazione{};
    QVariant note{};
};
bool addDdt(const QSqlDatabase &db, const DdtRow &row);

// DDTd: a document line.
struct DdtLineRow {
    QVariant id{}, idDdt{}, annoFattura{}, annoDdt{}, idFattura{}, idListino{}, descrizione{}, quantita{}, prezzo{},
        x{}, y{}, unita{}, valoreMinimo{}, sconto{}, iva{};
};
bool addDdtLine(const QSqlDatabase &db, const DdtLineRow &row);

// Fatture.
struct InvoiceRow {
    qint64 fattura = 1;
    QVariant data{};
    QVariant anno{};
    QVariant metodo{};
    QVariant pagata{};
    QVariant clienteId = 1;
    QVariant note{};
};
bool addInvoice(const QSqlDatabase &db, const InvoiceRow &row);

// Scadenze: an instalment of an invoice.
struct InstalmentRow {
    QVariant id{}, anno{}, idFattura{}, idCliente{}, scadenza{}, avere{}, stato{}, descrizione{};
};
bool addInstalment(const QSqlDatabase &db, const InstalmentRow &row);

// ScadenzeF: a supplier due date.
struct SupplierDueDateRow {
    QVariant id{}, idPadre{}, anno{}, idFattura{}, idCliente{}, scadenza{}, scadenza1{}, avere{}, stato{},
        descrizione{};
};
bool addSupplierDueDate(const QSqlDatabase &db, const SupplierDueDateRow &row);

// Ricevute: a receipt with its first line; the other eighteen lines stay Null.
struct ReceiptRow {
    qint64 ricevuta = 1;
    QVariant anno{}, data{}, note{};
    QVariant descr0{}, q0{}, importo0{}, iva0{}, totale0{};
};
bool addReceipt(const QSqlDatabase &db, const ReceiptRow &row);

} // namespace brevano::test
