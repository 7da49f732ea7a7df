// The price-list register: its rows, the quick search, the supplier look-ups
// and the deletion of an article.
#include "fixtures.h"
#include "registry/pricelistregister.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::registry;

namespace {

// Keeps each row's code in the order the register returned the rows, so the comparisons check both
// which rows came back and their order.
QStringList codes(const QList<PriceListRow> &rows)
{
    QStringList out;
    for (const PriceListRow &r : rows)
        out.append(r.code);
    return out;
}

// The texts the register shows for a row, column by column.
QStringList texts(const PriceListRow &row)
{
    QStringList out;
    // Walks every column the register declares, so adding or removing a column changes the length
    // of each list compared below.
    for (int c = 0; c < priceListColumns().size(); ++c)
        out.append(priceListText(row, c));
    return out;
}

} // namespace

// QTest runs init before each private slot and cleanup after it, so every test starts from the
// same freshly filled database and may delete or change rows freely.
class PriceListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsShowBaseArticlesOnly();
    void search_data();
    void search();
    void supplierSearchTakesFirstSupplier();
    void supplierLookups();
    void deleteRemovesCustomerPrices();

private:
    // Owned here and reset in cleanup, which destroys each test's temporary database before the
    // next init makes a new one.
    std::unique_ptr<test::TempDatabase> m_db;
};

void PriceListTest::init()
{
    m_db = std::make_unique<test::TempDatabase>();
    // Storage order of the suppliers: "Rossi Legno" (7) before "Rossi Ferro" (2).
    const QSqlDatabase db = m_db->db();
    test::addSupplier(db, {7, QStringLiteral("F"), QStringLiteral("Rossi Legno")});
    test::addSupplier(db, {2, QStringLiteral("F"), QStringLiteral("Rossi Ferro")});
    test::addSupplier(db, {12, QStringLiteral("F"), QStringLiteral("Verdi")});
    // Code, description, supplier, cost, price, VAT, note, customer, minimum value, unit, stock.
    const QVariant null;
    // The rows serve the cases below. a_100 appears twice, the second time with customer 5 as a
    // customer price that the base-article lists leave out. aX100 names supplier 99, which does
    // not exist, and it would match a_ or a% if those were read as patterns. O'Brien carries a
    // quote character.
    const test::ArticleRow articles[] = {
        {"B-200", "tavola", 7, 10.5, 20, 20, "nota b", null, 0.5, "Pezzi", 3},
        {"a_100", "Vite", 2, 0.1, 0.25, 10, "nota a", null, null, null, null},
        {"a%1", "Chiodo", 12, 1, 2, 4, "X", null, 0, "Ore", 0},
        {"aX100", "Bullone", 99, 1, 2, 0, "-", null, 0, QStringLiteral("CM\u00B2"), 0},
        {"a_100", "Vite cliente", 2, 0.1, 0.2, 10, "-", 5, null, null, null},
        {"O'Brien", "Staffa", 7, 1, 3, 20, "-", null, 0, "Pezzi", 1},
    };
    for (const test::ArticleRow &a : articles)
        test::addArticle(db, a);
}

void PriceListTest::cleanup()
{
    m_db.reset();
}

void PriceListTest::rowsShowBaseArticlesOnly()
{
    const QList<PriceListRow> rows = allBaseArticles(m_db->db());
    // Base articles come back in the order they were added, and the customer-5 row of a_100 is
    // absent.
    QCOMPARE(codes(rows), QStringList({"B-200", "a_100", "a%1", "aX100", "O'Brien"}));
    // The columns differ from the fixture's order: stock (3) comes before VAT (20), the supplier
    // shows as name and id, and decimals use a comma, so the cost 10.5 reads 10,5.
    QCOMPARE(texts(rows[0]), QStringList({"B-200", "tavola", "Rossi Legno (7)", "10,5", "20", "3", "20", "nota b", "7",
                                          "0,5", "Pezzi"}));
    // Null stock shows "0"; Null minimum value and unit stay empty.
    QCOMPARE(texts(rows[1]),
             QStringList({"a_100", "Vite", "Rossi Ferro (2)", "0,1", "0,25", "0", "10", "nota a", "2", "", ""}));
    // A supplier that does not exist leaves the column empty.
    QCOMPARE(rows[3].supplier, QString());
    QCOMPARE(rows[3].unit, QStringLiteral("CM\u00B2"));

    QCOMPARE(priceListColumns().size(), 11);
    // The supplier id column is given zero width, yet its text is still produced, as the "7" and
    // "2" in the lists above show.
    QCOMPARE(priceListColumns().at(kPriceListSupplierIdColumn).widthTwips, 0);
}

void PriceListTest::search_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("expected");

    // The match is on the start of the chosen field, with case ignored: "b-" finds B-200.
    QTest::newRow("code prefix, case ignored") << "Codice Oggetto"
                                               << "b-"
                                               << "Codice Oggetto" << QStringList({"B-200"});
    // If the underscore were a one-character wildcard, aX100 would be found too; likewise the
    // percent sign below would match every code beginning with a.
    QTest::newRow("underscore is literal") << "Codice Oggetto"
                                           << "a_"
                                           << "Codice Oggetto" << QStringList({"a_100"});
    QTest::newRow("percent is literal") << "Codice Oggetto"
                                        << "a%"
                                        << "Codice Oggetto" << QStringList({"a%1"});
    QTest::newRow("apostrophe") << "Codice Oggetto"
                                << "o'b"
                                << "Codice Oggetto" << QStringList({"O'Brien"});
    // Sorted by description: Bullone, Chiodo, Vite. O'Brien and B-200 do not begin with a.
    QTest::newRow("code prefix, sorted by description") << "Codice Oggetto"
                                                        << "a"
                                                        << "Descrizione" << QStringList({"aX100", "a%1", "a_100"});
    // Supplier ids 2, 7, 7, 12, 99; the nonexistent supplier 99 still sorts by its id.
    QTest::newRow("empty text lists all, sorted by supplier id")
        << "Descrizione"
        << ""
        << "IDFornitore" << QStringList({"a_100", "B-200", "O'Brien", "a%1", "aX100"});
    // Only the base row of a_100 is returned, not the customer row described as Vite cliente.
    QTest::newRow("description") << "Descrizione"
                                 << "VI"
                                 << "Codice Oggetto" << QStringList({"a_100"});
    // The id is matched as text: 12 begins with 1, while 2, 7 and 99 do not.
    QTest::newRow("supplier id digits") << "IDFornitore"
                                        << "1"
                                        << "Codice Oggetto" << QStringList({"a%1"});
    QTest::newRow("note, sorted by note") << "Note"
                                          << "nota"
                                          << "Note" << QStringList({"a_100", "B-200"});
    QTest::newRow("supplier name") << "Fornitore"
                                   << "verdi"
                                   << "Codice Oggetto" << QStringList({"a%1"});
    // A name that finds no supplier gives an empty list, not every article.
    QTest::newRow("unknown supplier lists nothing") << "Fornitore"
                                                    << "Bianchi"
                                                    << "Codice Oggetto" << QStringList();
    QTest::newRow("nothing found") << "Codice Oggetto"
                                   << "zz"
                                   << "Codice Oggetto" << QStringList();
}

void PriceListTest::search()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, order);
    QFETCH(QStringList, expected);
    QString error;
    // Every row also expects no error, so an empty list means nothing matched rather than a failed
    // read.
    QCOMPARE(codes(searchBaseArticles(m_db->db(), field, text, order, &error)), expected);
    QCOMPARE(error, QString());
}

void PriceListTest::supplierSearchTakesFirstSupplier()
{
    // "Rossi" begins two names: only the first stored supplier (7) is searched.
    QCOMPARE(fornitoreid(m_db->db(), QStringLiteral("rossi")), qint64(7));
    // Only the articles of supplier 7 are listed; a_100, whose supplier is 2, is left out.
    QCOMPARE(codes(searchBaseArticles(m_db->db(), QStringLiteral("Fornitore"), QStringLiteral("Rossi"),
                                      QStringLiteral("Codice Oggetto"))),
             QStringList({"B-200", "O'Brien"}));
    // Adding letters past the shared start picks out supplier 2. The underscore is not a wildcard,
    // and 0 is the answer when no supplier is found.
    QCOMPARE(fornitoreid(m_db->db(), QStringLiteral("Rossi F")), qint64(2));
    QCOMPARE(fornitoreid(m_db->db(), QStringLiteral("Ross_")), qint64(0));
    QCOMPARE(fornitoreid(m_db->db(), QStringLiteral("Nessuno")), qint64(0));
}

void PriceListTest::supplierLookups()
{
    // The description is the name followed by the id in brackets; an unknown id and 0 both give an
    // empty string.
    QCOMPARE(fornitoredesc(m_db->db(), 12), QStringLiteral("Verdi (12)"));
    QCOMPARE(fornitoredesc(m_db->db(), 99), QString());
    QCOMPARE(fornitoredesc(m_db->db(), 0), QString());
    QCOMPARE(deleteArticleQuestion(QStringLiteral("B-200"), QStringLiteral("tavola")),
             QStringLiteral("Sei sicuro di voler eliminare B-200 - tavola"));
}

void PriceListTest::deleteRemovesCustomerPrices()
{
    // Document lines naming the code are left alone.
    test::DdtLineRow line;
    line.id = 1;
    line.idDdt = "1";
    line.idListino = "a_100";
    line.descrizione = "Vite";
    test::addDdtLine(m_db->db(), line);
    // The code is given in upper case and still removes both a_100 rows, the base one and the
    // customer price, so the match ignores case.
    QVERIFY(deleteArticle(m_db->db(), QStringLiteral("A_100")));
    QSqlQuery q(m_db->db());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Listino WHERE CO = 'a_100'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    // The pattern characters of the code do not widen the deletion.
    QCOMPARE(codes(allBaseArticles(m_db->db())), QStringList({"B-200", "a%1", "aX100", "O'Brien"}));
    // a% is taken as a literal code: it matches nothing, the call still returns true, and all four
    // articles remain.
    QVERIFY(deleteArticle(m_db->db(), QStringLiteral("a%")));
    QCOMPARE(allBaseArticles(m_db->db()).size(), 4);
    // The DDT line that names a_100 is still there after both deletions.
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM DDTd")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

QTEST_GUILESS_MAIN(PriceListTest)
#include "tst_pricelist.moc"
