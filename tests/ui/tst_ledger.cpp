// The accounting registers offscreen: opened from the customer register (one
// customer, every customer), the customer editor and the supplier register;
// a movement added, changed and deleted; the print.
#include "print/printsink.h"
#include "ui/documents/LedgerWindow.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerPrintPanel.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/registry/SupplierRegister.h"
#include "uiworld.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

namespace {

// Seeds customer 7, supplier 3, four customer movements and one supplier movement with two dates.
// Customer 7 has movements in March and May 2005, movement 4 belongs to customer 8 (June), and the
// supplier's falls in April; these are the month nodes the trees show.
bool addRows(const QSqlDatabase &db)
{
    return test::addCustomer(db, 7, "Rossi") && test::addSupplier(db, {3, "F", "Ferro"})
           && test::addInstalment(db, {1, 2005, 12, 7, "2005-03-02", 30, "Insoluto", {}})
           && test::addInstalment(db, {2, 2005, 0, 7, "2005-03-20", 100, "Pagato", "Acconto"})
           && test::addInstalment(db, {3, 2005, 0, 7, "2005-05-10", 20, "Insoluto", "Saldo"})
           && test::addInstalment(db, {4, 2005, 0, 8, "2005-06-01", 5, "Insoluto", "Altro"})
           && test::addSupplierDueDate(db, {1, {}, {}, 0, 3, "2005-04-02", "2005-04-30", 40, "Pagato", "Merce"});
}

// Texts of the top-level items in column 0; for the ledger tree these are "Tutte" and then the
// month nodes.
QStringList nodes(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

// Texts of column c of every top-level row, the balance row included.
QStringList column(const QTreeWidget *list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

} // namespace

class LedgerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_w.reset(); }
    void oneCustomerAddChangeDelete();
    void everyCustomer();
    void fromTheCustomerEditor();
    void supplierLedgerAndPrint();

private:
    // Opens the customer register, selects its first row and triggers Print, which shows the print
    // panel that holds the ledger entries.
    CustomerRegister *customers();
    // Finds a ledger window by object name in the MDI area: "Contabile" for customers,
    // "Contabilef" for suppliers; null if none is open.
    LedgerWindow *ledger(const char *name) const;
    // Runs one query and gives the first column of its first row; a query that fails or finds
    // nothing gives an invalid QVariant.
    QVariant stored(const QString &sql) const;

    std::unique_ptr<test::UiWorld> m_w;
};

void LedgerWindowTest::init()
{
    // The fixed date 12/12/2026 is the default date of a new movement, and it yields the
    // "dicembre-2026" node once one is added.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), addRows);
}

CustomerRegister *LedgerWindowTest::customers()
{
    m_w->main->trigger(ui::MainAction::Customers);
    auto *reg = qobject_cast<CustomerRegister *>(m_w->main->openRegister(ui::MainAction::Customers));
    reg->selectRow(0);
    reg->action(ui::RegisterAction::Print)->trigger();
    return reg;
}

LedgerWindow *LedgerWindowTest::ledger(const char *name) const
{
    return m_w->main->mdiArea()->findChild<LedgerWindow *>(QString::fromLatin1(name));
}

QVariant LedgerWindowTest::stored(const QString &sql) const
{
    QSqlQuery q(m_w->db.db());
    q.exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

void LedgerWindowTest::oneCustomerAddChangeDelete()
{
    CustomerRegister *reg = customers();
    emit reg->printPanel()->ledgerForCustomerEntry()->clicked();
    LedgerWindow *w = ledger("Contabile");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Contabilità:"));
    // The party's name comes first and is padded with 21 spaces; the all-customers ledger puts the
    // padding before its title.
    QCOMPARE(w->titleLabel()->text(), QStringLiteral("Rossi") + QString(21, ' '));
    QCOMPARE(nodes(w->tree()), (QStringList{"Tutte", "marzo-2005", "maggio-2005"}));
    QVERIFY(w->button(ui::LedgerWindow::Button::Add)->isEnabled());
    QVERIFY(!w->button(ui::LedgerWindow::Button::Change)->isEnabled());
    // Nothing is listed until a node is chosen, and with no row selected Change stays disabled.
    QCOMPARE(w->listView()->topLevelItemCount(), 0);

    w->chooseNode(1);
    QCOMPARE(w->periodLabel()->text(), QStringLiteral("Mese: marzo-2005"));
    QCOMPARE(column(w->listView(), 4), (QStringList{"Fattura: 12", "Acconto", "Totale: Eur.70,00"}));
    // The balance row is no movement.
    w->selectRow(2);
    QVERIFY(!w->button(ui::LedgerWindow::Button::Change)->isEnabled()
            && !w->button(ui::LedgerWindow::Button::Delete)->isEnabled());
    w->modifica();
    QVERIFY(!w->movementFrame()->isVisible());

    // Add: a non-number is refused in the frame, then the movement is stored.
    QTest::mouseClick(w->button(ui::LedgerWindow::Button::Add), Qt::LeftButton);
    QVERIFY(w->movementFrame()->isVisible());
    // A new movement starts at amount 0,00, description "-" and today's date, and its confirm
    // button reads "Inserisci".
    QCOMPARE(w->amountEdit()->text(), QStringLiteral("0,00"));
    QCOMPARE(w->descriptionEdit()->text(), QStringLiteral("-"));
    QCOMPARE(w->dateEdit()->date(), QDate(2026, 12, 12));
    QCOMPARE(w->confirmButton()->text(), QStringLiteral("Inserisci"));
    w->amountEdit()->setText("dieci");
    QTest::mouseClick(w->confirmButton(), Qt::LeftButton);
    // The frame stays open with the bad amount message, and no row with Id 5 is stored.
    QVERIFY(w->movementFrame()->isVisible());
    QCOMPARE(w->frameMessage()->text(), documents::ledgerBadAmountMessage());
    QVERIFY(stored("SELECT COUNT(*) FROM Scadenze WHERE Id = 5").toInt() == 0);
    w->amountEdit()->setText("25,5");
    w->descriptionEdit()->setText("Nuovo");
    // "25,5" is read with a decimal comma and stored as 25.5 for customer 7 with the state
    // Insoluto.
    QTest::mouseClick(w->confirmButton(), Qt::LeftButton);
    QVERIFY(!w->movementFrame()->isVisible());
    QCOMPARE(nodes(w->tree()), (QStringList{"Tutte", "marzo-2005", "maggio-2005", "dicembre-2026"}));
    // The tree gains the December node and the list is emptied until a node is chosen again.
    QCOMPARE(w->listView()->topLevelItemCount(), 0);
    QCOMPARE(stored("SELECT IdCliente || ' ' || Avere || ' ' || Stato FROM Scadenze WHERE Id = 5"),
             QVariant("7 25.5 Insoluto"));

    // Change its state, by double click.
    w->chooseNode(3);
    QTreeWidgetItem *added = w->listView()->topLevelItem(0);
    emit w->listView()->itemDoubleClicked(added, 0);
    // A double click opens the movement for update: the button reads "Aggiorna" and the amount
    // keeps its comma.
    QCOMPARE(w->confirmButton()->text(), QStringLiteral("Aggiorna"));
    QCOMPARE(w->amountEdit()->text(), QStringLiteral("25,5"));
    w->statoBox()->setCurrentText("Pagato");
    QTest::mouseClick(w->confirmButton(), Qt::LeftButton);
    QCOMPARE(stored("SELECT Stato FROM Scadenze WHERE Id = 5"), QVariant("Pagato"));

    // Delete it, after the question.
    w->chooseNode(3);
    w->selectRow(0);
    m_w->dialogs.yesNoAnswers = {true};
    QTest::mouseClick(w->button(ui::LedgerWindow::Button::Delete), Qt::LeftButton);
    // The question names the movement by its date and description.
    QCOMPARE(m_w->dialogs.shown.last().text, QStringLiteral("Sei sicuro di voler eliminare 12/12/2026 - Nuovo"));
    QCOMPARE(m_w->dialogs.shown.last().title, QStringLiteral("Avviso:"));
    QCOMPARE(stored("SELECT COUNT(*) FROM Scadenze WHERE Id = 5").toInt(), 0);
    // With its only movement gone, the December node leaves the tree.
    QCOMPARE(nodes(w->tree()), (QStringList{"Tutte", "marzo-2005", "maggio-2005"}));

    // A movement deleted meanwhile is reported on the status line.
    w->chooseNode(2);
    w->selectRow(0);
    QVERIFY(m_w->db.exec("DELETE FROM Scadenze WHERE Id = 3"));
    m_w->dialogs.yesNoAnswers = {true};
    w->elimina();
    // Deleting a movement already gone from the table only reports it on the second status panel.
    QCOMPARE(m_w->main->panel(2), documents::ledgerMissingMessage());
}

void LedgerWindowTest::everyCustomer()
{
    CustomerRegister *reg = customers();
    emit reg->printPanel()->ledgerForAllEntry()->clicked();
    LedgerWindow *w = ledger("Contabile");
    QCOMPARE(w->titleLabel()->text(), QString(21, ' ') + QStringLiteral("Tutti i Clienti"));
    // With every customer listed there is no single customer to add to, so Add is disabled.
    QVERIFY(!w->button(ui::LedgerWindow::Button::Add)->isEnabled());
    QCOMPARE(nodes(w->tree()), (QStringList{"Tutte", "marzo-2005", "maggio-2005", "giugno-2005"}));
    w->chooseNode(0);
    QCOMPARE(w->periodLabel()->text(), QStringLiteral("Tutte le scadenze"));
    // Node "Tutte" lists movements 1 to 4 followed by the balance row, whose column 0 holds "0".
    QCOMPARE(column(w->listView(), 0), (QStringList{"1", "2", "3", "4", "0"}));
    // Changing customer 8's movement keeps its customer.
    w->selectRow(3);
    QTest::mouseClick(w->button(ui::LedgerWindow::Button::Change), Qt::LeftButton);
    w->statoBox()->setCurrentText("Pagato");
    QTest::mouseClick(w->confirmButton(), Qt::LeftButton);
    QCOMPARE(stored("SELECT IdCliente || ' ' || Stato FROM Scadenze WHERE Id = 4"), QVariant("8 Pagato"));
}

void LedgerWindowTest::fromTheCustomerEditor()
{
    CustomerRegister *reg = customers();
    reg->modifica();
    // The editor's "cmdSituazione" button opens the ledger of the customer being edited.
    auto *situazione = reg->editor()->findChild<QPushButton *>("cmdSituazione");
    QVERIFY(situazione->isEnabled());
    QTest::mouseClick(situazione, Qt::LeftButton);
    LedgerWindow *w = ledger("Contabile");
    QVERIFY(w);
    QCOMPARE(w->partyId(), 7);
    // Customer 7 has only March and May, so its tree holds "Tutte" and those two months.
    QCOMPARE(nodes(w->tree()).size(), 3);
}

void LedgerWindowTest::supplierLedgerAndPrint()
{
    m_w->main->trigger(ui::MainAction::Suppliers);
    auto *reg = qobject_cast<SupplierRegister *>(m_w->main->openRegister(ui::MainAction::Suppliers));
    QTreeWidgetItem *ferro = reg->list()->topLevelItem(0);
    reg->list()->setCurrentItem(ferro);
    // The row is made current and its click signal emitted, after which the Manage action must be
    // enabled.
    emit reg->list()->itemClicked(ferro, 0);
    QAction *gestione = reg->action(ui::RegisterAction::Manage);
    QVERIFY(gestione->isEnabled());
    gestione->trigger();
    LedgerWindow *w = ledger("Contabilef");
    QVERIFY(w);
    QCOMPARE(w->titleLabel()->text(), QStringLiteral("Ferro") + QString(21, ' '));
    QCOMPARE(nodes(w->tree()), (QStringList{"Tutte", "aprile-2005"}));
    QCOMPARE(w->listView()->headerItem()->text(5), QStringLiteral("Attività"));
    w->chooseNode(1);
    // Column 9 holds the second date, and the balance row leaves it empty.
    QCOMPARE(column(w->listView(), 9), (QStringList{"30/04/2005", ""}));
    w->selectRow(0);
    w->modifica();
    // Opening a movement that has a second date checks the box and loads that date.
    QVERIFY(w->hasSecondDate()->isChecked());
    QCOMPARE(w->secondDateEdit()->date(), QDate(2005, 4, 30));

    const QString folder = m_w->dir.filePath("stampe");
    QDir().mkpath(folder);
    // Prints go to PDF files in a folder of the test, so the count below shows one print was
    // written.
    w->setPrintSinkFactory([folder] { return std::make_unique<print::PdfFileSink>(folder); });
    m_w->dialogs.yesNoAnswers = {true};
    QTest::mouseClick(w->button(ui::LedgerWindow::Button::Print), Qt::LeftButton);
    // The question names the period being printed, here the month node chosen above.
    QCOMPARE(m_w->dialogs.shown.last().text, QStringLiteral("Vuoi stampare la lista di Mese: aprile-2005?"));
    QCOMPARE(m_w->dialogs.shown.last().title, QStringLiteral("Stampa:"));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
}

QTEST_MAIN(LedgerWindowTest)
#include "tst_ledger.moc"
