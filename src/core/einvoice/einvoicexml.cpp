/*
 * Builds the FPR12 XML of an electronic invoice in memory from an EInvoiceInput, but only once
 * einvoiceProblems and the progressive check find nothing. Totals come from documents::fatttotali
 * over the body, and every amount is multiplied by one sign factor, -1 for a credit note. The
 * header carries the sender, the recipient code or PEC, the company and the customer. The body
 * carries the general data, the DDT references, one DettaglioLinee per detail row, the per-rate
 * summaries and the payment plan. Line numbers are positions in detailRows, shared by the DDT
 * references and the detail lines.
 */
#include "einvoice/einvoicexml.h"

#include "einvoice/einvoiceparts.h"

#include "einvoice/einvoicetext.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace brevano::einvoice {

namespace {

using documents::InvoiceBodyRow;

// Only the root element is written in this namespace, under the prefix "p"; its children are
// written with no namespace.
const QString kNamespace = QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");

QList<RateSummary> summariesOf(const EInvoiceInput &input, const documents::InvoiceTotals &totals, qint64 sign)
{
    QList<RateSummary> out;
    // Finds the summary for a rate and nature, appending an empty one the first time. Each
    // returned reference is used at once, before any later append could move it.
    auto entry = [&](double rate, const QString &nature) -> RateSummary & {
        for (RateSummary &s : out)
            if (s.rate == rate && s.nature == nature)
                return s;
        out.append({rate, nature, Money(), Money()});
        return out.last();
    };
    for (const InvoiceBodyRow *r : detailRows(input)) {
        // A taxed line only creates its entry here, since its amounts come from the totals below.
        // 0 % lines are grouped by nature and their signed amounts summed line by line.
        if (r->vatRate > 0)
            entry(r->vatRate, QString());
        else
            entry(0, input.natureOf(*r)).taxable += lineAmount(*r) * sign;
    }
    // The taxed rates carry the totals of the invoice print.
    for (RateSummary &s : out) {
        if (s.rate > 0) {
            // Taxed rates take their taxable amount and VAT from the totals the print uses, so the
            // summaries match the printed invoice rather than a sum of line amounts.
            s.taxable = totals.taxableAt(s.rate) * sign;
            s.vat = totals.vatAt(s.rate) * sign;
        }
    }
    // Higher rates come first; the 0 % entries follow in order of nature.
    std::stable_sort(out.begin(), out.end(), [](const RateSummary &a, const RateSummary &b) {
        return a.rate != b.rate ? a.rate > b.rate : a.nature < b.nature;
    });
    return out;
}

class Writer {
public:
    // Auto-formatting indents the output. Writes go to the buffer given, which the caller must
    // open first.
    explicit Writer(QBuffer *buffer) : m_xml(buffer) { m_xml.setAutoFormatting(true); }
    QXmlStreamWriter &xml() { return m_xml; }
    void open(const QString &name) { m_xml.writeStartElement(name); }
    void close() { m_xml.writeEndElement(); }
    void text(const QString &name, const QString &value) { m_xml.writeTextElement(name, value); }

private:
    QXmlStreamWriter m_xml;
};

void writeAddress(Writer &w, const QString &address, const QString &postcode, const QString &city,
                  const QString &province, const QString &country)
{
    w.open(QStringLiteral("Sede"));
    w.text(QStringLiteral("Indirizzo"), latinText(address, 60));
    w.text(QStringLiteral("CAP"), postcode);
    w.text(QStringLiteral("Comune"), latinText(city, 60));
    // Provincia is written only when it is two capitals; for a foreign customer the caller passes
    // "", so none is written.
    if (matches(province, "[A-Z]{2}"))
        w.text(QStringLiteral("Provincia"), province);
    w.text(QStringLiteral("Nazione"), country);
    w.close();
}

} // namespace

EInvoiceDocument buildEInvoice(const EInvoiceInput &input, const QString &progressive)
{
    EInvoiceDocument doc;
    // When there is any problem, the document comes back with its problems and no XML.
    doc.problems = einvoiceProblems(input);
    if (!matches(progressive, "[A-Z0-9]{5}"))
        doc.problems << QStringLiteral("Progressivo del file non valido: \"%1\".").arg(progressive);
    if (!doc.problems.isEmpty())
        return doc;

    const documents::InvoiceTotals totals = documents::fatttotali(input.rows);
    const qint64 sign = totals.isCreditNote() ? -1 : 1;
    bool hasDdt = false;
    for (const InvoiceBodyRow &r : input.rows)
        hasDdt = hasDdt || r.kind == InvoiceBodyRow::Kind::DdtHeader;
    // A credit note is TD04. Otherwise an invoice with any DDT header is TD24, and one without is
    // TD01.
    doc.documentType = totals.isCreditNote() ? QStringLiteral("TD04")
                       : hasDdt              ? QStringLiteral("TD24")
                                             : QStringLiteral("TD01");
    doc.summaries = summariesOf(input, totals, sign);
    doc.stampDuty = stampDutyApplies(input);
    const Withholding withholding = withholdingOf(totals);
    const CompanyData &c = input.company;
    // An empty company nation means "IT", as in senderCountry.
    const QString companyCountry =
        codeText(c.einvoice.nazione).isEmpty() ? QStringLiteral("IT") : codeText(c.einvoice.nazione);

    // The buffer appends to doc.xml and lives until the function returns, after the document has
    // been ended.
    QBuffer buffer(&doc.xml);
    buffer.open(QIODevice::WriteOnly);
    Writer w(&buffer);
    QXmlStreamWriter &x = w.xml();
    x.writeStartDocument(QStringLiteral("1.0"));
    x.writeNamespace(kNamespace, QStringLiteral("p"));
    x.writeStartElement(kNamespace, QStringLiteral("FatturaElettronica"));
    x.writeAttribute(QStringLiteral("versione"), QStringLiteral("FPR12"));

    w.open(QStringLiteral("FatturaElettronicaHeader"));
    w.open(QStringLiteral("DatiTrasmissione"));
    w.open(QStringLiteral("IdTrasmittente"));
    w.text(QStringLiteral("IdPaese"), senderCountry(c));
    w.text(QStringLiteral("IdCodice"), asciiText(senderCode(c), 28));
    w.close();
    w.text(QStringLiteral("ProgressivoInvio"), progressive);
    w.text(QStringLiteral("FormatoTrasmissione"), QStringLiteral("FPR12"));
    const QString recipient = codeText(input.customerEInvoice.codiceDestinatario);
    const QString pec = input.customerEInvoice.pec.trimmed();
    // A foreign customer always gets XXXXXXX. An Italian one gets its code when that is seven
    // letters or digits; otherwise it gets 0000000, plus the PEC when there is one.
    if (!customerIsItalian(input))
        w.text(QStringLiteral("CodiceDestinatario"), QStringLiteral("XXXXXXX"));
    else if (matches(recipient, "[A-Z0-9]{7}"))
        w.text(QStringLiteral("CodiceDestinatario"), recipient);
    else {
        w.text(QStringLiteral("CodiceDestinatario"), QStringLiteral("0000000"));
        if (!pec.isEmpty())
            w.text(QStringLiteral("PECDestinatario"), pec);
    }
    w.close(); // DatiTrasmissione

    w.open(QStringLiteral("CedentePrestatore"));
    w.open(QStringLiteral("DatiAnagrafici"));
    w.open(QStringLiteral("IdFiscaleIVA"));
    w.text(QStringLiteral("IdPaese"), companyCountry);
    // The IdCodice is the VAT number without the prefix of companyCountry, so "IT01234567890"
    // gives "01234567890".
    w.text(QStringLiteral("IdCodice"), asciiText(vatCode(c.vatNumber, companyCountry), 28));
    w.close();
    const QString companyFiscal = codeText(c.einvoice.codiceFiscale);
    if (!companyFiscal.isEmpty())
        w.text(QStringLiteral("CodiceFiscale"), companyFiscal);
    w.open(QStringLiteral("Anagrafica"));
    w.text(QStringLiteral("Denominazione"), latinText(c.name, 80));
    w.close();
    // RegimeFiscale is written as stored, with no check here.
    w.text(QStringLiteral("RegimeFiscale"), c.einvoice.regimeFiscale);
    w.close(); // DatiAnagrafici
    writeAddress(w, c.address, c.postcode.trimmed(), c.city, codeText(c.einvoice.provincia), companyCountry);
    w.close(); // CedentePrestatore

    w.open(QStringLiteral("CessionarioCommittente"));
    w.open(QStringLiteral("DatiAnagrafici"));
    const QString customerVat = customerVatNumber(input);
    // IdFiscaleIVA is written only when there is a VAT number, so never for a private customer.
    if (!customerVat.isEmpty()) {
        w.open(QStringLiteral("IdFiscaleIVA"));
        w.text(QStringLiteral("IdPaese"), customerCountry(input));
        w.text(QStringLiteral("IdCodice"), asciiText(customerVat, 28));
        w.close();
    }
    const QString fiscal = customerFiscalCode(input);
    if (!fiscal.isEmpty())
        w.text(QStringLiteral("CodiceFiscale"), fiscal);
    w.open(QStringLiteral("Anagrafica"));
    w.text(QStringLiteral("Denominazione"), latinText(input.customer.rs, 80));
    w.close();
    w.close(); // DatiAnagrafici
    // A foreign customer's province is dropped, and its CAP becomes "00000" unless it has five
    // digits.
    writeAddress(w, input.customer.indirizzo, customerPostcode(input), input.customer.citta,
                 customerIsItalian(input) ? codeText(input.customerEInvoice.provincia) : QString(),
                 customerCountry(input));
    w.close(); // CessionarioCommittente
    w.close(); // FatturaElettronicaHeader

    w.open(QStringLiteral("FatturaElettronicaBody"));
    w.open(QStringLiteral("DatiGenerali"));
    w.open(QStringLiteral("DatiGeneraliDocumento"));
    w.text(QStringLiteral("TipoDocumento"), doc.documentType);
    w.text(QStringLiteral("Divisa"), QStringLiteral("EUR"));
    w.text(QStringLiteral("Data"), input.date.toString(Qt::ISODate));
    w.text(QStringLiteral("Numero"), QString::number(input.number));
    // A withholding is always written as RT01 with CausalePagamento "A", at the rate withholdingOf
    // derives from the taxed base.
    if (withholding.present) {
        w.open(QStringLiteral("DatiRitenuta"));
        w.text(QStringLiteral("TipoRitenuta"), QStringLiteral("RT01"));
        w.text(QStringLiteral("ImportoRitenuta"), amountText(withholding.amount));
        w.text(QStringLiteral("AliquotaRitenuta"), rateText(withholding.rate));
        w.text(QStringLiteral("CausalePagamento"), QStringLiteral("A"));
        w.close();
    }
    if (doc.stampDuty) {
        w.open(QStringLiteral("DatiBollo"));
        w.text(QStringLiteral("BolloVirtuale"), QStringLiteral("SI"));
        // The stamp is virtual, for the fixed amount kStampDutyCents.
        w.text(QStringLiteral("ImportoBollo"), amountText(Money::fromCents(kStampDutyCents)));
        w.close();
    }
    // The taxable amount plus VAT before withholding, with the document's sign.
    w.text(QStringLiteral("ImportoTotaleDocumento"), amountText(documentTotal(totals) * sign));
    w.close(); // DatiGeneraliDocumento

    // One DatiDDT per attached DDT, with the numbers of its lines.
    const QList<const InvoiceBodyRow *> lines = detailRows(input);
    for (const InvoiceBodyRow &h : input.rows) {
        if (h.kind != InvoiceBodyRow::Kind::DdtHeader)
            continue;
        w.open(QStringLiteral("DatiDDT"));
        w.text(QStringLiteral("NumeroDDT"), asciiText(h.ddt, 20));
        w.text(QStringLiteral("DataDDT"), h.ddtDate.toString(Qt::ISODate));
        // A DDT line belongs to a header when their ddt texts are equal; its reference is its
        // position in detailRows plus one, the same number as its NumeroLinea below.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i)->kind == InvoiceBodyRow::Kind::DdtLine && lines.at(i)->ddt == h.ddt)
                w.text(QStringLiteral("RiferimentoNumeroLinea"), QString::number(i + 1));
        w.close();
    }
    w.close(); // DatiGenerali

    w.open(QStringLiteral("DatiBeniServizi"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const InvoiceBodyRow &r = *lines.at(i);
        w.open(QStringLiteral("DettaglioLinee"));
        w.text(QStringLiteral("NumeroLinea"), QString::number(i + 1));
        const QString code = r.code.trimmed();
        if (!code.isEmpty() && code != QLatin1String("0")) {
            w.open(QStringLiteral("CodiceArticolo"));
            w.text(QStringLiteral("CodiceTipo"), QStringLiteral("INTERNO"));
            w.text(QStringLiteral("CodiceValore"), latinText(code, 35));
            w.close();
        }
        // An empty description falls back to the code, or to "-" when there is no code.
        QString description = latinText(r.description, 1000);
        if (description.isEmpty())
            description = code.isEmpty() ? QStringLiteral("-") : latinText(code, 1000);
        w.text(QStringLiteral("Descrizione"), description);
        const Money total = lineAmount(r) * sign;
        // The quantity is written positive; its sign, and the document's,
        // go with the price.
        const double q = std::fabs(r.quantity);
        // s combines both signs: a line with a negative quantity on a credit note gives -1 * -1 =
        // +1.
        const double s = static_cast<double>(sign) * (r.quantity < 0 ? -1.0 : 1.0);
        const bool priced = r.unitPrice != 0 && q != 0;
        if (r.unitPrice == 0 || q == 0) {
            // A text line, or one without quantity: its total as the price.
            if (q != 0)
                w.text(QStringLiteral("Quantita"), decimalText(q));
            const QString unit = asciiText(r.unit, 10);
            if (q != 0 && !unit.isEmpty())
                w.text(QStringLiteral("UnitaMisura"), unit);
            // With a quantity but no price, the price is "0.00". With no quantity, no Quantita is
            // written and the line's signed total becomes the price.
            w.text(QStringLiteral("PrezzoUnitario"), q != 0 ? QStringLiteral("0.00") : decimalText(total.toDouble()));
        } else {
            w.text(QStringLiteral("Quantita"), decimalText(q));
            const QString unit = asciiText(r.unit, 10);
            if (!unit.isEmpty())
                w.text(QStringLiteral("UnitaMisura"), unit);
            // For example, quantity 3 at 10.00 on a credit note writes Quantita 3 and
            // PrezzoUnitario -10.00.
            w.text(QStringLiteral("PrezzoUnitario"), decimalText(s * r.unitPrice));
        }
        // The line's discount, an amount of the whole line, taken per unit.
        const double perUnit = priced ? static_cast<double>(sign) * r.discount / q : 0;
        // A per-unit amount that prints as "0.00" writes no element.
        if (priced && decimalText(perUnit) != QLatin1String("0.00")) {
            w.open(QStringLiteral("ScontoMaggiorazione"));
            w.text(QStringLiteral("Tipo"), perUnit > 0 ? QStringLiteral("SC") : QStringLiteral("MG"));
            w.text(QStringLiteral("Importo"), decimalText(std::fabs(perUnit)));
            w.close();
        }
        w.text(QStringLiteral("PrezzoTotale"), amountText(total));
        w.text(QStringLiteral("AliquotaIVA"), rateText(r.vatRate));
        // Only taxed lines are marked as subject to withholding.
        if (withholding.present && r.vatRate > 0)
            w.text(QStringLiteral("Ritenuta"), QStringLiteral("SI"));
        if (r.vatRate == 0)
            w.text(QStringLiteral("Natura"), input.natureOf(r));
        w.close();
    }
    // The customer's art9 text is the RiferimentoNormativo of every 0 % summary, written only when
    // it is longer than five characters after latinText.
    const QString reference = latinText(input.customer.art9, 100);
    for (const RateSummary &s : std::as_const(doc.summaries)) {
        w.open(QStringLiteral("DatiRiepilogo"));
        w.text(QStringLiteral("AliquotaIVA"), rateText(s.rate));
        if (s.rate == 0)
            w.text(QStringLiteral("Natura"), s.nature);
        w.text(QStringLiteral("ImponibileImporto"), amountText(s.taxable));
        w.text(QStringLiteral("Imposta"), amountText(s.vat));
        // Taxed summaries carry immediate VAT ("I"); 0 % summaries carry the reference instead.
        if (s.rate > 0)
            w.text(QStringLiteral("EsigibilitaIVA"), QStringLiteral("I"));
        else if (reference.size() > 5)
            w.text(QStringLiteral("RiferimentoNormativo"), reference);
        w.close();
    }
    w.close(); // DatiBeniServizi

    const Money due = amountDue(totals) * sign;
    // DatiPagamento is left out only when there are no instalments and nothing is due.
    if (!input.instalments.isEmpty() || !due.isZero()) {
        w.open(QStringLiteral("DatiPagamento"));
        // TP01 for more than one instalment; TP02 for one or none.
        w.text(QStringLiteral("CondizioniPagamento"),
               input.instalments.size() > 1 ? QStringLiteral("TP01") : QStringLiteral("TP02"));
        // Without instalments, a single payment of the whole amount due is written.
        if (input.instalments.isEmpty()) {
            w.open(QStringLiteral("DettaglioPagamento"));
            w.text(QStringLiteral("ModalitaPagamento"), input.paymentCode);
            w.text(QStringLiteral("ImportoPagamento"), amountText(due));
            w.close();
        }
        // The first instalment takes the cents by which the plan differs from the total.
        const Money remainder = due - instalmentsSum(input) * sign;
        for (qsizetype i = 0; i < input.instalments.size(); ++i) {
            const InstalmentData &d = input.instalments.at(i);
            w.open(QStringLiteral("DettaglioPagamento"));
            w.text(QStringLiteral("ModalitaPagamento"), input.paymentCode);
            // An instalment without a valid date gets no DataScadenzaPagamento.
            if (d.due.isValid())
                w.text(QStringLiteral("DataScadenzaPagamento"), d.due.toString(Qt::ISODate));
            w.text(QStringLiteral("ImportoPagamento"), amountText(d.amount * sign + (i == 0 ? remainder : Money())));
            w.close();
        }
        w.close();
    }
    w.close(); // FatturaElettronicaBody
    x.writeEndElement();
    x.writeEndDocument();
    return doc;
}

} // namespace brevano::einvoice
