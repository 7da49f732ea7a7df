#pragma once
// The body of an invoice: the lines of its attached DDTs (each framed by a
// header and a closing row) and its loose lines; attaching and detaching
// DDTs; the look-ups and the totals that the invoice print takes from it.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano {
class Dialogs;
}

namespace brevano::documents {

// The invoice an editor shows.
struct InvoiceKey {
    qint64 number = 0;
    QDate date;          // its year is the invoice's year
    qint64 customerId = 0;
    int year() const { return date.year(); }
};

// One row of the body list, as texts in the list's eleven columns:
// 0 "Articolo", 1 "Descrizione", 2 "Quantità", 3 "PrezzoU", 4 "Sconto",
// 5 "Prezzo" (net), 6 "IVA", 7 "IdDDT" ("0" for a loose line), 8 "Id"
// ("0" on header and closing rows), 9 "ValoreMinimo", 10 "unita".
struct InvoiceBodyRow {
    enum class Kind { DdtHeader, DdtLine, DdtClosing, LooseLine };
    Kind kind = Kind::LooseLine;
    QStringList columns;  // always eleven

    QString column(int i) const { return columns.value(i); }
};

// aggiornaCorpo: the attached DDTs in stored order, each with its header row,
// its lines and a closing row (a DDT without lines shows its header only),
// then the loose lines.
// When the database cannot be read the body is empty and error (when given)
// holds the message to show instead.
QList<InvoiceBodyRow> invoiceBody(const QSqlDatabase &db, const InvoiceKey &invoice, QString *error = nullptr);

// A DDT of the customer that can be attached (LV2).
struct AttachableDdt {
    QString numero;
    QDate data;
    QString note;
};
// The customer's uninvoiced DDTs by date; with a search text only the number
// that matches it exactly, or by prefix when the user typed "*" ("1*").
// A failed read: no DDT, and error (when given) holds the message to show.
QList<AttachableDdt> attachableDdts(const QSqlDatabase &db, qint64 customerId, const QString &search = QString(),
                                    QString *error = nullptr);

// inserisciDDT: the DDT and its lines take the invoice's number and year, in
// one transaction.
// A failure leaves both as they were; error (when given) says why.
bool inserisciDDT(const QSqlDatabase &db, const QString &ddtNumber, int ddtYear, const InvoiceKey &invoice,
                  QString *error = nullptr);

enum class BodyDeleteOutcome { Declined, NothingFound, Detached, Deleted, Failed };
// "Elimina" on a body row: detaches the whole DDT the row belongs to (its
// lines found by the DDT's own year), or deletes a loose line, after asking.
// On Failed nothing changed and error (when given) holds the engine's reason.
BodyDeleteOutcome eliminaRigaFattura(const QSqlDatabase &db, Dialogs &dialogs, const InvoiceKey &invoice,
                                     const InvoiceBodyRow &row, QString *error = nullptr);

// Look-ups of the invoice print; a failed read answers "" with error (when
// given) holding the message to show.
QString listinodesc(const QSqlDatabase &db, const QString &code);
QString clientefatt(const QSqlDatabase &db, qint64 customerId, QString *error = nullptr);
QString fattscad(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);
QString fattnote(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);
qint64 invoiceCustomer(const QSqlDatabase &db, qint64 number, int year);

// fatttotali: the invoice totals over the body rows in list order.
struct InvoiceTotals {
    double taxable20 = 0, taxable10 = 0, taxable4 = 0, exempt = 0;
    double vat20 = 0, vat10 = 0, vat4 = 0;
    bool hasWithholding = false;
    double withholding = 0;  // the "RITENUTA" row's amount, counted in the total
    double total = 0;
    bool isCreditNote() const { return total < 0; }  // "N.D.Credito:"

    // What the invoice editor shows under its body, "###,###,##0.00": the
    // taxable amounts of the three rates with the exempt one, their VAT, the
    // withholding and the grand total, so that they add up as on the print.
    double taxable() const;
    double vat() const;
    QString taxableText() const;
    QString vatText() const;
    QString withholdingText() const;
    QString totalText() const;
};
InvoiceTotals fatttotali(const QList<InvoiceBodyRow> &rows);

} // namespace brevano::documents
