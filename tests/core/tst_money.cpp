/*
 * Checks that Money holds whole cents. Conversion from a double rounds to the nearest cent with
 * halves away from zero, and products and percentages round the same way. The text forms use comma
 * decimals. Ordering and zero tests are included, and a long run of additions must lose nothing.
 */
#include "app/money.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace brevano;

// Needed so that a Money can be a QTest data column in arithmetic_data.
Q_DECLARE_METATYPE(brevano::Money)

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void fromDouble_data();
    void fromDouble();
    void arithmetic_data();
    void arithmetic();
    void texts();
    void longSumIsExact();
};

void MoneyTest::fromDouble_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<qint64>("cents");
    // 2,675 and 1,005 are stored just below the half as binary doubles.
    QTest::newRow("2,675") << 2.675 << qint64(268);
    QTest::newRow("1,005") << 1.005 << qint64(101);
    QTest::newRow("-2,675") << -2.675 << qint64(-268);
    QTest::newRow("-1,005") << -1.005 << qint64(-101);
    // -0,005 goes to -1 cent, away from zero, while the two 0,004 rows below stay at 0.
    QTest::newRow("-0,005") << -0.005 << qint64(-1);
    QTest::newRow("0,004") << 0.004 << qint64(0);
    QTest::newRow("-0,004") << -0.004 << qint64(0);
    QTest::newRow("0,1 + 0,2") << 0.1 + 0.2 << qint64(30);
    QTest::newRow("large") << 12345678.905 << qint64(1234567891);
    // Not-a-number and infinity both give 0 cents.
    QTest::newRow("not a number") << std::nan("") << qint64(0);
    QTest::newRow("infinite") << HUGE_VAL << qint64(0);
}

void MoneyTest::fromDouble()
{
    QFETCH(double, amount);
    QFETCH(qint64, cents);
    QCOMPARE(Money::fromDouble(amount).cents(), cents);
}

void MoneyTest::arithmetic_data()
{
    QTest::addColumn<Money>("result");
    QTest::addColumn<qint64>("cents");
    const Money price = Money::fromDouble(19.99);
    QTest::newRow("quantity times price") << price.times(3) << qint64(5997);
    // 235 cents x 1.5 = 352.5, rounded away from zero to 353; the negative row gives -353 by the
    // same rule.
    QTest::newRow("fractional quantity") << Money::fromDouble(2.35).times(1.5) << qint64(353); // 3,525
    QTest::newRow("negative quantity") << Money::fromDouble(2.35).times(-1.5) << qint64(-353);
    QTest::newRow("20 %") << Money::fromDouble(12.34).percent(20) << qint64(247);          // 2,468
    QTest::newRow("10 % of 0,05") << Money::fromDouble(0.05).percent(10) << qint64(1);     // 0,005
    // -1235 x 4 % = -49.4, which is short of the half and so goes to -49.
    QTest::newRow("4 % of -12,35") << Money::fromDouble(-12.35).percent(4) << qint64(-49); // -0,494
    QTest::newRow("sum") << Money::fromDouble(0.1) + Money::fromDouble(0.2) << qint64(30);
    QTest::newRow("difference") << Money::fromDouble(10) - Money::fromDouble(0.01) << qint64(999);
    QTest::newRow("negation") << -Money::fromDouble(1.5) << qint64(-150);
    QTest::newRow("whole times") << Money::fromDouble(33.33) * 3 << qint64(9999);
}

void MoneyTest::arithmetic()
{
    QFETCH(Money, result);
    QFETCH(qint64, cents);
    QCOMPARE(result.cents(), cents);
}

void MoneyTest::texts()
{
    const Money m = Money::fromDouble(-1234.5);
    QCOMPARE(m.amountText(), QStringLiteral("-1.234,50"));
    // plainText drops the grouping and the trailing zero, where amountText keeps both.
    QCOMPARE(m.plainText(), QStringLiteral("-1234,5"));
    QCOMPARE(m.format(QStringLiteral("##0.00")), QStringLiteral("-1234,50"));
    QCOMPARE(Money::fromDouble(2.675).toDouble(), 2.68);
    QVERIFY(Money::fromDouble(1) < Money::fromDouble(1.01));
    // -0,001 rounds to 0 cents, so it counts as zero.
    QVERIFY(Money::fromDouble(-0.001).isZero());
}

void MoneyTest::longSumIsExact()
{
    // A hundred thousand amounts add up to exactly the sum of their cents.
    QRandomGenerator random(4242);
    qint64 exact = 0;
    Money sum;
    for (int i = 0; i < 100000; ++i) {
        // Each value lies between -500000 and 1499999 cents and is passed as a double amount.
        // fromDouble must recover the exact cent every time for the two totals to agree; the fixed
        // seed makes the run repeatable.
        const qint64 cents = qint64(random.bounded(2000000)) - 500000;
        exact += cents;
        sum += Money::fromDouble(double(cents) / 100);
    }
    QCOMPARE(sum.cents(), exact);
}

QTEST_GUILESS_MAIN(MoneyTest)
#include "tst_money.moc"
