/*
 * Tests invoice numbering, header validation, payment-terms parsing, and the insert, update and
 * renumber paths against a temporary database. Each test builds a fresh test::TempDatabase, seeds
 * rows through the fixture helpers, calls the invoice function under test and then reads the
 * tables back with raw SQL to see what was really written. header() supplies a header that passes
 * every check, so a case changes only the field it exercises. value() reads one scalar for those
 * checks. Data-driven cases pair a _data slot, which fills the table, with the slot that runs once
 * per row.
 */
#include "db/schema.h"
#include "documents/duedateentry.h"
#include "documents/duedates.h"
#include "documents/invoiceheader.h"
#include "documents/invoicenumbers.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

// QTest runs each private slot as a test case; a slot with a _data twin runs once per row that the
// twin adds.
class InvoiceTest : public QObject {
    Q_OBJECT
private slots:
    void ultimaFTTCountsTheYearOnly();
    void validation_data();
    void validation();
    void paymentTermsSplit_data();
    void paymentTermsSplit();
    void insertWritesTheHeader();
    void renumberMovesLinesInstalmentsAndDdts();
    void updateKeepingTheNumber();
    void updateInAnotherYearWritesNothing();
    void customerPickerMarksOpenDdts();
};

namespace {

// Builds a header that passes every check in invoice::controllo, so a test can clear one field and
// get exactly one message. The note "-\r\n" is later read back unchanged by insertWritesTheHeader,
// which shows that line endings are stored as given.
InvoiceHeader header(const QString &numero, const QDate &data)
{
    InvoiceHeader h;
    h.numero = numero;
    h.data = data;
    h.clienteId = 1;
    h.cliente = QStringLiteral("Rossi");
    h.pagamento = {QStringLiteral("Ri.Ba."), QStringLiteral("30"), QStringLiteral("60"), QString()};
    h.note = QStringLiteral("-\r\n");
    return h;
}

// Returns the first column of the first row, or an invalid QVariant when the query fails or yields
// no row; toInt on that gives 0, so a failed COUNT reads as zero.
QVariant value(test::TempDatabase &t, const QString &sql)
{
    QSqlQuery q(t.db());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

} // namespace

// The expected value is one above the highest number in that year, not a count: 2026 holds 3, 41
// and 10, so 42 is expected; 2025 holds 90, so 91; a year with no invoices gives 1.
void InvoiceTest::ultimaFTTCountsTheYearOnly()
{
    test::TempDatabase t;
    QCOMPARE(ultimaFTT(t.db(), 2026), 1);
    // Dated at the very end of 2025 so that only the year column separates it from the 2026
    // numbers.
    QVERIFY(test::addInvoice(t.db(), {90, "2025-12-30", 2025, {}, {}, {}}));
    QVERIFY(test::addInvoice(t.db(), {3, "2026-01-10", 2026, {}, {}, {}}));
    QVERIFY(test::addInvoice(t.db(), {41, "2026-02-10", 2026, {}, {}, {}}));
    QVERIFY(test::addInvoice(t.db(), {10, "2026-03-10", 2026, {}, {}, {}}));
    QCOMPARE(ultimaFTT(t.db(), 2026), 42);
    QCOMPARE(ultimaFTT(t.db(), 2025), 91);
    QCOMPARE(ultimaFTT(t.db(), 2027), 1);
    QVERIFY(t.exec(QStringLiteral("DELETE FROM Fatture WHERE Fattura = 41")));
    // With 41 gone the highest left is 10, so 11 is expected: gaps are not refilled.
    QCOMPARE(ultimaFTT(t.db(), 2026), 11);
}

void InvoiceTest::validation_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("former");
    QTest::addColumn<int>("change"); // 0 none, 1 no customer, 2 no notes, 3 no payment description
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");

    // Every row but one uses a 2026 date, the year of the seeded invoices 5 and 7, so number
    // clashes are tested within one year.
    const QDate d26(2026, 6, 1);
    const QString invalid = QStringLiteral("Attenzione: Codice Fattura non valido, solo numeri interi maggiori di 0! ");
    QTest::newRow("new number") << "6" << d26 << "" << 0 << true << "";
    QTest::newRow("empty") << "" << d26 << "" << 0 << false << "Attenzione: Codice Fattura Assente! ";
    QTest::newRow("empty in update") << "" << d26 << "5" << 0 << false << "Attenzione: Codice Fattura Assente! ";
    // The message names the existing invoice that clashes, with its stored number and its date as
    // dd/MM/yyyy.
    QTest::newRow("duplicate") << "5" << d26 << "" << 0 << false
                               << "Attenzione: Codice Fattura Duplicato! (5 - 01/03/2026)";
    // "05" clashes with 5, so the number is compared as an integer, not as text.
    QTest::newRow("duplicate with leading zero")
        << "05" << d26 << "" << 0 << false << "Attenzione: Codice Fattura Duplicato! (5 - 01/03/2026)";
    // Same number but a 2025 date is valid: uniqueness holds only within the year taken from the
    // date.
    QTest::newRow("same number in another year") << "5" << QDate(2025, 6, 1) << "" << 0 << true << "";
    // former equal to numero means the invoice is being edited, so its own row is not a clash.
    QTest::newRow("the invoice being changed") << "5" << d26 << "5" << 0 << true << "";
    // Renumbering invoice 7 onto the existing 5 is refused with the same duplicate message.
    QTest::newRow("renumbered onto another")
        << "5" << d26 << "7" << 0 << false << "Attenzione: Codice Fattura Duplicato! (5 - 01/03/2026)";
    QTest::newRow("letters") << "abc" << d26 << "" << 0 << false << invalid;
    QTest::newRow("decimal") << "6,5" << d26 << "" << 0 << false << invalid;
    QTest::newRow("zero") << "0" << d26 << "" << 0 << false << invalid;
    QTest::newRow("negative") << "-6" << d26 << "" << 0 << false << invalid;
    // A leading blank is refused rather than trimmed, so the number text must be digits only.
    QTest::newRow("blank around") << " 6" << d26 << "" << 0 << false << invalid;
    // 2147483648 is one past the largest signed 32-bit integer, so an overflowing number is
    // reported as invalid, not as a clash.
    QTest::newRow("beyond a Long") << "2147483648" << d26 << "" << 0 << false << invalid;
    // The number "6" is valid in these three rows, so each message comes only from the field that
    // was cleared.
    QTest::newRow("no customer") << "6" << d26 << "" << 1 << false << "Attenzione: Cliente Assente! ";
    QTest::newRow("no notes") << "6" << d26 << "" << 2 << false << "Attenzione: Note Assenti! ";
    QTest::newRow("no payment description") << "6" << d26 << "" << 3 << false << "Attenzione: Pagamento Assente! ";
}

void InvoiceTest::validation()
{
    QFETCH(QString, numero);
    QFETCH(QDate, data);
    QFETCH(QString, former);
    QFETCH(int, change);
    QFETCH(bool, valid);
    QFETCH(QString, message);

    test::TempDatabase t;
    // Two 2026 invoices, 5 and 7, for the duplicate and renumbering rows to collide with.
    QVERIFY(test::addInvoice(t.db(), {5, "2026-03-01", 2026, {}, {}, 1}));
    QVERIFY(test::addInvoice(t.db(), {7, "2026-03-02", 2026, {}, {}, 1}));
    InvoiceHeader h = header(numero, data);
    if (change == 1) {
        h.clienteId = 0;
        h.cliente.clear();
    } else if (change == 2) {
        h.note.clear();
    } else if (change == 3) {
        h.pagamento.description.clear();
    }
    // former is empty for a new invoice and holds the number being edited for an update.
    const InvoiceCheck c = invoice::controllo(t.db(), h, former);
    QCOMPARE(c.valid, valid);
    QCOMPARE(c.message, message);
}

void InvoiceTest::paymentTermsSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // Text is split on '~' into description and three day counts.
    QTest::newRow("full") << "Ri.Ba.~30~60~90" << QStringList{"Ri.Ba.", "30", "60", "90"};
    // When at least one '~' is present, missing or empty parts become empty strings and do not
    // fall back to the old counts.
    QTest::newRow("empty counts") << "Bonifico~30~~" << QStringList{"Bonifico", "30", "", ""};
    QTest::newRow("no ~ keeps the counts") << "Contanti" << QStringList{"Contanti", "1", "2", "3"};
    QTest::newRow("one ~") << "Assegno~15" << QStringList{"Assegno", "15", "", ""};
    // Empty text behaves like text without '~': empty description, old counts kept.
    QTest::newRow("empty text") << "" << QStringList{"", "1", "2", "3"};
}

void InvoiceTest::paymentTermsSplit()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const registry::PaymentTerms t =
        takePaymentTerms(text, {QStringLiteral("old"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The extra parentheses stop the comma inside the braces from splitting the QCOMPARE macro
    // arguments.
    QCOMPARE((QStringList{t.description, t.days1, t.days2, t.days3}), expected);
}

void InvoiceTest::insertWritesTheHeader()
{
    test::TempDatabase t;
    // "012" is expected to be stored as 12, and the year comes from the date.
    const InvoiceSave s = invoice::inserisci(t.db(), header(QStringLiteral("012"), QDate(2026, 2, 3)));
    QVERIFY2(s.saved, qPrintable(s.message));
    QCOMPARE(s.number, 12);
    QCOMPARE(s.year, 2026);
    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT Fattura, Data, Anno, Metodo, Pagata, ClienteId, note FROM Fatture")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 12);
    QCOMPARE(q.value(1).toString(), QStringLiteral("2026-02-03"));
    QCOMPARE(q.value(2).toInt(), 2026);
    // Metodo joins description and three counts with '~'; the empty third count leaves a trailing
    // '~'.
    QCOMPARE(q.value(3).toString(), QStringLiteral("Ri.Ba.~30~60~"));
    QCOMPARE(q.value(4).toDouble(), 0.0);
    // Pagata starts at 0 and is written as a real zero, not NULL.
    QVERIFY(!q.value(4).isNull());
    QCOMPARE(q.value(5).toLongLong(), 1);
    QCOMPARE(q.value(6).toString(), QStringLiteral("-\r\n"));
    QVERIFY(!q.next());

    // The same number again in that year is refused, nothing written.
    const InvoiceSave again = invoice::inserisci(t.db(), header(QStringLiteral("12"), QDate(2026, 9, 3)));
    QVERIFY(!again.saved);
    QCOMPARE(again.message, QStringLiteral("Attenzione: Codice Fattura Duplicato! (12 - 03/02/2026)"));
    QCOMPARE(value(t, QStringLiteral("SELECT COUNT(*) FROM Fatture")).toInt(), 1);

    const OpenedInvoice o = openInvoice(t.db(), 12, 2026);
    QVERIFY(o.found);
    QCOMPARE(o.header.data, QDate(2026, 2, 3));
    QCOMPARE(o.header.pagamento.days2, QStringLiteral("60"));
    // openInvoice finds an invoice by number and year, so the same number looked up in 2025 is not
    // found.
    QVERIFY(!openInvoice(t.db(), 12, 2025).found);
}

void InvoiceTest::renumberMovesLinesInstalmentsAndDdts()
{
    test::TempDatabase t;
    QVERIFY(test::addCustomer(t.db(), 1, "Rossi"));
    QVERIFY(test::addCustomer(t.db(), 2, "Bianchi"));
    QVERIFY(test::addInvoice(t.db(), {5, "2026-03-01", 2026, "x~~~", 0, 1, "a"}));
    QVERIFY(test::addInvoice(t.db(), {5, "2025-03-01", 2025, "x~~~", 0, 1, "b"}));
    QVERIFY(test::addDdt(t.db(), {"3", 5, 1, "2026-02-01", 2026, 0, {}, "-"}));
    QVERIFY(test::addDdt(t.db(), {"3", 5, 1, "2025-02-01", 2025, 0, {}, "-"}));
    QVERIFY(test::addDdt(t.db(), {"4", 0, 1, "2026-02-02", 2026, 0, {}, "-"}));
    QVERIFY(test::addDdtLine(t.db(), {1, "3", 2026, 2026, 5, {}, {}, 1, 100, {}, {}, {}, {}, 0, 20}));
    QVERIFY(test::addDdtLine(t.db(), {2, "0", 2026, 0, 5, {}, {}, 2, 10, {}, {}, {}, {}, 0, 0}));
    QVERIFY(test::addDdtLine(t.db(), {3, "3", 2025, 2025, 5, {}, {}, 1, 50, {}, {}, {}, {}, 0, 0}));
    QVERIFY(test::addInstalment(t.db(), {1, 2026, 5, 1, "2026-04-01", 70, "Pagato", "-"}));
    QVERIFY(test::addInstalment(t.db(), {2, 2026, 5, 1, "2026-05-01", 70, "Insoluto", "-"}));
    QVERIFY(test::addInstalment(t.db(), {3, 2025, 5, 1, "2025-04-01", 50, "Insoluto", "-"}));
    const double before = totale(t.db(), 5, 2026);

    InvoiceHeader h = header(QStringLiteral("9"), QDate(2026, 3, 4));
    h.clienteId = 2;
    h.note = QStringLiteral("nuova nota");
    h.pagamento = {QStringLiteral("Bonifico"), QStringLiteral("30"), QString(), QString()};
    // Renumbers 5 to 9 within 2026 and changes customer, note and payment in the same call.
    const InvoiceSave s = invoice::aggiorna(t.db(), h, QStringLiteral("5"));
    QVERIFY2(s.saved, qPrintable(s.message));
    QCOMPARE(s.number, 9);

    // The body moves whole: the new number totals what the old one did, and the old number keeps
    // nothing in 2026.
    QCOMPARE(totale(t.db(), 9, 2026), before);
    QCOMPARE(totale(t.db(), 5, 2026), 0.0);
    // Both 2026 lines, the one on the DDT and the loose one, follow the new number.
    QCOMPARE(value(t, QStringLiteral("SELECT COUNT(*) FROM DDTd WHERE IdFattura = 9 AND AnnoFattura = 2026")).toInt(),
             2);
    QCOMPARE(value(t, QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '3' AND Anno = 2026")).toInt(), 9);
    // DDT 4 was never attached, so renumbering leaves it at 0.
    QCOMPARE(value(t, QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '4'")).toInt(), 0);
    QCOMPARE(instalments(t.db(), 9, 2026).size(), 2);
    // The unpaid 70 instalment moved, so the residual of invoice 9 is 70.
    QCOMPARE(residuo(t.db(), 9, 2026), 70.0);
    // Last year's invoice 5 keeps everything.
    QCOMPARE(value(t, QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '3' AND Anno = 2025")).toInt(), 5);
    QCOMPARE(totale(t.db(), 5, 2025), 50.0);
    QCOMPARE(residuo(t.db(), 5, 2025), 50.0);

    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT Fattura, Data, Anno, Metodo, Pagata, ClienteId, note FROM Fatture "
                                  "WHERE Anno = 2026")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 9);
    QCOMPARE(q.value(1).toString(), QStringLiteral("2026-03-04"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Bonifico~30~~"));
    // Pagata was seeded as 0 and is recomputed from the instalments marked paid, here the one of
    // 70.
    QCOMPARE(q.value(4).toDouble(), 70.0);
    QCOMPARE(q.value(5).toInt(), 2);
    QCOMPARE(q.value(6).toString(), QStringLiteral("nuova nota"));
}

void InvoiceTest::updateKeepingTheNumber()
{
    test::TempDatabase t;
    QVERIFY(test::addInvoice(t.db(), {5, "2026-03-01", 2026, "x~~~", 0, 1, "a"}));
    QVERIFY(test::addInstalment(t.db(), {1, 2026, 5, 1, "2026-04-01", 33.34, "Pagato", "-"}));
    QVERIFY(test::addInstalment(t.db(), {2, 2026, 5, 1, "2026-05-01", 33.33, "Pagato", "-"}));
    // Same number and same year, so no rows move; only the header is rewritten.
    const InvoiceSave s =
        invoice::aggiorna(t.db(), header(QStringLiteral("5"), QDate(2026, 3, 1)), QStringLiteral("5"));
    QVERIFY(s.saved);
    // Pagata is recomputed even without renumbering: 33.34 + 33.33 = 66.67.
    QCOMPARE(value(t, QStringLiteral("SELECT Pagata FROM Fatture")).toDouble(), 66.67);
    QCOMPARE(value(t, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE IdFattura = 5")).toInt(), 2);
}

// The header is dated 2027 but invoice 5 exists only in 2026; the old number is looked up in the
// new date's year, so the update fails and nothing changes.
void InvoiceTest::updateInAnotherYearWritesNothing()
{
    test::TempDatabase t;
    QVERIFY(test::addInvoice(t.db(), {5, "2026-03-01", 2026, "x~~~", 0, 1, "a"}));
    // A loose line on invoice 5 of 2026; it must still point at 5 afterwards.
    QVERIFY(test::addDdtLine(t.db(), {1, "0", 2026, 0, 5}));
    const InvoiceSave s =
        invoice::aggiorna(t.db(), header(QStringLiteral("6"), QDate(2027, 1, 2)), QStringLiteral("5"));
    QVERIFY(!s.saved);
    QCOMPARE(s.message, QStringLiteral("Fattura 5 non trovata nell'anno 2027: nessuna modifica salvata."));
    // Number, date and note are concatenated in one query to check that all three are unchanged.
    QCOMPARE(value(t, QStringLiteral("SELECT Fattura || ' ' || Data || ' ' || note FROM Fatture")).toString(),
             QStringLiteral("5 2026-03-01 a"));
    QCOMPARE(value(t, QStringLiteral("SELECT IdFattura FROM DDTd")).toInt(), 5);
}

void InvoiceTest::customerPickerMarksOpenDdts()
{
    test::TempDatabase t;
    QVERIFY(test::addCustomer(t.db(), {1, "Rossi", {}, {}, {}, {}, {}, {}, "Ri.Ba.~30~~"}));
    QVERIFY(test::addCustomer(t.db(), {2, "D'Amico", {}, {}, {}, {}, {}, {}, "Contanti"}));
    QVERIFY(test::addCustomer(t.db(), {3, "Da_Rosa", {}, {}, {}, {}, {}, {}, "-"}));
    // DDT 1 has invoice 0, DDT 2 points at invoice 4, and DDT 3 has -1; only customer 1's DDT
    // counts as not invoiced, so -1 is not treated like 0.
    QVERIFY(test::addDdt(t.db(), {"1", 0, 1, "2026-02-01", 2026, 0, {}, "-"}));
    QVERIFY(test::addDdt(t.db(), {"2", 4, 2, "2026-02-01", 2026, 0, {}, "-"}));
    QVERIFY(test::addDdt(t.db(), {"3", -1, 3, "2026-02-01", 2026, 0, {}, "-"}));
    QVERIFY(hasUninvoicedDdt(t.db(), 1));
    QVERIFY(!hasUninvoicedDdt(t.db(), 2));
    QVERIFY(!hasUninvoicedDdt(t.db(), 3));

    // An empty search lists every customer; the result is dereferenced, so the call returns a
    // wrapper that the test assumes holds a value.
    const QList<InvoiceCustomer> all = *invoiceCustomers(t.db(), QString());
    QCOMPARE(all.size(), 3);
    QVERIFY(all[0].openDdts);
    // The first entry is customer 1, as its payment text shows, and it carries the payment terms
    // as stored.
    QCOMPARE(all[0].pagamento, QStringLiteral("Ri.Ba.~30~~"));
    QVERIFY(!all[1].openDdts);
    QVERIFY(!all[2].openDdts);

    // The search "d'a" contains a quote and still matches D'Amico, and it matches only one
    // customer.
    const QList<InvoiceCustomer> apostrophe = *invoiceCustomers(t.db(), QStringLiteral("d'a"));
    QCOMPARE(apostrophe.size(), 1);
    QCOMPARE(apostrophe[0].name, QStringLiteral("D'Amico"));
    // With an underscore in the search only customer 3 is expected.
    const QList<InvoiceCustomer> underscore = *invoiceCustomers(t.db(), QStringLiteral("Da_"));
    QCOMPARE(underscore.size(), 1);
    QCOMPARE(underscore[0].id, 3);
}

QTEST_GUILESS_MAIN(InvoiceTest)
#include "tst_invoice.moc"
