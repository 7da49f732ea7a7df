/*
 * Checks the due-date logic of invoices: how allineascad moves a date to the first or last working
 * day of its month, how a total is split into at most three instalments, and how Scadenze rows are
 * created, read, saved and deleted in a temporary database. Each data-driven slot pairs a _data
 * method, which declares columns and adds rows, with a test method that reads one row at a time
 * through QFETCH. Each database slot builds its own test::TempDatabase. The helpers
 * addInvoiceLines and count in the anonymous namespace seed invoice 7 of 2026 and count Scadenze
 * rows.
 */
#include "app/numberformat.h"
#include "db/schema.h"
#include "documents/duedateentry.h"
#include "documents/duedateplan.h"
#include "documents/duedates.h"
#include "documents/invoiceregister.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

class DueDateTest : public QObject {
    Q_OBJECT
private slots:
    void allineascadRule_data();
    void allineascadRule();
    void plan_data();
    void plan();
    void totaleSumsTheInvoiceLinesOnly();
    void creaAddsThePlanEachTime();
    void creaOnInvoiceWithoutLines();
    void residuoAndProxscad();
    void nothingUnpaid();
    void saveInstalment();
    void refusedAmountWritesNothing();
    void deleteInstalmentOnce();
    void instalmentsAgainstTheTotal_data();
    void instalmentsAgainstTheTotal();
};

// The expected dates show the rule: days 1 to 15 go to the first of the month and day 16 on goes
// to the last. A Saturday or Sunday result then moves on to the Monday, even into the next month.
// For example, 30/04/2005 is a Saturday, so it becomes Monday 02/05.
void DueDateTest::allineascadRule_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("expected");
    // The row name gives the invoice day the date came from: 10/01 plus 30 days is 09/02, which is
    // in the first half of the month, so it becomes 01/02.
    QTest::newRow("invoice 10/01/2005 + 30: day 9") << QDate(2005, 2, 9) << QDate(2005, 2, 1);
    QTest::newRow("invoice 20/01/2005 + 30: day 19") << QDate(2005, 2, 19) << QDate(2005, 2, 28);
    QTest::newRow("last day a Saturday: next month") << QDate(2005, 4, 30) << QDate(2005, 5, 2);
    QTest::newRow("first of October 2005 a Saturday") << QDate(2005, 10, 5) << QDate(2005, 10, 3);
    QTest::newRow("day 15 to the first") << QDate(2005, 3, 15) << QDate(2005, 3, 1);
    QTest::newRow("day 16 to the last") << QDate(2005, 3, 16) << QDate(2005, 3, 31);
    QTest::newRow("first a Sunday") << QDate(2005, 5, 10) << QDate(2005, 5, 2);
    QTest::newRow("last a Sunday: next month") << QDate(2005, 7, 20) << QDate(2005, 8, 1);
    // 2008 is a leap year, so the last day is the 29th. That day is a Friday, so no weekend shift
    // applies.
    QTest::newRow("leap February") << QDate(2008, 2, 20) << QDate(2008, 2, 29);
}

void DueDateTest::allineascadRule()
{
    QFETCH(QDate, date);
    QFETCH(QDate, expected);
    QCOMPARE(allineascad(date), expected);
}

// Each row gives the total, the invoice date and three day counts as typed text. The plan has one
// instalment for the first count and one for each later non-empty count. Each due date is the
// invoice date plus the count, then passed through allineascad. Each later instalment gets total /
// n rounded to the cent, and the first takes what is left.
void DueDateTest::plan_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QDate>("invoiceDate");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QList<QDate>>("dates");

    const QDate jan10(2005, 1, 10);
    QTest::newRow("one") << 120.5 << jan10 << QStringList{"30", "", ""} << QList<double>{120.5}
                         << QList<QDate>{QDate(2005, 2, 1)};
    QTest::newRow("two") << 100.0 << QDate(2005, 1, 20) << QStringList{"30", "60", ""} << QList<double>{50, 50}
                         << QList<QDate>{QDate(2005, 2, 28), QDate(2005, 3, 31)};
    // 100 / 3 gives 33,33 for the last two, so the first gets 33,34. 01/03 + 60 is 30/04/2005, a
    // Saturday, so it moves to Monday 02/05.
    QTest::newRow("three, remainder on the first")
        << 100.0 << QDate(2005, 3, 1) << QStringList{"30", "60", "90"} << QList<double>{33.34, 33.33, 33.33}
        << QList<QDate>{QDate(2005, 3, 31), QDate(2005, 5, 2), QDate(2005, 5, 31)};
    // 200 / 3 rounds to 66,67 for the last two, so the first gets 200 - 133,34 = 66,66. A count of
    // 0 keeps 10/01/2005, which goes to Saturday 01/01 and then to Monday 03/01.
    QTest::newRow("remainder below") << 200.0 << jan10 << QStringList{"0", "0", "0"}
                                     << QList<double>{66.66, 66.67, 66.67}
                                     << QList<QDate>{QDate(2005, 1, 3), QDate(2005, 1, 3), QDate(2005, 1, 3)};
    // 100,004 - 66,66 still gives 33,34 for the first instalment, and plan() checks the sum only
    // to the cent.
    QTest::newRow("unrounded gross total")
        << 100.004 << jan10 << QStringList{"30", "60", "90"} << QList<double>{33.34, 33.33, 33.33}
        << QList<QDate>{QDate(2005, 2, 1), QDate(2005, 3, 1), QDate(2005, 4, 1)};
    // A negative total mirrors the positive case, with the larger cent, in absolute value, on the
    // first instalment.
    QTest::newRow("credit note") << -100.0 << jan10 << QStringList{"30", "60", "90"}
                                 << QList<double>{-33.34, -33.33, -33.33}
                                 << QList<QDate>{QDate(2005, 2, 1), QDate(2005, 3, 1), QDate(2005, 4, 1)};
    QTest::newRow("zero total") << 0.0 << jan10 << QStringList{"30", "60", ""} << QList<double>{0, 0}
                                << QList<QDate>{QDate(2005, 2, 1), QDate(2005, 3, 1)};
    // An empty middle count drops its instalment but does not end the plan, so the 90-day count
    // still gets half.
    QTest::newRow("third count after an empty second shares the total")
        << 100.0 << jan10 << QStringList{"30", "", "90"} << QList<double>{50, 50}
        << QList<QDate>{QDate(2005, 2, 1), QDate(2005, 4, 1)};
    // Without a first count nothing is planned, even when later counts are set.
    QTest::newRow("no first count, no plan")
        << 100.0 << jan10 << QStringList{"", "30", "60"} << QList<double>{} << QList<QDate>{};
    // A count that is not a number acts as 0 days: 20/01 is in the second half, so it goes to
    // 31/01.
    QTest::newRow("count that is no number falls on the invoice month")
        << 10.0 << QDate(2005, 1, 20) << QStringList{"abc", "", ""} << QList<double>{10}
        << QList<QDate>{QDate(2005, 1, 31)};
    // Reading stops at the blank, so 10/01 + 3 is 13/01, which goes to Saturday 01/01 and then to
    // Monday 03/01.
    QTest::newRow("a blank ends the count: 3 days, not 30")
        << 10.0 << jan10 << QStringList{"3 0", "", ""} << QList<double>{10} << QList<QDate>{QDate(2005, 1, 3)};
}

// Compares each planned instalment, by position, with the expected amount and date.
void DueDateTest::plan()
{
    QFETCH(double, total);
    QFETCH(QDate, invoiceDate);
    QFETCH(QStringList, days);
    QFETCH(QList<double>, amounts);
    QFETCH(QList<QDate>, dates);
    const QList<PlannedInstalment> p = planInstalments(total, invoiceDate, days[0], days[1], days[2]);
    QCOMPARE(p.size(), amounts.size());
    double sum = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        QCOMPARE(p[i].avere, amounts[i]);
        QCOMPARE(p[i].scadenza, dates[i]);
        sum += p[i].avere;
    }
    // The sum is compared in whole cents with qRound64(x * 100), which absorbs the binary error of
    // adding doubles such as 33,34 + 33,33 + 33,33. An empty plan is skipped, since its sum of 0
    // would not match a total of 100.
    if (!p.isEmpty())
        QCOMPARE(qRound64(sum * 100), qRound64(total * 100));
}

namespace {

// Invoice 7 of 2026 for customer 3: lines of an attached DDT and a loose line.
void addInvoiceLines(test::TempDatabase &t)
{
    // A single null QVariant fills every field these lines leave without a value.
    const QVariant none;
    QVERIFY(
        test::addDdtLine(t.db(), {1, "4", 2026, 2026, 7, "0", "a", 3, 10, none, none, none, none, 2, 20})); // 28 + 5,60
    QVERIFY(
        test::addDdtLine(t.db(), {2, "0", 2026, 0, 7, "0", "b", 2, 5.5, none, none, none, none, 0, 10})); // 11 + 1,10
    // The same invoice number in another year must not count toward invoice 7 of 2026.
    QVERIFY(test::addDdtLine(t.db(), {3, "0", 2025, 0, 7, "0", "other year", 1, 99, none, none, none, none, 0, 0}));
    // A different invoice number in the same year is also outside invoice 7.
    QVERIFY(test::addDdtLine(t.db(), {4, "0", 2026, 0, 8, "0", "other invoice", 1, 99, none, none, none, none, 0, 0}));
}

// Counts Scadenze rows that match a raw SQL condition. If the query fails, next() finds no row and
// the invalid value converts to 0.
int count(test::TempDatabase &t, const QString &where)
{
    QSqlQuery q(t.db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE ") + where);
    q.next();
    return q.value(0).toInt();
}

} // namespace

// With no lines the total is 0. After seeding, only the two lines of invoice 7 in 2026 count: 28 +
// 5,60 + 11 + 1,10 = 45,70. The second check allows only 1e-9 of error, so totale must return that
// value unrounded.
void DueDateTest::totaleSumsTheInvoiceLinesOnly()
{
    test::TempDatabase t;
    QCOMPARE(totale(t.db(), 7, 2026), 0.0);
    addInvoiceLines(t);
    QCOMPARE(roundHalfAway(totale(t.db(), 7, 2026), 2), 45.7);
    QVERIFY(qAbs(totale(t.db(), 7, 2026) - 45.7) < 1e-9);
}

void DueDateTest::creaAddsThePlanEachTime()
{
    test::TempDatabase t;
    addInvoiceLines(t);
    // This row belongs to invoice 0, so it never shows among the instalments of invoice 7. The Ids
    // 42 to 44 expected below show that new rows take the Ids after it.
    QVERIFY(test::addInstalment(t.db(), {41, 2026, 0, 3, "2026-01-01", 5, "Insoluto", "x"}));
    const InvoiceRef inv{7, 2026, 3};
    // The last argument makes the new rows paid, as the stato and descrizione checks below show.
    PlanResult r = creaScadenze(t.db(), inv, QDate(2026, 1, 20), QStringLiteral("30"), QStringLiteral("60"),
                                QStringLiteral("90"), true);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(r.created, 3);
    const QList<InstalmentRow> rows = instalments(t.db(), 7, 2026);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].id, 42);
    QCOMPARE(rows[2].id, 44);
    QCOMPARE(rows[0].avere, 15.24); // 45,70 in three: 15,24 + 15,23 + 15,23
    QCOMPARE(rows[1].avere, 15.23);
    QCOMPARE(rows[0].scadenza, QDate(2026, 3, 2)); // 28/02/2026 is a Saturday
    // 20/01 + 60 is 21/03, which goes to the last day of March, a Tuesday.
    QCOMPARE(rows[1].scadenza, QDate(2026, 3, 31));
    QCOMPARE(rows[0].stato, QStringLiteral("Pagato"));
    QCOMPARE(rows[0].descrizione, QStringLiteral("Pagato fattura: 7"));
    QCOMPARE(count(t, QStringLiteral("IdCliente = 3 AND Anno = 2026 AND IdFattura = 7")), 3);

    // A second call adds to the three rows already there and does not replace them. With one count
    // the whole 45,70 becomes a single unpaid instalment.
    r = creaScadenze(t.db(), inv, QDate(2026, 1, 20), QStringLiteral("30"), QString(), QString(), false);
    QVERIFY(r.ok);
    const QList<InstalmentRow> again = instalments(t.db(), 7, 2026);
    QCOMPARE(again.size(), 4);
    QCOMPARE(again[3].avere, 45.7);
    QCOMPARE(again[3].descrizione, QStringLiteral("Insoluto fattura: 7"));
    // paidSum over the list adds the three paid rows, 15,24 + 15,23 + 15,23 = 45,70. residuo reads
    // only the new unpaid row.
    QCOMPARE(paidSum(again), 45.7);
    QCOMPARE(residuo(t.db(), 7, 2026), 45.7);

    // An empty first count still reports ok, but it creates nothing and leaves the four rows as
    // they are.
    r = creaScadenze(t.db(), inv, QDate(2026, 1, 20), QString(), QStringLiteral("30"), QString(), false);
    QVERIFY(r.ok);
    QCOMPARE(r.created, 0);
    QCOMPARE(instalments(t.db(), 7, 2026).size(), 4);
}

void DueDateTest::instalmentsAgainstTheTotal_data()
{
    // Invoice 7 of 2026 is worth 45,70 (addInvoiceLines); each entry is an
    // instalment "amount state" of it.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");
    // 45,69 is one cent below the 45,70 worth of invoice 7.
    const QString short1 = QStringLiteral("Le scadenze (45,69) non corrispondono al totale della fattura (45,70)");
    QTest::newRow("no instalments, nothing to compare") << QStringList{} << QString();
    QTest::newRow("the plan of the total")
        << QStringList{"15.24 Insoluto", "15.23 Insoluto", "15.23 Pagato"} << QString();
    // 30 + 15,69 = 45,69. The state of a row does not matter for the balance.
    QTest::newRow("one cent short") << QStringList{"30 Pagato", "15.69 Insoluto"} << short1;
    QTest::newRow("paid ones count as well") << QStringList{"45.69 Pagato"} << short1;
    // 45,704 is the same as 45,70 to the cent, so no message is expected.
    QTest::newRow("below the cent they match") << QStringList{"45.704 Insoluto"} << QString();
    // Above a thousand the message uses the Italian thousands point and decimal comma.
    QTest::newRow("more than the total, with thousands")
        << QStringList{"1234.5 Insoluto"}
        << QStringLiteral("Le scadenze (1.234,50) non corrispondono al totale della fattura (45,70)");
}

void DueDateTest::instalmentsAgainstTheTotal()
{
    // The message builder is checked on its own first: 318,432 is shown as 318,43.
    QCOMPARE(instalmentMismatchMessage(188.83, 318.432),
             QStringLiteral("Le scadenze (188,83) non corrispondono al totale della fattura (318,43)"));

    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    test::TempDatabase t;
    addInvoiceLines(t);
    // The invoice record lets invoiceRows list invoice 7 in the register check at the end.
    QVERIFY(test::addInvoice(t.db(), {7, "2026-01-20", 2026, "RB~30~~", 0, 3, "-"}));
    // Instalments of invoice 7 of another year and of invoice 8 never count.
    QVERIFY(test::addInstalment(t.db(), {90, 2025, 7, 3, "2025-02-01", 9, "Insoluto", "x"}));
    QVERIFY(test::addInstalment(t.db(), {91, 2026, 8, 3, "2026-02-01", 9, "Insoluto", "x"}));
    // Ids start at 1, clear of the rows with Ids 90 and 91 added above.
    int id = 1;
    for (const QString &r : rows) {
        // Each entry splits at its single space into an amount, passed as text, and a state.
        const QStringList parts = r.split(u' ');
        QVERIFY(test::addInstalment(t.db(), {id++, 2026, 7, 3, "2026-02-27", parts[0], parts[1], "x"}));
    }
    const InstalmentBalance b = instalmentBalance(t.db(), 7, 2026);
    QVERIFY(b.error.isEmpty());
    // count covers only the rows of invoice 7 in 2026, so the two foreign rows never add to it.
    QCOMPARE(b.count, rows.size());
    QCOMPARE(b.matches(), message.isEmpty());
    QCOMPARE(b.message(), message);

    // The register says the same of that invoice's row.
    InvoiceFilter f;
    f.number = 7;
    f.year = 2026;
    // The register must find exactly one row for number 7 of 2026 and report the same mismatch and
    // message as instalmentBalance.
    const QList<InvoiceRow> listed = invoiceRows(t.db(), f);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].instalmentsMismatch(), !message.isEmpty());
    QCOMPARE(listed[0].instalmentWarning(), message);
}

// Without invoice lines the total is 0, so both planned instalments are 0 and unpaid. In an empty
// table the first Id is 1.
void DueDateTest::creaOnInvoiceWithoutLines()
{
    test::TempDatabase t;
    const PlanResult r = creaScadenze(t.db(), {12, 2026, 1}, QDate(2026, 5, 4), QStringLiteral("30"),
                                      QStringLiteral("60"), QString(), false);
    QVERIFY(r.ok);
    const QList<InstalmentRow> rows = instalments(t.db(), 12, 2026);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].id, 1);
    QCOMPARE(rows[0].avere, 0.0);
    QCOMPARE(rows[1].avere, 0.0);
    QCOMPARE(rows[1].stato, QStringLiteral("Insoluto"));
}

void DueDateTest::residuoAndProxscad()
{
    test::TempDatabase t;
    QVERIFY(test::addInstalment(t.db(), {1, 2026, 5, 1, "2026-06-30", 50, "Insoluto", "-"}));
    // The lower-case state still counts as unpaid in both residuo and proxscad.
    QVERIFY(test::addInstalment(t.db(), {2, 2026, 5, 1, "2026-03-02", 30, "insoluto", "-"}));
    QVERIFY(test::addInstalment(t.db(), {3, 2026, 5, 1, "2026-01-02", 20, "Pagato", "-"}));
    // This row and the next two differ from invoice 5 of 2026 in year, invoice number or both, so
    // they add nothing.
    QVERIFY(test::addInstalment(t.db(), {4, 2025, 5, 1, "2025-01-02", 70, "Insoluto", "-"}));
    QVERIFY(test::addInstalment(t.db(), {5, 2026, 6, 1, "2026-01-01", 70, "Insoluto", "-"}));
    QVERIFY(test::addInstalment(t.db(), {6, 2026, 0, 1, "2026-01-01", 70, "Insoluto", "-"}));
    // Unpaid rows 1 and 2 give 50 + 30 = 80. The earliest unpaid due date is 02/03, and only row 3
    // counts as paid.
    QCOMPARE(residuo(t.db(), 5, 2026), 80.0);
    QCOMPARE(proxscad(t.db(), 5, 2026), QDate(2026, 3, 2));
    // dueDateText writes the date as dd/MM/yyyy.
    QCOMPARE(dueDateText(proxscad(t.db(), 5, 2026)), QStringLiteral("02/03/2026"));
    QCOMPARE(pagata(t.db(), 5, 2026), 20.0);

    // Marking the earlier one paid moves both at once.
    QVERIFY(t.exec(QStringLiteral("UPDATE Scadenze SET Stato = 'Pagato' WHERE Id = 2")));
    // Only row 1 is still unpaid, so the residual drops to 50 and the next due date becomes 30/06.
    QCOMPARE(residuo(t.db(), 5, 2026), 50.0);
    QCOMPARE(proxscad(t.db(), 5, 2026), QDate(2026, 6, 30));
}

void DueDateTest::nothingUnpaid()
{
    test::TempDatabase t;
    // With no rows at all the residual is 0 and the next due date is a null QDate.
    QCOMPARE(residuo(t.db(), 5, 2026), 0.0);
    QVERIFY(proxscad(t.db(), 5, 2026).isNull());
    QVERIFY(test::addInstalment(t.db(), {1, 2026, 5, 1, "2026-06-30", 50, "Pagato", "-"}));
    QCOMPARE(residuo(t.db(), 5, 2026), 0.0);
    QVERIFY(proxscad(t.db(), 5, 2026).isNull());
    // A null date is shown as an empty string.
    QCOMPARE(dueDateText(proxscad(t.db(), 5, 2026)), QString());
}

void DueDateTest::saveInstalment()
{
    test::TempDatabase t;
    const InvoiceRef inv{9, 2026, 4};
    // Id 0 inserts a new row. The amount is read in Italian form: "1.234,565" becomes 1234,57. An
    // empty description becomes the state followed by " fattura: " and the invoice number.
    InstalmentSave s = documents::saveInstalment(
        t.db(), inv, 0, {QDate(2026, 4, 1), QStringLiteral("1.234,565"), QStringLiteral("Insoluto"), QString()});
    QCOMPARE(s.outcome, InstalmentWrite::Done);
    QList<InstalmentRow> rows = instalments(t.db(), 9, 2026);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].id, 1);
    QCOMPARE(rows[0].avere, 1234.57);
    QCOMPARE(rows[0].descrizione, QStringLiteral("Insoluto fattura: 9"));
    QCOMPARE(count(t, QStringLiteral("IdCliente = 4")), 1);

    // Id 1 updates the row already there, and its description follows the new state.
    s = documents::saveInstalment(t.db(), inv, 1,
                                  {QDate(2026, 5, 1), QStringLiteral("100"), QStringLiteral("Pagato"), QString()});
    QCOMPARE(s.outcome, InstalmentWrite::Done);
    rows = instalments(t.db(), 9, 2026);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].stato, QStringLiteral("Pagato"));
    QCOMPARE(rows[0].descrizione, QStringLiteral("Pagato fattura: 9"));
    QCOMPARE(rows[0].scadenza, QDate(2026, 5, 1));
    QCOMPARE(pagata(t.db(), 9, 2026), 100.0);

    // An Id with no row returns NotFound. The condition "1 = 1" counts every row, to show that
    // nothing was inserted instead.
    s = documents::saveInstalment(
        t.db(), inv, 77, {QDate(2026, 5, 1), QStringLiteral("1"), QStringLiteral("Pagato"), QStringLiteral("x")});
    QCOMPARE(s.outcome, InstalmentWrite::NotFound);
    QCOMPARE(count(t, QStringLiteral("1 = 1")), 1);
}

void DueDateTest::refusedAmountWritesNothing()
{
    test::TempDatabase t;
    QVERIFY(test::addInstalment(t.db(), {1, 2026, 9, 1, "2026-06-30", 50, "Insoluto", "x"}));
    // Text with letters, an empty string, text with a trailing letter, infinity and NaN are all
    // refused. Each is tried both as an insert (Id 0) and as an update (Id 1).
    for (const QString &typed : {QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("12,5x"),
                                 QStringLiteral("inf"), QStringLiteral("-inf"), QStringLiteral("nan")}) {
        for (qint64 id : {qint64(0), qint64(1)}) {
            const InstalmentSave s = documents::saveInstalment(
                t.db(), {9, 2026, 1}, id, {QDate(2026, 4, 1), typed, QStringLiteral("Pagato"), QString()});
            QCOMPARE(s.outcome, InstalmentWrite::Refused);
            QCOMPARE(s.message, invalidAmountMessage());
        }
    }
    // After every refusal the only row keeps its amount and state.
    const QList<InstalmentRow> rows = instalments(t.db(), 9, 2026);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].avere, 50.0);
    QCOMPARE(rows[0].stato, QStringLiteral("Insoluto"));
}

void DueDateTest::deleteInstalmentOnce()
{
    test::TempDatabase t;
    QVERIFY(test::addInstalment(t.db(), {3, 2026, 9, 1, "2026-06-30", 33.5, "Insoluto", {}}));
    const QList<InstalmentRow> rows = instalments(t.db(), 9, 2026);
    // A row added with no description reads back as "-".
    QCOMPARE(rows[0].descrizione, QStringLiteral("-"));
    // The question prints 33,5 with no padded decimals, then the description and the state.
    QCOMPARE(deleteQuestion(rows[0]), QStringLiteral("Sei sicuro di voler eliminare 33,5 - Insoluto"));
    QCOMPARE(deleteInstalment(t.db(), 3), InstalmentWrite::Done);
    // A second delete of the same Id finds nothing.
    QCOMPARE(deleteInstalment(t.db(), 3), InstalmentWrite::NotFound);
    // Once the only row is gone, ultimaspesaScadenze returns 1, not a value based on the deleted
    // Id 3.
    QCOMPARE(ultimaspesaScadenze(t.db()), 1);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(DueDateTest)
#include "tst_duedate.moc"
