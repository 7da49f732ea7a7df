/*
 * Lists everything that keeps an invoice from becoming an electronic invoice, as Italian messages
 * that say where to correct each one. It checks company data from Options, the customer's record,
 * the lines' VAT rates and exemption natures, the withholding, and the instalments against the
 * amount due. Every check runs and adds its own message, so the user sees every problem found at
 * once. An empty list means no problem was found, and writeEInvoiceFile writes nothing while this
 * list is not empty.
 */
#include "einvoice/einvoiceparts.h"
#include "einvoice/einvoicexml.h"

#include "app/numberformat.h"
#include "einvoice/einvoicetext.h"

namespace brevano::einvoice {

namespace {

using documents::InvoiceBodyRow;

const QString kOptionsGeneral = QStringLiteral("in Opzioni, scheda \"Generali \"");
const QString kOptionsEInvoice = QStringLiteral("in Opzioni, scheda \"Fattura elettronica \"");

QString customerName(const EInvoiceInput &input)
{
    // The trimmed business name followed by the customer id in parentheses, so messages name a
    // customer even when the name is blank.
    return QStringLiteral("%1 (%2)").arg(input.customer.rs.trimmed()).arg(input.customer.id);
}

QString lineName(const InvoiceBodyRow &row)
{
    // Runs of whitespace are collapsed, and anything past 40 characters is cut and marked with
    // "...". An empty description falls back to the line id.
    QString d = row.description.simplified();
    if (d.size() > 40)
        d = d.left(40) + QStringLiteral("...");
    return d.isEmpty() ? QStringLiteral("riga %1").arg(row.lineId) : QStringLiteral("\"%1\"").arg(d);
}

} // namespace

QStringList einvoiceProblems(const EInvoiceInput &input)
{
    QStringList p;
    const CompanyData &c = input.company;
    if (isEmptyText(c.name))
        p << QStringLiteral("Manca la ragione sociale dell'azienda: inserirla ") + kOptionsGeneral + u'.';
    // The company counts as having no VAT number when vatCode, combined with the company's nation
    // code, gives empty text.
    if (vatCode(c.vatNumber, codeText(c.einvoice.nazione)).isEmpty())
        p << QStringLiteral("Manca la partita IVA dell'azienda: inserirla ") + kOptionsGeneral
                 + QStringLiteral(" (\"Partita IVA o CF:\").");
    if (isEmptyText(c.address))
        p << QStringLiteral("Manca l'indirizzo dell'azienda: inserirlo ") + kOptionsGeneral + u'.';
    // The trimmed postcode is checked against a pattern of five digits.
    if (!matches(c.postcode.trimmed(), "[0-9]{5}"))
        p << QStringLiteral("Il CAP dell'azienda deve avere 5 cifre: correggerlo ") + kOptionsGeneral + u'.';
    if (isEmptyText(c.city))
        p << QStringLiteral("Manca la città dell'azienda: inserirla ") + kOptionsGeneral + u'.';
    // The company's fiscal code is optional here and is checked only when it is given.
    if (!c.einvoice.codiceFiscale.isEmpty() && !matches(codeText(c.einvoice.codiceFiscale), "[A-Z0-9]{11,16}"))
        p << QStringLiteral("Il codice fiscale dell'azienda non è valido: correggerlo ") + kOptionsEInvoice + u'.';

    const QString where = QStringLiteral("nella scheda del cliente");
    // When the customer is missing, only this message is added and every other customer check is
    // skipped.
    if (!input.customerFound) {
        p << QStringLiteral("Il cliente %1 della fattura non esiste più: sceglierne un altro in \"Modifica\" "
                            "della fattura.")
                 .arg(input.customer.id);
    } else {
        const QString who = customerName(input);
        const QString fiscal = customerFiscalCode(input);
        // At least one of VAT number and fiscal code is required. A private customer with neither
        // also gets the next message.
        if (customerVatNumber(input).isEmpty() && fiscal.isEmpty())
            p << QStringLiteral("Il cliente %1 non ha né partita IVA né codice fiscale: inserirli %2 "
                                "(\"Partita IVA\", o \"Codice fiscale\" nel riquadro \"Fattura elettronica\").")
                     .arg(who, where);
        if (input.customerEInvoice.privato && fiscal.isEmpty())
            p << QStringLiteral("Il cliente %1 è un privato senza codice fiscale: inserirlo %2, riquadro "
                                "\"Fattura elettronica\".")
                     .arg(who, where);
        if (!fiscal.isEmpty() && !matches(fiscal, "[A-Z0-9]{11,16}"))
            p << QStringLiteral("Il codice fiscale del cliente %1 non è valido: correggerlo %2, riquadro "
                                "\"Fattura elettronica\".")
                     .arg(who, where);
        if (isEmptyText(input.customer.indirizzo))
            p << QStringLiteral("Manca l'indirizzo del cliente %1: inserirlo %2.").arg(who, where);
        if (isEmptyText(input.customer.citta))
            p << QStringLiteral("Manca la città del cliente %1: inserirla %2.").arg(who, where);
        const QString recipient = codeText(input.customerEInvoice.codiceDestinatario);
        // The recipient code is optional; when given, it is checked as seven letters or digits.
        if (!recipient.isEmpty() && !matches(recipient, "[A-Z0-9]{7}"))
            p << QStringLiteral("Il codice destinatario del cliente %1 deve avere 7 lettere o cifre: correggerlo %2, "
                                "riquadro \"Fattura elettronica\".")
                     .arg(who, where);
        const QString pec = input.customerEInvoice.pec.trimmed();
        // The PEC is optional; when given, it is checked against the address pattern.
        if (!pec.isEmpty()
            && !matches(
                pec,
                "[!#-'*+/-9=?A-Z^-~-]+(\\.[!#-'*+/-9=?A-Z^-~-]+)*@[!#-'*+/-9=?A-Z^-~-]+(\\.[!#-'*+/-9=?A-Z^-~-]+)*"))
            p << QStringLiteral("La PEC del cliente %1 non è un indirizzo valido: correggerla %2, riquadro "
                                "\"Fattura elettronica\".")
                     .arg(who, where);
        // Whenever customerPostcode gives empty text, the message asks for five digits.
        if (customerPostcode(input).isEmpty())
            p << QStringLiteral("Il CAP del cliente %1 deve avere 5 cifre: correggerlo %2.").arg(who, where);
    }

    const QList<const InvoiceBodyRow *> lines = detailRows(input);
    if (lines.isEmpty())
        p << QStringLiteral("La fattura non ha righe: aggiungerle in \"Gestione\" della fattura.");
    // The limit is checked on the count of detail rows only.
    if (lines.size() > 9999)
        p << QStringLiteral("La fattura ha più di 9999 righe.");
    for (const InvoiceBodyRow *r : lines) {
        if (r->vatRate == 0 && input.natureOf(*r).isEmpty())
            p << QStringLiteral("La riga %1 (IVA 0 %) non ha la natura dell'esenzione: sceglierla nella riga, "
                                "oppure darne una al cliente (riquadro \"Fattura elettronica\" della sua scheda) "
                                "o all'azienda (%2).")
                     .arg(lineName(*r), kOptionsEInvoice.mid(3));
        // A rate outside 0 to 100 is reported for each line that has one.
        if (r->vatRate < 0 || r->vatRate > 100)
            p << QStringLiteral("La riga %1 ha un'aliquota IVA impossibile (%2): correggerla nella riga.")
                     .arg(lineName(*r), plainNumber(r->vatRate));
    }

    // Totals come from all input.rows, while the line checks above use only the rows detailRows
    // returns.
    const documents::InvoiceTotals totals = documents::fatttotali(input.rows);
    const Withholding w = withholdingOf(totals);
    // The "else" means the rate check runs only when a withholding has a base that is not zero.
    if (w.present && w.base.isZero())
        p << QStringLiteral("La ritenuta non ha righe con IVA su cui calcolarsi: correggere le righe della fattura.");
    else if (w.present && w.rate > 100)
        p << QStringLiteral("La ritenuta supera l'imponibile delle righe con IVA: correggerla.");
    if (!input.instalments.isEmpty()) {
        const Money diff = amountDue(totals) - instalmentsSum(input);
        // The absolute difference between the amount due and the instalments is compared with the
        // tolerance, so small rounding differences in either direction pass.
        if ((diff.isNegative() ? -diff : diff) > Money::fromCents(kInstalmentToleranceCents))
            p << QStringLiteral("Le scadenze della fattura sommano %1 € ma il totale da pagare è %2 €: "
                                "correggerle in \"Modifica\" della fattura (\"Scadenze di pagamento:\").")
                     .arg(instalmentsSum(input).amountText(), amountDue(totals).amountText());
    }
    return p;
}

} // namespace brevano::einvoice
