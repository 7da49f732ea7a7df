// The accounting registers: the month tree, the list with its balance row,
// movements added, changed and deleted, the print lines, and the invoice
// register reading the same rows.
#include "documents/invoiceregister.h"
#include "documents/ledger.h"
#include "fixtures.h"
#include "print/lineprinter.h"
#include "reports/ledgerprint.h"
#include "testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

// Registers LedgerKind with Qt's meta-type system so QTest::addColumn and QFETCH can carry it
// through the data-driven monthTree rows.
Q_DECLARE_METATYPE(brevano::documents::LedgerKind)

namespace {

// One movement to insert into either register; invoice 0 means no linked invoice, and secondDate
// is passed on only for suppliers.
struct Movement {
    qint64 id;
    qint64 party;
    QString date;
    double amount;
    QString stato;
    QVariant description;
    qint64 invoice = 0;
    QVariant secondDate = QVariant();
};

// Inserts the rows into the customers' instalments or the suppliers' due dates, depending on kind.
// Customer rows always get year 2005; supplier rows get two empty fields and the second date.
void add(test::TempDatabase &t, LedgerKind kind, const QList<Movement> &rows)
{
    QSqlDatabase db = t.db();
    // One transaction for all rows keeps the 3000-row load in failedReadIsAnError to a single
    // commit.
    db.transaction();
    for (const Movement &m : rows) {
        if (kind == LedgerKind::Customers)
            QVERIFY(
                test::addInstalment(db, {m.id, 2005, m.invoice, m.party, m.date, m.amount, m.stato, m.description}));
        else
            QVERIFY(test::addSupplierDueDate(
                db, {m.id, {}, {}, m.invoice, m.party, m.date, m.secondDate, m.amount, m.stato, m.description}));
    }
    QVERIFY(db.commit());
}

// Two movements in March 2005 and one in May for party 7; one in June for party 8.
const QList<Movement> kSpring = {
    {1, 7, "2005-05-10", 30, "Insoluto", "Saldo"},
    {2, 7, "2005-03-20", 100, "Pagato", "Acconto"},
    {3, 7, "2005-03-02", 12.5, "Insoluto", QVariant(), 12},
    {4, 8, "2005-06-01", 5, "Pagato", "Altro"},
};

// Flattens the tree to "key text" strings, for example "03-2005 marzo-2005", so a whole tree
// compares against one expected list.
QStringList texts(const LedgerTree &tree)
{
    QStringList out;
    for (const LedgerMonth &m : tree.months)
        out << m.key + " " + m.text;
    return out;
}

// Reads back the invoice, customer, date, amount, state and description of row id. An empty list
// means the row is absent, which the delete checks rely on.
QVariantList stored(test::TempDatabase &t, const QString &table, qint64 id)
{
    QSqlQuery q(t.db());
    q.prepare("SELECT IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione FROM " + table + " WHERE Id = ?");
    q.addBindValue(id);
    q.exec();
    if (!q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
            q.value(3).toDouble(),   q.value(4).toString(),   q.value(5).toString()};
}

} // namespace

class LedgerTest : public QObject {
    Q_OBJECT
private slots:
    void monthTree_data();
    void monthTree();
    void listWithBalanceRow();
    void supplierColumns();
    void insertChangeDelete();
    void badAmountIsRefused();
    void printLines();
    void stateChangeLowersResidual();
    void failedReadIsAnError();
};

// Each kind gets three rows over kSpring. Party 7 sees March and May. Party 0 stands for every
// party and adds party 8's June. Party 9 has no movements at all.
void LedgerTest::monthTree_data()
{
    QTest::addColumn<LedgerKind>("kind");
    QTest::addColumn<qint64>("party");
    QTest::addColumn<QStringList>("months");
    for (LedgerKind kind : {LedgerKind::Customers, LedgerKind::Suppliers}) {
        const char *k = kind == LedgerKind::Customers ? "customers" : "suppliers";
        QTest::addRow("%s: one party", k)
            << kind << qint64(7) << QStringList{"03-2005 marzo-2005", "05-2005 maggio-2005"};
        QTest::addRow("%s: every party", k)
            << kind << qint64(0) << QStringList{"03-2005 marzo-2005", "05-2005 maggio-2005", "06-2005 giugno-2005"};
        QTest::addRow("%s: no movements", k) << kind << qint64(9) << QStringList{};
    }
}

void LedgerTest::monthTree()
{
    QFETCH(LedgerKind, kind);
    QFETCH(qint64, party);
    QFETCH(QStringList, months);
    test::TempDatabase t;
    add(t, kind, kSpring);
    // Both kinds are built from the same four movements, so the two registers must group months
    // alike.
    const LedgerTree tree = ledgerTree(t.db(), kind, party);
    QVERIFY(tree.error.isEmpty());
    QCOMPARE(texts(tree), months);
    // Without movements not even "Tutte".
    QCOMPARE(tree.hasAll, !months.isEmpty());
}

void LedgerTest::listWithBalanceRow()
{
    test::TempDatabase t;
    add(t, LedgerKind::Customers, kSpring);
    const LedgerTree tree = ledgerTree(t.db(), LedgerKind::Customers, 7);
    QCOMPARE(monthLabel(tree.months[0]), QStringLiteral("Mese: marzo-2005"));

    const LedgerList march = loadLedger(t.db(), LedgerKind::Customers, 7, tree.months[0]);
    QVERIFY(march.error.isEmpty());
    // Party 7 has two March movements, listed by date: id 3 of the 2nd before id 2 of the 20th.
    // The balance row follows them.
    QCOMPARE(march.rows.size(), 3);
    // A movement with invoice 12 and no description shows "Fattura: 12". Its unpaid 12,5 sits in
    // the second amount column while the first shows 0,00.
    QCOMPARE(march.rows[0].columns(LedgerKind::Customers),
             (QStringList{"3", "12", "7", "02/03/2005", "Fattura: 12", "0,00", "12,5", "Insoluto", "02/03/2005"}));
    QCOMPARE(march.rows[1].columns(LedgerKind::Customers),
             (QStringList{"2", "0", "7", "20/03/2005", "Acconto", "100", "0,00", "Pagato", "20/03/2005"}));
    // The balance row nets paid against unpaid, 100 − 12,5 = 87,50, with both sums in the amount
    // columns and zero ids.
    QCOMPARE(march.rows[2].columns(LedgerKind::Customers),
             (QStringList{"0", "0", "0", "-", "Totale: Eur.87,50", "100", "12,5", "-", ""}));
    QVERIFY(!march.rows[2].isMovement());

    // Every month of every customer; paid 100 and unpaid 30 + 12,5.
    const LedgerList all = loadLedger(t.db(), LedgerKind::Customers, 0, std::nullopt);
    // Four movements of both customers plus one balance row.
    QCOMPARE(all.rows.size(), 5);
    // Paid is 100 + 5 = 105 and unpaid is 30 + 12,5 = 42,5, so the balance reads 105 − 42,5 =
    // 62,50.
    QCOMPARE(all.rows.last().descriptionText(), QStringLiteral("Totale: Eur.62,50"));
    QCOMPARE(all.paidTotal, 105.0);
    QCOMPARE(all.unpaidTotal, 42.5);

    // Paid 100,00 and unpaid 30,00 in a month.
    test::TempDatabase t2;
    // The 1000 of 1 June lies just past May. May's balance of 100 − 30 = 70,00 shows the month
    // keeps the 31st and excludes the next day.
    add(t2, LedgerKind::Customers,
        {{1, 7, "2005-05-03", 100, "Pagato", "a"},
         {2, 7, "2005-05-31", 30, "Insoluto", "b"},
         {3, 7, "2005-06-01", 1000, "Insoluto", "dopo"}});
    const LedgerMonth first = ledgerTree(t2.db(), LedgerKind::Customers, 7).months[0];
    const LedgerList may = loadLedger(t2.db(), LedgerKind::Customers, 7, first);
    QCOMPARE(may.rows.last().columns(LedgerKind::Customers),
             (QStringList{"0", "0", "0", "-", "Totale: Eur.70,00", "100", "30", "-", ""}));
    // A party without movements gets no rows, not even a balance row.
    QVERIFY(loadLedger(t2.db(), LedgerKind::Customers, 9, std::nullopt).rows.isEmpty());
}

void LedgerTest::supplierColumns()
{
    test::TempDatabase t;
    add(t, LedgerKind::Suppliers,
        {{1, 3, "2005-03-02", 40, "Pagato", "Merce", 0, "2005-04-30"}, {2, 3, "2005-03-05", 10, "Sospeso", "Altro"}});
    const LedgerList list = loadLedger(t.db(), LedgerKind::Suppliers, 3, std::nullopt);
    // Supplier rows have one more column than customer rows; the second date 30/04/2005 fills the
    // last two.
    QCOMPARE(list.rows[0].columns(LedgerKind::Suppliers),
             (QStringList{"1", "0", "3", "02/03/2005", "Merce", "40", "0,00", "Pagato", "30/04/2005", "30/04/2005"}));
    // A state other than the two shows no amount.
    QCOMPARE(list.rows[1].columns(LedgerKind::Suppliers),
             (QStringList{"2", "0", "3", "05/03/2005", "Altro", "", "", "Sospeso", "", ""}));
    // Only the Pagato 40 enters the totals and the Sospeso 10 is in neither, so the balance is 40
    // − 0 = 40,00.
    QCOMPARE(list.rows[2].columns(LedgerKind::Suppliers),
             (QStringList{"0", "0", "0", "-", "Totale: Eur.40,00", "40", "0", "-", "-", ""}));
}

void LedgerTest::insertChangeDelete()
{
    test::TempDatabase t;
    add(t, LedgerKind::Customers, kSpring);
    // With ids 1..4 in use, the customers' next id is 5; the empty suppliers table starts at 1.
    QCOMPARE(ultimaspesa(t.db(), LedgerKind::Customers), 5);
    QCOMPARE(ultimaspesa(t.db(), LedgerKind::Suppliers), 1);

    LedgerMovementEdit e;
    e.partyId = 7;
    e.date = QDate(2005, 7, 1);
    // The amount is read in Italian form, with a dot for thousands and a comma for decimals, so
    // "1.234,5" is stored as 1234.5.
    e.amountText = "1.234,5";
    e.stato = "Pagato";
    e.description = "  ";
    QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Customers, e), LedgerOutcome::Done);
    // A blank description is stored as "-", and the new row takes id 5 as ultimaspesa gave.
    QCOMPARE(stored(t, "Scadenze", 5), (QVariantList{0, 7, "2005-07-01", 1234.5, "Pagato", "-"}));

    // Changed from the every-customer view: the row keeps its customer.
    const LedgerList all = loadLedger(t.db(), LedgerKind::Customers, 0, std::nullopt);
    // Rows come in date order, so row 0 is movement 3 of 2 March; the 0 passed is the
    // every-customer view.
    LedgerMovementEdit change = editOf(all.rows[0], 0); // invoice 12's instalment
    QCOMPARE(change.amountText, QStringLiteral("12,5"));
    QCOMPARE(change.description, QStringLiteral("Fattura: 12"));
    change.stato = "Pagato";
    QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Customers, change), LedgerOutcome::Done);
    // Only the state changed; customer 7, invoice 12 and the generated description are written
    // back as they were.
    QCOMPARE(stored(t, "Scadenze", 3), (QVariantList{12, 7, "2005-03-02", 12.5, "Pagato", "Fattura: 12"}));
    // Changed from a customer's view: the row takes that customer.
    change.partyId = 8;
    QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Customers, change), LedgerOutcome::Done);
    QCOMPARE(stored(t, "Scadenze", 3).at(1), QVariant(qint64(8)));

    QCOMPARE(deleteLedgerMovement(t.db(), LedgerKind::Customers, 3), LedgerOutcome::Done);
    QVERIFY(stored(t, "Scadenze", 3).isEmpty());
    // Gone meanwhile: said, not silently ignored.
    QCOMPARE(deleteLedgerMovement(t.db(), LedgerKind::Customers, 3), LedgerOutcome::Missing);
    // Saving a row whose id no longer exists reports Missing instead of inserting it anew.
    QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Customers, change), LedgerOutcome::Missing);
    // The question names the movement by its date and description.
    QCOMPARE(ledgerDeleteQuestion(all.rows[1]), QStringLiteral("Sei sicuro di voler eliminare 20/03/2005 - Acconto"));

    // The supplier's second date is written only when one is set.
    e.secondDate = QDate(2005, 8, 31);
    // Both supplier saves insert new rows into the empty suppliers table, which take ids 1 and 2.
    QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Suppliers, e), LedgerOutcome::Done);
    e.secondDate = QDate();
    QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Suppliers, e), LedgerOutcome::Done);
    const LedgerList suppliers = loadLedger(t.db(), LedgerKind::Suppliers, 7, std::nullopt);
    QCOMPARE(suppliers.rows[0].secondDate, QDate(2005, 8, 31));
    QVERIFY(!suppliers.rows[1].secondDate.isValid());
    // The second row having id 2 confirms the second save inserted rather than overwrote the
    // first.
    QCOMPARE(suppliers.rows[1].id, 2);
}

void LedgerTest::badAmountIsRefused()
{
    test::TempDatabase t;
    add(t, LedgerKind::Customers, kSpring);
    // Empty, non-numeric, dot-decimal and multi-comma texts must each be refused.
    for (const char *typed : {"", "abc", "12.50", "1,2,3"}) {
        LedgerMovementEdit e;
        e.partyId = 7;
        e.date = QDate(2005, 7, 1);
        e.amountText = QString::fromLatin1(typed);
        e.stato = "Pagato";
        QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Customers, e), LedgerOutcome::BadAmount);
        // Setting id 1 turns the same save into a change of an existing row, which must be refused
        // too.
        e.id = 1;
        QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Customers, e), LedgerOutcome::BadAmount);
    }
    // Nothing was inserted, since the next id is still 5, and row 1 kept its 30.
    QCOMPARE(ultimaspesa(t.db(), LedgerKind::Customers), 5);
    QCOMPARE(stored(t, "Scadenze", 1).at(3), QVariant(30.0));
}

void LedgerTest::printLines()
{
    test::TempDatabase t;
    // An amount over ten million, plus an unpaid instalment of invoice 12 with no description.
    add(t, LedgerKind::Customers,
        {{1, 7, "2005-03-02", 12345678.9, "Pagato", "Grande"}, {2, 7, "2005-03-05", 30, "Insoluto", QVariant(), 12}});
    const LedgerList list = loadLedger(t.db(), LedgerKind::Customers, 7, std::nullopt);
    print::LinePrinter printer(QStringLiteral("Courier New"), 10, QPageLayout::Landscape);
    printLedger(LedgerKind::Customers, ledgerTitle("Rossi Mario"), allMonthsLabel(), list, printer);

    // Filler row under the head: blanks, with the two column separators where the head has them.
    const QString bar = QString(69, ' ') + "|" + QString(13, ' ') + "|" + QString(11, ' ');
    // The total description shows 12.345.678,90 − 30,00 = 12345648,90 without thousands dots,
    // unlike the amount columns.
    QCOMPARE(printer.texts(),
             (QStringList{
                 "",
                 "  Brevano - Stampa contabile cliente: Rossi Mario - Tutte le scadenze",
                 "",
                 "Pagina: 1",
                 "",
                 "  Data:        Descrizione:                                            | Attività:   | Passività:",
                 "  " + bar,
                 "  " + bar,
                 // Ten million or more: the amount is printed whole and widens its column.
                 "  02/03/2005   " + QString(50, ' ') + "Grande| 12.345.678,90|         0,00",
                 "  05/03/2005   " + QString(45, ' ') + "Fattura: 12|         0,00|        30,00",
                 "  -            " + QString(33, ' ') + "Totale: Eur.12345648,90| 12.345.678,90|        30,00",
             }));
    // The head, the filler and the 30,00 row keep their separators at columns 72 and 86. The
    // Grande and total rows are left out, because their 14-character amount pushes the second
    // separator to 87.
    for (int line : {5, 6, 9}) {
        QCOMPARE(printer.texts()[line].indexOf('|') + 1, 72);
        QCOMPARE(printer.texts()[line].indexOf('|', 72) + 1, 86);
    }
    // The title line is four runs; the party name and the fourth run are bold, the text between
    // them is not.
    const QList<print::TextRun> &head = printer.lines()[1].runs;
    QCOMPARE(head.size(), 4);
    QVERIFY(!head[0].bold && head[1].bold && !head[2].bold && head[3].bold);
    QCOMPARE(head[1].text, QStringLiteral("Rossi Mario"));
    // The page number line is underlined.
    QVERIFY(printer.lines()[3].runs[0].underline);
    QCOMPARE(ledgerPrintQuestion(monthLabel({"03-2005", "marzo-2005", QDate(2005, 3, 1)})),
             QStringLiteral("Vuoi stampare la lista di Mese: marzo-2005?"));

    // An empty supplier list: the title says "Fornitore", and the output stops after the head and
    // its two filler rows. That makes eight lines, with no balance row.
    print::LinePrinter supplier;
    printLedger(LedgerKind::Suppliers, ledgerTitle("Bianchi"), allMonthsLabel(), {}, supplier);
    QCOMPARE(supplier.texts()[1],
             QStringLiteral("  Brevano - Stampa contabile Fornitore: Bianchi - Tutte le scadenze"));
    QCOMPARE(supplier.texts().size(), 8);
}

void LedgerTest::stateChangeLowersResidual()
{
    test::TempDatabase t;
    test::addCustomer(t.db(), 7, "Rossi");
    // Invoice 12 of customer 7. Its two unpaid instalments, 60 and 40, make a residual of 100.
    test::addInvoice(t.db(), {12, "2005-02-10", 2005, "Bonifico~30~60~", {}, 7, "-"});
    add(t, LedgerKind::Customers,
        {{1, 7, "2005-03-10", 60, "Insoluto", QVariant(), 12}, {2, 7, "2005-04-10", 40, "Insoluto", QVariant(), 12}});
    InvoiceFilter f;
    f.number = 12;
    QCOMPARE(invoiceRows(t.db(), f).value(0).residuo.toDouble(), 100.0);

    const LedgerList list = loadLedger(t.db(), LedgerKind::Customers, 7, std::nullopt);
    // Marking the 60 instalment paid leaves a residual of 40, and the next due date moves to the
    // remaining instalment, 10 April.
    LedgerMovementEdit e = editOf(list.rows[0], 7);
    e.stato = "Pagato";
    QCOMPARE(saveLedgerMovement(t.db(), LedgerKind::Customers, e), LedgerOutcome::Done);
    const InvoiceRow row = invoiceRows(t.db(), f).value(0);
    QCOMPARE(row.residuo.toDouble(), 40.0);
    QCOMPARE(row.proxscad, QDate(2005, 4, 10));
}

void LedgerTest::failedReadIsAnError()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    test::TempDatabase t;
    QList<Movement> many;
    // 3000 rows spread over 50 customers and 700 days, enough for the damaged table to make reads
    // fail.
    for (int i = 1; i <= 3000; ++i)
        many.append({i, i % 50 + 1, QDate(2005, 1, 1).addDays(i % 700).toString(Qt::ISODate), 10, "Pagato", "x"});
    add(t, LedgerKind::Customers, many);
    t.damageTable("Scadenze", true);
    // Both the tree and the list report the error and return nothing, with no partial months or
    // rows.
    const LedgerTree tree = ledgerTree(t.db(), LedgerKind::Customers, 0);
    QVERIFY(!tree.error.isEmpty());
    QVERIFY(!tree.hasAll && tree.months.isEmpty());
    const LedgerList list = loadLedger(t.db(), LedgerKind::Customers, 0, std::nullopt);
    QVERIFY(!list.error.isEmpty());
    QVERIFY(list.rows.isEmpty());
}

QTEST_GUILESS_MAIN(LedgerTest)
#include "tst_ledger.moc"
