/*
 * Tests the invoice body: attaching DDTs to an invoice and detaching them, how body rows are built
 * and turned into text, totals per VAT rate, print lookups, the register list and its totals,
 * searches, and deleting a whole invoice. Fixture wraps a temporary database and seeds customers,
 * DDTs, lines, invoices and instalments; it numbers lines itself. row() and ddtHeader() build body
 * rows directly, so totals can be tested without a database. test::ScriptedDialogs answers yes/no
 * questions in order and records each one shown, so tests can check both the outcome and how many
 * questions were asked.
 */
#include "app/numberformat.h"
#include "db/schema.h"
#include "documents/documenteditor.h"
#include "documents/invoicebody.h"
#include "documents/invoicenumbers.h"
#include "documents/invoiceregister.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

namespace {

// Each Fixture owns its own database, so tests share no rows. Its helper checks run QVERIFY inside
// void members, so a failed seed returns only from the helper, and the test carries on.
struct Fixture {
    test::TempDatabase t;
    // Line ids are handed out 1, 2, 3 in creation order, which is why tests can query "Id = 1" for
    // the first line made.
    int nextLine = 1;

    void customer(qint64 id, const QString &name)
    {
        // The fiscal code, street, postcode and city are fixed; printLookups expects them in the
        // block that clientefatt prints.
        QVERIFY(test::addCustomer(t.db(), {id, name, "0123", "Via Po 1", "10100", "Torino"}));
    }
    void ddt(const QString &numero, const QDate &data, qint64 customer = 1)
    {
        // Every DDT starts unattached (invoice 0), takes its year from its date and gets the note
        // "nota <numero>", which refusedWriteSaysWhy searches for.
        QVERIFY(test::addDdt(
            t.db(), {numero, 0, customer, db::toDbDate(data), data.year(), 0, {}, QStringLiteral("nota ") + numero}));
    }
    // A line with DDT "0" and DDT year 0 is a loose line attached straight to an invoice. An empty
    // text stores NULL, so the article's own description is shown instead.
    void line(const QString &ddt, int ddtYear, double q, double price, double vat, qint64 invoice = 0,
              int invoiceYear = 0, const QString &code = QStringLiteral("0"),
              const QString &text = QStringLiteral("riga"))
    {
        QVERIFY(test::addDdtLine(t.db(), {nextLine++,
                                          ddt,
                                          invoiceYear,
                                          ddtYear,
                                          invoice,
                                          code,
                                          text.isEmpty() ? QVariant() : QVariant(text),
                                          q,
                                          price,
                                          {},
                                          {},
                                          {},
                                          {},
                                          0,
                                          vat}));
    }
    void invoice(qint64 number, const QDate &data, qint64 customer = 1)
    {
        // Every invoice gets payment "Bonifico~30~~" and the note "-", which fattnote returns.
        QVERIFY(test::addInvoice(t.db(), {number, db::toDbDate(data), data.year(), "Bonifico~30~~", 0, customer, "-"}));
    }
    void instalment(qint64 id, qint64 invoice, int year, const QDate &due, double amount, const QString &state)
    {
        QVERIFY(test::addInstalment(t.db(), {id, year, invoice, 1, db::toDbDate(due), amount, state, "-"}));
    }
    qint64 scalar(const QString &sql)
    {
        QSqlQuery q(t.db());
        // Returns -1 when the query fails or yields no row, so a missing row is not mistaken for a
        // count or an IdFattura of 0.
        return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
    }
};

// Builds a line row with quantity 1 and price and net set apart, so totals can show that a zero
// unit price excludes a line even when its net is not zero.
InvoiceBodyRow row(const QString &code, double price, double net, double vat)
{
    InvoiceBodyRow r;
    r.code = code;
    r.description = QStringLiteral("x");
    r.quantity = 1;
    r.unitPrice = price;
    r.net = net;
    r.vatRate = vat;
    r.lineId = 1;
    r.unit = QStringLiteral("Pezzi");
    return r;
}

// Builds a DDT header row that carries no amounts, used to check that such rows add nothing to the
// totals.
InvoiceBodyRow ddtHeader(const QString &ddt)
{
    InvoiceBodyRow r;
    r.kind = InvoiceBodyRow::Kind::DdtHeader;
    r.ddt = ddt;
    r.ddtDate = QDate(2026, 1, 3);
    return r;
}

// Renders each row as "kind:first text:DDT number", with the kind as an integer, so a whole body
// can be compared in one QStringList.
QStringList kinds(const QList<InvoiceBodyRow> &rows)
{
    QStringList out;
    for (const InvoiceBodyRow &r : rows)
        out.append(QString::number(int(r.kind)) + u':' + invoiceBodyTexts(r).at(0) + u':' + r.ddt);
    return out;
}

// One January 2026 date, so a December 2025 DDT crosses a year when attached.
const QDate kInvoiceDate(2026, 1, 15);

} // namespace

class InvoiceBodyTest : public QObject {
    Q_OBJECT
private slots:
    void attachDetach();
    void refusedWriteSaysWhy();
    void bodyRows();
    void attachableSearch();
    void totals_data();
    void totals();
    void printLookups();
    void registerRows();
    void searches();
    void deletion_data();
    void deletion();
};

void InvoiceBodyTest::attachDetach()
{
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    // DDT 40 is dated December 2025, while the invoice is dated January 2026.
    f.ddt(QStringLiteral("40"), QDate(2025, 12, 20)); // December DDT, January invoice
    f.line(QStringLiteral("40"), 2025, 2, 10, 20);
    f.ddt(QStringLiteral("2"), QDate(2026, 1, 5)); // no lines
    f.invoice(1, kInvoiceDate);
    const InvoiceKey key{1, kInvoiceDate, 1};

    QVERIFY(inserisciDDT(f.t.db(), QStringLiteral("40"), 2025, key));
    QVERIFY(inserisciDDT(f.t.db(), QStringLiteral("2"), 2026, key));
    // Attaching the December DDT rewrites its year to the invoice's, 2026.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Anno FROM DDT WHERE Numero = '40'")), 2026);
    QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDTd WHERE Id = 1")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT AnnoFattura FROM DDTd WHERE Id = 1")), 2026);
    // Both of customer 1's DDTs are now attached, so none is left to offer.
    QVERIFY(attachableDdts(f.t.db(), 1).isEmpty());
    QList<InvoiceBodyRow> body = invoiceBody(f.t.db(), key);
    // Each DDT gives a header row (kind 0), then its lines (kind 1) and a "-" row (kind 2); DDT 2
    // has no lines, so it gives only its header.
    QCOMPARE(kinds(body), QStringList({"0:DDT:40", "1:0:40", "2:-:40", "0:DDT:2"}));

    // Detach from a line row of the December DDT: its lines are found by its own year.
    test::ScriptedDialogs dialogs;
    // Two yes answers are queued, although the checks below read only the first question shown.
    dialogs.yesNoAnswers = {true, true};
    // Deleting a line that came from a DDT detaches the whole DDT; it does not delete the line.
    QCOMPARE(eliminaRigaFattura(f.t.db(), dialogs, key, body[1]), BodyDeleteOutcome::Detached);
    // The question quotes the line's description placeholder, quantity 2 and price 10.
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Sei sicuro di voler eliminare riga - 2 - 10"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDTd WHERE Id = 1")), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '40'")), 0);
    // A DDT without lines detaches too.
    QCOMPARE(eliminaRigaFattura(f.t.db(), dialogs, key, body[3]), BodyDeleteOutcome::Detached);
    QVERIFY(invoiceBody(f.t.db(), key).isEmpty());
    // Once detached, both DDTs can be attached again.
    QCOMPARE(attachableDdts(f.t.db(), 1).size(), 2);
}

void InvoiceBodyTest::refusedWriteSaysWhy()
{
    // The last statement of each write is refused: nothing of it stays, and
    // the caller learns why instead of seeing the list unchanged.
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    f.ddt(QStringLiteral("40"), QDate(2026, 1, 5));
    f.line(QStringLiteral("40"), 2026, 2, 10, 20);
    f.ddt(QStringLiteral("P-3"), QDate(2026, 1, 6));
    f.line(QStringLiteral("P-3"), 2026, 1, 5, 20);
    f.invoice(1, kInvoiceDate);
    const InvoiceKey key{1, kInvoiceDate, 1};
    // Installs a refusal on UPDATE of DDTd, so the attach fails at its step on the lines.
    QVERIFY(f.t.refuse(QStringLiteral("refuse_lines"), QStringLiteral("UPDATE"), QStringLiteral("DDTd"),
                       QStringLiteral("righe bloccate")));
    QString error;
    QVERIFY(!inserisciDDT(f.t.db(), QStringLiteral("40"), 2026, key, &error));
    QVERIFY2(error.contains(QStringLiteral("righe bloccate")), qPrintable(error));
    // The DDT header update made within that attach is undone too: IdFattura is back to 0, and
    // error carries the refusal's text.
    QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '40'")), 0);

    QVERIFY(f.t.dropRefusal(QStringLiteral("refuse_lines"), QStringLiteral("DDTd")));
    QVERIFY(inserisciDDT(f.t.db(), QStringLiteral("40"), 2026, key));
    QVERIFY(f.t.refuse(QStringLiteral("refuse_ddt"), QStringLiteral("UPDATE"), QStringLiteral("DDT"),
                       QStringLiteral("testate bloccate")));
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {true};
    error.clear();
    // Detaching is refused on the DDT table, so Failed is expected with the reason in error.
    QCOMPARE(eliminaRigaFattura(f.t.db(), dialogs, key, invoiceBody(f.t.db(), key)[0], &error),
             BodyDeleteOutcome::Failed);
    QVERIFY2(error.contains(QStringLiteral("testate bloccate")), qPrintable(error));
    // The line still points at invoice 1, so the update on the lines inside the failed detach was
    // rolled back.
    QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDTd WHERE Id = 1")), 1);

    // The quote's note is rewritten first, its lines copied last.
    QVERIFY(f.t.dropRefusal(QStringLiteral("refuse_ddt"), QStringLiteral("DDT")));
    QVERIFY(f.t.refuse(QStringLiteral("refuse_copy"), QStringLiteral("INSERT"), QStringLiteral("DDTd"),
                       QStringLiteral("copia bloccata")));
    error.clear();
    // Turning quote P-3 into DDT 41 returns 0 on failure, here caused by the refused INSERT of the
    // copied lines.
    QCOMPARE(inserisciPREV(f.t.db(), QStringLiteral("P-3"), 2026, QStringLiteral("41"), QDate(2026, 1, 7), &error), 0);
    QVERIFY2(error.contains(QStringLiteral("copia bloccata")), qPrintable(error));
    // The note rewritten earlier in the same call is still "nota P-3", so the whole call was
    // rolled back.
    QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM DDT WHERE note = 'nota P-3'")), 1);
}

void InvoiceBodyTest::bodyRows()
{
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    // Article AN has its own description, which the line without text on DDT 7 must show.
    QVERIFY(test::addArticle(f.t.db(), {"AN", "Anta"}));
    f.ddt(QStringLiteral("7"), QDate(2026, 1, 3));
    f.ddt(QStringLiteral("8"), QDate(2026, 1, 4));
    f.line(QStringLiteral("7"), 2026, 1, 100, 20, 0, 0, QStringLiteral("AN"), QString());
    // 3 × 0.335 = 1.005, shown with three decimals as "1,005".
    f.line(QStringLiteral("8"), 2026, 3, 0.335, 10);
    f.line(QStringLiteral("0"), 0, 1, 50, 0, 1, 2026, QStringLiteral("0"), QStringLiteral("Posa"));
    // A loose line on invoice 1 of 2025 must not appear in the 2026 invoice's body.
    f.line(QStringLiteral("0"), 0, 1, 9, 20, 1, 2025); // another year's invoice 1
    f.invoice(1, kInvoiceDate);
    const InvoiceKey key{1, kInvoiceDate, 1};
    QVERIFY(inserisciDDT(f.t.db(), QStringLiteral("7"), 2026, key));
    QVERIFY(inserisciDDT(f.t.db(), QStringLiteral("8"), 2026, key));
    const QList<InvoiceBodyRow> body = invoiceBody(f.t.db(), key);
    // DDTs come in the order they were attached, each followed by its lines and a "-" row; loose
    // lines come last as kind 3.
    QCOMPARE(kinds(body), QStringList({"0:DDT:7", "1:AN:7", "2:-:7", "0:DDT:8", "1:0:8", "2:-:8", "3:0:0"}));
    // The DDT header's text refers to the DDT by number and dd/MM/yyyy date and fills the amount
    // columns with "-".
    QCOMPARE(invoiceBodyTexts(body[0]),
             QStringList({"DDT", "Riferimento Ns. DDT -7- del 03/01/2026", "-", "-", "-", "-", "-", "7", "0", "", ""}));
    QCOMPARE(body[1].description, QStringLiteral("Anta")); // the article's description
    QCOMPARE(invoiceBodyTexts(body[4]).at(5), QStringLiteral("1,005"));
    QCOMPARE(invoiceBodyTexts(body[6]), QStringList({"0", "Posa", "1", "50", "0", "50", "0", "0", "3", "0", "Pezzi"}));

    const InvoiceTotals t = fatttotali(body);
    QCOMPARE(t.taxableAt(20).toDouble(), 100.0);
    // The line net of 1.005 counts as 1.01 at 10 %, and its VAT of 0.101 as 0.1, giving a total of
    // 171.11.
    QCOMPARE(t.taxableAt(10).toDouble(), 1.01);
    QCOMPARE(t.exempt.toDouble(), 50.0);
    QCOMPARE(t.total.toDouble(), 100 + 20 + 1.01 + 0.1 + 50);

    // Modifica of a loose line is the line window's; a DDT row cannot be deleted as a loose line.
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {true};
    // A loose line really is deleted after one yes, leaving six of the seven rows.
    QCOMPARE(eliminaRigaFattura(f.t.db(), dialogs, key, body[6]), BodyDeleteOutcome::Deleted);
    QCOMPARE(invoiceBody(f.t.db(), key).size(), 6);
}

void InvoiceBodyTest::attachableSearch()
{
    Fixture f;
    f.ddt(QStringLiteral("1"), QDate(2026, 2, 1));
    // DDTs 1, 12 and 21 belong to customer 1 with February, January and March dates; DDT 13
    // belongs to customer 2.
    f.ddt(QStringLiteral("12"), QDate(2026, 1, 1));
    f.ddt(QStringLiteral("21"), QDate(2026, 3, 1));
    f.ddt(QStringLiteral("13"), QDate(2026, 3, 1), 2);
    auto numbers = [&](const QString &search) {
        QStringList out;
        for (const AttachableDdt &d : attachableDdts(f.t.db(), 1, search))
            out.append(d.numero);
        return out;
    };
    // An empty search lists only customer 1's DDTs, ordered by date: 12 (Jan), 1 (Feb), 21 (Mar).
    QCOMPARE(numbers(QString()), QStringList({"12", "1", "21"})); // by date
    // A plain search is an exact match, so "1" does not match 12 or 21.
    QCOMPARE(numbers(QStringLiteral("1")), QStringList({"1"}));   // exact
    // A trailing '*' makes a prefix search: 12 and 1 match, 21 does not.
    QCOMPARE(numbers(QStringLiteral("1*")), QStringList({"12", "1"}));
    // A '%' matches nothing, so it is not taken as an SQL wildcard.
    QCOMPARE(numbers(QStringLiteral("%")), QStringList());
}

void InvoiceBodyTest::totals_data()
{
    // shown: what the invoice editor shows under its body, as taxable amount,
    // VAT, withholding and total.
    QTest::addColumn<QList<InvoiceBodyRow>>("rows");
    QTest::addColumn<double>("taxable20");
    QTest::addColumn<double>("vat20");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("credit");
    QTest::addColumn<QStringList>("shown");
    // A rate no longer offered for new lines still counts, with its own VAT.
    QTest::newRow("21 % has its own total") << QList<InvoiceBodyRow>{row("A", 10, 10, 20), row("B", 5, 5, 21)} << 10.0
                                            << 2.0 << 18.05 << false << QStringList{"15,00", "3,05", "0,00", "18,05"};
    // Rates 22 and 5 leave the 20 % slots at zero yet count in the total: 110 + 22.50 = 132.50.
    QTest::newRow("22 % and 5 %") << QList<InvoiceBodyRow>{row("A", 100, 100, 22), row("B", 10, 10, 5)} << 0.0 << 0.0
                                  << 132.5 << false << QStringList{"110,00", "22,50", "0,00", "132,50"};
    // The row with unit price 0 but net 7 is left out, so the total is 12, not 20.40.
    QTest::newRow("zero price counts nowhere")
        << QList<InvoiceBodyRow>{row("A", 10, 10, 20), row("T", 0, 7, 20)} << 10.0 << 2.0 << 12.0 << false
        << QStringList{"10,00", "2,00", "0,00", "12,00"};
    // A line coded RITENUTA is not taxable: 20 % VAT is on 500 alone, the -100 is shown as
    // withholding, and the total is 500 + 100 - 100.
    QTest::newRow("withholding") << QList<InvoiceBodyRow>{row("A", 500, 500, 20), row("RITENUTA", -100, -100, 0)}
                                 << 500.0 << 100.0 << 500.0 << false
                                 << QStringList{"500,00", "100,00", "-100,00", "500,00"};
    // Only the exact upper-case code is withholding; "ritenuta" counts as a taxable line, and the
    // negative total makes it a credit note.
    QTest::newRow("lower-case is a line") << QList<InvoiceBodyRow>{row("ritenuta", -100, -100, 0)} << 0.0 << 0.0
                                          << -100.0 << true << QStringList{"-100,00", "0,00", "0,00", "-100,00"};
    // Each net is rounded before it is summed: three 0.005 become 0.01 each, so 0.03, not 0.015
    // rounded to 0.02. VAT is 20 % of 0.03 = 0.006, shown as 0.01.
    QTest::newRow("three 0,005") << QList<InvoiceBodyRow>{row("A", 0.005, 0.005, 20), row("B", 0.005, 0.005, 20),
                                                          row("C", 0.005, 0.005, 20)}
                                 << 0.03 << 0.01 << 0.04 << false << QStringList{"0,03", "0,01", "0,00", "0,04"};
    QTest::newRow("header rows") << QList<InvoiceBodyRow>{ddtHeader("7")} << 0.0 << 0.0 << 0.0 << false
                                 << QStringList{"0,00", "0,00", "0,00", "0,00"};
    // VAT is 200 + 10 + 0.42 = 210.42. The shown taxable 1.117,50 includes the exempt 7, and the
    // total is 1117.50 + 210.42 = 1327.92, with '.' for thousands and ',' for decimals.
    QTest::newRow("every rate and the exempt one")
        << QList<InvoiceBodyRow>{row("A", 1000, 1000, 20), row("B", 100, 100, 10), row("C", 10.5, 10.5, 4),
                                 row("D", 7, 7, 0)}
        << 1000.0 << 200.0 << 1327.92 << false << QStringList{"1.117,50", "210,42", "0,00", "1.327,92"};
}

void InvoiceBodyTest::totals()
{
    QFETCH(QList<InvoiceBodyRow>, rows);
    QFETCH(double, taxable20);
    QFETCH(double, vat20);
    QFETCH(double, total);
    QFETCH(bool, credit);
    QFETCH(QStringList, shown);
    const InvoiceTotals t = fatttotali(rows);
    QCOMPARE(t.taxableAt(20).toDouble(), taxable20);
    QCOMPARE(t.vatAt(20).toDouble(), vat20);
    QCOMPARE(t.total.toDouble(), total);
    QCOMPARE(t.isCreditNote(), credit);
    QCOMPARE((QStringList{t.taxableText(), t.vatText(), t.withholdingText(), t.totalText()}), shown);
}

void InvoiceBodyTest::printLookups()
{
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    f.invoice(3, kInvoiceDate);
    f.instalment(1, 3, 2026, QDate(2026, 2, 28), 100, QStringLiteral("Insoluto"));
    f.instalment(2, 3, 2026, QDate(2026, 3, 31), 50.5, QStringLiteral("Pagato"));
    // Name, street, postcode with city, and the fiscal-code line are joined by CRLF, with blank
    // lines after the name and the street.
    QCOMPARE(clientefatt(f.t.db(), 1),
             QStringLiteral("Rossi\r\n\r\nVia Po 1\r\n\r\n10100  Torino\r\nP.I. o C.F. 0123"));
    // An unknown customer gives an empty string rather than an empty block.
    QCOMPARE(clientefatt(f.t.db(), 2), QString());
    // Instalments are listed by due date, each as "( date - € amount) " with no forced decimals:
    // 100 and 50,5.
    QCOMPARE(fattscad(f.t.db(), 3, 2026), QStringLiteral("( 28/02/2026 - € 100) ( 31/03/2026 - € 50,5) "));
    QCOMPARE(fattscad(f.t.db(), 3, 2025), QString());
    QCOMPARE(fattnote(f.t.db(), 3, 2026), QStringLiteral("-"));
    QCOMPARE(invoiceCustomer(f.t.db(), 3, 2026), 1);
    // An invoice that does not exist gives customer 0.
    QCOMPARE(invoiceCustomer(f.t.db(), 4, 2026), 0);
}

void InvoiceBodyTest::registerRows()
{
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    f.invoice(10, QDate(2026, 3, 1));
    f.invoice(2, QDate(2026, 2, 1));
    // Customer 9 was never added, and invoice 5 has no lines.
    f.invoice(5, QDate(2026, 2, 2), 9); // customer gone, no lines
    f.line(QStringLiteral("0"), 0, 2, 100, 20, 2, 2026);
    f.line(QStringLiteral("0"), 0, 1, 50, 10, 10, 2026);
    f.instalment(1, 2, 2026, QDate(2026, 4, 30), 50, QStringLiteral("Insoluto"));
    f.instalment(2, 2, 2026, QDate(2026, 3, 31), 30, QStringLiteral("Insoluto"));
    // Invoice 2 has two unpaid instalments, 50 and 30, and one paid instalment of 160.
    f.instalment(3, 2, 2026, QDate(2026, 2, 28), 160, QStringLiteral("Pagato"));
    const QList<InvoiceRow> rows = invoiceRows(f.t.db(), {});
    QCOMPARE(rows.size(), 3);
    // Rows are ordered by the invoice number's value, so 2 comes before 10.
    QCOMPARE(rows[0].fattura, 2); // by the number's value: 2 before 10
    QCOMPARE(rows[2].fattura, 10);
    // 2 × 100 plus 20 % gives 240.
    QCOMPARE(rows[0].totaleText(), QStringLiteral("240,00"));
    QCOMPARE(rows[0].residuo.toDouble(), 80.0);
    // The next due date is the earliest unpaid one, 31/03; the paid 28/02 is skipped.
    QCOMPARE(rows[0].proxscad, QDate(2026, 3, 31));
    QCOMPARE(rows[0].icon(), 1);
    QCOMPARE(rows[1].icon(), 2);
    // With its customer missing, invoice 5 still appears, with an empty customer name.
    QCOMPARE(rows[1].cliente, QString());
    QCOMPARE(rows[2].icon(), 3); // lines, nothing due
    QVERIFY(!rows[2].proxscad.isValid());
    // Invoices total 240 + 0 + 55 = 295; 80 is still unpaid, and 295 - 80 = 215 is paid.
    QCOMPARE(registerTotals(rows), QStringLiteral("Fatture € 295,00 - Da Riscuotere € 80,00 = Pagate € 215,00"));
    QCOMPARE(registerTotals({}), QString());
}

void InvoiceBodyTest::searches()
{
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    f.customer(2, QStringLiteral("D'Amico"));
    // Invoice 1 exists in both 2026 and 2025, and D'Amico has one invoice in each year.
    f.invoice(1, QDate(2026, 2, 1));
    f.invoice(2, QDate(2026, 2, 20), 2);
    f.invoice(1, QDate(2025, 5, 5), 2);
    auto numbers = [](const QList<InvoiceRow> &rows) {
        QStringList out;
        for (const InvoiceRow &r : rows)
            out.append(QString::number(r.fattura) + u'/' + QString::number(r.anno));
        return out;
    };
    const QSqlDatabase db = f.t.db();
    using F = InvoiceSearchField;
    // A non-numeric text with the flag set still runs and gives both 2026 invoices.
    QCOMPARE(numbers(quickSearch(db, {QStringLiteral("abc"), F::Fattura, true, 2026}).rows),
             QStringList({"1/2026", "2/2026"}));
    // With the flag cleared, an empty text returns all three invoices, ordered by number and then
    // with 2026 before 2025.
    QCOMPARE(numbers(quickSearch(db, {QStringLiteral(""), F::Fattura, false, 2026}).rows),
             QStringList({"1/2026", "1/2025", "2/2026"}));
    QCOMPARE(numbers(quickSearch(db, {QStringLiteral("1"), F::Fattura, false, 2026}).rows),
             QStringList({"1/2026", "1/2025"}));
    // A negative number does not run the search.
    QVERIFY(!quickSearch(db, {QStringLiteral("-1"), F::Fattura, true, 2026}).run);
    QCOMPARE(numbers(quickSearch(db, {QStringLiteral("d'a"), F::Cliente, false, 2026}).rows),
             QStringList({"1/2025", "2/2026"}));
    // A date search finds the 2026 invoice even though the year passed is 2025.
    QCOMPARE(numbers(quickSearch(db, {QStringLiteral("20/02/2026"), F::Data, true, 2025}).rows),
             QStringList({"2/2026"}));
    // 31 February is not a real date, so the result is marked invalid and the search does not run.
    const InvoiceSearchResult bad = quickSearch(db, {QStringLiteral("31/02/2026"), F::Data, true, 2026});
    QVERIFY(bad.invalid && !bad.run);
    QVERIFY(!quickSearch(db, {QString(), F::Data, true, 2026}).run);
    QCOMPARE(numbers(monthSearch(db, 2026, 2)), QStringList({"1/2026", "2/2026"}));
    // Numbers from 2 to 9 in 2026 find only invoice 2; a reversed range gives an empty result that
    // tests as false.
    QCOMPARE(numbers(*numberSearch(db, QStringLiteral("2"), QStringLiteral("9"), 2026)), QStringList({"2/2026"}));
    QVERIFY(!numberSearch(db, QStringLiteral("5"), QStringLiteral("3"), 2026));
    // The customer lookup matches part of the name, "ami" within D'Amico, and gives 0 when nothing
    // matches.
    QCOMPARE(trovaidcliente(db, QStringLiteral("ami")), 2);
    QCOMPARE(trovaidcliente(db, QStringLiteral("zz")), 0);
}

void InvoiceBodyTest::deletion_data()
{
    QTest::addColumn<bool>("withLines");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("questions");
    // Without lines one question is asked; with lines a second one follows, and answering no to it
    // keeps the invoice and its lines.
    QTest::newRow("no lines") << false << QList<bool>{true} << int(InvoiceDeleteOutcome::Deleted) << 1;
    QTest::newRow("lines, yes yes") << true << QList<bool>{true, true} << int(InvoiceDeleteOutcome::Deleted) << 2;
    QTest::newRow("lines, yes no") << true << QList<bool>{true, false} << int(InvoiceDeleteOutcome::KeptLines) << 2;
    QTest::newRow("no") << true << QList<bool>{false} << int(InvoiceDeleteOutcome::Declined) << 1;
}

void InvoiceBodyTest::deletion()
{
    QFETCH(bool, withLines);
    QFETCH(QList<bool>, answers);
    QFETCH(int, outcome);
    QFETCH(int, questions);
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    f.invoice(4, kInvoiceDate);
    // Invoice 3 shares the date and customer of invoice 4, so tests can check that deleting 4
    // leaves 3's DDT alone.
    f.invoice(3, kInvoiceDate);
    const InvoiceKey key{4, kInvoiceDate, 1};
    if (withLines) {
        f.ddt(QStringLiteral("9"), QDate(2025, 12, 30));
        f.line(QStringLiteral("9"), 2025, 1, 100, 20);
        // DDT 9 dates from December 2025 and is attached to invoice 4, then a loose line is added
        // to invoice 4 of 2026.
        QVERIFY(inserisciDDT(f.t.db(), QStringLiteral("9"), 2025, key));
        f.line(QStringLiteral("0"), 0, 1, 10, 20, 4, 2026);
    }
    // DDTs without lines: one on this invoice, one on invoice 3, one on invoice 4 of 2025.
    f.ddt(QStringLiteral("11"), QDate(2026, 1, 2));
    QVERIFY(inserisciDDT(f.t.db(), QStringLiteral("11"), 2026, key));
    f.ddt(QStringLiteral("12"), QDate(2026, 1, 3));
    QVERIFY(inserisciDDT(f.t.db(), QStringLiteral("12"), 2026, InvoiceKey{3, kInvoiceDate, 1}));
    f.ddt(QStringLiteral("13"), QDate(2025, 3, 3));
    // DDT 13 is forced onto invoice 4 with year 2025, so it belongs to another year's invoice 4
    // and must survive.
    QVERIFY(f.t.exec(QStringLiteral("UPDATE DDT SET IdFattura = 4, Anno = 2025 WHERE Numero = '13'")));
    f.instalment(1, 4, 2026, QDate(2026, 2, 28), 100, QStringLiteral("Insoluto"));
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = answers;
    test::RecordingStatusLine status;
    // invoiceRows orders by number, so the last row is invoice 4.
    const InvoiceRow row = invoiceRows(f.t.db(), {}).last();
    QCOMPARE(row.fattura, 4);
    QCOMPARE(int(invoice::elimina(f.t.db(), dialogs, status, row)), outcome);
    QCOMPARE(dialogs.shown.size(), questions);
    const bool deleted = outcome == int(InvoiceDeleteOutcome::Deleted);
    // Only the Deleted outcome removes the invoice; KeptLines and Declined leave it in place.
    QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM Fatture WHERE Fattura = 4")), deleted ? 0 : 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM Scadenze")), deleted ? 0 : 1);
    if (withLines) {
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = '0'")), deleted ? 0 : 1);
        // Deleting detaches DDT 9 and its line (IdFattura 0) rather than deleting them; only the
        // loose line is removed.
        QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '9'")), deleted ? 0 : 4);
        QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDTd WHERE IdDDT = '9'")), deleted ? 0 : 4);
    }
    QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '11'")), deleted ? 0 : 4);
    // DDT 12 of invoice 3 and DDT 13 of the 2025 invoice 4 are never touched.
    QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '12'")), 3);
    QCOMPARE(f.scalar(QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '13'")), 4);
    // The first status panel reads "In eliminazione:" only when the invoice was deleted, and
    // "Fattura:" otherwise.
    QCOMPARE(status.panels[0], deleted ? QStringLiteral("In eliminazione:") : QStringLiteral("Fattura:"));
    // Deleting the year's highest invoice makes its number the next one again.
    QCOMPARE(ultimaFTT(f.t.db(), 2026), deleted ? 4 : 5);
}

QTEST_GUILESS_MAIN(InvoiceBodyTest)
#include "tst_invoicebody.moc"
