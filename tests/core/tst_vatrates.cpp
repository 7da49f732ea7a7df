// The VAT rates in use (Aliquote IVA): kept in the database, offered for new
// lines and articles, a rate not in use refused at entry; every rate of the
// lines counts in the totals, and the invoice form prints up to four.
#include "documents/documentline.h"
#include "documents/lineentry.h"
#include "fixtures.h"
#include "print/pagekind.h"
#include "registry/articleform.h"
#include "registry/vatrates.h"
#include "reports/documentpdf.h"
#include "reports/invoiceprintjob.h"
#include "reports/quoteprint.h"
#include "session/session.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brevano;
using namespace brevano::registry;

// Registering QList<double> as a metatype lets QTest hold it in a data column, which the "rates"
// column of typedRate_data needs.
Q_DECLARE_METATYPE(QList<double>)

namespace {

// The rates in use after the switch, in the order offeredVatRates gives them back: highest first,
// with 5 placed between 10 and 4. It serves both as an expected value and as the set saved in
// invoicePrintAfterTheSwitch.
const QList<double> kToday{22, 10, 5, 4};

// Reads the first column of the first row, so it serves for single values such as an IVA or an
// attuali as well as for counts. A failed query or an empty result gives -1, which no real count
// or rate equals.
qint64 count(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
}

// A loose invoice line of 100 € at the rate.
bool addLine(const QSqlDatabase &db, qint64 id, qint64 invoice, int year, double rate)
{
    // The literals fix quantity 1 and price 100, so each line adds a taxable 100 at the given
    // rate.
    return test::addDdtLine(db, {id, "0", year, 0, invoice, "A", "Riga", 1, 100, 0, 0, "Pezzi", 0, 0, rate});
}

// An invoice of one 100 € line per rate.
bool addInvoice(const QSqlDatabase &db, qint64 number, int year, const QList<double> &rates, qint64 firstLine)
{
    // The header is dated 1 March of the year, with payment "Contanti" and customer 1, the
    // customer init adds. It fails at once if the header cannot be written.
    if (!test::addInvoice(db, {number, QStringLiteral("%1-03-01").arg(year), year, "Contanti", 0, 1, "-"}))
        return false;
    // Line ids run upward from firstLine, one per rate, so two invoices in one test need separate
    // ranges (1 and 10 below). It stops at the first line that fails.
    for (double rate : rates)
        if (!addLine(db, firstLine++, number, year, rate))
            return false;
    return true;
}

} // namespace

// Each test function, and each data row, starts from the fresh database that init builds, so a
// stored rate set never carries over from one row to the next.
class VatRatesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void settingKeptInTheDatabase();
    void typedRate_data();
    void typedRate();
    void lineEntry_data();
    void lineEntry();
    void articleCheck();
    void documentAndQuoteTotals();
    void invoicePrintAfterTheSwitch();
    void fiveRatesRefusedAtPrint();

private:
    // Replaced in init before every test function and data row; the old database is destroyed at
    // that point.
    std::unique_ptr<test::TempDatabase> m_db;
};

void VatRatesTest::init()
{
    m_db = std::make_unique<test::TempDatabase>();
    // The invoices in this test point at customer 1, so it must exist before any invoice is added.
    QVERIFY(test::addCustomer(m_db->db(), 1, QStringLiteral("Rossi")));
}

void VatRatesTest::settingKeptInTheDatabase()
{
    // Nothing stored: the rates of old.
    OfferedVatRates offered = offeredVatRates(m_db->db());
    // With nothing stored, the old set is read without error. The choices list numbers in
    // ascending order with "Esente" last, and the ordinary choice is the highest rate.
    QVERIFY(offered.error.isEmpty());
    QCOMPARE(offered.rates, QList<double>({20, 10, 4}));
    QCOMPARE(vatChoices(offered.rates), QStringList({"4", "10", "20", "Esente"}));
    QCOMPARE(ordinaryVatChoice(offered.rates), QStringLiteral("20"));

    // 22, 10 and 4, then 5 added: the database holds them (with 0 %), and a
    // session opening the file later finds them.
    QString error;
    QVERIFY2(saveVatRates(m_db->db(), {22, 10, 4}, &error), qPrintable(error));
    // addVatRate only builds the new list: the insert of 5 reaches the database through the second
    // saveVatRates, which writes the whole set again.
    QVERIFY2(saveVatRates(m_db->db(), addVatRate({22, 10, 4}, QStringLiteral("5")).rates, &error), qPrintable(error));
    // Five rows: the four rates in use plus the 0 % row, which is stored alongside them.
    QCOMPARE(count(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM AliquoteIVA")), qint64(5));
    {
        // A second session opened from the file path reads the same set. This shows the rates live
        // in the database file, not in the first session's memory.
        Session later;
        QVERIFY2(later.openDatabase(m_db->path(), &error), qPrintable(error));
        QCOMPARE(offeredVatRates(later.sharedDatabase()).rates, kToday);
    }
    offered = offeredVatRates(m_db->db());
    // The order is numeric, so 5 comes before 10 and 22, unlike a plain string sort.
    QCOMPARE(vatChoices(offered.rates), QStringList({"4", "5", "10", "22", "Esente"}));
    QCOMPARE(ordinaryVatChoice(offered.rates), QStringLiteral("22"));

    // Every rate removed: only "Esente", not the rates of old again.
    QVERIFY(saveVatRates(m_db->db(), {}, &error));
    offered = offeredVatRates(m_db->db());
    QVERIFY(offered.rates.isEmpty());
    QCOMPARE(vatChoices(offered.rates), QStringList({"Esente"}));
    QCOMPARE(ordinaryVatChoice(offered.rates), QStringLiteral("Esente"));

    // The table's own rules.
    QSqlQuery q(m_db->db());
    // Each insert must be refused by the table itself, 0 included. The row's text names the value
    // that got in.
    for (const char *bad : {"-1", "100", "NULL", "0"})
        QVERIFY2(!q.exec(QStringLiteral("INSERT INTO AliquoteIVA (Aliquota) VALUES (%1)").arg(QLatin1String(bad))),
                 bad);

    // A setting that cannot be read is an error, never the defaults.
    m_db->exec(QStringLiteral("DROP TABLE AliquoteIVA"));
    // With the table gone, the reader returns the read-failure message and no rates at all.
    offered = offeredVatRates(m_db->db());
    QVERIFY(offered.error.startsWith(QStringLiteral("Lettura del database non riuscita: ")));
    QVERIFY(offered.rates.isEmpty());
}

void VatRatesTest::typedRate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<double>>("rates");
    // Each row gives what was typed, the list expected back and the start of the expected error.
    // Refused rows keep 22, 10 and 4 unchanged.
    QTest::addColumn<QString>("error"); // its start; "" when added
    const QString invalid = QStringLiteral("Aliquota non valida");
    QTest::newRow("whole") << "5" << QList<double>{22, 10, 5, 4} << "";
    // The comma and the point are both taken as the decimal mark. Spaces and a "%" around the
    // number are accepted, and the new rate lands in its place in descending order (5.5 between 10
    // and 4).
    QTest::newRow("decimal comma") << "5,5" << QList<double>{22, 10, 5.5, 4} << "";
    QTest::newRow("decimal point and sign") << " 7.3 % " << QList<double>{22, 10, 7.3, 4} << "";
    QTest::newRow("already there") << "22" << QList<double>{22, 10, 4} << "L'aliquota 22% è già nell'elenco.";
    // 0 is refused as a new rate because "Esente" is always offered.
    QTest::newRow("zero is always offered") << "0" << QList<double>{22, 10, 4} << "L'aliquota 0% (Esente)";
    QTest::newRow("a hundred") << "100" << QList<double>{22, 10, 4} << invalid;
    QTest::newRow("negative") << "-4" << QList<double>{22, 10, 4} << invalid;
    // One decimal is accepted (5,5 and 7.3), three are not.
    QTest::newRow("three decimals") << "4,125" << QList<double>{22, 10, 4} << invalid;
    QTest::newRow("not a number") << "ventidue" << QList<double>{22, 10, 4} << invalid;
    QTest::newRow("empty") << "" << QList<double>{22, 10, 4} << invalid;
}

void VatRatesTest::typedRate()
{
    QFETCH(QString, typed);
    QFETCH(QList<double>, rates);
    QFETCH(QString, error);
    // addVatRate works on the list alone, without the database, and returns the new list together
    // with any error.
    const VatRateAddition added = addVatRate({22, 10, 4}, typed);
    QCOMPARE(added.rates, rates);
    // A success must carry no error. A refusal only has to start with the expected text, and the
    // real error is printed when the check fails.
    QVERIFY2(error.isEmpty() ? added.error.isEmpty() : added.error.startsWith(error), qPrintable(added.error));
}

void VatRatesTest::lineEntry_data()
{
    QTest::addColumn<bool>("update"); // changing the stored line of Id 1, stored at 20 %
    QTest::addColumn<QString>("articleRate");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<double>("stored");
    QTest::newRow("new line at 22") << false << QString() << "22" << true << 22.0;
    QTest::newRow("new line at 5") << false << QString() << "5" << true << 5.0;
    QTest::newRow("new line exempt") << false << QString() << "Esente" << true << 0.0;
    // 20 is no longer in the set saved below, so a new line at 20 is refused.
    QTest::newRow("new line at 20") << false << QString() << "20" << false << 20.0;
    QTest::newRow("article still at 20") << false << "20" << QString() << false << 20.0;
    QTest::newRow("article at 10") << false << "10" << QString() << true << 10.0;
    QTest::newRow("no choice") << false << QString() << "-" << false << 20.0;
    // A stored line whose rate is left alone is saved, even though 20 is no longer in use.
    // Changing it to another rate not in use (21) is refused.
    QTest::newRow("stored line keeps its 20") << true << QString() << QString() << true << 20.0;
    QTest::newRow("stored line to 22") << true << QString() << "22" << true << 22.0;
    QTest::newRow("stored line to 21") << true << QString() << "21" << false << 20.0;
}

void VatRatesTest::lineEntry()
{
    QFETCH(bool, update);
    QFETCH(QString, articleRate);
    QFETCH(QString, choice);
    QFETCH(bool, saved);
    QFETCH(double, stored);
    const QSqlDatabase db = m_db->db();
    // A DDT line of last year at 20 %, an article with 5 in stock.
    QVERIFY(test::addDdtLine(db, {1, "7", 0, 2026, 0, "0", "Posa", 1, 50, 0, 0, "Pezzi", 0, 0, 20}));
    QVERIFY(test::addArticle(db, {"V1", "Vite", 1, 1, 2, articleRate.toDouble(), "-", {}, 0, "Pezzi", 5}));
    // The set is saved in the order 22, 10, 4, 5, yet the warnings below list it highest first.
    QVERIFY(saveVatRates(db, {22, 10, 4, 5}));

    documents::LineContext c;
    c.documentNumber = QStringLiteral("7");
    c.documentYear = 2026;
    documents::LineEntry e;
    // A new entry takes the highest rate in use, here 22. The update branch then overwrites it
    // with the stored 20.
    e.iva = ordinaryVatChoice(offeredVatRates(db).rates);
    QCOMPARE(e.iva, QStringLiteral("22")); // a new line starts from the ordinary rate
    if (update) {
        c.update = true;
        c.lineId = 1;
        e.loadLine(documents::loadLineById(db, 1));
        QCOMPARE(e.iva, QStringLiteral("20"));
    } else {
        e.articolo = QStringLiteral("Vite");
    }
    if (!articleRate.isEmpty()) {
        // The article brings its own rate to the entry. scala is set alongside it, and a refused
        // save must still leave the article's attuali at 5.
        e.chooseArticle({QStringLiteral("V1"), QStringLiteral("Vite"), 2, articleRate.toDouble(), 0, "Pezzi"});
        e.scala = true;
    }
    if (!choice.isEmpty())
        e.iva = choice == QLatin1String("-") ? QString() : choice;

    // Rows counted before the save, so a refusal can be shown to add none.
    const qint64 before = count(db, QStringLiteral("SELECT COUNT(*) FROM DDTd"));
    const documents::SaveLineResult r = documents::saveLine(db, c, e);
    QCOMPARE(r.saved, saved);
    QVERIFY(r.message.isEmpty());
    const QString written = update ? QStringLiteral("SELECT IVA FROM DDTd WHERE Id = 1")
                                   : QStringLiteral("SELECT IVA FROM DDTd WHERE Id = 2");
    // Stored rates are whole numbers here, so reading IVA as an integer and comparing it with
    // qint64(stored) is exact.
    if (saved) {
        QVERIFY(r.warning.isEmpty());
        QCOMPARE(count(db, written), qint64(stored));
    } else {
        // Refused with the rates in use and where to change them; nothing
        // written, the stock untouched.
        if (choice == QLatin1String("-")) {
            QCOMPARE(r.warning, QStringLiteral("Scegliere l'aliquota IVA della riga."));
        } else {
            // The warning names the rate the line would have carried: the typed choice if there is
            // one, otherwise the article's rate.
            const QString rate = choice.isEmpty() ? articleRate : choice;
            // The message lists the rates in use highest first, then "Esente", then the place in
            // Options where they are set.
            QCOMPARE(r.warning, QStringLiteral("Aliquota IVA %1% non in uso: le aliquote in uso sono 22%, 10%, 5%, 4% "
                                               "ed Esente (si cambiano in Opzioni, Opzioni generali, scheda "
                                               "\"Aliquote IVA\").")
                                    .arg(rate));
        }
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM DDTd")), before);
        QCOMPARE(count(db, QStringLiteral("SELECT IVA FROM DDTd WHERE Id = 1")), qint64(20));
        QCOMPARE(count(db, QStringLiteral("SELECT attuali FROM Listino WHERE CO = 'V1'")), qint64(5));
    }
}

void VatRatesTest::articleCheck()
{
    // The saved set is 22, 10 and 4, so 20 is not in use here.
    QVERIFY(saveVatRates(m_db->db(), {22, 10, 4}));
    registry::ArticleForm f;
    f.codice = QStringLiteral("V1");
    f.descrizione = QStringLiteral("Vite");
    f.fornitore = QStringLiteral("Bianchi");
    f.idFornitore = 1;
    f.costo = QStringLiteral("1");
    f.prezzo = QStringLiteral("2");
    f.note = QStringLiteral("-");
    f.valoreMinimo = QStringLiteral("0");
    f.unita = QStringLiteral("Pezzi");
    f.attuali = QStringLiteral("0");
    for (const QString &ok : {QStringLiteral("22"), QStringLiteral("4"), QStringLiteral("Esente")}) {
        f.iva = ok;
        // controllo returns an empty string when the form is valid. Both the rates in use and
        // "Esente" pass.
        QCOMPARE(registry::controllo(m_db->db(), f), QString());
    }
    // An article still at 20 % is saved only once it takes a rate in use.
    f.iva = QStringLiteral("20");
    // The refusal text ends with a space after the full stop, and the comparison is exact.
    QCOMPARE(registry::controllo(m_db->db(), f),
             QStringLiteral("Aliquota IVA 20% non in uso: le aliquote in uso sono 22%, 10%, 4% ed Esente (si cambiano "
                            "in Opzioni, Opzioni generali, scheda \"Aliquote IVA\"). "));
}

// Totals count each line at its own rate, whether that rate is in use or not. Rates 22, 5, 20 and
// 0 on 100 each give 22 + 5 + 20 + 0 = 47 of VAT and 447 in all.
void VatRatesTest::documentAndQuoteTotals()
{
    // Every rate found counts with its base, whatever the setting.
    QVERIFY(saveVatRates(m_db->db(), {22, 10, 4}));
    QList<documents::DocumentLine> lines;
    const double rates[] = {22, 5, 20, 0};
    for (double rate : rates) {
        documents::DocumentLine l;
        l.quantita = 1;
        l.prezzo = 100;
        l.iva = rate;
        lines << l;
    }
    const documents::DocumentTotals t = documents::computeTotals(lines);
    // The text forms use the Italian decimal comma and two decimals.
    QCOMPARE(t.ivaText(), QStringLiteral("47,00"));
    QCOMPARE(t.totaleText(), QStringLiteral("447,00"));

    print::QuoteTotals q;
    for (const documents::DocumentLine &l : std::as_const(lines))
        q.add(l.iva, l.prezzo * l.quantita - l.sconto);
    QCOMPARE(q.taxable, 400.0);
    QCOMPARE(q.vat(), 47.0);
}

void VatRatesTest::invoicePrintAfterTheSwitch()
{
    const QSqlDatabase db = m_db->db();
    // Last year's invoice at 20 %, then the switch to 22, 10, 4 and 5, and
    // this year's invoice at every rate in use.
    QVERIFY(addInvoice(db, 9, 2025, {20, 20, 0}, 1));
    QVERIFY(saveVatRates(db, kToday));
    QVERIFY(addInvoice(db, 1, 2026, {22, 10, 5, 4}, 10));

    // Holds one entry per printed rate row (label, taxable, VAT) plus the text expected in the
    // total field.
    struct Expected {
        qint64 number;
        int year;
        QStringList labels, taxable, vat;
        QString total;
    };
    // For 2025 the two 20 % lines give one row of 200,00 with VAT 40. The exempt 100 gets no row
    // but counts in the total: 200 + 40 + 100 = 340,00. For 2026 the rows follow 22, 10, 5, 4, and
    // 400 + 41 = 441,00.
    const Expected expected[] = {
        {9, 2025, {"Imp. 20%"}, {"200,00"}, {"40"}, "340,00"},
        {1,
         2026,
         {"Imp. 22%", "Imp. 10%", "Imp. 5%", "Imp. 4%"},
         {"100,00", "100,00", "100,00", "100,00"},
         {"22", "10", "5", "4"},
         "441,00"},
    };
    Settings settings;
    QTemporaryDir pages;
    for (const Expected &x : expected) {
        // A new job lays each invoice, writing any pages into the temporary folder.
        print::InvoicePrintJob job(settings, pages.path(), print::InvoicePrintOrigin::Stored);
        QVERIFY2(job.layStored(db, x.number, x.year), qPrintable(job.error()));
        const print::PageForm &f = job.form();
        // Rows up to the number of rates used are shown with their texts. The rest of the
        // kInvoiceRateRows rows must be hidden and empty.
        for (int i = 0; i < print::kInvoiceRateRows; ++i) {
            const bool used = i < x.labels.size();
            QCOMPARE(f.isVisible(print::invoiceRateLabel(i)), used);
            QCOMPARE(f.isVisible(print::invoiceTaxableField(i)), used);
            QCOMPARE(f.isVisible(print::invoiceVatField(i)), used);
            QCOMPARE(f.text(print::invoiceRateLabel(i)), used ? x.labels.at(i) : QString());
            QCOMPARE(f.text(print::invoiceTaxableField(i)), used ? x.taxable.at(i) : QString());
            QCOMPARE(f.text(print::invoiceVatField(i)), used ? x.vat.at(i) : QString());
        }
        // "Text2" is the form field that holds the invoice total.
        QCOMPARE(f.text(QStringLiteral("Text2")), x.total);
    }
}

void VatRatesTest::fiveRatesRefusedAtPrint()
{
    const QSqlDatabase db = m_db->db();
    // Six line rates, but 0 takes no rate row. That leaves five (22, 21, 10, 5, 4), one more than
    // the form's four rows, and the message lists them highest first.
    QVERIFY(addInvoice(db, 3, 2026, {22, 10, 5, 4, 21, 0}, 1));
    const QString message = QStringLiteral("La fattura ha righe con 5 aliquote IVA (22%, 21%, 10%, 5%, 4%): il modulo "
                                           "di stampa ne riporta al massimo 4. Dividere le righe in più fatture.");
    Settings settings;
    QTemporaryDir pages;
    print::InvoicePrintJob job(settings, pages.path(), print::InvoicePrintOrigin::Stored);
    // The refusal comes before any page is laid. notFound stays false, which keeps it apart from
    // an invoice that does not exist.
    QVERIFY(!job.layStored(db, 3, 2026));
    QCOMPARE(job.error(), message);
    QVERIFY(!job.notFound());
    QVERIFY(QDir(pages.path()).entryList(QDir::Files).isEmpty()); // no page laid out

    // The command line's PDF: no file.
    const QString pdf = QDir(pages.path()).filePath(QStringLiteral("fattura.pdf"));
    // The command line's PDF path meets the same check, reports the same message and writes
    // neither the PDF nor page files.
    const print::DocumentPdfResult r =
        print::writeStoredDocumentPdf(db, settings, print::StoredDocument::Fattura, "3", 2026, pdf, pages.path());
    QVERIFY(!r.written);
    QVERIFY(!r.notFound);
    QCOMPARE(r.error, message);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(QDir(pages.path()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(VatRatesTest)
#include "tst_vatrates.moc"
