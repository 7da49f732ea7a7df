#pragma once
// What the checks and the writer of the electronic invoice both read of an
// invoice: the lines that become DettaglioLinee, the parties' codes as the
// schema wants them, the withholding and the amount due.
#include "einvoice/einvoiceinput.h"

#include <QList>
#include <QString>

namespace brevano::einvoice {

bool isWithholding(const documents::InvoiceBodyRow &row); // the "RITENUTA" line
// The lines that become DettaglioLinee, in body order.
QList<const documents::InvoiceBodyRow *> detailRows(const EInvoiceInput &input);
// What a line counts for in the totals: nothing for a text line (no price).
Money lineAmount(const documents::InvoiceBodyRow &row);
bool isEmptyText(const QString &text); // "" or the editors' "-"
bool matches(const QString &text, const char *pattern);
// The VAT number without the country's prefix.
QString vatCode(const QString &vatNumber, const QString &country);
QString customerCountry(const EInvoiceInput &input);
bool customerIsItalian(const EInvoiceInput &input);
// The customer's fiscal code: the one of its electronic-invoice data, or
// for a private person the P.I. field when it holds one.
QString customerFiscalCode(const EInvoiceInput &input);
QString customerVatNumber(const EInvoiceInput &input);
// The customer's CAP; "00000" abroad when it has none; "" when an Italian one is wrong.
QString customerPostcode(const EInvoiceInput &input);

struct Withholding {
    bool present = false;
    Money amount; // positive
    Money base;   // the taxed lines
    double rate = 0;
};
Withholding withholdingOf(const documents::InvoiceTotals &totals);
// The amount due, net of withholding, with its sign.
Money amountDue(const documents::InvoiceTotals &totals);
// Taxable amount and VAT, before withholding.
Money documentTotal(const documents::InvoiceTotals &totals);
Money instalmentsSum(const EInvoiceInput &input);

// Instalments may differ from the printed total by the rounding of their
// plan (Totale is not rounded per line): up to this much goes to the first.
constexpr qint64 kInstalmentToleranceCents = 10;

} // namespace brevano::einvoice
