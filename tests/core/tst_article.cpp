// The article editor's rules: validation, duplicates, saving, stock and the
// customer prices of an article.
#include "fixtures.h"
#include "registry/article.h"
#include "registry/articlecustomerprices.h"
#include "registry/articleform.h"
#include "registry/stock.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::registry;

namespace {

// A form that controllo accepts against the data of init(). Its code is not taken, supplier 1
// exists, cost and price are nonzero, the note is "-" and the stock is padded to six digits. Each
// case changes only what it tests.
ArticleForm validForm()
{
    ArticleForm f;
    f.codice = QStringLiteral("NUOVO");
    f.descrizione = QStringLiteral("Vite");
    f.fornitore = QStringLiteral("Ferramenta (1)");
    f.idFornitore = 1;
    f.costo = QStringLiteral("1,50");
    f.prezzo = QStringLiteral("2,75");
    f.iva = QStringLiteral("20");
    f.note = QStringLiteral("-");
    f.valoreMinimo = QStringLiteral("0");
    f.unita = QStringLiteral("Pezzi");
    f.attuali = QStringLiteral("000012");
    return f;
}

// One Listino row as QVariants, so null columns such as the customer of a base row can be told
// from zero.
struct Row {
    QVariant co, descrizione, idfornitore, costo, prezzo, iva, note, idcliente, vm, unita, attuali;
};

// Rows come in rowid order, which is insertion order here. This lets tests tell the base row of an
// article from its later customer price rows by position.
QList<Row> rows(const QSqlDatabase &db)
{
    QList<Row> out;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT CO, Descrizione, Idfornitore, Costo, Prezzo, IVA, note, "
                          "Idcliente, ValoreMinimo, Unita, attuali FROM Listino ORDER BY rowid"));
    while (q.next())
        out.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
                    q.value(8), q.value(9), q.value(10)});
    return out;
}

} // namespace

class ArticleTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlloMessages_data();
    void controlloMessages();
    void emptyNoteReportedOnce();
    void duplicato_data();
    void duplicato();
    void codesAreLiteral();
    void insertWritesEveryField();
    void insertRefusesDuplicate();
    void updateMayChangeTheCode();
    void updateOfVanishedArticle();
    void updateEditsTheBaseRow();
    void saveReportsRefusedWrite();
    void vatChoices();
    void stock_data();
    void stock();
    void fieldHelpers();
    void controlloCLI_data();
    void controlloCLI();
    void articleCustomerPrices();
    void clientedescOfUnknownId();
    void pickers();

private:
    // Made anew in init() and destroyed in cleanup(), so each test function gets its own empty
    // database and folder.
    std::unique_ptr<test::TempDatabase> m_db;
    test::RecordingStatusLine m_status;
};

void ArticleTest::init()
{
    m_db = std::make_unique<test::TempDatabase>();
    // Reset so panels written by one test never show up in the next.
    m_status = test::RecordingStatusLine();
    const QSqlDatabase db = m_db->db();
    test::addSupplier(db, {1, QStringLiteral("F"), QStringLiteral("Ferramenta")});
    test::addCustomer(db, 3, QStringLiteral("Bianchi"));
    test::addCustomer(db, 4, QStringLiteral("Rossi"));
    // The base row of ab1. The customer price row added next follows it, so Listino starts with
    // two rows, which several tests count.
    test::addArticle(db, {"ab1", "Bullone", 1, 1, 2, 20, "-", QVariant(), 0, "Pezzi", 5});
    // A customer price of ab1 for customer 3.
    test::ArticleRow price{"ab1", "Bullone"};
    price.prezzo = 1.8;
    price.iva = 20;
    price.note = "-";
    price.idCliente = 3;
    test::addArticle(db, price);
}

void ArticleTest::cleanup()
{
    m_db.reset();
}

void ArticleTest::controlloMessages_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // The concatenated messages of controllo, each ending in a space; "" when the form passes.
    QTest::addColumn<QString>("errorLine");
    QTest::addColumn<QString>("afterwards"); // the field's text after the check

    QTest::newRow("valid") << ""
                           << ""
                           << ""
                           << "";
    // The duplicate check ignores case: "AB1" clashes with the stored "ab1".
    QTest::newRow("duplicate code, other case") << "codice"
                                                << "AB1"
                                                << "Codice oggetto già esistente!! "
                                                << "AB1";
    QTest::newRow("description empty") << "descrizione"
                                       << ""
                                       << "Attenzione: Descrizione assente! "
                                       << "";
    QTest::newRow("description dash") << "descrizione"
                                      << "-"
                                      << "Attenzione: Descrizione assente! "
                                      << "-";
    QTest::newRow("code dash") << "codice"
                               << "-"
                               << "Attenzione: Codice Oggetto Assente! "
                               << "-";
    QTest::newRow("code empty") << "codice"
                                << ""
                                << "Attenzione: Codice Oggetto Assente! "
                                << "";
    QTest::newRow("supplier dash") << "fornitore"
                                   << "-"
                                   << "Attenzione: Fornitore Assente! "
                                   << "-";
    // Per these rows, empty cost or "abc" is rewritten to "0" and reported absent. "0,00" is kept
    // but still absent. "a,b" and "5x" stay as typed and are reported invalid instead.
    QTest::newRow("cost empty becomes 0") << "costo"
                                          << ""
                                          << "Attenzione: Costo Assente! "
                                          << "0";
    QTest::newRow("cost text becomes 0") << "costo"
                                         << "abc"
                                         << "Attenzione: Costo Assente! "
                                         << "0";
    QTest::newRow("cost 0,00 kept, fails") << "costo"
                                           << "0,00"
                                           << "Attenzione: Costo Assente! "
                                           << "0,00";
    QTest::newRow("cost 0,50 kept, passes") << "costo"
                                            << "0,50"
                                            << ""
                                            << "0,50";
    QTest::newRow("cost a,b not a number") << "costo"
                                           << "a,b"
                                           << "Attenzione: Costo non valido! "
                                           << "a,b";
    QTest::newRow("cost 5x not a number") << "costo"
                                          << "5x"
                                          << "Attenzione: Costo non valido! "
                                          << "5x";
    // The comma is the decimal mark and a point groups thousands, so "12,500" is 12.5 and
    // "1.234,50" passes.
    QTest::newRow("cost 12,500 is twelve and a half") << "costo"
                                                      << "12,500"
                                                      << ""
                                                      << "12,500";
    QTest::newRow("cost grouped") << "costo"
                                  << "1.234,50"
                                  << ""
                                  << "1.234,50";
    QTest::newRow("price zero") << "prezzo"
                                << "0"
                                << "Attenzione: Prezzo Assente! "
                                << "0";
    QTest::newRow("price a,b not a number") << "prezzo"
                                            << "a,b"
                                            << "Attenzione: Prezzo non valido! "
                                            << "a,b";
    // An empty note is rewritten to "-" and reported as missing.
    QTest::newRow("note empty becomes dash") << "note"
                                             << ""
                                             << "Attenzione: Note Assenti! "
                                             << "-";
    // The minimum value may be zero. Empty or wordy input is reset to "0" without a message, and
    // only "a,b" is refused.
    QTest::newRow("minimum empty becomes 0") << "valoreMinimo"
                                             << ""
                                             << ""
                                             << "0";
    QTest::newRow("minimum text becomes 0") << "valoreMinimo"
                                            << "xy"
                                            << ""
                                            << "0";
    QTest::newRow("minimum 0,00 kept") << "valoreMinimo"
                                       << "0,00"
                                       << ""
                                       << "0,00";
    QTest::newRow("minimum a,b not a number") << "valoreMinimo"
                                              << "a,b"
                                              << "Attenzione: Valore Minimo non valido! "
                                              << "a,b";
}

void ArticleTest::controlloMessages()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, errorLine);
    QFETCH(QString, afterwards);
    ArticleForm f = validForm();
    // Maps the row's field name to the form member. The "valid" row names no field, so the target
    // is null and the form stays as validForm gives it.
    QString *target = field == "codice"         ? &f.codice
                      : field == "descrizione"  ? &f.descrizione
                      : field == "fornitore"    ? &f.fornitore
                      : field == "costo"        ? &f.costo
                      : field == "prezzo"       ? &f.prezzo
                      : field == "note"         ? &f.note
                      : field == "valoreMinimo" ? &f.valoreMinimo
                                                : nullptr;
    if (target)
        *target = typed;
    // controllo may rewrite the checked field, which the comparison below reads back.
    QCOMPARE(controllo(m_db->db(), f), errorLine);
    if (target)
        QCOMPARE(*target, afterwards);
}

void ArticleTest::emptyNoteReportedOnce()
{
    // Every message at once comes in its fixed order; the note's message only
    // the first time, since the note then holds "-".
    ArticleForm f;
    f.codice = QStringLiteral("AB1");
    const QString all =
        QStringLiteral("Codice oggetto già esistente!! Attenzione: Descrizione assente! "
                       "Attenzione: Fornitore Assente! Attenzione: Costo Assente! Attenzione: Prezzo Assente! "
                       "Attenzione: Note Assenti! ");
    // Besides reporting, controllo filled the empty note with "-" and the empty cost with "0".
    QCOMPARE(controllo(m_db->db(), f), all);
    QCOMPARE(f.note, QStringLiteral("-"));
    QCOMPARE(f.costo, QStringLiteral("0"));
    // On the second run the note is no longer reported, while the cost, now "0", is still absent.
    QString again = all;
    again.remove(QStringLiteral("Attenzione: Note Assenti! "));
    QCOMPARE(controllo(m_db->db(), f), again);
}

void ArticleTest::duplicato_data()
{
    QTest::addColumn<QString>("code");
    // The code the form was opened with; "" for a new article.
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("new, existing code") << "ab1"
                                        << "" << true;
    QTest::newRow("new, existing code other case") << "AB1"
                                                   << "" << true;
    QTest::newRow("new, free code") << "ab2"
                                    << "" << false;
    // When modifying, a code equal to the loaded one, ignoring case, is the article itself and no
    // duplicate. A code taken by another article is a duplicate.
    QTest::newRow("modify, unchanged") << "ab1"
                                       << "ab1" << false;
    QTest::newRow("modify, case changed") << "AB1"
                                          << "ab1" << false;
    QTest::newRow("modify, changed to free") << "zz"
                                             << "ab1" << false;
    QTest::newRow("modify, changed to taken") << "ab1"
                                              << "other" << true;
    // Only whole codes match: "ab" is not a duplicate of "ab1".
    QTest::newRow("prefix is no match") << "ab"
                                        << "" << false;
}

void ArticleTest::duplicato()
{
    QFETCH(QString, code);
    QFETCH(QString, loaded);
    QFETCH(bool, duplicate);
    QCOMPARE(registry::duplicato(m_db->db(), code, loaded), duplicate);
}

void ArticleTest::codesAreLiteral()
{
    // The code holds the LIKE wildcards % and _ and a quote. The checks below show it matches only
    // itself, never as a pattern.
    test::addArticle(m_db->db(), {"a%_'b", "x"});
    QVERIFY(registry::duplicato(m_db->db(), QStringLiteral("a%_'b"), QString()));
    QVERIFY(!registry::duplicato(m_db->db(), QStringLiteral("aX_'b"), QString()));
    QVERIFY(!registry::duplicato(m_db->db(), QStringLiteral("a%Y'b"), QString()));
    QVERIFY(!registry::duplicato(m_db->db(), QStringLiteral("a%"), QString()));
}

void ArticleTest::insertWritesEveryField()
{
    ArticleForm f = validForm();
    // The unit with a superscript is stored as typed, "Esente" stores VAT 0, and the grouped cost
    // "1.234,5" stores 1234.5.
    f.unita = QStringLiteral("CM\u00B2");
    f.iva = QStringLiteral("Esente");
    f.costo = QStringLiteral("1.234,5");
    f.valoreMinimo = QStringLiteral("0,75");
    // This stock is saved as 13, while stockValue stops at a comma.
    f.attuali = QStringLiteral("12.6");
    const ArticleSaveResult r = saveArticle(m_db->db(), f, m_status);
    QCOMPARE(r.outcome, ArticleSaveOutcome::Saved);
    const Row row = rows(m_db->db()).last();
    QCOMPARE(row.co.toString(), QStringLiteral("NUOVO"));
    QCOMPARE(row.descrizione.toString(), QStringLiteral("Vite"));
    QCOMPARE(row.idfornitore.toLongLong(), 1);
    QCOMPARE(row.costo.toDouble(), 1234.5);
    QCOMPARE(row.prezzo.toDouble(), 2.75);
    QCOMPARE(row.iva.toDouble(), 0.0);
    QCOMPARE(row.note.toString(), QStringLiteral("-"));
    QVERIFY(row.idcliente.isNull());
    QCOMPARE(row.vm.toDouble(), 0.75);
    QCOMPARE(row.unita.toString(), QStringLiteral("CM\u00B2"));
    QCOMPARE(row.attuali.toLongLong(), 13);
    // panels[0] is panel 1, since RecordingStatusLine stores panel n at index n - 1.
    QCOMPARE(m_status.panels[0], QStringLiteral("Inserito:"));
    QCOMPARE(m_status.panels[1], QStringLiteral("Vite"));
}

void ArticleTest::insertRefusesDuplicate()
{
    ArticleForm f = validForm();
    f.codice = QStringLiteral("AB1");
    f.descrizione.clear();
    // A new article with a taken code comes back as Duplicate. The error line still lists every
    // failing check, and nothing is written.
    ArticleSaveResult r = saveArticle(m_db->db(), f, m_status);
    QCOMPARE(r.outcome, ArticleSaveOutcome::Duplicate);
    QCOMPARE(r.errorLine, QStringLiteral("Codice oggetto già esistente!! "
                                         "Attenzione: Descrizione assente! "));
    QCOMPARE(rows(m_db->db()).size(), 2);

    // Modifying: the same code is the article itself, another taken code is
    // refused by the check.
    f = validForm();
    // When modifying, the same clash comes back as Invalid rather than Duplicate.
    f.loadedCode = QStringLiteral("other");
    f.codice = QStringLiteral("ab1");
    r = saveArticle(m_db->db(), f, m_status);
    QCOMPARE(r.outcome, ArticleSaveOutcome::Invalid);
    QCOMPARE(r.errorLine, QStringLiteral("Codice oggetto già esistente!! "));

    // Any failing check leaves the table and the status line untouched.
    f = validForm();
    f.descrizione.clear();
    r = saveArticle(m_db->db(), f, m_status);
    QCOMPARE(r.outcome, ArticleSaveOutcome::Invalid);
    QCOMPARE(rows(m_db->db()).size(), 2);
    QCOMPARE(m_status.panels[0], QString());
}

void ArticleTest::updateMayChangeTheCode()
{
    ArticleForm f = validForm();
    f.loadedCode = QStringLiteral("ab1");
    f.loadedDescription = QStringLiteral("Bullone");
    // The code itself changes from ab1 to ab9 on the base row.
    f.codice = QStringLiteral("ab9");
    f.descrizione = QStringLiteral("Bullone M8");
    f.attuali = QStringLiteral("000007");
    const ArticleSaveResult r = saveArticle(m_db->db(), f, m_status);
    QCOMPARE(r.outcome, ArticleSaveOutcome::Saved);
    const QList<Row> all = rows(m_db->db());
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0].co.toString(), QStringLiteral("ab9"));
    QCOMPARE(all[0].descrizione.toString(), QStringLiteral("Bullone M8"));
    QCOMPARE(all[0].attuali.toLongLong(), 7);
    QVERIFY(all[0].idcliente.isNull());
    // The customer price stays under the old code, untouched.
    QCOMPARE(all[1].co.toString(), QStringLiteral("ab1"));
    QCOMPARE(all[1].prezzo.toDouble(), 1.8);
    QCOMPARE(all[1].idcliente.toLongLong(), 3);
    QCOMPARE(m_status.panels[0], QStringLiteral("Aggiornato:"));
    // The status line names the article by its loaded code and description, not the new ones.
    QCOMPARE(m_status.panels[1], QStringLiteral("ab1 - Bullone"));
}

void ArticleTest::updateOfVanishedArticle()
{
    ArticleForm f = validForm();
    // A loaded code with no row left gives Missing, and nothing is written in its place.
    f.loadedCode = QStringLiteral("gone");
    f.codice = QStringLiteral("gone");
    QCOMPARE(saveArticle(m_db->db(), f, m_status).outcome, ArticleSaveOutcome::Missing);
    QCOMPARE(rows(m_db->db()).size(), 2);
    QCOMPARE(m_status.panels[0], QString());
}

void ArticleTest::updateEditsTheBaseRow()
{
    // The customer price is stored before the base row here; the base row is
    // still the one written.
    m_db->exec(QStringLiteral("DELETE FROM Listino"));
    // Code "k" for customer 4 goes in first, and the base row "K" after it.
    test::ArticleRow price{"k", "Cliente"};
    price.prezzo = 9;
    price.idCliente = 4;
    test::addArticle(m_db->db(), price);
    test::ArticleRow base{"K", "Base"};
    base.prezzo = 5;
    test::addArticle(m_db->db(), base);
    ArticleForm f = validForm();
    f.loadedCode = QStringLiteral("K");
    f.codice = QStringLiteral("K");
    f.prezzo = QStringLiteral("6");
    // Only the base row gets the new price: the customer price row listed first keeps 9 and
    // customer 4.
    QCOMPARE(saveArticle(m_db->db(), f, m_status).outcome, ArticleSaveOutcome::Saved);
    const QList<Row> all = rows(m_db->db());
    QCOMPARE(all[0].prezzo.toDouble(), 9.0);
    QCOMPARE(all[0].idcliente.toLongLong(), 4);
    QCOMPARE(all[1].prezzo.toDouble(), 6.0);
}

void ArticleTest::saveReportsRefusedWrite()
{
    ArticleForm f = validForm();
    f.note = QString(300, u'n'); // longer than the column
    const ArticleSaveResult r = saveArticle(m_db->db(), f, m_status);
    // A write the database refuses gives Failed with its error text, and the status line stays
    // empty.
    QCOMPARE(r.outcome, ArticleSaveOutcome::Failed);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(m_status.panels[0], QString());
}

void ArticleTest::vatChoices()
{
    // With no rates stored the choices are those of old.
    QCOMPARE(registry::vatChoices(offeredVatRates(m_db->db()).rates), QStringList({"4", "10", "20", "Esente"}));
    // Choices read with a decimal comma. "Esente" and an empty choice both give 0.
    QCOMPARE(vatChoiceValue(QStringLiteral("10")), 10.0);
    QCOMPARE(vatChoiceValue(QStringLiteral("5,5")), 5.5);
    QCOMPARE(vatChoiceValue(QStringLiteral("Esente")), 0.0);
    QCOMPARE(vatChoiceValue(QString()), 0.0);
    // The rate 0 is shown as "Esente", other rates as their number.
    QCOMPARE(vatChoiceFor(0), QStringLiteral("Esente"));
    QCOMPARE(vatChoiceFor(4), QStringLiteral("4"));
    // A rate outside the list shows as itself (the check refuses it).
    QCOMPARE(vatChoiceFor(22), QStringLiteral("22"));
    QCOMPARE(articleUnits().last().toUtf8(), QByteArray("CM\xC2\xB2"));

    // An article opened with no VAT choice stores 0.
    ArticleForm f = validForm();
    // An empty VAT choice passes the checks and is stored as 0.
    f.iva.clear();
    QCOMPARE(saveArticle(m_db->db(), f, m_status).outcome, ArticleSaveOutcome::Saved);
    QCOMPARE(rows(m_db->db()).last().iva.toDouble(), 0.0);
}

void ArticleTest::stock_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("shown");
    // stockValue reads the leading digits only, so text gives 0 and "3,7" gives 3. stockFieldText
    // shows that value padded to six digits.
    QTest::newRow("empty") << "" << qint64(0) << "000000";
    QTest::newRow("number") << "42" << qint64(42) << "000042";
    QTest::newRow("formatted") << "000042" << qint64(42) << "000042";
    QTest::newRow("leading value") << "12abc" << qint64(12) << "000012";
    QTest::newRow("comma stops") << "3,7" << qint64(3) << "000003";
    QTest::newRow("text") << "abc" << qint64(0) << "000000";
}

void ArticleTest::stock()
{
    QFETCH(QString, typed);
    QFETCH(qint64, value);
    QFETCH(QString, shown);
    QCOMPARE(stockValue(typed), value);
    QCOMPARE(stockFieldText(typed), shown);
    // Of these units, only "Pezzi" shows the stock.
    QVERIFY(stockShownFor(QStringLiteral("Pezzi")));
    QVERIFY(!stockShownFor(QStringLiteral("Ore")));
    QVERIFY(!stockShownFor(QStringLiteral("CM\u00B2")));
    // A null stock column reads "0".
    QCOMPARE(stockColumnText(QVariant()), QStringLiteral("0"));
}

void ArticleTest::fieldHelpers()
{
    // Leaving an empty text field fills "-", and leaving an empty number field fills "0".
    QCOMPARE(leaveTextField(QString()), QStringLiteral("-"));
    QCOMPARE(leaveTextField(QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(leaveNumberField(QString()), QStringLiteral("0"));
    // A point typed in an amount is its decimal comma.
    QCOMPARE(typedAmount(QStringLiteral("12.5")), QStringLiteral("12,5"));
    QCOMPARE(typedAmount(QStringLiteral("12.500")), QStringLiteral("12,500"));
    QCOMPARE(typedAmount(QStringLiteral("3,25")), QStringLiteral("3,25"));
    // The label is followed by the maximum length and the spaces used, as given.
    QCOMPARE(fieldInfo(QStringLiteral("Colore"), 0, 4),
             QStringLiteral("Colore, massima lunghezza ( 0 ), spazi usati ( 4 )"));
}

void ArticleTest::controlloCLI_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<qint64>("customer");
    QTest::addColumn<bool>("ready");
    // Ready only with a positive numeric price and a nonzero customer id.
    QTest::newRow("ready") << "2,5" << qint64(3) << true;
    QTest::newRow("no customer") << "2,5" << qint64(0) << false;
    QTest::newRow("zero price") << "0" << qint64(3) << false;
    QTest::newRow("negative price") << "-1" << qint64(3) << false;
    QTest::newRow("not a number") << "a,b" << qint64(3) << false;
    QTest::newRow("empty") << "" << qint64(3) << false;
}

void ArticleTest::controlloCLI()
{
    QFETCH(QString, price);
    QFETCH(qint64, customer);
    QFETCH(bool, ready);
    QCOMPARE(registry::articleControlloCLI(price, customer), ready);
}

void ArticleTest::articleCustomerPrices()
{
    ArticleForm f = validForm();
    f.loadedCode = QStringLiteral("ab1");
    f.codice = QStringLiteral("ab1");
    f.descrizione = QStringLiteral("Bullone");
    f.iva = QStringLiteral("10");

    // Customer 3 already has one: nothing written.
    QCOMPARE(addArticleCustomerPrice(m_db->db(), f, 3, QStringLiteral("Bianchi"), QStringLiteral("1,5"), m_status),
             ArticleCustomerPriceOutcome::Exists);
    // Panel 2 shows description, customer and price with three decimals: "1,5" becomes "Euro
    // 1,500".
    QCOMPARE(m_status.panels[0], QStringLiteral("Non inserito gia esistente:"));
    QCOMPARE(m_status.panels[1], QStringLiteral("Bullone - Bianchi - Euro 1,500"));
    QCOMPARE(rows(m_db->db()).size(), 2);

    QCOMPARE(addArticleCustomerPrice(m_db->db(), f, 4, QStringLiteral("Rossi"), QStringLiteral("1234,5"), m_status),
             ArticleCustomerPriceOutcome::Added);
    QCOMPARE(m_status.panels[0], QStringLiteral("Inserito codice personalizzato:"));
    // Thousands are grouped in the shown price: "1234,5" becomes "1.234,500".
    QCOMPARE(m_status.panels[1], QStringLiteral("Bullone - Rossi - Euro 1.234,500"));
    // The new row takes code, VAT and supplier from the form, its cost from the form's "1,50", and
    // the typed price for customer 4. Unit and stock are left null.
    const Row added = rows(m_db->db()).last();
    QCOMPARE(added.co.toString(), QStringLiteral("ab1"));
    QCOMPARE(added.prezzo.toDouble(), 1234.5);
    QCOMPARE(added.costo.toDouble(), 1.5);
    QCOMPARE(added.iva.toDouble(), 10.0);
    QCOMPARE(added.idfornitore.toLongLong(), 1);
    QCOMPARE(added.idcliente.toLongLong(), 4);
    QVERIFY(added.unita.isNull());
    QVERIFY(added.attuali.isNull());

    // The lookup by code ignores case. Customers are shown as "name (id)" and the stored 1.8 as
    // "1,8".
    const QList<ArticleCustomerPriceRow> list = registry::articleCustomerPrices(m_db->db(), QStringLiteral("AB1"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].customer, QStringLiteral("Bianchi (3)"));
    QCOMPARE(list[0].price, QStringLiteral("1,8"));
    QCOMPARE(list[1].customer, QStringLiteral("Rossi (4)"));
    QCOMPARE(list[1].idCliente, qint64(4));

    // Only customer 3's price row goes; the base row of ab1 stays, with its null customer.
    QVERIFY(deleteCustomerPrice(m_db->db(), QStringLiteral("ab1"), 3));
    const QList<ArticleCustomerPriceRow> after = registry::articleCustomerPrices(m_db->db(), QStringLiteral("ab1"));
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0].idCliente, qint64(4));
    QVERIFY(rows(m_db->db()).first().idcliente.isNull()); // base row kept
}

void ArticleTest::clientedescOfUnknownId()
{
    QCOMPARE(articleClientedesc(m_db->db(), 3), QStringLiteral("Bianchi (3)"));
    // An unknown customer id gives an empty description.
    QCOMPARE(articleClientedesc(m_db->db(), 99), QString());
    // A price row of a customer that no longer exists lists an empty name.
    test::ArticleRow price{"ab1", "x"};
    price.prezzo = 1;
    price.idCliente = 99;
    test::addArticle(m_db->db(), price);
    // A price row whose customer does not exist lists an empty customer name.
    QCOMPARE(registry::articleCustomerPrices(m_db->db(), QStringLiteral("ab1")).last().customer, QString());
}

void ArticleTest::pickers()
{
    // The underscore in "Fe_rri" lets the picker show whether its filter treats _ as a wildcard.
    test::addSupplier(m_db->db(), {2, QStringLiteral("F"), QStringLiteral("Fe_rri")});
    test::addSupplier(m_db->db(), {5, QStringLiteral("F"), QStringLiteral("Legno")});
    // An empty filter lists every supplier: Ferramenta from init() plus the two added here.
    QCOMPARE(pickArticleSuppliers(m_db->db(), QString()).size(), 3);
    // The filter ignores case: "fe" matches Ferramenta and Fe_rri, with Fe_rri second.
    const QList<ArticlePickerRow> fe = pickArticleSuppliers(m_db->db(), QStringLiteral("fe"));
    QCOMPARE(fe.size(), 2);
    QCOMPARE(fe[1].rs, QStringLiteral("Fe_rri"));
    QCOMPARE(fe[1].id, qint64(2));
    // "Fe_" matches Fe_rri only, so the underscore is taken literally.
    QCOMPARE(pickArticleSuppliers(m_db->db(), QStringLiteral("Fe_")).size(), 1);
    // Only Rossi holds "ro", so it is the first customer offered.
    QCOMPARE(pickArticleCustomers(m_db->db(), QStringLiteral("ro")).first().id, qint64(4));
}

QTEST_GUILESS_MAIN(ArticleTest)
#include "tst_article.moc"
