/*
 * Tests document numbering, searches, deletion, receipts, header checks and saving of DDTs and
 * quotes against a temporary database. Quotes share the DDT table and differ by their "P-" number.
 * A document is told apart by its number together with its date, or the year of that date, while
 * the DDT's Anno column can hold another year. Fixture creates headers, lines and customers.
 * `numbers` reduces search results to their numbers, putting a marker in place of a search that
 * did not run at all.
 */
#include "app/clock.h"
#include "db/schema.h"
#include "documents/documentheader.h"
#include "documents/documentlookups.h"
#include "documents/documentnumbers.h"
#include "documents/documentregister.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

namespace {

// Each test builds its own Fixture, and so gets its own temporary database.
struct Fixture {
    test::TempDatabase t;

    // Anno is set to the year of the date; the invoice id defaults to 0 and the note to "-".
    void document(const QString &numero, const QDate &data, qint64 cliente = 1, qint64 fattura = 0)
    {
        QVERIFY(test::addDdt(t.db(), {numero, fattura, cliente, db::toDbDate(data), data.year(), 0, {}, "-"}));
    }
    // The counter is static, so line ids keep rising across fixtures and tests; each line is
    // stored under the given document number and year.
    void line(const QString &numero, int year, double quantity = 1, double price = 10, double vat = 20,
              const QString &text = QStringLiteral("riga"))
    {
        static int id = 0;
        QVERIFY(
            test::addDdtLine(t.db(), {++id, numero, 0, year, 0, "0", text, quantity, price, {}, {}, {}, {}, 0, vat}));
    }
    void customer(qint64 id, const QString &name) { QVERIFY(test::addCustomer(t.db(), id, name)); }
    // Returns the first column of the first row as an int, or -1 when the query fails or returns
    // no row.
    int count(const QString &sql)
    {
        QSqlQuery q(t.db());
        if (!q.exec(sql) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
};

// Keeps the order in which the search returned the rows.
QStringList numbers(const QList<DocumentRow> &rows)
{
    QStringList out;
    for (const DocumentRow &r : rows)
        out.append(r.numero);
    return out;
}

// An empty optional becomes "<nothing happens>", so a data row can tell a search that did not run
// from one that found nothing.
QStringList numbers(const std::optional<QList<DocumentRow>> &rows)
{
    return rows ? numbers(*rows) : QStringList({QStringLiteral("<nothing happens>")});
}

// 10 May 2026; tests that use it treat 2026 as the current year.
const QDate kDay(2026, 5, 10);

} // namespace

class DocumentsTest : public QObject {
    Q_OBJECT
private slots:
    void nextDdt_data();
    void nextDdt();
    void nextQuote_data();
    void nextQuote();
    void quickSearch_data();
    void quickSearch();
    void otherSearches();
    void rowsCarryNameAndState();
    void deletion_data();
    void deletion();
    void deletionTellsAFailedBegin();
    void receiptFromDocument();
    void receiptNeedsLines();
    void headerValidation_data();
    void headerValidation();
    void saveNewDocument();
    void textLimitsCountStoredLineEnds();
    void renumberMovesLines_data();
    void renumberMovesLines();
    void invoicedDdtOfAnotherYearKeepsItsInvoice();
    void invoiceYearOfTheDocument();
    void changeInAnotherYearSavesNothing();
};

// The next DDT number is the highest numeric DDT number of the year plus one: gaps are not
// refilled, quotes and other years do not count, and 9, 10 gives 11 where text order would stop at
// 9.
void DocumentsTest::nextDdt_data()
{
    QTest::addColumn<QStringList>("existing"); // numbers dated in 2026, "2025:" prefix for 2025
    QTest::addColumn<qint64>("expected");
    QTest::newRow("none") << QStringList() << qint64(1);
    QTest::newRow("quotes only") << QStringList({"P-1", "P-7"}) << qint64(1);
    QTest::newRow("highest plus one") << QStringList({"3", "12", "9"}) << qint64(13);
    QTest::newRow("gaps not reused") << QStringList({"1", "5"}) << qint64(6);
    QTest::newRow("numeric, not text order") << QStringList({"9", "10"}) << qint64(11);
    QTest::newRow("other year ignored") << QStringList({"2025:40", "2"}) << qint64(3);
    QTest::newRow("new year restarts") << QStringList({"2025:40"}) << qint64(1);
}

void DocumentsTest::nextDdt()
{
    QFETCH(QStringList, existing);
    QFETCH(qint64, expected);
    Fixture f;
    for (const QString &n : existing)
        n.startsWith(QLatin1String("2025:")) ? f.document(n.mid(5), QDate(2025, 12, 31))
                                             : f.document(n, QDate(2026, 1, 1));
    QCOMPARE(ultimaDDT(f.t.db(), 2026), expected);
}

// Expected next quote number for each set of 2026 quote numbers; DDT numbers are not counted, and
// P-10, P-9 are compared as numbers, giving P-11.
void DocumentsTest::nextQuote_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList() << "P-1";
    QTest::newRow("DDTs only") << QStringList({"1", "2"}) << "P-1";
    QTest::newRow("2 and 5") << QStringList({"P-2", "P-5"}) << "P-4";
    QTest::newRow("1 and 3") << QStringList({"P-1", "P-3"}) << "P-4";
    QTest::newRow("2, 3, 4") << QStringList({"P-2", "P-3", "P-4"}) << "P-5";
    QTest::newRow("3 and 4") << QStringList({"P-3", "P-4"}) << "P-5";
    QTest::newRow("numeric order") << QStringList({"P-10", "P-9"}) << "P-11";
    QTest::newRow("first gap wins") << QStringList({"P-2", "P-4", "P-8"}) << "P-3";
}

void DocumentsTest::nextQuote()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    Fixture f;
    for (const QString &n : existing)
        f.document(n, kDay);
    f.document(QStringLiteral("P-3"), QDate(2025, 6, 1)); // other years never count
    QCOMPARE(ultimaPREV(f.t.db(), 2026), expected);
}

// The fixture holds DDTs 12 and 2 and quote P-12 of 2026 for D'Amico, and DDT 7 and quote P-1 of
// 2025 for Bianchi. The quotes flag selects the kind, so 12 finds P-12 as a quote. Non-numeric
// text lists all quotes like empty text would, while a negative number or a date search runs
// nothing. A customer name matches by substring, and the apostrophe in D'A has to match.
void DocumentsTest::quickSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<bool>("currentYear");
    QTest::addColumn<QStringList>("expected");
    const int numero = int(SearchField::Numero), cliente = int(SearchField::Cliente);
    QTest::newRow("12 as DDT") << "12" << numero << false << true << QStringList({"12"});
    QTest::newRow("12 as quote") << "12" << numero << true << true << QStringList({"P-12"});
    QTest::newRow("empty: kind of this year") << "" << numero << false << true << QStringList({"2", "12"});
    QTest::newRow("empty: all years") << "" << numero << false << false << QStringList({"2", "7", "12"});
    QTest::newRow("text reads 0") << "abc" << numero << true << false << QStringList({"P-1", "P-12"});
    QTest::newRow("negative: nothing") << "-3" << numero << false << true << QStringList({"<nothing happens>"});
    QTest::newRow("customer by part of name") << "ianc" << cliente << false << false << QStringList({"7"});
    QTest::newRow("customer, empty text") << "" << cliente << true << true << QStringList({"P-12"});
    QTest::newRow("customer with apostrophe") << "D'A" << cliente << false << false << QStringList({"2", "12"});
    QTest::newRow("customer unknown") << "zzz" << cliente << false << false << QStringList();
    QTest::newRow("date: nothing") << "1" << int(SearchField::Data) << false << true
                                   << QStringList({"<nothing happens>"});
}

// QuickSearch takes the text, the field, the quotes flag, the current-year flag and the year that
// counts as current.
void DocumentsTest::quickSearch()
{
    QFETCH(QString, text);
    QFETCH(int, field);
    QFETCH(bool, quotes);
    QFETCH(bool, currentYear);
    QFETCH(QStringList, expected);
    Fixture f;
    f.customer(1, QStringLiteral("D'Amico"));
    f.customer(2, QStringLiteral("Bianchi"));
    f.document(QStringLiteral("12"), kDay, 1);
    f.document(QStringLiteral("2"), kDay, 1);
    f.document(QStringLiteral("P-12"), kDay, 1);
    f.document(QStringLiteral("7"), QDate(2025, 3, 1), 2);
    f.document(QStringLiteral("P-1"), QDate(2025, 3, 1), 2);
    QuickSearch s{text, SearchField(field), quotes, currentYear, 2026};
    QCOMPARE(numbers(documents::quickSearch(f.t.db(), s)), expected);
}

// The range 1..4 skips quote P-4 and DDT 5; with all years, DDT 4 of 2025 comes after the 2026
// ones. A reversed range or an empty bound runs nothing. A month with no documents gives an empty
// list, and numberChoiceSearch with 4 finds DDT 4 but not P-4.
void DocumentsTest::otherSearches()
{
    Fixture f;
    f.document(QStringLiteral("3"), QDate(2026, 2, 1));
    f.document(QStringLiteral("P-4"), QDate(2026, 2, 2));
    f.document(QStringLiteral("1"), QDate(2026, 2, 28));
    f.document(QStringLiteral("5"), QDate(2026, 3, 1));
    f.document(QStringLiteral("4"), QDate(2025, 2, 10));
    const QSqlDatabase db = f.t.db();

    QCOMPARE(numbers(rangeSearch(db, QStringLiteral("1"), QStringLiteral("4"), true, 2026)), QStringList({"3", "1"}));
    QCOMPARE(numbers(rangeSearch(db, QStringLiteral("1"), QStringLiteral("4"), false, 2026)),
             QStringList({"3", "1", "4"}));
    QCOMPARE(numbers(rangeSearch(db, QStringLiteral("5"), QStringLiteral("1"), false, 2026)),
             QStringList({"<nothing happens>"}));
    QCOMPARE(numbers(rangeSearch(db, QString(), QStringLiteral("4"), false, 2026)), QStringList({"<nothing happens>"}));

    QCOMPARE(numbers(monthSearch(db, 2026, 2, false)), QStringList({"1", "3"}));
    QCOMPARE(numbers(monthSearch(db, 2026, 2, true)), QStringList({"P-4"}));
    QCOMPARE(numbers(monthSearch(db, 2026, 12, false)), QStringList());

    QCOMPARE(numbers(numberChoiceSearch(db, QString())), QStringList({"3", "P-4", "1", "5", "4"}));
    QCOMPARE(numbers(numberChoiceSearch(db, QStringLiteral("4"))), QStringList({"4"}));
    // "03" finds DDT 3, so the saved number is compared by value and not as text.
    QCOMPARE(numbers(savedDocument(db, QStringLiteral("03"), 2026)), QStringList({"3"}));
}

// The state picture is read from the rows: 3 for an open DDT with a line of its year, 1 for an
// invoiced one, and 2 for IdFattura -1. DDT 3 gets 4; it lacks its customer and has only a 2025
// line. The deletion key joins number, invoice and date as dd/MM/yyyy.
void DocumentsTest::rowsCarryNameAndState()
{
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    f.document(QStringLiteral("1"), kDay, 1, 0);
    f.document(QStringLiteral("2"), kDay, 1, 5);
    f.document(QStringLiteral("3"), kDay, 9, 0); // customer gone
    f.document(QStringLiteral("4"), kDay, 1, -1);
    f.line(QStringLiteral("1"), 2026);
    f.line(QStringLiteral("2"), 2026);
    f.line(QStringLiteral("3"), 2025); // a line of another year's DDT 3
    const auto rows = *numberChoiceSearch(f.t.db(), QString());
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].cliente, QStringLiteral("Rossi"));
    QCOMPARE(rows[2].cliente, QString());
    QCOMPARE(rows[0].statePicture(), 3);
    QCOMPARE(rows[1].statePicture(), 1);
    QCOMPARE(rows[2].statePicture(), 4);
    QCOMPARE(rows[3].statePicture(), 2);
    QCOMPARE(rows[1].deletionKey(), QStringLiteral("2 - 5 - 10/05/2026"));
}

// Confirming deletes the header, and a second question appears only when the document has lines.
// Answering no to it keeps everything, with 2 headers and 3 lines left. The single 2026 line
// always survives because it belongs to the other DDT 8.
void DocumentsTest::deletion_data()
{
    QTest::addColumn<bool>("withLines");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("headersLeft");
    QTest::addColumn<int>("linesLeft");
    QTest::addColumn<int>("questions");
    QTest::newRow("no lines, yes") << false << QList<bool>{true} << int(DeleteOutcome::Deleted) << 1 << 1 << 1;
    QTest::newRow("no lines, no") << false << QList<bool>{false} << int(DeleteOutcome::Declined) << 2 << 1 << 1;
    QTest::newRow("lines, yes yes") << true << QList<bool>{true, true} << int(DeleteOutcome::Deleted) << 1 << 1 << 2;
    QTest::newRow("lines, yes no") << true << QList<bool>{true, false} << int(DeleteOutcome::KeptLines) << 2 << 3 << 2;
}

void DocumentsTest::deletion()
{
    QFETCH(bool, withLines);
    QFETCH(QList<bool>, answers);
    QFETCH(int, outcome);
    QFETCH(int, headersLeft);
    QFETCH(int, linesLeft);
    QFETCH(int, questions);
    Fixture f;
    // DDT 8 of 2025 was invoiced in 2026: its year moved, its date did not.
    f.document(QStringLiteral("8"), QDate(2025, 12, 30), 1, 3);
    // Only the 2025 header exists at this point, so only its Anno becomes 2026; afterwards both
    // DDT 8 rows have Anno 2026 and only their dates differ.
    QVERIFY(f.t.exec(QStringLiteral("UPDATE DDT SET Anno = 2026")));
    f.document(QStringLiteral("8"), QDate(2026, 1, 5)); // same number, next year: untouched
    f.line(QStringLiteral("8"), 2026);
    if (withLines) {
        // These lines are stored under 2025, the year of the deleted DDT's date, and they are the
        // ones removed, while the 2026 line is left.
        f.line(QStringLiteral("8"), 2025);
        f.line(QStringLiteral("8"), 2025);
    }
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = answers;
    test::RecordingStatusLine status;
    DocumentRow row;
    row.numero = QStringLiteral("8");
    row.idFattura = 3;
    row.data = QDate(2025, 12, 30);

    QCOMPARE(int(ddt::elimina(f.t.db(), dialogs, status, row)), outcome);
    QCOMPARE(dialogs.shown.size(), questions);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Sei sicuro di voler eliminare 8 - 3 - 30/12/2025"));
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Avviso:"));
    if (questions == 2)
        QCOMPARE(dialogs.shown[1].text, QStringLiteral("8 - 3 - 30/12/2025 ha movimenti attivi vuoi cancellarli?"));
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDT")), headersLeft);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDTd")), linesLeft);
    // The DDT 8 dated 5 January 2026 survives every case, so deletion selects the header by its
    // date and not by Anno.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDT WHERE Data = '2026-01-05'")), 1);
    if (outcome == int(DeleteOutcome::Deleted))
        QCOMPARE(status.panels[0], QStringLiteral("In eliminazione:"));
    else
        QCOMPARE(status.panels[0], QStringLiteral("DDT:"));
}

void DocumentsTest::deletionTellsAFailedBegin()
{
    // A transaction that cannot begin (here: one is already open on the
    // connection) is told, and nothing is deleted.
    Fixture f;
    f.document(QStringLiteral("8"), QDate(2026, 1, 5));
    f.line(QStringLiteral("8"), 2026);
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {true, true};
    test::RecordingStatusLine status;
    DocumentRow row;
    row.numero = QStringLiteral("8");
    row.data = QDate(2026, 1, 5);
    QSqlDatabase db = f.t.db();
    // A transaction opened here on the same connection stays open during the call and is rolled
    // back afterwards.
    QVERIFY(db.transaction());
    QCOMPARE(ddt::elimina(db, dialogs, status, row), DeleteOutcome::Failed);
    QVERIFY(db.rollback());
    // QStringList::value gives an empty string when no message was shown, so a missing message
    // fails the check instead of indexing out of range.
    QVERIFY2(dialogs.messages().value(0).startsWith(QStringLiteral("Eliminazione non riuscita: ")),
             qPrintable(dialogs.messages().value(0)));
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDT")), 1);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDTd")), 1);
}

// P-3 gets 25 lines, and receipts 4 of 2026 and 9 of 2025 already exist. The new receipt is number
// 5, the highest of 2026 plus one, and the 9 of the other year is ignored. Its date and year come
// from the fixed clock.
void DocumentsTest::receiptFromDocument()
{
    Fixture f;
    f.document(QStringLiteral("P-3"), kDay);
    f.line(QStringLiteral("P-3"), 2026, 3, 10, 20, QStringLiteral("Prima riga"));
    for (int i = 1; i < 25; ++i)
        f.line(QStringLiteral("P-3"), 2026, 1, i, 10, QStringLiteral("Riga %1").arg(i));
    QVERIFY(test::addReceipt(f.t.db(), {4, 2026, {}, "-"}));
    QVERIFY(test::addReceipt(f.t.db(), {9, 2025, {}, "-"}));
    test::ScriptedDialogs dialogs;
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    DocumentRow row;
    row.numero = QStringLiteral("P-3");
    row.data = kDay;

    const ReceiptOutcome r = creaRicevuta(f.t.db(), dialogs, clock, row);
    QVERIFY(r.created);
    QCOMPARE(r.number, 5);
    QCOMPARE(dialogs.messages(), QStringList({"Creata ricevuta N.5"}));
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Ricevuta:"));

    QSqlQuery q(f.t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT * FROM Ricevute WHERE ricevuta = 5")) && q.next());
    QCOMPARE(q.value(QStringLiteral("anno")).toInt(), 2026);
    QCOMPARE(q.value(QStringLiteral("data")).toString(), QStringLiteral("2026-12-12"));
    QCOMPARE(q.value(QStringLiteral("note")).toString(), QStringLiteral("Creata da documento: P-3 del 10/05/2026"));
    QCOMPARE(q.value(QStringLiteral("descr0")).toString(), QStringLiteral("Prima riga"));
    QCOMPARE(q.value(QStringLiteral("Q0")).toInt(), 3);
    QCOMPARE(q.value(QStringLiteral("iva0")).toDouble(), 10.0);
    QCOMPARE(q.value(QStringLiteral("importo0")).toDouble(), 12.0);
    QCOMPARE(q.value(QStringLiteral("totale0")).toDouble(), 36.0);
    // Slot 18 holds the nineteenth line, so at least 19 lines are copied into the receipt and that
    // slot is not NULL.
    QCOMPARE(q.value(QStringLiteral("descr18")).toString(), QStringLiteral("Riga 18"));
    QVERIFY(!q.value(QStringLiteral("descr18")).isNull());
}

// The only line is stored under 2025 while the document is of 2026, so the document counts as
// having no lines: one message, and no receipt row written.
void DocumentsTest::receiptNeedsLines()
{
    Fixture f;
    f.document(QStringLiteral("4"), kDay);
    f.line(QStringLiteral("4"), 2025); // not this document's year
    test::ScriptedDialogs dialogs;
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    DocumentRow row;
    row.numero = QStringLiteral("4");
    row.data = kDay;
    QVERIFY(!creaRicevuta(f.t.db(), dialogs, clock, row).created);
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages()[0].contains(QStringLiteral("nessuna ricevuta")));
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM Ricevute")), 0);
}

// The fixture holds DDT 12 of 10 May 2026 and quote P-2 of 1 February 2026. Opening is the number
// the document had when opened, empty for a new one. Duplicates are looked up within the year of
// the date, and a duplicate message names the existing number and date. Numbers are read by value,
// so 00 and P-00 count as 0. Each failed check adds its message with a trailing space, customer
// before note.
void DocumentsTest::headerValidation_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("preventivo");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    const QString ok = QStringLiteral("-\r\n");
    QTest::newRow("new, free") << "13" << false << kDay << ""
                               << "Rossi" << ok << true << "";
    QTest::newRow("empty") << "" << false << kDay << ""
                           << "Rossi" << ok << false << "Attenzione: Codice DDT Assente! ";
    QTest::newRow("duplicate DDT") << "12" << false << kDay << ""
                                   << "Rossi" << ok << false << "Attenzione: Codice DDT Duplicato! (12 - 10/05/2026)";
    QTest::newRow("duplicate quote") << "P-2" << true << kDay << ""
                                     << "Rossi" << ok << false
                                     << "Attenzione: Codice Preventivo Duplicato! (P-2 - 01/02/2026)";
    QTest::newRow("same number other year") << "12" << false << QDate(2025, 5, 1) << ""
                                            << "Rossi" << ok << true << "";
    QTest::newRow("own number unchanged") << "12" << false << kDay << "12"
                                          << "Rossi" << ok << true << "";
    QTest::newRow("renumbered onto another")
        << "12" << false << kDay << "7"
        << "Rossi" << ok << false << "Attenzione: Codice DDT Duplicato! (12 - 10/05/2026)";
    QTest::newRow("letters refused") << "12A" << false << kDay << ""
                                     << "Rossi" << ok << false << "Attenzione: Codice DDT non valido, solo cifre! ";
    const QString zeroDdt = QStringLiteral("Attenzione: Codice DDT non valido, deve essere maggiore di 0! ");
    const QString zeroQuote =
        QStringLiteral("Attenzione: Codice Preventivo non valido, il numero deve essere maggiore di 0! ");
    QTest::newRow("0 marks loose lines") << "0" << false << kDay << ""
                                         << "Rossi" << ok << false << zeroDdt;
    QTest::newRow("00 is 0") << "00" << false << kDay << ""
                             << "Rossi" << ok << false << zeroDdt;
    QTest::newRow("renumbered to 0") << "0" << false << kDay << "12"
                                     << "Rossi" << ok << false << zeroDdt;
    QTest::newRow("quote P-0") << "P-0" << true << kDay << ""
                               << "Rossi" << ok << false << zeroQuote;
    QTest::newRow("quote P-00") << "P-00" << true << kDay << ""
                                << "Rossi" << ok << false << zeroQuote;
    QTest::newRow("quote P-1 free") << "P-1" << true << kDay << ""
                                    << "Rossi" << ok << true << "";
    QTest::newRow("no customer") << "13" << false << kDay << ""
                                 << "" << ok << false << "Attenzione: Cliente Assente! ";
    QTest::newRow("no note") << "13" << false << kDay << ""
                             << "Rossi"
                             << "" << false << "Attenzione: Note Assenti! ";
    QTest::newRow("no customer, no note") << "13" << false << kDay << ""
                                          << ""
                                          << "" << false << "Attenzione: Cliente Assente! Attenzione: Note Assenti! ";
}

void DocumentsTest::headerValidation()
{
    QFETCH(QString, numero);
    QFETCH(bool, preventivo);
    QFETCH(QDate, data);
    QFETCH(QString, opening);
    QFETCH(QString, cliente);
    QFETCH(QString, note);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    Fixture f;
    f.document(QStringLiteral("12"), kDay);
    f.document(QStringLiteral("P-2"), QDate(2026, 2, 1));
    DocumentHeader h;
    h.numero = numero;
    h.preventivo = preventivo;
    h.data = data;
    h.cliente = cliente;
    // idCliente stays 1 in every row, so the no-customer rows fail on the empty customer name
    // alone.
    h.idCliente = 1;
    h.note = note;
    const HeaderCheck c = ddt::controllo(f.t.db(), h, opening);
    QCOMPARE(c.valid, valid);
    QCOMPARE(c.message, message);
}

// With nonFatturare set, IdFattura is stored as -1. Anno comes from the year of the date, and the
// carrier defaults to 0. The status line shows "Inserito:" and then customer and number.
void DocumentsTest::saveNewDocument()
{
    Fixture f;
    test::RecordingStatusLine status;
    DocumentHeader h;
    h.numero = QStringLiteral("1");
    h.data = kDay;
    h.idCliente = 4;
    h.cliente = QStringLiteral("Rossi");
    h.note = QStringLiteral("-\r\n");
    h.nonFatturare = true;
    const SaveResult r = ddt::inserisci(f.t.db(), h, status);
    QVERIFY2(r.saved, qPrintable(r.message));
    QCOMPARE(status.panels[0], QStringLiteral("Inserito:"));
    QCOMPARE(status.panels[1], QStringLiteral("Rossi - 1"));
    QSqlQuery q(f.t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT IdFattura, Anno, IDvettore, Destinazione FROM DDT")) && q.next());
    QCOMPARE(q.value(0).toInt(), -1);
    QCOMPARE(q.value(1).toInt(), 2026);
    QCOMPARE(q.value(2).toInt(), 0);
    QVERIFY(q.value(3).isNull()); // no destination: Null, never ""
    // Saving the same number again is refused.
    QVERIFY(!ddt::inserisci(f.t.db(), h, status).saved);
}

void DocumentsTest::textLimitsCountStoredLineEnds()
{
    Fixture f;
    test::RecordingStatusLine status;
    DocumentHeader h;
    h.numero = QStringLiteral("1");
    h.data = kDay;
    h.idCliente = 4;
    h.cliente = QStringLiteral("Rossi");
    // 250 characters on screen, 260 once each line end is CR LF.
    const QString tooLong = QString(QString(24, u'x') + QStringLiteral("\r\n")).repeated(10);
    QCOMPARE(tooLong.size(), 260);

    // The note is checked before the destination, so each limit is tested on its own: the note
    // first, then the destination with a short note.
    h.note = tooLong;
    SaveResult r = ddt::inserisci(f.t.db(), h, status);
    QVERIFY(!r.saved);
    QCOMPARE(r.message, QStringLiteral("Attenzione: Note troppo lunghe, al massimo 255 caratteri! "));

    h.note = QStringLiteral("-\r\n");
    h.destinazione = tooLong;
    r = ddt::inserisci(f.t.db(), h, status);
    QVERIFY(!r.saved);
    QCOMPARE(r.message, QStringLiteral("Attenzione: Destinazione troppo lunga, al massimo 255 caratteri! "));
    // Neither refused save left a header row behind.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDT")), 0);

    // 255 stored characters are accepted, so the limit includes the column's full size.
    h.destinazione = tooLong.left(255); // exactly the column's size
    r = ddt::inserisci(f.t.db(), h, status);
    QVERIFY2(r.saved, qPrintable(r.message));
}

// Renumbering must work both onto a DDT number and onto a quote number.
void DocumentsTest::renumberMovesLines_data()
{
    QTest::addColumn<QString>("newNumber");
    QTest::newRow("to another DDT number") << "15";
    QTest::newRow("to a quote number") << "P-5";
}

// DDT 12 exists in 2026 and in 2025, with two lines under 2026 and one under 2025. Saving the
// opened 2026 document under a new number moves only its own two lines and leaves the 2025 line
// under 12. The new destination is readable under the new number.
void DocumentsTest::renumberMovesLines()
{
    QFETCH(QString, newNumber);
    Fixture f;
    f.document(QStringLiteral("12"), kDay, 1, 0);
    f.document(QStringLiteral("12"), QDate(2025, 4, 4));
    f.line(QStringLiteral("12"), 2026);
    f.line(QStringLiteral("12"), 2026);
    f.line(QStringLiteral("12"), 2025);
    OpenedDocument opened = openDocument(f.t.db(), QStringLiteral("12"), kDay);
    QVERIFY(opened.found);
    DocumentHeader h = opened.header;
    h.cliente = QStringLiteral("Rossi");
    h.numero = newNumber;
    h.nonFatturare = true;
    h.destinazione = QStringLiteral("Via Roma 1");
    test::RecordingStatusLine status;
    const SaveResult r = ddt::aggiorna(f.t.db(), h, QStringLiteral("12"), status);
    QVERIFY2(r.saved, qPrintable(r.message));
    QCOMPARE(status.panels[0], QStringLiteral("Aggiornato:"));
    QSqlQuery q(f.t.db());
    q.prepare(QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = ? AND AnnoDDT = 2026"));
    q.addBindValue(newNumber);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    // Nothing is left under the old number for the next DDT 12 of the year to inherit.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = '12' AND AnnoDDT = 2026")), 0);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = '12' AND AnnoDDT = 2025")), 1);
    QCOMPARE(fornitoredest(f.t.db(), newNumber, kDay), QStringLiteral("Via Roma 1"));
    QCOMPARE(numbers(savedDocument(f.t.db(), r.numero, 2026)), QStringList({newNumber}));
    // nonFatturare turns the stored IdFattura from 0 into -1.
    if (newNumber == QLatin1String("15"))
        QCOMPARE(f.count(QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '15'")), -1);
}

void DocumentsTest::invoicedDdtOfAnotherYearKeepsItsInvoice()
{
    // DDT 8 of December 2025, invoiced in invoice 1 of January 2026: Anno holds 2026.
    Fixture f;
    f.customer(1, QStringLiteral("Rossi"));
    f.document(QStringLiteral("8"), QDate(2025, 12, 20), 1, 1);
    QVERIFY(f.t.exec(QStringLiteral("UPDATE DDT SET Anno = 2026, Destinazione = 'Cantiere Via Po 3'")));
    f.document(QStringLiteral("8"), QDate(2026, 2, 2)); // DDT 8 of 2026, open, no destination

    // Both DDT 8 rows have Anno 2026, so the date is what selects the invoiced one with its
    // destination.
    const OpenedDocument opened = openDocument(f.t.db(), QStringLiteral("8"), QDate(2025, 12, 20));
    QVERIFY(opened.found);
    QCOMPARE(opened.header.destinazione, QStringLiteral("Cantiere Via Po 3"));
    // fattann gives the invoice year 2026 for the invoiced DDT and 0 for the open one.
    QCOMPARE(fattann(f.t.db(), QStringLiteral("8"), QDate(2025, 12, 20)), qint64(2026));
    QCOMPARE(fattann(f.t.db(), QStringLiteral("8"), QDate(2026, 2, 2)), qint64(0));

    DocumentHeader h = opened.header;
    h.note = QStringLiteral("Consegnato");
    test::RecordingStatusLine status;
    const SaveResult r = ddt::aggiorna(f.t.db(), h, QStringLiteral("8"), status);
    QVERIFY2(r.saved, qPrintable(r.message));
    QSqlQuery q(f.t.db());
    // After the update the invoiced DDT keeps its Anno, destination and invoice; only the note
    // changes.
    QVERIFY(q.exec(QStringLiteral("SELECT Anno, Destinazione, IdFattura, note FROM DDT WHERE Data = '2025-12-20'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2026); // still in the body of invoice 1/2026
    QCOMPARE(q.value(1).toString(), QStringLiteral("Cantiere Via Po 3"));
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toString(), QStringLiteral("Consegnato"));
    // The other DDT 8 is untouched; count returns its Anno, 2026.
    QCOMPARE(f.count(QStringLiteral("SELECT Anno FROM DDT WHERE Data = '2026-02-02'")), 2026);
}

void DocumentsTest::invoiceYearOfTheDocument()
{
    // Invoice 5 exists in 2024 and in 2025; DDT 9 of 2025 is in 5/2025.
    Fixture f;
    // Invoice 5 exists in two years, and DDT 9 dated 2025 is expected to get 2025. IdFattura 0 or
    // -1 gives 0, and so does a date with no DDT 9.
    QVERIFY(test::addInvoice(f.t.db(), {5, "2024-03-01", 2024, "RD~30~~", {}, 1, "-"}));
    QVERIFY(test::addInvoice(f.t.db(), {5, "2025-03-01", 2025, "RD~30~~", {}, 1, "-"}));
    f.document(QStringLiteral("9"), QDate(2025, 2, 10), 1, 5);
    f.document(QStringLiteral("10"), QDate(2025, 2, 11), 1, 0);
    f.document(QStringLiteral("11"), QDate(2025, 2, 12), 1, -1);
    QCOMPARE(fattann(f.t.db(), QStringLiteral("9"), QDate(2025, 2, 10)), qint64(2025));
    QCOMPARE(fattann(f.t.db(), QStringLiteral("10"), QDate(2025, 2, 11)), qint64(0));
    QCOMPARE(fattann(f.t.db(), QStringLiteral("11"), QDate(2025, 2, 12)), qint64(0));
    QCOMPARE(fattann(f.t.db(), QStringLiteral("9"), QDate(2024, 2, 10)), qint64(0)); // no DDT 9 in 2024
}

void DocumentsTest::changeInAnotherYearSavesNothing()
{
    Fixture f;
    f.document(QStringLiteral("12"), kDay);
    DocumentHeader h = openDocument(f.t.db(), QStringLiteral("12"), kDay).header;
    h.cliente = QStringLiteral("Rossi");
    // Moving the date into 2027 makes the update look for DDT 12 in 2027, where it does not exist.
    // Nothing is saved, the 2026 row keeps its date and the status line stays empty.
    h.data = QDate(2027, 1, 2);
    test::RecordingStatusLine status;
    const SaveResult r = ddt::aggiorna(f.t.db(), h, QStringLiteral("12"), status);
    QVERIFY(!r.saved);
    QVERIFY(r.message.contains(QStringLiteral("non trovato")));
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDT WHERE Data = '2026-05-10'")), 1);
    QCOMPARE(status.panels[0], QString());
}

QTEST_GUILESS_MAIN(DocumentsTest)
#include "tst_documents.moc"
