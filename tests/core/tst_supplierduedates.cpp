// Supplier due dates: the list for a period with its totals, the correction
// of a movement and the lines of the due-date print.
#include "fixtures.h"
#include "print/lineprinter.h"
#include "registry/supplierduedates.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::registry;

namespace {

// The value date defaults to 1 November 2026. A null due date is passed through as NULL.
void addMovement(test::TempDatabase &tdb, qint64 id, qint64 supplier, const QVariant &due, double amount,
                 const QString &stato, const QVariant &description, const QString &valueDate = "2026-11-01")
{
    QVERIFY(test::addSupplierDueDate(tdb.db(), {id, {}, {}, 0, supplier, valueDate, due, amount, stato, description}));
}

// Three movements of Rossi: 200 paid, 50 and 30 unpaid (the last without text).
void threeMovements(test::TempDatabase &tdb)
{
    test::addSupplier(tdb.db(), {1, "F", "Rossi"});
    addMovement(tdb, 1, 1, "2026-11-05", 200, "Pagato", "Fattura 12");
    addMovement(tdb, 2, 1, "2026-11-20", 50, "Insoluto", "Saldo");
    addMovement(tdb, 3, 1, "2026-12-01", 30, "Insoluto", QVariant());
}

// The period used by most tests, 12 October 2026 to 12 January 2027. It is what
// dueDatesPeriodStart and dueDatesPeriodEnd give for 12 December 2026.
const QDate from(2026, 10, 12);
const QDate to(2027, 1, 12);

// The seven texts of a row, in on-screen column order.
QStringList columns(const SupplierDueDateRow &r)
{
    return {r.idText(),        r.dateText(),  r.descriptionText(), r.attivitaText(),
            r.passivitaText(), r.statoText(), r.dueDateText()};
}

// The column name is pasted into the statement and the Id is bound. An absent row gives
// "<missing>", so a test can check that nothing was written.
QString frameStato(test::TempDatabase &tdb, const QString &column, qint64 id)
{
    QSqlQuery q(tdb.db());
    q.prepare("SELECT " + column + " FROM ScadenzeF WHERE Id = ?");
    q.addBindValue(id);
    q.exec();
    return q.next() ? q.value(0).toString() : QString("<missing>");
}

} // namespace

class TestSupplierDueDates : public QObject {
    Q_OBJECT
private slots:
    void listAndTotals()
    {
        test::TempDatabase tdb;
        threeMovements(tdb);
        bool ok = false;
        const SupplierDueDates list = loadSupplierDueDates(tdb.db(), from, to, &ok);
        QVERIFY(ok);
        // Three movements plus one totals row.
        QCOMPARE(list.rows.size(), 4);
        QCOMPARE(columns(list.rows[0]),
                 (QStringList{"1", "01/11/2026", "Rossi - Fattura 12", "200", "0,00", "Pagato", "05/11/2026"}));
        QCOMPARE(columns(list.rows[1]),
                 (QStringList{"2", "01/11/2026", "Rossi - Saldo", "0,00", "50", "Insoluto", "20/11/2026"}));
        // A movement with no text has an empty description, even though its supplier has a name.
        QCOMPARE(list.rows[2].descriptionText(), QString());
        // The totals row shows paid minus unpaid: 200 − 80 = 120. It cannot be edited.
        QCOMPARE(columns(list.rows[3]), (QStringList{"-", "", "Totale: Eur.120,00", "200", "80", "-", ""}));
        QVERIFY(!list.rows[3].isEditable());
        QVERIFY(list.rows[0].isEditable());
    }

    void whatIsListedAndCounted()
    {
        test::TempDatabase tdb;
        // Movements of a supplier that no longer exists keep their own text.
        addMovement(tdb, 1, 9, "2026-10-12", 10, "Pagato", "primo giorno");
        addMovement(tdb, 2, 9, "2027-01-12", 20, "Insoluto", "ultimo giorno");
        addMovement(tdb, 3, 9, "2026-12-01", 99, "Sospeso", "stato sconosciuto");
        addMovement(tdb, 4, 9, QVariant(), 500, "Insoluto", "senza scadenza");
        addMovement(tdb, 5, 9, "2026-10-11", 70, "Pagato", "prima del periodo");
        addMovement(tdb, 6, 9, "2027-01-13", 70, "Insoluto", "dopo il periodo");
        const SupplierDueDates list = loadSupplierDueDates(tdb.db(), from, to);
        QStringList ids;
        for (const SupplierDueDateRow &r : list.rows)
            ids.append(r.idText());
        // Both ends of the period are included. Rows with no due date or a date outside the period
        // are left out. The rest are ordered by due date: 12 October, 1 December, 12 January.
        QCOMPARE(ids, (QStringList{"1", "3", "2", "-"}));
        // The supplier is missing, so the name part is empty but the " - " separator stays.
        QCOMPARE(list.rows[0].descriptionText(), QString(" - primo giorno"));
        // A "Sospeso" movement is listed with 0,00 on both sides and is left out of both totals,
        // so 10 − 20 gives −10.
        QCOMPARE(list.rows[1].attivitaText(), QString("0,00"));
        QCOMPARE(list.rows[1].passivitaText(), QString("0,00"));
        QCOMPARE(list.paidTotal, 10.0);
        QCOMPARE(list.unpaidTotal, 20.0);
        QCOMPARE(list.rows.last().descriptionText(), QString("Totale: Eur.-10,00"));

        const SupplierDueDates empty = loadSupplierDueDates(tdb.db(), QDate(2020, 1, 1), QDate(2020, 2, 1));
        // A period with no movements still yields the totals row.
        QCOMPARE(empty.rows.size(), 1);
        QCOMPARE(empty.rows[0].descriptionText(), QString("Totale: Eur.0,00"));
    }

    void period()
    {
        // The start is two calendar months before the given day and the end is one month after.
        QCOMPARE(dueDatesPeriodStart(QDate(2026, 12, 12)), QDate(2026, 10, 12));
        QCOMPARE(dueDatesPeriodEnd(QDate(2026, 12, 12)), QDate(2027, 1, 12));
        // Calendar months: the end of a longer month falls on the last day.
        QCOMPARE(dueDatesPeriodStart(QDate(2026, 4, 30)), QDate(2026, 2, 28));
        QCOMPARE(dueDatesPeriodEnd(QDate(2027, 1, 31)), QDate(2027, 2, 28));
    }

    void frameOfAMovement()
    {
        test::TempDatabase tdb;
        test::addSupplier(tdb.db(), {1, "F", "Rossi - Bianchi"});
        // Dashes in both the supplier name and the text check that the caption and movementText do
        // not split on " - ".
        addMovement(tdb, 1, 1, "2026-11-05", 12.5, "Sospeso", "Fattura - acconto");
        const SupplierDueDateRow row = loadSupplierDueDates(tdb.db(), from, to).rows.first();
        // The name and the text are kept apart, whatever blanks and dashes they hold.
        QCOMPARE(movementFrameCaption(row), QString("Movimento Contabile: Rossi - Bianchi "));
        QCOMPARE(row.movementText, QString("Fattura - acconto"));
        QCOMPARE(movementFrameAmount(row), 12.5);
    }

    void correction()
    {
        test::TempDatabase tdb;
        threeMovements(tdb);
        SupplierMovementEdit edit;
        edit.id = 2;
        edit.valueDate = QDate(2026, 11, 3);
        edit.dueDate = QDate(2026, 12, 24);
        // Italian format: the dot groups thousands and the comma is the decimal point, so this is
        // stored as 1234.5.
        edit.amountText = "1.234,5";
        edit.stato = "Pagato";
        edit.description = "Saldo corretto";
        QCOMPARE(updateSupplierMovement(tdb.db(), edit), MovementSaveOutcome::Saved);
        QCOMPARE(frameStato(tdb, "Descrizione", 2), QString("Saldo corretto"));
        // The value date goes to Scadenza and the due date to Scadenza1. Both are stored as ISO
        // text.
        QCOMPARE(frameStato(tdb, "Scadenza", 2), QString("2026-11-03"));
        QCOMPARE(frameStato(tdb, "Scadenza1", 2), QString("2026-12-24"));
        QCOMPARE(frameStato(tdb, "Avere", 2).toDouble(), 1234.5);
        QCOMPARE(frameStato(tdb, "Stato", 2), QString("Pagato"));
        // Movement 1 keeps its 200, so only the edited Id is updated.
        QCOMPARE(frameStato(tdb, "Avere", 1).toDouble(), 200.0);

        // No due date chosen: the stored one stays; a blank text becomes "-".
        edit.dueDate = QDate();
        // Text made only of blanks is stored as "-".
        edit.description = "   ";
        edit.amountText = "7";
        QCOMPARE(updateSupplierMovement(tdb.db(), edit), MovementSaveOutcome::Saved);
        QCOMPARE(frameStato(tdb, "Scadenza1", 2), QString("2026-12-24"));
        QCOMPARE(frameStato(tdb, "Descrizione", 2), QString("-"));

        // An amount that is not a number, or a movement gone: nothing written.
        edit.amountText = "12,3x";
        edit.description = "non salvato";
        // A bad amount writes nothing at all, not even the new description.
        QCOMPARE(updateSupplierMovement(tdb.db(), edit), MovementSaveOutcome::BadAmount);
        QCOMPARE(frameStato(tdb, "Descrizione", 2), QString("-"));
        edit.amountText = "5";
        edit.id = 42;
        QCOMPARE(updateSupplierMovement(tdb.db(), edit), MovementSaveOutcome::Missing);
        // A missing Id is not created by the update.
        QCOMPARE(frameStato(tdb, "Descrizione", 42), QString("<missing>"));
    }

    void printedLines()
    {
        test::TempDatabase tdb;
        threeMovements(tdb);
        print::LinePrinter printer;
        printSupplierDueDates(loadSupplierDueDates(tdb.db(), from, to), printer);
        // The separator line marks the description column and the two amount columns. It is
        // printed twice, under the column header.
        const QString separator =
            "                                                                     |             |           ";
        const QStringList expected = {
            "",
            "  Brevano - Stampa contabile scadenze fornitori: ",
            "Pagina: 1",
            "",
            "  Scadenza:    Descrizione:                                            | Attività:   | Passività:",
            "  " + separator,
            "  " + separator,
            "  05/11/2026                                         Rossi - Fattura 12|       200,00|         0,00",
            "  20/11/2026                                              Rossi - Saldo|         0,00|        50,00",
            "  01/12/2026                                                           |         0,00|        30,00",
            "                                                     Totale: Eur.120,00|       200,00|        80,00",
        };
        QCOMPARE(printer.texts(), expected);
        QVERIFY(printer.lines()[2].runs.first().underline);
        QVERIFY(!printer.lines()[1].runs.first().underline);
    }

    void printedLinesLongerThanTheirColumns()
    {
        // A list built by hand with no totals row, so the last printed line is this movement.
        SupplierDueDates list;
        SupplierDueDateRow row;
        row.id = 1;
        row.dueDate = QDate(2026, 12, 31);
        row.supplierName = QString(50, 'X');
        row.movementText = "0123456";
        row.hasMovementText = true;
        row.stato = "Pagato";
        row.attivita = 1234567890;
        list.rows.append(row);
        print::LinePrinter printer;
        printSupplierDueDates(list, printer);
        // A description and an amount wider than their columns are printed in full, pushing the
        // bars to the right.
        QCOMPARE(printer.texts().last(),
                 "  31/12/2026   " + QString(50, 'X') + " - 0123456| 1.234.567.890,00|         0,00");
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSupplierDueDates)
#include "tst_supplierduedates.moc"
