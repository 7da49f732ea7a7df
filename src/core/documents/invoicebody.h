#pragma once
// The body of an invoice: the lines of its attached DDTs (each framed by a
// header and a closing row) and its loose lines; attaching and detaching
// DDTs; the look-ups and the totals that the invoice print takes from it.
#include "app/money.h"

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
    QDate date; // its year is the invoice's year
    qint64 customerId = 0;
    int year() const { return date.year(); }
};

// One row of the body list. Line rows carry the line's values as stored;
// header and closing rows carry the DDT they frame.
struct InvoiceBodyRow {
    enum class Kind { DdtHeader, DdtLine, DdtClosing, LooseLine };
    Kind kind = Kind::LooseLine;
    QString ddt = QStringLiteral("0"); // the DDT number; "0" for a loose line
    QDate ddtDate;                     // header rows: the DDT's date
    qint64 lineId = 0;                 // 0 on header and closing rows
    QString code;                      // the article code (IdListino)
    QString description;               // as lists and prints show it
    double quantity = 0;
    double unitPrice = 0;    // PrezzoU
    double discount = 0;     // Sconto
    double net = 0;          // price × quantity − discount, unrounded
    double vatRate = 0;      // IVA
    double minimumValue = 0; // ValoreMinimo
    QString unit;

    bool isLine() const { return kind == Kind::DdtLine || kind == Kind::LooseLine; }
    // The net amount rounded to the cent, as the totals count it.
    Money amount() const { return Money::fromDouble(net); }
};

// The row in the list's eleven columns, as the body list shows it and the
// deletion question names it:
// 0 "Articolo", 1 "Descrizione", 2 "Quantità", 3 "PrezzoU", 4 "Sconto",
// 5 "Prezzo" (net), 6 "IVA", 7 "IdDDT" ("0" for a loose line), 8 "Id"
// ("0" on header and closing rows), 9 "ValoreMinimo", 10 "unita".
// Header and closing rows show "-" in the number columns.
QStringList invoiceBodyTexts(const InvoiceBodyRow &row);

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
// One VAT rate of an invoice: the taxable amount of its lines and its VAT.
struct RateTotal {
    double rate = 0;
    Money taxable;
    Money vat;
};

struct InvoiceTotals {
    // Every rate above 0 % found in the priced lines, highest first, each with
    // its own taxable amount and VAT, whatever rates are offered for new lines.
    QList<RateTotal> rates;
    Money exempt; // the lines at 0 %
    // The rate's amounts; zero for a rate without lines.
    Money taxableAt(double rate) const;
    Money vatAt(double rate) const;
    bool hasWithholding = false;
    Money withholding; // the "RITENUTA" row's amount, counted in the total
    Money total;
    bool isCreditNote() const { return total.isNegative(); } // "N.D.Credito:"

    // What the invoice editor shows under its body, "###,###,##0.00": the
    // taxable amounts of every rate with the exempt one, their VAT, the
    // withholding and the grand total, so that they add up as on the print.
    Money taxable() const;
    Money vat() const;
    QString taxableText() const;
    QString vatText() const;
    QString withholdingText() const;
    QString totalText() const;
};
InvoiceTotals fatttotali(const QList<InvoiceBodyRow> &rows);

} // namespace brevano::documents
