#include "einvoice/einvoicexml.h"

#include "app/numberformat.h"
#include "einvoice/einvoicetext.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace brevano::einvoice {

namespace {

using documents::InvoiceBodyRow;

const QString kNamespace = QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");
const QString kOptionsGeneral = QStringLiteral("in Opzioni, scheda \"Generali \"");
const QString kOptionsEInvoice = QStringLiteral("in Opzioni, scheda \"Fattura elettronica \"");

bool isWithholding(const InvoiceBodyRow &row)
{
    return row.code == QLatin1String("RITENUTA");
}

// The lines that become DettaglioLinee, in body order.
QList<const InvoiceBodyRow *> detailRows(const EInvoiceInput &input)
{
    QList<const InvoiceBodyRow *> out;
    for (const InvoiceBodyRow &r : input.rows)
        if (r.isLine() && !isWithholding(r))
            out.append(&r);
    return out;
}

// What a line counts for in the totals: nothing for a text line (no price).
Money lineAmount(const InvoiceBodyRow &row)
{
    return row.unitPrice == 0 ? Money() : row.amount();
}

bool isEmptyText(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("-");
}

bool matches(const QString &text, const char *pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern))).match(text).hasMatch();
}

QString vatCode(const QString &vatNumber, const QString &country)
{
    QString code = codeText(vatNumber);
    if (code.startsWith(country) && code.size() > 2 && code.at(2).isDigit())
        code = code.mid(2);
    return code;
}

QString customerCountry(const EInvoiceInput &input)
{
    const QString n = codeText(input.customerEInvoice.nazione);
    return n.isEmpty() ? QStringLiteral("IT") : n;
}

bool customerIsItalian(const EInvoiceInput &input)
{
    return customerCountry(input) == QLatin1String("IT");
}

// The customer's fiscal code: the one of its electronic-invoice data, or
// for a private person the P.I. field when it holds one.
QString customerFiscalCode(const EInvoiceInput &input)
{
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
    if (input.customerEInvoice.privato || isEmptyText(input.customer.pi))
        return QString();
    return vatCode(input.customer.pi, customerCountry(input));
}

QString customerName(const EInvoiceInput &input)
{
    return QStringLiteral("%1 (%2)").arg(input.customer.rs.trimmed()).arg(input.customer.id);
}

QString lineName(const InvoiceBodyRow &row)
{
    QString d = row.description.simplified();
    if (d.size() > 40)
        d = d.left(40) + QStringLiteral("...");
    return d.isEmpty() ? QStringLiteral("riga %1").arg(row.lineId) : QStringLiteral("\"%1\"").arg(d);
}

struct Withholding {
    bool present = false;
    Money amount; // positive
    Money base;   // the taxed lines
    double rate = 0;
};

Withholding withholdingOf(const documents::InvoiceTotals &totals)
{
    Withholding w;
    w.present = totals.hasWithholding;
    if (!w.present)
        return w;
    w.amount = totals.withholding.isNegative() ? -totals.withholding : totals.withholding;
    for (const documents::RateTotal &r : totals.rates)
        w.base += r.taxable;
    if (w.base.isNegative())
        w.base = -w.base;
    if (!w.base.isZero())
        w.rate =
            std::round(static_cast<double>(w.amount.cents()) * 10000.0 / static_cast<double>(w.base.cents())) / 100.0;
    return w;
}

// The amount due, net of withholding, with its sign.
Money amountDue(const documents::InvoiceTotals &totals)
{
    return totals.total;
}

Money documentTotal(const documents::InvoiceTotals &totals)
{
    return totals.total - (totals.hasWithholding ? totals.withholding : Money());
}

Money instalmentsSum(const EInvoiceInput &input)
{
    Money sum;
    for (const InstalmentData &i : input.instalments)
        sum += i.amount;
    return sum;
}

// Instalments may differ from the printed total by the rounding of their
// plan (Totale is not rounded per line): up to this much goes to the first.
constexpr qint64 kInstalmentToleranceCents = 10;

QList<RateSummary> summariesOf(const EInvoiceInput &input, const documents::InvoiceTotals &totals, qint64 sign)
{
    QList<RateSummary> out;
    auto entry = [&](double rate, const QString &nature) -> RateSummary & {
        for (RateSummary &s : out)
            if (s.rate == rate && s.nature == nature)
                return s;
        out.append({rate, nature, Money(), Money()});
        return out.last();
    };
    for (const InvoiceBodyRow *r : detailRows(input)) {
        if (r->vatRate > 0)
            entry(r->vatRate, QString());
        else
            entry(0, input.natureOf(*r)).taxable += lineAmount(*r) * sign;
    }
    // The taxed rates carry the totals of the invoice print.
    for (RateSummary &s : out) {
        if (s.rate > 0) {
            s.taxable = totals.taxableAt(s.rate) * sign;
            s.vat = totals.vatAt(s.rate) * sign;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const RateSummary &a, const RateSummary &b) {
        return a.rate != b.rate ? a.rate > b.rate : a.nature < b.nature;
    });
    return out;
}

class Writer {
public:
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
    if (matches(province, "[A-Z]{2}"))
        w.text(QStringLiteral("Provincia"), province);
    w.text(QStringLiteral("Nazione"), country);
    w.close();
}

QString customerPostcode(const EInvoiceInput &input)
{
    const QString cap = input.customer.cap.trimmed();
    if (matches(cap, "[0-9]{5}"))
        return cap;
    return customerIsItalian(input) ? QString() : QStringLiteral("00000");
}

} // namespace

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
    return (base.isNegative() ? -base : base) > Money::fromCents(kStampThresholdCents);
}

QString senderCountry(const CompanyData &company)
{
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
    return vatCode(company.vatNumber, codeText(company.einvoice.nazione));
}

QString einvoiceFileName(const CompanyData &company, const QString &progressive)
{
    return senderCountry(company) + senderCode(company) + u'_' + progressive + QStringLiteral(".xml");
}

QStringList einvoiceProblems(const EInvoiceInput &input)
{
    QStringList p;
    const CompanyData &c = input.company;
    if (isEmptyText(c.name))
        p << QStringLiteral("Manca la ragione sociale dell'azienda: inserirla ") + kOptionsGeneral + u'.';
    if (vatCode(c.vatNumber, codeText(c.einvoice.nazione)).isEmpty())
        p << QStringLiteral("Manca la partita IVA dell'azienda: inserirla ") + kOptionsGeneral
                 + QStringLiteral(" (\"Partita IVA o CF:\").");
    if (isEmptyText(c.address))
        p << QStringLiteral("Manca l'indirizzo dell'azienda: inserirlo ") + kOptionsGeneral + u'.';
    if (!matches(c.postcode.trimmed(), "[0-9]{5}"))
        p << QStringLiteral("Il CAP dell'azienda deve avere 5 cifre: correggerlo ") + kOptionsGeneral + u'.';
    if (isEmptyText(c.city))
        p << QStringLiteral("Manca la città dell'azienda: inserirla ") + kOptionsGeneral + u'.';
    if (!c.einvoice.codiceFiscale.isEmpty() && !matches(codeText(c.einvoice.codiceFiscale), "[A-Z0-9]{11,16}"))
        p << QStringLiteral("Il codice fiscale dell'azienda non è valido: correggerlo ") + kOptionsEInvoice + u'.';

    const QString where = QStringLiteral("nella scheda del cliente");
    if (!input.customerFound) {
        p << QStringLiteral("Il cliente %1 della fattura non esiste più: sceglierne un altro in \"Modifica\" "
                            "della fattura.")
                 .arg(input.customer.id);
    } else {
        const QString who = customerName(input);
        const QString fiscal = customerFiscalCode(input);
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
        if (!recipient.isEmpty() && !matches(recipient, "[A-Z0-9]{7}"))
            p << QStringLiteral("Il codice destinatario del cliente %1 deve avere 7 lettere o cifre: correggerlo %2, "
                                "riquadro \"Fattura elettronica\".")
                     .arg(who, where);
        const QString pec = input.customerEInvoice.pec.trimmed();
        if (!pec.isEmpty()
            && !matches(
                pec,
                "[!#-'*+/-9=?A-Z^-~-]+(\\.[!#-'*+/-9=?A-Z^-~-]+)*@[!#-'*+/-9=?A-Z^-~-]+(\\.[!#-'*+/-9=?A-Z^-~-]+)*"))
            p << QStringLiteral("La PEC del cliente %1 non è un indirizzo valido: correggerla %2, riquadro "
                                "\"Fattura elettronica\".")
                     .arg(who, where);
        if (customerPostcode(input).isEmpty())
            p << QStringLiteral("Il CAP del cliente %1 deve avere 5 cifre: correggerlo %2.").arg(who, where);
    }

    const QList<const InvoiceBodyRow *> lines = detailRows(input);
    if (lines.isEmpty())
        p << QStringLiteral("La fattura non ha righe: aggiungerle in \"Gestione\" della fattura.");
    if (lines.size() > 9999)
        p << QStringLiteral("La fattura ha più di 9999 righe.");
    for (const InvoiceBodyRow *r : lines) {
        if (r->vatRate == 0 && input.natureOf(*r).isEmpty())
            p << QStringLiteral("La riga %1 (IVA 0 %) non ha la natura dell'esenzione: sceglierla nella riga, "
                                "oppure darne una al cliente (riquadro \"Fattura elettronica\" della sua scheda) "
                                "o all'azienda (%2).")
                     .arg(lineName(*r), kOptionsEInvoice.mid(3));
        if (r->vatRate < 0 || r->vatRate > 100)
            p << QStringLiteral("La riga %1 ha un'aliquota IVA impossibile (%2): correggerla nella riga.")
                     .arg(lineName(*r), plainNumber(r->vatRate));
    }

    const documents::InvoiceTotals totals = documents::fatttotali(input.rows);
    const Withholding w = withholdingOf(totals);
    if (w.present && w.base.isZero())
        p << QStringLiteral("La ritenuta non ha righe con IVA su cui calcolarsi: correggere le righe della fattura.");
    else if (w.present && w.rate > 100)
        p << QStringLiteral("La ritenuta supera l'imponibile delle righe con IVA: correggerla.");
    if (!input.instalments.isEmpty()) {
        const Money diff = amountDue(totals) - instalmentsSum(input);
        if ((diff.isNegative() ? -diff : diff) > Money::fromCents(kInstalmentToleranceCents))
            p << QStringLiteral("Le scadenze della fattura sommano %1 € ma il totale da pagare è %2 €: "
                                "correggerle in \"Modifica\" della fattura (\"Scadenze di pagamento:\").")
                     .arg(instalmentsSum(input).amountText(), amountDue(totals).amountText());
    }
    return p;
}

EInvoiceDocument buildEInvoice(const EInvoiceInput &input, const QString &progressive)
{
    EInvoiceDocument doc;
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
    doc.documentType = totals.isCreditNote() ? QStringLiteral("TD04")
                       : hasDdt              ? QStringLiteral("TD24")
                                             : QStringLiteral("TD01");
    doc.summaries = summariesOf(input, totals, sign);
    doc.stampDuty = stampDutyApplies(input);
    const Withholding withholding = withholdingOf(totals);
    const CompanyData &c = input.company;
    const QString companyCountry =
        codeText(c.einvoice.nazione).isEmpty() ? QStringLiteral("IT") : codeText(c.einvoice.nazione);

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
    w.text(QStringLiteral("IdCodice"), asciiText(vatCode(c.vatNumber, companyCountry), 28));
    w.close();
    const QString companyFiscal = codeText(c.einvoice.codiceFiscale);
    if (!companyFiscal.isEmpty())
        w.text(QStringLiteral("CodiceFiscale"), companyFiscal);
    w.open(QStringLiteral("Anagrafica"));
    w.text(QStringLiteral("Denominazione"), latinText(c.name, 80));
    w.close();
    w.text(QStringLiteral("RegimeFiscale"), c.einvoice.regimeFiscale);
    w.close(); // DatiAnagrafici
    writeAddress(w, c.address, c.postcode.trimmed(), c.city, codeText(c.einvoice.provincia), companyCountry);
    w.close(); // CedentePrestatore

    w.open(QStringLiteral("CessionarioCommittente"));
    w.open(QStringLiteral("DatiAnagrafici"));
    const QString customerVat = customerVatNumber(input);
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
        w.text(QStringLiteral("ImportoBollo"), amountText(Money::fromCents(kStampDutyCents)));
        w.close();
    }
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
        QString description = latinText(r.description, 1000);
        if (description.isEmpty())
            description = code.isEmpty() ? QStringLiteral("-") : latinText(code, 1000);
        w.text(QStringLiteral("Descrizione"), description);
        const Money total = lineAmount(r) * sign;
        // The quantity is written positive; its sign, and the document's,
        // go with the price.
        const double q = std::fabs(r.quantity);
        const double s = static_cast<double>(sign) * (r.quantity < 0 ? -1.0 : 1.0);
        const bool priced = r.unitPrice != 0 && q != 0;
        if (r.unitPrice == 0 || q == 0) {
            // A text line, or one without quantity: its total as the price.
            if (q != 0)
                w.text(QStringLiteral("Quantita"), decimalText(q));
            const QString unit = asciiText(r.unit, 10);
            if (q != 0 && !unit.isEmpty())
                w.text(QStringLiteral("UnitaMisura"), unit);
            w.text(QStringLiteral("PrezzoUnitario"), q != 0 ? QStringLiteral("0.00") : decimalText(total.toDouble()));
        } else {
            w.text(QStringLiteral("Quantita"), decimalText(q));
            const QString unit = asciiText(r.unit, 10);
            if (!unit.isEmpty())
                w.text(QStringLiteral("UnitaMisura"), unit);
            w.text(QStringLiteral("PrezzoUnitario"), decimalText(s * r.unitPrice));
        }
        // The line's discount, an amount of the whole line, taken per unit.
        const double perUnit = priced ? static_cast<double>(sign) * r.discount / q : 0;
        if (priced && decimalText(perUnit) != QLatin1String("0.00")) {
            w.open(QStringLiteral("ScontoMaggiorazione"));
            w.text(QStringLiteral("Tipo"), perUnit > 0 ? QStringLiteral("SC") : QStringLiteral("MG"));
            w.text(QStringLiteral("Importo"), decimalText(std::fabs(perUnit)));
            w.close();
        }
        w.text(QStringLiteral("PrezzoTotale"), amountText(total));
        w.text(QStringLiteral("AliquotaIVA"), rateText(r.vatRate));
        if (withholding.present && r.vatRate > 0)
            w.text(QStringLiteral("Ritenuta"), QStringLiteral("SI"));
        if (r.vatRate == 0)
            w.text(QStringLiteral("Natura"), input.natureOf(r));
        w.close();
    }
    const QString reference = latinText(input.customer.art9, 100);
    for (const RateSummary &s : std::as_const(doc.summaries)) {
        w.open(QStringLiteral("DatiRiepilogo"));
        w.text(QStringLiteral("AliquotaIVA"), rateText(s.rate));
        if (s.rate == 0)
            w.text(QStringLiteral("Natura"), s.nature);
        w.text(QStringLiteral("ImponibileImporto"), amountText(s.taxable));
        w.text(QStringLiteral("Imposta"), amountText(s.vat));
        if (s.rate > 0)
            w.text(QStringLiteral("EsigibilitaIVA"), QStringLiteral("I"));
        else if (reference.size() > 5)
            w.text(QStringLiteral("RiferimentoNormativo"), reference);
        w.close();
    }
    w.close(); // DatiBeniServizi

    const Money due = amountDue(totals) * sign;
    if (!input.instalments.isEmpty() || !due.isZero()) {
        w.open(QStringLiteral("DatiPagamento"));
        w.text(QStringLiteral("CondizioniPagamento"),
               input.instalments.size() > 1 ? QStringLiteral("TP01") : QStringLiteral("TP02"));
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
