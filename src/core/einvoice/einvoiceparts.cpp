/*
 * Helpers shared by the checks and the XML writer: which body rows become detail lines, how the
 * parties' codes, country and postcode are derived, and the withholding, total and stamp duty
 * amounts. Most take the EInvoiceInput alone; the amount functions take the InvoiceTotals computed
 * from the body. Codes pass through codeText first, so comparisons see capitals with no blanks,
 * dots or dashes.
 */
#include "einvoice/einvoiceparts.h"

#include "einvoice/einvoicetext.h"
#include "einvoice/einvoicexml.h"

#include <QRegularExpression>
#include <cmath>

namespace brevano::einvoice {

using documents::InvoiceBodyRow;

bool isWithholding(const InvoiceBodyRow &row)
{
    // A row is a withholding by its code alone, which must be exactly "RITENUTA".
    return row.code == QLatin1String("RITENUTA");
}

QList<const InvoiceBodyRow *> detailRows(const EInvoiceInput &input)
{
    QList<const InvoiceBodyRow *> out;
    // These are pointers into input.rows, so they stay valid only while input lives and its rows
    // are unchanged.
    for (const InvoiceBodyRow &r : input.rows)
        if (r.isLine() && !isWithholding(r))
            out.append(&r);
    return out;
}

Money lineAmount(const InvoiceBodyRow &row)
{
    // A zero unit price gives zero, whatever row.amount() would give.
    return row.unitPrice == 0 ? Money() : row.amount();
}

bool isEmptyText(const QString &text)
{
    const QString t = text.trimmed();
    // Whitespace alone also counts as empty.
    return t.isEmpty() || t == QLatin1String("-");
}

bool matches(const QString &text, const char *pattern)
{
    // The pattern is anchored, so the whole text must match: "[0-9]{5}" rejects "201000".
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern))).match(text).hasMatch();
}

QString vatCode(const QString &vatNumber, const QString &country)
{
    QString code = codeText(vatNumber);
    // The prefix is dropped only when a digit follows it. With country "IT", "IT01234567890" gives
    // "01234567890", while "ITALY1" is kept whole.
    if (code.startsWith(country) && code.size() > 2 && code.at(2).isDigit())
        code = code.mid(2);
    return code;
}

QString customerCountry(const EInvoiceInput &input)
{
    // An empty nation means Italy.
    const QString n = codeText(input.customerEInvoice.nazione);
    return n.isEmpty() ? QStringLiteral("IT") : n;
}

bool customerIsItalian(const EInvoiceInput &input)
{
    return customerCountry(input) == QLatin1String("IT");
}

QString customerFiscalCode(const EInvoiceInput &input)
{
    // The customer's own fiscal code comes first. The P.I. field is used only for a private
    // customer, and only when it holds exactly 16 letters or digits.
    const QString own = codeText(input.customerEInvoice.codiceFiscale);
    if (!own.isEmpty())
        return own;
    const QString pi = codeText(input.customer.pi);
    if (input.customerEInvoice.privato && matches(pi, "[A-Z0-9]{16}"))
        return pi;
    return QString();
}

QString customerVatNumber(const EInvoiceInput &input)
{
    // A private customer gets no VAT number, even when its P.I. field holds one.
    if (input.customerEInvoice.privato || isEmptyText(input.customer.pi))
        return QString();
    return vatCode(input.customer.pi, customerCountry(input));
}

QString customerPostcode(const EInvoiceInput &input)
{
    const QString cap = input.customer.cap.trimmed();
    // A five-digit CAP is kept. Otherwise an Italian customer gets "" and a foreign one "00000".
    if (matches(cap, "[0-9]{5}"))
        return cap;
    return customerIsItalian(input) ? QString() : QStringLiteral("00000");
}

Withholding withholdingOf(const documents::InvoiceTotals &totals)
{
    Withholding w;
    w.present = totals.hasWithholding;
    if (!w.present)
        return w;
    // Amount and base are both taken as magnitudes, so a negative document gives the same rate as
    // a positive one.
    w.amount = totals.withholding.isNegative() ? -totals.withholding : totals.withholding;
    for (const documents::RateTotal &r : totals.rates)
        w.base += r.taxable;
    if (w.base.isNegative())
        w.base = -w.base;
    // The rate is a percentage rounded to two decimals: 2000 cents withheld on a 10000-cent base
    // gives round(2000 * 10000 / 10000) / 100 = 20.00. A zero base leaves the rate at 0.
    if (!w.base.isZero())
        w.rate =
            std::round(static_cast<double>(w.amount.cents()) * 10000.0 / static_cast<double>(w.base.cents())) / 100.0;
    return w;
}

Money amountDue(const documents::InvoiceTotals &totals)
{
    return totals.total;
}

Money documentTotal(const documents::InvoiceTotals &totals)
{
    // The withholding is subtracted with its stored sign, so a negative withholding makes the
    // result larger than totals.total.
    return totals.total - (totals.hasWithholding ? totals.withholding : Money());
}

Money instalmentsSum(const EInvoiceInput &input)
{
    Money sum;
    for (const InstalmentData &i : input.instalments)
        sum += i.amount;
    return sum;
}

Money stampBase(const EInvoiceInput &input)
{
    Money sum;
    for (const InvoiceBodyRow *r : detailRows(input))
        if (r->vatRate == 0 && input.company.einvoice.natureBollo.contains(input.natureOf(*r)))
            sum += lineAmount(*r);
    return sum;
}

bool stampDutyApplies(const EInvoiceInput &input)
{
    const Money base = stampBase(input);
    // The base's magnitude is compared strictly, so a base exactly at kStampThresholdCents takes
    // no stamp.
    return (base.isNegative() ? -base : base) > Money::fromCents(kStampThresholdCents);
}

QString senderCountry(const CompanyData &company)
{
    // The sender's own country comes first, then the company's nation, then "IT".
    const QString own = codeText(company.einvoice.paeseTrasmittente);
    if (!own.isEmpty())
        return own;
    const QString n = codeText(company.einvoice.nazione);
    return n.isEmpty() ? QStringLiteral("IT") : n;
}

QString senderCode(const CompanyData &company)
{
    const QString own = codeText(company.einvoice.codiceTrasmittente);
    if (!own.isEmpty())
        return own;
    // Without its own code, the sender uses the company VAT number, with the prefix of the
    // company's nation dropped by vatCode.
    return vatCode(company.vatNumber, codeText(company.einvoice.nazione));
}

QString einvoiceFileName(const CompanyData &company, const QString &progressive)
{
    // For example, "IT" + "01234567890" + "_" + "0000A" + ".xml".
    return senderCountry(company) + senderCode(company) + u'_' + progressive + QStringLiteral(".xml");
}

} // namespace brevano::einvoice
