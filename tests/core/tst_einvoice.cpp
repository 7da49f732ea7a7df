// The electronic invoice: every file written passes the tax agency's schema
// (xmllint with the files of the shared folder) and the sums the exchange
// system checks; missing data gives its message and no file.
#include "db/schema.h"
#include "db/tables/einvoicecompanytable.h"
#include "db/tables/einvoicecustomerstable.h"
#include "db/tables/linenaturestable.h"
#include "documents/invoicebody.h"
#include "einvoice/einvoicefile.h"
#include "einvoice/einvoiceinput.h"
#include "einvoice/einvoicexml.h"
#include "einvoice/natures.h"
#include "fixtures.h"
#include "reports/invoiceprintdata.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>

using namespace brevano;

namespace {

// The shared folder: BREVANO_SHARED, or ../shared beside the checkout.
QString sharedFolder()
{
    // An empty variable counts as unset and falls back to the shared folder beside the source
    // tree.
    const QString env = qEnvironmentVariable("BREVANO_SHARED");
    return env.isEmpty() ? QStringLiteral(BREVANO_SOURCE_DIR "/../shared") : env;
}

// Every fixture invoice, DDT and line is dated in this year, the writer is given this date, and
// the print check passes the same day as the text "10/03/2026".
const QDate kDate(2026, 3, 10);

// Each test builds a fresh one: a temporary database holding customer 1, plus company settings
// with the VAT number 01234567890, which is what file names and IdCodice values are compared
// against. Helpers check their inserts with QVERIFY, so a failed insert fails the test.
struct Fixture {
    test::TempDatabase t;
    Settings settings;
    // Line ids start at 1 and grow by one per line() call, so the id line() returns is the one
    // nature() must be given.
    qint64 nextLine = 1;
    qint64 nextInstalment = 1;

    Fixture()
    {
        settings.companyName = QStringLiteral("Officina Bianchi & C.");
        settings.companyAddress = QStringLiteral("Via Roma 1");
        settings.companyPostcode = QStringLiteral("20100");
        settings.companyCity = QStringLiteral("Milano");
        settings.companyVatNumber = QStringLiteral("01234567890");
        // Customer 1 has a VAT number and the same payment text as the invoices; the missing-data
        // cases strip that VAT number with SQL afterwards.
        customer(1, QStringLiteral("Rossi Srl"), QStringLiteral("09876543210"));
    }
    QSqlDatabase db() const { return t.db(); }
    void customer(qint64 id, const QString &name, const QVariant &pi)
    {
        QVERIFY(
            test::addCustomer(db(), {id, name, pi, "Via Po 2", "10100", "Torino", {}, {}, "Bonifico~30~~", {}, {}}));
    }
    void customerEInvoice(qint64 id, const db::EInvoiceCustomer &row)
    {
        QVERIFY(db::einvoicecustomers::save(db(), id, row));
    }
    void company(const db::EInvoiceCompany &row) { QVERIFY(db::einvoicecompany::save(db(), row)); }
    // Invoices default to customer 1 and carry the payment text "Bonifico~30~~".
    void invoice(qint64 number, qint64 customerId = 1)
    {
        QVERIFY(
            test::addInvoice(db(), {number, db::toDbDate(kDate), kDate.year(), "Bonifico~30~~", 0, customerId, "-"}));
    }
    // The DDT keeps its own date but is filed under the year of kDate, which the lines reference
    // by that year.
    void ddt(const QString &numero, qint64 invoiceNumber, const QDate &date)
    {
        QVERIFY(test::addDdt(db(), {numero, invoiceNumber, 1, db::toDbDate(date), kDate.year(), 0, {}, "-"}));
    }
    // A line of DDT ddt ("0": a loose line) of the invoice.
    qint64 line(qint64 invoiceNumber, const QString &ddt, double q, double price, double vat,
                const QString &text = QStringLiteral("Lavorazione"), double discount = 0,
                const QString &code = QStringLiteral("0"))
    {
        const qint64 id = nextLine++;
        // QVERIFY expands to a bare return, which only compiles in a void function, so the check
        // runs in a lambda. A failed insert then ends only the lambda and the id is still
        // returned.
        [&] {
            // A loose line ("0") is stored with DDT year 0; a line of a real DDT takes the year
            // its DDT was filed under.
            QVERIFY(test::addDdtLine(db(), {id, ddt, kDate.year(), ddt == QLatin1String("0") ? 0 : kDate.year(),
                                            invoiceNumber, code, text, q, price, 0, 0, "Pezzi", 0, discount, vat}));
        }();
        return id;
    }
    // Stores the exemption nature code of one line; checkSums demands a nature on every 0 % line.
    void nature(qint64 lineId, const QString &code) { QVERIFY(db::linenatures::set(db(), lineId, code)); }
    void instalment(qint64 invoiceNumber, const QDate &due, double amount)
    {
        // Instalments get ids 1, 2, 3… in call order, so they are listed in the order they were
        // added.
        QVERIFY(test::addInstalment(
            db(), {nextInstalment++, kDate.year(), invoiceNumber, 1, db::toDbDate(due), amount, "Insoluto", "-"}));
    }
    qint64 count(const QString &table)
    {
        QSqlQuery q(db());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        // Gives -1 when the query yields no row, for example on an unknown table, so a failure
        // cannot read as an empty table.
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

// Gathers the text of every element with that tag below root, in document order. The list is empty
// when there is none, which lets an Expected entry with {} assert that the element is absent.
QStringList texts(const QDomElement &root, const QString &tag)
{
    QStringList out;
    const QDomNodeList nodes = root.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i)
        out << nodes.at(i).toElement().text();
    return out;
}

qint64 cents(const QString &text)
{
    // Rounds half away from zero to whole cents, e.g. "195.20" gives 19520 and "0.83333333" gives
    // 83.
    return std::llround(text.toDouble() * 100);
}

// The checks of the exchange system after the schema.
void checkSums(const QDomElement &root)
{
    const QDomNodeList lines = root.elementsByTagName(QStringLiteral("DettaglioLinee"));
    QHash<QString, qint64> byKey;
    for (int i = 0; i < lines.size(); ++i) {
        const QDomElement l = lines.at(i).toElement();
        const QString rate = l.firstChildElement(QStringLiteral("AliquotaIVA")).text();
        const QString nature = l.firstChildElement(QStringLiteral("Natura")).text();
        QCOMPARE(nature.isEmpty(), rate.toDouble() != 0); // a nature at 0 % only, and always there
        const QDomElement qe = l.firstChildElement(QStringLiteral("Quantita"));
        const double q = qe.isNull() ? 1 : qe.text().toDouble();
        // Each SC discount lowers the unit price and any other type raises it. In the loose lines
        // case, 12.50 − 0.83333333 = 11.66666667, and times 3 that is 35.00.
        double unit = l.firstChildElement(QStringLiteral("PrezzoUnitario")).text().toDouble();
        for (QDomElement s = l.firstChildElement(QStringLiteral("ScontoMaggiorazione")); !s.isNull();
             s = s.nextSiblingElement(QStringLiteral("ScontoMaggiorazione"))) {
            const double amount = s.firstChildElement(QStringLiteral("Importo")).text().toDouble();
            unit += s.firstChildElement(QStringLiteral("Tipo")).text() == QLatin1String("SC") ? -amount : amount;
        }
        const QString total = l.firstChildElement(QStringLiteral("PrezzoTotale")).text();
        // Unit prices carry up to eight decimals, so the product may miss the two-decimal total by
        // rounding. The extra 1e-9 absorbs floating error at exactly one cent.
        QVERIFY2(std::fabs(unit * q - total.toDouble()) <= 0.01 + 1e-9, qPrintable(total));
        // Keys look like "22.00/" or "0.00/N3.1", so each rate–nature pair gets its own summary.
        byKey[rate + u'/' + nature] += cents(total);
    }
    const QDomNodeList summaries = root.elementsByTagName(QStringLiteral("DatiRiepilogo"));
    // There must be exactly one DatiRiepilogo per distinct rate and nature met on the lines.
    QCOMPARE(summaries.size(), byKey.size());
    for (int i = 0; i < summaries.size(); ++i) {
        const QDomElement s = summaries.at(i).toElement();
        const QString rate = s.firstChildElement(QStringLiteral("AliquotaIVA")).text();
        const QString key = rate + u'/' + s.firstChildElement(QStringLiteral("Natura")).text();
        const qint64 taxable = cents(s.firstChildElement(QStringLiteral("ImponibileImporto")).text());
        QCOMPARE(taxable, byKey.value(key));
        const qint64 tax = cents(s.firstChildElement(QStringLiteral("Imposta")).text());
        // Example from the credit note: 9000 cents at 22 % gives 1980, i.e. 19.80.
        QVERIFY(std::llabs(tax - std::llround(static_cast<double>(taxable) * rate.toDouble() / 100)) <= 1);
    }
    // The instalments add up to what the customer pays.
    qint64 due = cents(texts(root, QStringLiteral("ImportoTotaleDocumento")).value(0));
    for (const QString &w : texts(root, QStringLiteral("ImportoRitenuta")))
        due -= cents(w);
    qint64 paid = 0;
    for (const QString &p : texts(root, QStringLiteral("ImportoPagamento")))
        paid += cents(p);
    // This runs for every valid case, so even an invoice without stored instalments must carry
    // payments that add up to the amount due. In the withholding case that is 1270.00 − 200.00 =
    // 1070.00.
    QCOMPARE(paid, due);
}

// What one written file must hold: element name and all its texts in order.
using Expected = QList<QPair<QString, QStringList>>;

struct ValidCase {
    const char *name;
    // validFiles always writes invoice 1, so every build must create that invoice.
    std::function<void(Fixture &)> build; // invoice 1
    Expected expected;
};

// The list is rebuilt on each call; the data rows hold only an index, and validFiles picks its
// case again by that index.
QList<ValidCase> validCases()
{
    return {
        {"two DDTs",
         [](Fixture &f) {
             f.invoice(1);
             f.ddt(QStringLiteral("7"), 1, QDate(2026, 3, 2));
             f.ddt(QStringLiteral("8"), 1, QDate(2026, 3, 5));
             // 2×50 + 1×30 + 3×10 = 160.00 taxable plus 22 % (35.20) gives the expected total of
             // 195.20.
             f.line(1, QStringLiteral("7"), 2, 50, 22);
             f.line(1, QStringLiteral("7"), 1, 30, 22);
             f.line(1, QStringLiteral("8"), 3, 10, 22);
         },
         {{"TipoDocumento", {"TD24"}},
          {"NumeroDDT", {"7", "8"}},
          {"DataDDT", {"2026-03-02", "2026-03-05"}},
          {"RiferimentoNumeroLinea", {"1", "2", "3"}},
          {"ImportoTotaleDocumento", {"195.20"}}}},
        {"loose lines",
         [](Fixture &f) {
             f.invoice(1);
             // The 2.5 discount on three pieces appears in the file as 0.83333333 per unit, which
             // brings 37.50 down to 35.00.
             f.line(1, QStringLiteral("0"), 3, 12.5, 22, QStringLiteral("Viti"), 2.5);
         },
         {{"TipoDocumento", {"TD01"}}, {"PrezzoTotale", {"35.00"}}, {"Importo", {"0.83333333"}}}},
        {"three rates and a 0 % line with its nature",
         [](Fixture &f) {
             f.invoice(1);
             f.line(1, QStringLiteral("0"), 1, 100, 22);
             // These two 10 % lines are worth 0.005 and 0.015, i.e. 0.02 together. The expected 10
             // % summary is 0.03 because checkSums sums the lines' rounded totals.
             f.line(1, QStringLiteral("0"), 1, 0.005, 10);
             f.line(1, QStringLiteral("0"), 3, 0.005, 10);
             f.line(1, QStringLiteral("0"), 2, 33.33, 4);
             f.nature(f.line(1, QStringLiteral("0"), 1, 40, 0), QStringLiteral("N3.1"));
         },
         {{"AliquotaIVA", {"22.00", "10.00", "10.00", "4.00", "0.00", "22.00", "10.00", "4.00", "0.00"}},
          {"Natura", {"N3.1", "N3.1"}},
          {"ImponibileImporto", {"100.00", "0.03", "66.66", "40.00"}}}},
        {"flat-rate invoice over 77,47 with its stamp",
         [](Fixture &f) {
             // Fills the company e-invoice row by position: regime RF19, province MI and the N2.2
             // nature both as a default and in the stamp list.
             f.company({QStringLiteral("RF19"),
                        QStringLiteral("MI"),
                        QStringLiteral("IT"),
                        QString(),
                        QStringLiteral("N2.2"),
                        QString(),
                        QString(),
                        {QStringLiteral("N2.2")}});
             f.invoice(1);
             // 77.48 is just over the 77.47 threshold, so the file carries a 2.00 virtual stamp,
             // yet the document total stays 77.48.
             f.line(1, QStringLiteral("0"), 1, 77.48, 0);
         },
         {{"RegimeFiscale", {"RF19"}},
          {"Provincia", {"MI"}},
          {"Natura", {"N2.2", "N2.2"}},
          {"BolloVirtuale", {"SI"}},
          {"ImportoBollo", {"2.00"}},
          {"ImportoTotaleDocumento", {"77.48"}}}},
        {"withholding tax",
         [](Fixture &f) {
             f.invoice(1);
             f.line(1, QStringLiteral("0"), 1, 1000, 22, QStringLiteral("Consulenza"));
             f.nature(f.line(1, QStringLiteral("0"), 1, 50, 0, QStringLiteral("Spese anticipate")),
                      QStringLiteral("N1"));
             // The line coded RITENUTA becomes the withholding data rather than a detail line, so
             // only line numbers 1 and 2 appear. Its 200.00 is 20 % of the 1000.00 fee. The total
             // is 1000 + 220 + 50 = 1270.00.
             f.line(1, QStringLiteral("0"), 1, -200, 0, QStringLiteral("Ritenuta"), 0, QStringLiteral("RITENUTA"));
         },
         {{"TipoRitenuta", {"RT01"}},
          {"ImportoRitenuta", {"200.00"}},
          {"AliquotaRitenuta", {"20.00"}},
          {"CausalePagamento", {"A"}},
          {"Ritenuta", {"SI"}},
          {"NumeroLinea", {"1", "2"}},
          {"ImportoTotaleDocumento", {"1270.00"}},
          {"ImportoPagamento", {"1070.00"}}}},
        {"credit note",
         [](Fixture &f) {
             f.invoice(1);
             // A negative quantity and a negative price both make a credit note (TD04). The file
             // writes the quantities, prices and totals as positive numbers.
             f.line(1, QStringLiteral("0"), -2, 40, 22, QStringLiteral("Reso"));
             f.line(1, QStringLiteral("0"), 1, -10, 22, QStringLiteral("Abbuono"));
         },
         {{"TipoDocumento", {"TD04"}},
          {"Quantita", {"2.00", "1.00"}},
          {"PrezzoUnitario", {"40.00", "10.00"}},
          {"PrezzoTotale", {"80.00", "10.00"}},
          {"ImponibileImporto", {"90.00"}},
          {"Imposta", {"19.80"}},
          {"ImportoTotaleDocumento", {"109.80"}}}},
        {"customer known only by PEC",
         [](Fixture &f) {
             db::EInvoiceCustomer c;
             c.pec = QStringLiteral("rossi@pec.example.it");
             // With only a PEC address, the recipient code is seven zeros and the PEC is written
             // beside it.
             f.customerEInvoice(1, c);
             f.invoice(1);
             f.line(1, QStringLiteral("0"), 1, 10, 22);
         },
         {{"CodiceDestinatario", {"0000000"}}, {"PECDestinatario", {"rossi@pec.example.it"}}}},
        {"customer with neither code nor PEC",
         [](Fixture &f) {
             f.invoice(1);
             f.line(1, QStringLiteral("0"), 1, 10, 22);
         },
         {{"CodiceDestinatario", {"0000000"}}, {"PECDestinatario", {}}}},
        {"customer with recipient code",
         [](Fixture &f) {
             db::EInvoiceCustomer c;
             c.codiceDestinatario = QStringLiteral("ABC1234");
             c.provincia = QStringLiteral("TO");
             f.customerEInvoice(1, c);
             f.invoice(1);
             f.line(1, QStringLiteral("0"), 1, 10, 22);
         },
         {{"CodiceDestinatario", {"ABC1234"}}, {"Provincia", {"TO"}}}},
        {"private customer with fiscal code",
         [](Fixture &f) {
             db::EInvoiceCustomer c;
             // For a private customer the fiscal code is written, and both IdCodice values are the
             // company's, so the customer's VAT number does not appear.
             c.privato = true;
             c.codiceFiscale = QStringLiteral("RSSMRA80A01L219X");
             f.customerEInvoice(1, c);
             f.invoice(1);
             f.line(1, QStringLiteral("0"), 1, 10, 22);
         },
         {{"CodiceFiscale", {"RSSMRA80A01L219X"}}, {"IdCodice", {"01234567890", "01234567890"}}}},
        {"one instalment",
         [](Fixture &f) {
             f.invoice(1);
             f.line(1, QStringLiteral("0"), 1, 100, 22);
             // A single instalment gives condition TP02 and method MP05 for the bank transfer,
             // with the stored due date and amount.
             f.instalment(1, QDate(2026, 4, 30), 122);
         },
         {{"CondizioniPagamento", {"TP02"}},
          {"ModalitaPagamento", {"MP05"}},
          {"DataScadenzaPagamento", {"2026-04-30"}},
          {"ImportoPagamento", {"122.00"}}}},
        {"several instalments",
         [](Fixture &f) {
             f.invoice(1);
             f.line(1, QStringLiteral("0"), 1, 100, 0);
             // The customer row sets N3.5 as its nature, which the untagged 0 % line takes on.
             // With 100.00 exempt, the stamp applies too.
             f.customerEInvoice(
                 1, {QString(), QString(), QString(), QStringLiteral("IT"), false, QString(), QStringLiteral("N3.5")});
             // The three instalments add up to 100.00, which is the total since the line is at 0
             // %, so checkSums passes.
             f.instalment(1, QDate(2026, 4, 30), 33.34);
             f.instalment(1, QDate(2026, 5, 31), 33.33);
             f.instalment(1, QDate(2026, 6, 30), 33.33);
         },
         {{"CondizioniPagamento", {"TP01"}},
          {"ImportoPagamento", {"33.34", "33.33", "33.33"}},
          {"Natura", {"N3.5", "N3.5"}},
          {"BolloVirtuale", {"SI"}}}},
        {"description with &, <, è and €",
         [](Fixture &f) {
             f.invoice(1);
             // The euro sign comes out as "EUR". The & and the angle brackets survive as text,
             // since QDom unescapes them on reading.
             f.line(1, QStringLiteral("0"), 1, 10, 22, QStringLiteral("Vite & dado <M8> è da 5 €"));
         },
         {{"Descrizione", {"Vite & dado <M8> è da 5 EUR"}}}},
    };
}

struct MissingCase {
    const char *name;
    std::function<void(Fixture &)> build;
    // This text only needs to be contained in the refusal message, not to equal it.
    const char *message;
};

// Each build runs after missingData has already added invoice 1 and a valid 22 % line, so only one
// piece of data is missing per case.
QList<MissingCase> missingCases()
{
    return {
        {"company without VAT number", [](Fixture &f) { f.settings.companyVatNumber.clear(); },
         "Manca la partita IVA dell'azienda"},
        {"customer with neither VAT number nor fiscal code",
         [](Fixture &f) {
             QSqlQuery q(f.db());
             // Clearing PI for every customer leaves customer 1 without a VAT number, and it has
             // no e-invoice row with a fiscal code.
             QVERIFY(q.exec(QStringLiteral("UPDATE Clienti SET PI = NULL")));
         },
         "non ha né partita IVA né codice fiscale"},
        {"0 % line without nature",
         [](Fixture &f) { f.line(1, QStringLiteral("0"), 1, 10, 0, QStringLiteral("Esportazione")); },
         "La riga \"Esportazione\" (IVA 0 %) non ha la natura dell'esenzione"},
    };
}

} // namespace

class TestEInvoice : public QObject {
    Q_OBJECT

private slots:
    // Failing here stops the whole run at once, with one message about the environment instead of
    // a failure on every row.
    void initTestCase()
    {
        const QString folder = sharedFolder() + QStringLiteral("/fatturapa");
        QVERIFY2(
            QFile::exists(folder + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd")),
            qPrintable(QStringLiteral("schema FatturaPA assente in ") + folder + QStringLiteral(" (BREVANO_SHARED)")));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(),
                 "xmllint assente (pacchetto libxml2-utils)");
    }

    void validFiles_data()
    {
        QTest::addColumn<int>("index");
        const QList<ValidCase> cases = validCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases.at(i).name) << i;
    }

    void validFiles()
    {
        QFETCH(int, index);
        const ValidCase c = validCases().at(index);
        Fixture f;
        c.build(f);
        QTemporaryDir out;
        const einvoice::EInvoiceFileResult r =
            einvoice::writeEInvoiceFile(f.db(), f.settings, 1, kDate.year(), out.path(), kDate);
        QVERIFY2(r.written(), qPrintable(r.message(1, kDate.year())));
        // The name is "IT", the company VAT number, an underscore and a five-character progressive
        // of digits and capital letters.
        QVERIFY(QRegularExpression(QStringLiteral("^IT01234567890_[0-9A-Z]{5}\\.xml$")).match(r.fileName).hasMatch());
        // The output folder must hold that one file and nothing else.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{r.fileName});

        // The tax agency's schema, offline.
        const QString fatturapa = sharedFolder() + QStringLiteral("/fatturapa");
        QProcess lint;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The catalog maps the schema's references to the local copies, and --nonet forbids
        // downloads. A reference the catalog misses therefore fails validation instead of being
        // fetched.
        env.insert(QStringLiteral("XML_CATALOG_FILES"), fatturapa + QStringLiteral("/catalog.xml"));
        lint.setProcessEnvironment(env);
        lint.start(QStringLiteral("xmllint"),
                   {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                    fatturapa + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"), r.path});
        // Waits up to 60 seconds; a hung xmllint fails the row.
        QVERIFY(lint.waitForFinished(60000));
        // xmllint's error output becomes the failure message.
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());

        QFile file(r.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file must open with exactly this declaration, byte for byte.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QDomDocument dom;
        QVERIFY(dom.setContent(bytes));
        const QDomElement root = dom.documentElement();
        checkSums(root);
        for (const auto &[tag, values] : c.expected)
            QCOMPARE(texts(root, tag), values);

        // The summary per rate is the invoice print's totals, to the cent.
        einvoice::EInvoiceInput input;
        // The same input the writer reads is rebuilt here so that its rate summaries can be set
        // against the print's totals.
        QCOMPARE(einvoice::readEInvoiceInput(f.db(), f.settings, 1, kDate.year(), input, nullptr),
                 einvoice::ReadOutcome::Read);
        const print::InvoicePrintInput printed =
            print::storedInvoiceInput(f.db(), 1, 1, QStringLiteral("10/03/2026"), QStringLiteral("Bonifico~30~~"));
        const documents::InvoiceTotals totals = documents::fatttotali(printed.rows);
        // The summaries hold positive amounts for a credit note (90.00 taxable in that case), so
        // the print's totals are flipped by this sign before comparing.
        const qint64 sign = totals.isCreditNote() ? -1 : 1;
        const QList<einvoice::RateSummary> summaries =
            einvoice::buildEInvoice(input, QStringLiteral("00001")).summaries;
        Money exempt;
        for (const einvoice::RateSummary &s : summaries) {
            // All 0 % summaries, whatever their nature, add up to the print's single exempt total.
            if (s.rate == 0) {
                exempt += s.taxable;
                continue;
            }
            QCOMPARE(s.taxable.cents(), totals.taxableAt(s.rate).cents() * sign);
            QCOMPARE(s.vat.cents(), totals.vatAt(s.rate).cents() * sign);
        }
        QCOMPARE(exempt.cents(), totals.exempt.cents() * sign);
    }

    // Each write takes a new progressive even for the same invoice, so three writes into one
    // folder give 00001, 00002 and 00003.
    void progressivesAreNeverGivenTwice()
    {
        Fixture f;
        f.invoice(1);
        f.line(1, QStringLiteral("0"), 1, 10, 22);
        QTemporaryDir out;
        QStringList names;
        for (int i = 0; i < 3; ++i)
            names << einvoice::writeEInvoiceFile(f.db(), f.settings, 1, kDate.year(), out.path(), kDate).fileName;
        QCOMPARE(names, (QStringList{"IT01234567890_00001.xml", "IT01234567890_00002.xml", "IT01234567890_00003.xml"}));
    }

    void missingData_data()
    {
        QTest::addColumn<int>("index");
        const QList<MissingCase> cases = missingCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases.at(i).name) << i;
    }

    // A refusal must carry the case's message, write no file and record no progressive, so it does
    // not use up a number.
    void missingData()
    {
        QFETCH(int, index);
        const MissingCase c = missingCases().at(index);
        Fixture f;
        f.invoice(1);
        f.line(1, QStringLiteral("0"), 1, 10, 22);
        c.build(f);
        QTemporaryDir out;
        const einvoice::EInvoiceFileResult r =
            einvoice::writeEInvoiceFile(f.db(), f.settings, 1, kDate.year(), out.path(), kDate);
        QCOMPARE(r.outcome, einvoice::EInvoiceFileResult::Outcome::Refused);
        QVERIFY2(r.message(1, kDate.year()).contains(QString::fromUtf8(c.message)), qPrintable(r.message(1, 2026)));
        QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(f.count(QStringLiteral("ProgressiviFatturaElettronica")), 0);
    }

    void printStatesTheStampDuty_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("stamp");
        // The two rows sit one cent on either side of the stamp threshold.
        QTest::newRow("77,47 carries none") << 77.47 << false;
        QTest::newRow("77,48 carries it") << 77.48 << true;
    }

    void printStatesTheStampDuty()
    {
        QFETCH(double, amount);
        QFETCH(bool, stamp);
        Fixture f;
        // The company's stamp list is the default natures and N2.2 is its default nature; the 0 %
        // line itself has no nature set.
        f.company({QStringLiteral("RF19"), QString(), QStringLiteral("IT"), QString(), QStringLiteral("N2.2"),
                   QString(), QString(), einvoice::defaultStampNatures()});
        f.invoice(1);
        f.line(1, QStringLiteral("0"), 1, amount, 0);
        const print::InvoicePrintLookups l = print::invoicePrintLookups(f.db(), 1, kDate.year(), 1);
        QVERIFY(l.error.isEmpty());
        // The stamp note must be present exactly when the amount is over 77.47.
        QCOMPARE(l.notes.contains(QStringLiteral("Imposta di bollo assolta in modo virtuale")), stamp);
    }
};

// Runs the tests with a core application only, with no GUI, so they can run on a headless machine.
QTEST_GUILESS_MAIN(TestEInvoice)
#include "tst_einvoice.moc"
