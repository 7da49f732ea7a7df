// Receipts without their window: numbering, line arithmetic, saving with its
// refusals, the register's searches and the printed receipt.
#include "app/numberformat.h"
#include "documents/documentnumbers.h"
#include "documents/receipt.h"
#include "documents/receiptregister.h"
#include "fixtures.h"
#include "reports/receiptprint.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

namespace {

// Each test builds its own temporary database, fills the Ricevute table through the fixture helper
// and then drives the receipt functions of the documents and reports code directly. Messages that
// saving or deleting would show go to a ScriptedDialogs object, so a test can check the exact text
// and can script the yes or no answer. Results are read back with loadReceipt, with the register
// searches or with plain SQL on Ricevute. The _data slots give the rows that their matching test
// reads with QFETCH. The print test needs no database and checks a filled two-copy page form field
// by field.
int receiptCount(test::TempDatabase &t)
{
    QSqlQuery q(t.db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM Ricevute"));
    q.next();
    return q.value(0).toInt();
}

// A receipt of one line "Pane", 2 × 1,50.
void addReceipt(test::TempDatabase &t, qint64 number, const QString &date, const QString &note = QStringLiteral("-"))
{
    // The year is taken from the first four characters of the ISO date, so "2025-12-30" is filed
    // under 2025. The register searches below read the total of such a receipt as 3, shown as "€
    // 3,00".
    QVERIFY(test::addReceipt(t.db(), {number, date.left(4).toInt(), date, note, "Pane", 2, 1.5, 2.5, 3}));
}

ReceiptSave newEntry(const QString &number, const QDate &date)
{
    ReceiptSave e;
    e.numberText = number;
    e.date = date;
    e.lines[0] = {QStringLiteral("Caffè"), 3, 1.2, QStringLiteral("3,6")};
    return e;
}

} // namespace

class ReceiptsTest : public QObject {
    Q_OBJECT
private slots:
    void numbering();
    void lineArithmetic();
    void nineteenLinesSaved();
    void refusedNumbers_data();
    void refusedNumbers();
    void refusedAmount();
    void updateKeepsTheNote();
    void updateOfAnotherYearSavesNothing();
    void quickSearch_data();
    void quickSearch();
    void numberAndMonthSearch();
    void articleSearch();
    void deleteAsks();
    void failedReadIsAnError();
    void printedTexts();
};

// Numbering restarts each year. With only 57 in 2025, the next 2026 number is 1. After receipt 4
// is added to 2026, the next is 5, which is one past the highest number of that year and not the
// count of receipts plus one.
void ReceiptsTest::numbering()
{
    test::TempDatabase t;
    addReceipt(t, 57, QStringLiteral("2025-12-30"));
    QCOMPARE(ultimaRIC(t.db(), 2026), 1);
    addReceipt(t, 4, QStringLiteral("2026-01-03"));
    QCOMPARE(ultimaRIC(t.db(), 2026), 5);
}

void ReceiptsTest::lineArithmetic()
{
    // An article at 10 with VAT 20 gives 12 a piece; three pieces 36.
    const double unit = receiptUnitPrice(10, 20);
    QCOMPARE(unit, 12.0);
    QCOMPARE(receiptAmountText(unit, 1), QStringLiteral("12"));
    QCOMPARE(receiptAmountText(unit, 3), QStringLiteral("36"));
    ReceiptEntryLines lines;
    lines[0] = {QStringLiteral("Vite"), 3, unit, receiptAmountText(unit, 3)};
    // Index 18 is the last of the line slots. This line has an amount text but no quantity. It
    // adds 10.5 to the amount but nothing to the quantity, so the totals are 3 pieces and 36 +
    // 10.5 = 46.5.
    lines[18] = {QStringLiteral("Lavoro"), 0, 0, QStringLiteral("10,5")};
    const ReceiptTotals totals = receiptTotals(lines);
    QCOMPARE(totals.quantity, 3);
    QCOMPARE(totals.amount, 46.5);
    // The net amount takes the 20 VAT back out: 36 / 1.2 = 30.
    QCOMPARE(receiptNetAmount(36), 30.0);
}

void ReceiptsTest::nineteenLinesSaved()
{
    test::TempDatabase t;
    test::ScriptedDialogs dialogs;
    ReceiptSave e;
    e.numberText = QStringLiteral("1");
    e.date = QDate(2026, 3, 4);
    // Line k has k + 1 pieces at 2 each, so its amount is 2(k + 1). Across the 19 lines this gives
    // 2 × (1 + … + 19) = 380, which is what totaleric returns below.
    for (int k = 0; k < kReceiptLines; ++k)
        e.lines[k] = {QStringLiteral("Riga %1").arg(k), k + 1, 2, plainNumber(2.0 * (k + 1))};
    const ReceiptSaveResult r = saveReceipt(t.db(), dialogs, e);
    QVERIFY(r.saved);
    // A valid save shows no dialog at all.
    QVERIFY(dialogs.shown.isEmpty());
    const auto back = loadReceipt(t.db(), 1, 2026);
    QVERIFY(back);
    // No note was given, and the stored note reads "-".
    QCOMPARE(back->note, QStringLiteral("-"));
    QCOMPARE(back->date, QDate(2026, 3, 4));
    for (int k = 0; k < kReceiptLines; ++k) {
        QCOMPARE(back->lines[k].descr, QStringLiteral("Riga %1").arg(k));
        QCOMPARE(back->lines[k].quantity, k + 1);
        QCOMPARE(back->lines[k].unitPrice, 2.0);
        QCOMPARE(back->lines[k].amount, 2.0 * (k + 1));
    }
    QCOMPARE(totaleric(t.db(), 1, 2026), 380.0);
    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT iva18, totale18 FROM Ricevute")) && q.next());
    // The amount 38 appears only on the last line (k = 18). Its net, 38 / 1.2, is stored in iva18.
    QCOMPARE(q.value(0).toDouble(), 38.0 / 1.2);

    // Lines left empty keep an empty text, quantity 0 and amounts 0.
    ReceiptSave two = newEntry(QStringLiteral("2"), QDate(2026, 3, 4));
    QVERIFY(saveReceipt(t.db(), dialogs, two).saved);
    QVERIFY(q.exec(QStringLiteral("SELECT descr5, Q5, importo5, iva5, totale5 FROM Ricevute WHERE ricevuta = 2"))
            && q.next());
    QCOMPARE(q.value(0).toString(), QString(""));
    // An unused description is stored as an empty string, not as NULL.
    QVERIFY(!q.value(0).isNull());
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(q.value(c).toDouble(), 0.0);
}

void ReceiptsTest::refusedNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    const QString notWhole = QStringLiteral("Il numero della ricevuta deve essere un numero intero maggiore di 0: "
                                            "nessuna ricevuta salvata.");
    // Receipt 5 already exists in 2026, and the entry is dated 2026, so the number is taken.
    QTest::newRow("taken in the year") << "5"
                                       << "Esiste già la ricevuta N. 5 del 2026: scegliere un altro numero. "
                                          "Nessuna ricevuta salvata.";
    QTest::newRow("zero") << "0" << notWhole;
    QTest::newRow("negative") << "-3" << notWhole;
    // The number must be a whole number. A decimal comma makes it invalid just as letters or an
    // empty field do.
    QTest::newRow("decimal") << "6,5" << notWhole;
    QTest::newRow("text") << "6a" << notWhole;
    QTest::newRow("empty") << "" << notWhole;
}

void ReceiptsTest::refusedNumbers()
{
    QFETCH(QString, number);
    QFETCH(QString, message);
    test::TempDatabase t;
    addReceipt(t, 5, QStringLiteral("2026-02-01"));
    addReceipt(t, 6, QStringLiteral("2025-02-01")); // another year's 6 does not stand in the way
    test::ScriptedDialogs dialogs;
    QVERIFY(!saveReceipt(t.db(), dialogs, newEntry(number, QDate(2026, 5, 5))).saved);
    // Each refusal shows exactly one message, and nothing else is shown.
    QCOMPARE(dialogs.messages(), QStringList{message});
    // The refused entry wrote no row; only the two fixture receipts remain.
    QCOMPARE(receiptCount(t), 2);
    // Number 6 is accepted in 2026 even though 6 exists in 2025, and the count reaches 3.
    QVERIFY(saveReceipt(t.db(), dialogs, newEntry(QStringLiteral("6"), QDate(2026, 5, 5))).saved);
    QCOMPARE(receiptCount(t), 3);
}

void ReceiptsTest::refusedAmount()
{
    test::TempDatabase t;
    test::ScriptedDialogs dialogs;
    ReceiptSave e = newEntry(QStringLiteral("1"), QDate(2026, 5, 5));
    e.lines[2] = {QStringLiteral("Sconto"), 0, 0, QStringLiteral("dieci")};
    QVERIFY(!saveReceipt(t.db(), dialogs, e).saved);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral(
                                     "L'importo della riga 3 non è un numero: \"dieci\". Nessuna ricevuta salvata.")});
    // One bad line refuses the whole receipt: the valid Caffè line is not saved either.
    QCOMPARE(receiptCount(t), 0);
}

void ReceiptsTest::updateKeepsTheNote()
{
    test::TempDatabase t;
    const QString note = QStringLiteral("Creata da documento: 12 del 03/02/2026");
    addReceipt(t, 3, QStringLiteral("2026-02-03"), note);
    test::ScriptedDialogs dialogs;
    ReceiptSave e = newEntry(QStringLiteral("3"), QDate(2026, 2, 9));
    // Setting opened to (3, 2026) makes this an edit of the stored receipt 3 of 2026 rather than a
    // new one.
    e.opened = std::make_pair(qint64(3), 2026);
    QVERIFY(saveReceipt(t.db(), dialogs, e).saved);
    const auto back = loadReceipt(t.db(), 3, 2026);
    QVERIFY(back);
    // The entry has no note of its own, and the stored note survives the update.
    QCOMPARE(back->note, note);
    QCOMPARE(back->date, QDate(2026, 2, 9));
    QCOMPARE(back->lines[0].descr, QStringLiteral("Caffè"));
    // The total is 3.6, so the old Pane line was replaced by the Caffè line and not kept beside
    // it.
    QCOMPARE(back->total(), 3.6);
    // The update rewrote the existing row instead of adding a second one.
    QCOMPARE(receiptCount(t), 1);
}

void ReceiptsTest::updateOfAnotherYearSavesNothing()
{
    test::TempDatabase t;
    addReceipt(t, 3, QStringLiteral("2026-02-03"));
    addReceipt(t, 3, QStringLiteral("2025-02-03"));
    test::ScriptedDialogs dialogs;
    // The date moved to 2025, where another receipt 3 exists: neither changes.
    ReceiptSave e = newEntry(QStringLiteral("3"), QDate(2025, 12, 31));
    // The entry still points at receipt 3 of 2026, while its date now falls in 2025.
    e.opened = std::make_pair(qint64(3), 2026);
    QVERIFY(!saveReceipt(t.db(), dialogs, e).saved);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("La ricevuta aperta è la N. 3 del 2026: il numero e "
                                                            "l'anno della data non si possono cambiare. Nessuna "
                                                            "modifica salvata.")});
    // Both receipts keep their Pane line, so the refused update touched neither year.
    QCOMPARE(loadReceipt(t.db(), 3, 2025)->lines[0].descr, QStringLiteral("Pane"));
    QCOMPARE(loadReceipt(t.db(), 3, 2026)->lines[0].descr, QStringLiteral("Pane"));
    // A receipt deleted meanwhile is not written back.
    QVERIFY(t.exec(QStringLiteral("DELETE FROM Ricevute WHERE anno = 2026")));
    // The date is back in 2026, so the year matches the opened receipt and only the missing row
    // stops the save.
    e.date = QDate(2026, 4, 4);
    QVERIFY(!saveReceipt(t.db(), dialogs, e).saved);
    QCOMPARE(dialogs.messages().last(),
             QStringLiteral("La ricevuta N. 3 del 2026 non esiste più: nessuna modifica salvata."));
    // Only the 2025 receipt remains; the deleted 2026 row was not recreated.
    QCOMPARE(receiptCount(t), 1);
}

void ReceiptsTest::quickSearch_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("currentYear");
    QTest::addColumn<bool>("run");
    QTest::addColumn<QList<qint64>>("numbers");
    const int R = int(ReceiptSearchField::Ricevuta), C = int(ReceiptSearchField::Cliente),
              D = int(ReceiptSearchField::Data);
    // Fixture: receipt 1 of 2025, and receipts 1 and 2 of 2026; the current year is 2026. With
    // empty text and the year filter on, only the two 2026 receipts are listed.
    QTest::newRow("all of the year") << R << "" << true << true << QList<qint64>{1, 2};
    QTest::newRow("all") << R << "" << false << true << QList<qint64>{1, 1, 2};
    QTest::newRow("number") << R << "2" << true << true << QList<qint64>{2};
    // A negative number does not start a search, so run is false and no rows come back.
    QTest::newRow("negative") << R << "-1" << true << false << QList<qint64>{};
    // Searching by customer never runs, whatever the text.
    QTest::newRow("customer does nothing") << C << "Rossi" << true << false << QList<qint64>{};
    QTest::newRow("customer, empty") << C << "" << false << false << QList<qint64>{};
    // The date is given as d/m/yyyy. It finds the 2025 receipt even though the current-year flag
    // is set, so the day search is not limited to the current year.
    QTest::newRow("day") << D << "3/2/2025" << true << true << QList<qint64>{1};
    QTest::newRow("no day") << D << "" << true << false << QList<qint64>{};
}

void ReceiptsTest::quickSearch()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, currentYear);
    QFETCH(bool, run);
    QFETCH(QList<qint64>, numbers);
    test::TempDatabase t;
    addReceipt(t, 1, QStringLiteral("2025-02-03"));
    addReceipt(t, 1, QStringLiteral("2026-01-10"));
    addReceipt(t, 2, QStringLiteral("2026-01-11"));
    const ReceiptSearchResult r =
        documents::receiptQuickSearch(t.db(), {text, static_cast<ReceiptSearchField>(field), currentYear, 2026});
    QCOMPARE(r.run, run);
    QList<qint64> got;
    for (const ReceiptRow &row : r.rows)
        got << row.ricevuta;
    QCOMPARE(got, numbers);
    if (run) {
        QCOMPARE(r.rows.first().totale, 3.0);
        QCOMPARE(r.rows.first().totaleText(), QStringLiteral("€ 3,00"));
        // Every fixture receipt totals 3, so n rows give "ricevute € 3n,00".
        QCOMPARE(receiptRegisterTotals(r.rows), QStringLiteral("ricevute € %1,00").arg(3 * r.rows.size()));
    }
    const ReceiptSearchResult bad =
        documents::receiptQuickSearch(t.db(), {QStringLiteral("31/2/x"), ReceiptSearchField::Data});
    QVERIFY(bad.invalid && !bad.run);
}

void ReceiptsTest::numberAndMonthSearch()
{
    test::TempDatabase t;
    for (int n = 1; n <= 5; ++n)
        addReceipt(t, n, QStringLiteral("2026-0%1-15").arg(n));
    // This dereferences the optional without checking it, so it is only called where the search is
    // expected to succeed.
    auto numbers = [](const std::optional<QList<ReceiptRow>> &rows) {
        QList<qint64> n;
        for (const ReceiptRow &r : *rows)
            n << r.ricevuta;
        return n;
    };
    // Both ends of the range are included.
    QCOMPARE(numbers(receiptNumberSearch(t.db(), QStringLiteral("2"), QStringLiteral("4"), 2026)),
             (QList<qint64>{2, 3, 4}));
    // A range whose start is after its end returns an empty optional, not an empty list.
    QVERIFY(!receiptNumberSearch(t.db(), QStringLiteral("4"), QStringLiteral("2"), 2026));
    QVERIFY(!receiptNumberSearch(t.db(), QStringLiteral("0"), QStringLiteral("2"), 2026));
    // A valid range in a year with no receipts gives an empty list, not a failure.
    QCOMPARE(numbers(receiptNumberSearch(t.db(), QStringLiteral("1"), QStringLiteral("9"), 2025)), QList<qint64>{});
    QCOMPARE(numbers(receiptMonthSearch(t.db(), 2026, 3)), QList<qint64>{3});
    // With no rows the amount has no integer digits at all: "ricevute € ,00".
    QCOMPARE(receiptRegisterTotals({}), QStringLiteral("ricevute € ,00"));
}

void ReceiptsTest::articleSearch()
{
    test::TempDatabase t;
    for (int i = 1; i <= 6; ++i)
        QVERIFY(
            test::addArticle(t.db(), {QStringLiteral("A%1").arg(i), QStringLiteral("Asse %1").arg(i), {}, {}, 10, 20}));
    // A0 matches the code prefix "a" like the others, yet it is never returned.
    QVERIFY(test::addArticle(t.db(), {"A0", "Asse cliente", {}, {}, 8, 20, {}, 4}));
    QVERIFY(test::addArticle(t.db(), {"X_1", "50% lana", {}, {}, 5, 10}));
    QVERIFY(test::addArticle(t.db(), {"XY1", "500 lana", {}, {}, 5, 10}));
    const auto byCode = receiptArticles(t.db(), QStringLiteral("a"), true);
    QVERIFY(byCode);
    // The search is case-insensitive: "a" matches the codes A1 to A6. Only four of those six
    // articles come back.
    QCOMPARE(byCode->size(), 4);
    for (const ReceiptArticle &a : *byCode)
        QVERIFY(a.description != QLatin1String("Asse cliente"));
    // The price is the stored 10, not 12 with VAT added.
    QCOMPARE(byCode->first().price, 10.0);
    // XY1 is not matched, so the underscore is taken as a plain character and not as a wildcard.
    QCOMPARE(receiptArticles(t.db(), QStringLiteral("X_"), true)->size(), 1);
    QCOMPARE(receiptArticles(t.db(), QStringLiteral("50%"), false)->first().code, QStringLiteral("X_1"));
    // A description search matches from the start of the text: "lana" in the middle of a
    // description finds nothing.
    QCOMPARE(receiptArticles(t.db(), QStringLiteral("lana"), false)->size(), 0);
}

void ReceiptsTest::deleteAsks()
{
    test::TempDatabase t;
    addReceipt(t, 3, QStringLiteral("2026-02-03"), QStringLiteral("Banco"));
    test::ScriptedDialogs dialogs;
    test::RecordingStatusLine status;
    const ReceiptRow row =
        documents::receiptQuickSearch(t.db(), {QString(), ReceiptSearchField::Ricevuta, false}).rows.first();
    // No yes answer has been scripted, so the question is declined and the receipt stays.
    QCOMPARE(eliminaRicevuta(t.db(), dialogs, status, row), ReceiptDeleteOutcome::Declined);
    // The question gives number, date as dd/MM/yyyy and note, separated by " - ".
    QCOMPARE(dialogs.shown.first().text, QStringLiteral("Sei sicuro di voler eliminare 3 - 03/02/2026 - Banco"));
    QCOMPARE(dialogs.shown.first().title, QStringLiteral("Avviso:"));
    // The status line shows the receipt before the question is asked, even though the question is
    // then declined.
    QCOMPARE(status.panels[0], QStringLiteral("Ricevuta:"));
    QCOMPARE(status.panels[1], QStringLiteral("3 - Banco"));
    // The next yes/no question is answered yes.
    dialogs.yesNoAnswers = {true};
    QCOMPARE(eliminaRicevuta(t.db(), dialogs, status, row), ReceiptDeleteOutcome::Deleted);
    QCOMPARE(status.panels[0], QStringLiteral("In eliminazione:"));
    QCOMPARE(receiptCount(t), 0);
}

void ReceiptsTest::failedReadIsAnError()
{
    // Damaging the table needs direct access to the SQLite file, so the test is skipped when
    // running against a server.
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    test::TempDatabase t;
    for (int n = 1; n <= 60; ++n)
        addReceipt(t, n, QStringLiteral("2026-01-05"));
    t.damageTable(QStringLiteral("Ricevute"));
    QString error;
    // The failed read returns nothing, and the error text starts with the database-read prefix.
    QVERIFY(!receiptRows(t.db(), {}, &error));
    QVERIFY(error.startsWith(QStringLiteral("Lettura del database non riuscita: ")));
    const ReceiptSearchResult r =
        documents::receiptQuickSearch(t.db(), {QString(), ReceiptSearchField::Ricevuta, false});
    // The quick search reports the same failure through its error field and does not mark itself
    // as run.
    QVERIFY(!r.run);
    QVERIFY(!r.error.isEmpty());
    error.clear();
    // totaleric reports a failed read through its optional error argument.
    totaleric(t.db(), 60, 2026, &error);
    QVERIFY(!error.isEmpty());
}

void ReceiptsTest::printedTexts()
{
    Settings settings;
    settings.headerFromImage = false;
    settings.companyName = QStringLiteral("Falegnameria Bianchi");
    settings.companyAddress = QStringLiteral("Via Po 1");
    settings.companyPostcode = QStringLiteral("10100");
    settings.companyCity = QStringLiteral("Torino");
    settings.companyPhone = QStringLiteral("011 123");
    settings.companyVatNumber = QStringLiteral("0099");
    print::PageForm form = print::makeReceiptForm(settings);
    // The form measures 11520 × 7710 twips and holds two copies of the receipt side by side.
    QCOMPARE(form.width(), 11520);
    QCOMPARE(form.height(), 7710);

    Receipt r;
    r.number = 7;
    r.date = QDate(2026, 3, 9);
    r.lines[0] = {QStringLiteral("Tavola"), 2, 12.5, 25};
    r.lines[1] = {QStringLiteral("Posa"), 0, 0, 30.25}; // amount without quantity
    print::fillReceiptForm(form, r);

    for (int copy = 0; copy < 2; ++copy) {
        // The line fields are numbered across both copies: line i of copy c is element 19c + i.
        const int base = 19 * copy;
        QVERIFY(!form.isVisible(QStringLiteral("Image1"), copy));
        QCOMPARE(form.text(QStringLiteral("ImpTestuali1"), copy), settings.companyName);
        QCOMPARE(form.text(QStringLiteral("impTestuali2"), copy),
                 QStringLiteral("Via Po 1\r\n10100 Torino\r\nTel. 011 123\r\nPI 0099"));
        QCOMPARE(form.text(QStringLiteral("Text2"), copy), QStringLiteral("7"));
        QCOMPARE(form.text(QStringLiteral("dataric"), copy), QStringLiteral("09/03/2026"));
        // The total is 25 + 30.25 = 55.25, printed with a decimal comma.
        QCOMPARE(form.text(QStringLiteral("Totale"), copy), QStringLiteral("55,25"));
        QCOMPARE(form.text(QStringLiteral("Label2"), base), QStringLiteral("Tavola"));
        QCOMPARE(form.text(QStringLiteral("Label3"), base), QStringLiteral("2"));
        QCOMPARE(form.text(QStringLiteral("Text3"), base), QStringLiteral("25"));
        QCOMPARE(form.text(QStringLiteral("Label2"), base + 1), QStringLiteral("Posa"));
        // A quantity of 0 prints as an empty field, but the line's amount is still printed.
        QCOMPARE(form.text(QStringLiteral("Label3"), base + 1), QString());
        QCOMPARE(form.text(QStringLiteral("Text3"), base + 1), QStringLiteral("30,25"));
        for (int i = 2; i < kReceiptLines; ++i) {
            QCOMPARE(form.text(QStringLiteral("Label2"), base + i), QString());
            QCOMPARE(form.text(QStringLiteral("Label3"), base + i), QString());
            QCOMPARE(form.text(QStringLiteral("Text3"), base + i), QString());
        }
    }
    // The right copy is the left one moved 5520 twips.
    QCOMPARE(form.element(QStringLiteral("Text3"), 19 + 4).geometry,
             form.element(QStringLiteral("Text3"), 4).geometry.translated(print::kReceiptCopyOffset, 0));
    QCOMPARE(form.element(QStringLiteral("Text3"), 4).geometry, QRect(3960, 2280 + 240 * 4, 975, 285));
    // Element 38 comes right after both copies' 19 line elements and holds the column heading.
    QCOMPARE(form.text(QStringLiteral("Label2"), 38), QStringLiteral("Descrizione"));
    QCOMPARE(form.text(QStringLiteral("Label2"), 107), QStringLiteral("TOTALE"));
    QCOMPARE(form.element(QStringLiteral("Totale"), 1).geometry.left(), 9000);

    // With the header taken from an image, the image is shown and both text header fields are
    // hidden, in each copy.
    settings.headerFromImage = true;
    const print::PageForm logo = print::makeReceiptForm(settings);
    for (int copy = 0; copy < 2; ++copy) {
        QVERIFY(logo.isVisible(QStringLiteral("Image1"), copy));
        QVERIFY(!logo.isVisible(QStringLiteral("ImpTestuali1"), copy));
        QVERIFY(!logo.isVisible(QStringLiteral("impTestuali2"), copy));
    }
}

// The tests run without a GUI application.
QTEST_GUILESS_MAIN(ReceiptsTest)
#include "tst_receipts.moc"
