// Payment terms (compose, split, the Pagamenti list) and customer prices.
#include "fixtures.h"
#include "registry/articlecustomerprices.h"
#include "registry/customerprices.h"
#include "registry/customerregister.h"
#include "registry/paymentterms.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::registry;

// Each private slot is one Qt Test case; a slot ending in _data builds a table of rows, and the
// slot of the same name runs once per row, reading the columns with QFETCH.
class TestCustomerPayments : public QObject {
    Q_OBJECT
private slots:
    void compose_data();
    void compose();
    void split_data();
    void split();
    void paymentTermsList();
    void paymentTermsSearch();
    void deletePaymentTerm();
    void controlloCLI_data();
    void controlloCLI();
    void addAndDeleteCustomerPrice();
    void baseArticlesOnly();
};

// The four parts are joined with '~' and empty parts are kept as empty fields, so the text always
// has three separators: {"Bonifico", "30", "", ""} gives "Bonifico~30~~".
void TestCustomerPayments::compose_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ri.Ba.") << QStringList{"Ri.Ba.", "30", "60", ""} << "Ri.Ba.~30~60~";
    QTest::newRow("Bonifico") << QStringList{"Bonifico", "30", "", ""} << "Bonifico~30~~";
    QTest::newRow("no offsets") << QStringList{"Rimessa diretta", "", "", ""} << "Rimessa diretta~~~";
}

void TestCustomerPayments::compose()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, text);
    // Every row supplies exactly four parts, so the indexes 0 to 3 are always present.
    QCOMPARE(composePaymentTerms({parts[0], parts[1], parts[2], parts[3]}), text);
}

// These rows are the inverse of compose, plus malformed texts: missing fields come back empty, and
// anything after the third '~' stays in the last field, so "A~1~2~3~4" gives days3 "3~4".
void TestCustomerPayments::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("Ri.Ba.") << "Ri.Ba.~30~60~" << QStringList{"Ri.Ba.", "30", "60", ""};
    QTest::newRow("Bonifico") << "Bonifico~30~~" << QStringList{"Bonifico", "30", "", ""};
    QTest::newRow("no ~") << "Contanti" << QStringList{"Contanti", "", "", ""};
    QTest::newRow("one ~") << "Ri.Ba.~30" << QStringList{"Ri.Ba.", "30", "", ""};
    QTest::newRow("two ~") << "Ri.Ba.~30~60" << QStringList{"Ri.Ba.", "30", "60", ""};
    QTest::newRow("more than three ~") << "A~1~2~3~4" << QStringList{"A", "1", "2", "3~4"};
    QTest::newRow("empty") << "" << QStringList{"", "", "", ""};
}

void TestCustomerPayments::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    const PaymentTerms p = splitPaymentTerms(text);
    // The extra parentheses are needed because QCOMPARE is a macro, and the commas inside the
    // braces would otherwise split its arguments.
    QCOMPARE((QStringList{p.description, p.days1, p.days2, p.days3}), parts);
}

void TestCustomerPayments::paymentTermsList()
{
    test::TempDatabase t;
    // On an empty Pagamenti table the next id is 1.
    QCOMPARE(ultimopaga(t.db()), qint64(1));
    QString error;
    QVERIFY(salvaPagamento(t.db(), false, 0, {QStringLiteral("Rimessa diretta"), {}, {}, {}}, &error));
    QVERIFY(salvaPagamento(t.db(), false, 0, {QStringLiteral("Ri.Ba."), QStringLiteral("30"), {}, {}}, &error));
    // The two inserts took ids 1 and 2, so the next free id is 3.
    QCOMPARE(ultimopaga(t.db()), qint64(3));
    // Passing true with id 2 replaces row 2 instead of adding one; the count of 2 below proves no
    // third row was made.
    QVERIFY(salvaPagamento(t.db(), true, 2, {QStringLiteral("Ri.Ba."), QStringLiteral("30"), QStringLiteral("60"), {}},
                           &error));
    QList<PaymentTermRow> rows;
    QVERIFY(allPaymentTerms(t.db(), &rows, &error));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].id, qint64(1));
    // The stored description is the composed text, with empty days kept as empty fields.
    QCOMPARE(rows[0].descrizione, QStringLiteral("Rimessa diretta~~~"));
    QCOMPARE(rows[1].id, qint64(2));
    QCOMPARE(rows[1].descrizione, QStringLiteral("Ri.Ba.~30~60~"));
}

void TestCustomerPayments::paymentTermsSearch()
{
    test::TempDatabase t;
    for (const char *d : {"Ri.Ba.~30~~", "Rimessa diretta~~~", "Bonifico~~~", "10% anticipo~~~", "100 giorni~~~"})
        QVERIFY(insertPaymentTerm(t.db(), QString::fromLatin1(d), nullptr, nullptr));
    QList<PaymentTermRow> rows;
    // "ri" matches "Ri.Ba." and "Rimessa diretta" but none of the other three texts, so the match
    // ignores case.
    QVERIFY(searchPaymentTerms(t.db(), QStringLiteral("ri"), &rows, nullptr));
    QCOMPARE(rows.size(), 2);
    // "10%" must not match "100 giorni", so the '%' is taken literally rather than as a wildcard;
    // the list is also replaced, not appended to, since the count drops from 2 to 1.
    QVERIFY(searchPaymentTerms(t.db(), QStringLiteral("10%"), &rows, nullptr));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].descrizione, QStringLiteral("10% anticipo~~~"));
    // An empty search text returns all five terms.
    QVERIFY(searchPaymentTerms(t.db(), QString(), &rows, nullptr));
    QCOMPARE(rows.size(), 5);
}

void TestCustomerPayments::deletePaymentTerm()
{
    test::TempDatabase t;
    test::addPaymentTerm(t.db(), 1, "Ri.Ba.~30~~");
    test::addCustomer(t.db(), {1, "Rossi", {}, {}, {}, {}, {}, {}, "Ri.Ba.~30~~"});
    test::ScriptedDialogs dialogs;
    // The scripted yes/no answers are used in order: the first call is declined and the second
    // confirmed.
    dialogs.yesNoAnswers = {false, true};
    QCOMPARE(eliminaPagamento(t.db(), dialogs, 1, QStringLiteral("Ri.Ba.~30~~"), nullptr), DeleteOutcome::Declined);
    QCOMPARE(eliminaPagamento(t.db(), dialogs, 1, QStringLiteral("Ri.Ba.~30~~"), nullptr), DeleteOutcome::Deleted);
    // shown[1] is the confirmation dialog of the second call.
    QCOMPARE(dialogs.shown[1].text, QStringLiteral("Sei sicuro di voler eliminare Ri.Ba.~30~~"));
    QCOMPARE(dialogs.shown[1].title, QStringLiteral("Avviso:"));
    QSqlQuery q(t.db());
    // One query reads both the number of terms left and the term text stored on the customer.
    QVERIFY(q.exec(QStringLiteral("SELECT (SELECT count(*) FROM Pagamenti), Pagamento FROM Clienti")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Ri.Ba.~30~~")); // the customer keeps its copy
}

void TestCustomerPayments::controlloCLI_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<double>("listPrice");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("ready");
    // A price is ready only when an article is chosen and the price is a positive number, written
    // with a decimal comma, that differs from the list price; "10,00" equals 10.0, so it is
    // refused.
    QTest::newRow("different price") << "9,50" << 10.0 << true << true;
    QTest::newRow("equal to list price") << "10" << 10.0 << true << false;
    QTest::newRow("equal with decimals") << "10,00" << 10.0 << true << false;
    QTest::newRow("zero") << "0" << 10.0 << true << false;
    QTest::newRow("negative") << "-1" << 10.0 << true << false;
    QTest::newRow("not a number") << "abc" << 10.0 << true << false;
    QTest::newRow("empty") << "" << 10.0 << true << false;
    QTest::newRow("no article") << "9" << 10.0 << false << false;
}

void TestCustomerPayments::controlloCLI()
{
    QFETCH(QString, price);
    QFETCH(double, listPrice);
    QFETCH(bool, chosen);
    QFETCH(bool, ready);
    // The registry:: qualifier is needed because the member slot of the same name would otherwise
    // hide the free function.
    QCOMPARE(registry::controlloCLI(price, listPrice, chosen), ready);
}

void TestCustomerPayments::addAndDeleteCustomerPrice()
{
    test::TempDatabase t;
    test::addArticle(t.db(), {"A1", "Vite", 4, 1, 10, 20, "x"});
    QList<BaseArticle> articles;
    QVERIFY(baseArticles(t.db(), QString(), &articles, nullptr));
    QCOMPARE(articles.size(), 1);
    test::RecordingStatusLine status;
    QString error;
    // 7 is the customer id; the name only appears in the status text.
    QCOMPARE(addCustomerPrice(t.db(), 7, QStringLiteral("Rossi"), articles[0], 1234.5, status, &error),
             CustomerPriceAdd::Added);
    QCOMPARE(status.panels[0], QStringLiteral("Inserito codice personalizzato:"));
    // 1234.5 is shown with a dot grouping the thousands, a decimal comma and three decimals.
    QCOMPARE(status.panels[1], QStringLiteral("Rossi - Vite - Euro 1.234,500"));

    QList<CustomerPrice> prices;
    QVERIFY(customerPrices(t.db(), 7, &prices, &error));
    QCOMPARE(prices.size(), 1);
    QCOMPARE(prices[0].co, QStringLiteral("A1"));
    QCOMPARE(prices[0].prezzo, 1234.5);
    QSqlQuery q(t.db());
    // The customer price is a row of Listino itself, marked by its Idcliente.
    QVERIFY(q.exec(QStringLiteral("SELECT Costo, IVA, Idfornitore, note FROM Listino WHERE Idcliente = 7"))
            && q.next());
    QCOMPARE(q.value(0).toDouble(), 0.0);
    QCOMPARE(q.value(1).toDouble(), 20.0);
    QCOMPARE(q.value(2).toInt(), 4);
    // IVA and Idfornitore equal the values given to the base article, while Costo is stored as 0
    // and note as "-".
    QCOMPARE(q.value(3).toString(), QStringLiteral("-"));

    // The same article a second time is refused; another customer may have it.
    QCOMPARE(addCustomerPrice(t.db(), 7, QStringLiteral("Rossi"), articles[0], 8, status, &error),
             CustomerPriceAdd::AlreadyExists);
    QCOMPARE(status.panels[0], QStringLiteral("Non inserito gia esistente:"));
    QCOMPARE(addCustomerPrice(t.db(), 8, QStringLiteral("Neri"), articles[0], 8, status, &error),
             CustomerPriceAdd::Added);
    QVERIFY(customerPrices(t.db(), 7, &prices, &error));
    // Customer 8's insert leaves customer 7 with its one price.
    QCOMPARE(prices.size(), 1);

    // The row to delete is chosen by both article code and customer id, so customer 8's copy of A1
    // survives.
    QVERIFY(deleteCustomerPrice(t.db(), QStringLiteral("A1"), 7, &error));
    QVERIFY(customerPrices(t.db(), 7, &prices, &error));
    QVERIFY(prices.isEmpty());
    QVERIFY(customerPrices(t.db(), 8, &prices, &error));
    QCOMPARE(prices.size(), 1);
    QVERIFY(baseArticles(t.db(), QString(), &articles, nullptr));
    QCOMPARE(articles.size(), 1); // the base article stays
}

void TestCustomerPayments::baseArticlesOnly()
{
    test::TempDatabase t;
    test::addArticle(t.db(), {"A1", "Vite", {}, {}, 1, {}, {}, {}});
    test::addArticle(t.db(), {"A2", "Vite_lunga", {}, {}, 2, {}, {}, 0});
    test::addArticle(t.db(), {"A3", "Vitello", {}, {}, 3, {}, {}, {}});
    // A1 again, with 7 in the last field; since "vite" below finds 3 rows and not 4, this row is
    // not a base article, while A2 with 0 there still is.
    test::addArticle(t.db(), {"A1", "Vite", {}, {}, 0.5, {}, {}, 7});
    QList<BaseArticle> rows;
    // "vite" matches Vite, Vite_lunga and Vitello regardless of case.
    QVERIFY(baseArticles(t.db(), QStringLiteral("vite"), &rows, nullptr));
    QCOMPARE(rows.size(), 3);
    // Only A2 matches, so '_' is taken literally; as a one-character wildcard it would also match
    // "Vitello".
    QVERIFY(baseArticles(t.db(), QStringLiteral("Vite_"), &rows, nullptr));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].co, QStringLiteral("A2"));
}

// The macro supplies main() with a non-GUI application, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCustomerPayments)
#include "tst_customerpayments.moc"
