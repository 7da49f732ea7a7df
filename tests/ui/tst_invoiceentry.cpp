/*
 * Exercises the invoice header window and its instalment window on their own, without a register.
 * They run against a temporary database that init seeds with two customers, an open DDT for the
 * first, invoice 41 of 2026 and invoice 70 of 2025. Each test gets a fresh session, fresh scripted
 * dialogs and a fresh main window, and a fixed clock sets today to 20 January 2026. open() builds
 * a header window whose save callback appends number and year to m_saved, so a test can tell
 * whether a save reached the caller. value() reads a single field straight from the database to
 * check what was written.
 */
#include "app/clock.h"
#include "db/schema.h"
#include "documents/duedates.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/InstalmentWindow.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/shell/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

class InvoiceEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createReopenPlanAndPay();
    void validationAndCloseBox();
    void customerPickerAndTerms();
    void yearChangeInUpdateSavesNothing();
    void instalmentAmountRefusedAndDeletion();

private:
    InvoiceHeaderWindow *open();
    QVariant value(const QString &sql);

    // Holds the session's application and working folders, and is released last in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::TempDatabase> m_db;
    std::unique_ptr<Session> m_session;
    // Replaced in init so messages shown and queued answers do not carry over from one test to the
    // next.
    test::ScriptedDialogs m_dialogs;
    FixedClock m_clock{QDateTime(QDate(2026, 1, 20), QTime(10, 0))};
    std::unique_ptr<MainWindow> m_main;
    // One (number, year) pair per call of the save callback. It is cleared in init.
    QList<QPair<qint64, int>> m_saved;
};

void InvoiceEntryTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<test::TempDatabase>();
    QVERIFY(test::addCustomer(m_db->db(), {1, "Rossi", {}, {}, {}, {}, {}, {}, "Ri.Ba.~30~60~90"}));
    QVERIFY(test::addCustomer(m_db->db(), {2, "Bianchi", {}, {}, {}, {}, {}, {}, "Contanti"}));
    QVERIFY(test::addDdt(m_db->db(), {"4", 0, 1, "2026-01-03", 2026, 0, {}, "-"}));
    QVERIFY(test::addInvoice(m_db->db(), {41, "2026-01-10", 2026, "x~~~", 0, 2, "-"}));
    QVERIFY(test::addInvoice(m_db->db(), {70, "2025-12-30", 2025, "x~~~", 0, 2, "-"}));
    m_session = std::make_unique<Session>();
    m_session->setApplicationFolder(m_dir->filePath(QStringLiteral("bin")));
    m_session->setWorkingFolder(m_dir->path());
    QVERIFY(m_session->openDatabase(m_db->path(), nullptr));
    m_dialogs = test::ScriptedDialogs();
    m_main = std::make_unique<MainWindow>(*m_session, m_dialogs, m_clock);
    m_main->show();
    m_saved.clear();
}

void InvoiceEntryTest::cleanup()
{
    // Torn down in reverse order of creation, so the window goes before the session, and the
    // session before the database and folder it uses.
    m_main.reset();
    m_session.reset();
    m_db.reset();
    m_dir.reset();
}

InvoiceHeaderWindow *InvoiceEntryTest::open()
{
    auto *w = new InvoiceHeaderWindow(
        m_main->context(),
        [this](qint64 n, int y) {
            m_saved.append({n, y});
        },
        m_main.get());
    // Parented to the main window but flagged as a Window, so it shows as its own top-level window
    // while the main window still owns it.
    w->setWindowFlag(Qt::Window);
    return w;
}

QVariant InvoiceEntryTest::value(const QString &sql)
{
    QSqlQuery q(m_db->db());
    // A failed query or an empty result gives an invalid QVariant, which compares unequal to any
    // expected value.
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

void InvoiceEntryTest::createReopenPlanAndPay()
{
    // A new invoice: proposed number, today, no customer yet.
    InvoiceHeaderWindow *w = open();
    w->startNew();
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral("Inserimento Fatture:"));
    QCOMPARE(w->saveButton()->text(), QStringLiteral("Inserisci"));
    // 42 is consistent with one past 41, the only invoice seeded in 2026. Invoice 70 of 2025 plays
    // no part.
    QCOMPARE(w->numberField()->text(), QStringLiteral("42"));
    QCOMPARE(w->dateField()->date(), QDate(2026, 1, 20));
    QCOMPARE(w->noteField()->toPlainText(), QStringLiteral("-\n"));
    QVERIFY(w->paidBox()->isChecked());
    QVERIFY(!w->createButton()->isEnabled());
    QVERIFY(!w->dueDateFrame()->isVisible());
    QVERIFY(!w->saveButton()->isEnabled());
    // Kept for comparison: when reopened for update, the window grows to fit the due-date frame.
    const int insertHeight = w->height();

    QTest::mouseClick(w->pickerButton(), Qt::LeftButton);
    QVERIFY(w->pickerPanel()->isVisible());
    QCOMPARE(w->customerPicker()->topLevelItemCount(), 2);
    QTreeWidgetItem *rossi = w->customerPicker()->topLevelItem(0);
    w->customerPicker()->setCurrentItem(rossi);
    // The double click is emitted as a signal on column 1 instead of being simulated with the
    // mouse.
    emit w->customerPicker()->itemDoubleClicked(rossi, 1);
    QVERIFY(!w->pickerPanel()->isVisible());
    QCOMPARE(w->customerLabel()->text(), QStringLiteral("Rossi"));
    QCOMPARE(w->paymentField()->text(), QStringLiteral("Ri.Ba."));
    // Clearing the third days field leaves 30 and 60. The terms are stored as Ri.Ba.~30~60~, with
    // method and days joined by tildes and the empty slot kept.
    w->daysField(3)->clear(); // two instalments: 30 and 60 days
    QVERIFY(w->saveButton()->isEnabled());

    QPointer<InvoiceHeaderWindow> guard(w);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    // A successful save closes and deletes the window, and the QPointer turns null once that
    // happens.
    QTRY_VERIFY(!guard);
    QCOMPARE(m_saved.size(), 1);
    QCOMPARE(m_saved[0], qMakePair(qint64(42), 2026));
    QCOMPARE(value(QStringLiteral("SELECT Metodo FROM Fatture WHERE Fattura = 42")).toString(),
             QStringLiteral("Ri.Ba.~30~60~"));
    // The note typed as -\n is stored as -\r\n.
    QCOMPARE(value(QStringLiteral("SELECT note FROM Fatture WHERE Fattura = 42")).toString(), QStringLiteral("-\r\n"));

    // Lines worth 100,00 gross reach the invoice through the editor.
    QVERIFY(test::addDdtLine(m_db->db(), {1, "0", 2026, 0, 42, {}, {}, 1, 80, {}, {}, {}, {}, 0, 20}));
    QVERIFY(test::addDdtLine(m_db->db(), {2, "0", 2026, 0, 42, {}, {}, 1, 4, {}, {}, {}, {}, 0, 0}));

    // Reopened for update: the instalment frame and "Crea".
    w = open();
    // The date's year chooses which invoice numbered 42 is loaded.
    QVERIFY(w->startChange(42, QDate(2026, 1, 20)));
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral("Aggiorna Fattura:"));
    QCOMPARE(w->saveButton()->text(), QStringLiteral("Aggiorna"));
    QCOMPARE(m_main->panel(1), QStringLiteral("In modifica:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("42 - 20/01/2026"));
    QVERIFY(w->dueDateFrame()->isVisible());
    QVERIFY(w->height() > insertHeight);
    QVERIFY(w->createButton()->isEnabled());
    // The days fields are filled back from the stored terms: 30, 60 and a blank third.
    QCOMPARE(w->daysField(2)->text(), QStringLiteral("60"));
    QCOMPARE(w->daysField(3)->text(), QString());
    QCOMPARE(w->dueDateList()->topLevelItemCount(), 0);
    QCOMPARE(w->paidLabel()->text(), QStringLiteral("0"));

    // The paid box is cleared and a third term of 90 is added, so Crea makes three unpaid
    // instalments.
    w->paidBox()->setChecked(false);
    w->daysField(3)->setText(QStringLiteral("90"));
    QTest::mouseClick(w->createButton(), Qt::LeftButton);
    QTreeWidget *list = w->dueDateList();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("02/03/2026"));
    // 100,00 split three ways puts the extra cent on the first: 33,34 + 33,33 + 33,33 = 100,00.
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("33,34"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("33,33"));
    QCOMPARE(list->topLevelItem(2)->text(2), QStringLiteral("Insoluto"));
    QCOMPARE(list->topLevelItem(2)->text(4), QStringLiteral("Insoluto fattura: 42"));
    QVERIFY(!w->changeButton()->isEnabled());

    // Mark the second one paid in ScadenzeIns.
    w->selectInstalment(1);
    QVERIFY(w->changeButton()->isEnabled());
    InstalmentWindow *s = w->modifica();
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), QStringLiteral("Scadenza:"));
    QCOMPARE(s->saveButton()->text(), QStringLiteral("Aggiorna"));
    QCOMPARE(s->amountField()->text(), QStringLiteral("33,33"));
    QCOMPARE(s->stateList()->currentText(), QStringLiteral("Insoluto"));
    // Index 1 of the state list is the paid state, as the row shows after saving.
    s->stateList()->setCurrentIndex(1);
    // The description is left empty, and after saving the row reads Pagato fattura: 42. An empty
    // description is rebuilt from the new state and the invoice number.
    s->descriptionField()->clear();
    QPointer<InstalmentWindow> sGuard(s);
    QTest::mouseClick(s->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!sGuard);
    QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("Pagato"));
    QCOMPARE(list->topLevelItem(1)->text(4), QStringLiteral("Pagato fattura: 42"));
    QCOMPARE(w->paidLabel()->text(), QStringLiteral("33,33"));
    // 100,00 − 33,33 = 66,67 still due. The next due date is still the first, unpaid instalment.
    QCOMPARE(documents::residuo(m_db->db(), 42, 2026), 66.67);
    QCOMPARE(documents::proxscad(m_db->db(), 42, 2026), QDate(2026, 3, 2));

    // Saving writes the paid sum into the invoice.
    guard = w;
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    // Saving the header copies the paid sum into Pagata and stores the terms with the new 90.
    QCOMPARE(value(QStringLiteral("SELECT Pagata FROM Fatture WHERE Fattura = 42")).toDouble(), 33.33);
    QCOMPARE(value(QStringLiteral("SELECT Metodo FROM Fatture WHERE Fattura = 42")).toString(),
             QStringLiteral("Ri.Ba.~30~60~90"));
}

void InvoiceEntryTest::validationAndCloseBox()
{
    InvoiceHeaderWindow *w = open();
    w->startNew();
    w->show();
    w->setCustomer(2, QStringLiteral("Bianchi"), QStringLiteral("Contanti"));
    QVERIFY(w->saveButton()->isEnabled());

    w->numberField()->setText(QStringLiteral("41"));
    // 41 already exists in 2026, so the message names its date and saving is blocked.
    QCOMPARE(w->infoLine()->text(), QStringLiteral("Attenzione: Codice Fattura Duplicato! (41 - 10/01/2026)"));
    QVERIFY(!w->saveButton()->isEnabled());
    // Invoice 70 is a duplicate in 2025 while 41 is not, which shows the check follows the year of
    // the date field.
    w->dateField()->setDate(QDate(2025, 6, 1)); // the duplicate test looks in that year
    QCOMPARE(w->infoLine()->text(), QString());
    QVERIFY(w->saveButton()->isEnabled());
    w->numberField()->setText(QStringLiteral("70"));
    QVERIFY(w->infoLine()->text().startsWith(QStringLiteral("Attenzione: Codice Fattura Duplicato! (70")));

    w->numberField()->clear();
    QCOMPARE(w->infoLine()->text(), QStringLiteral("Attenzione: Codice Fattura Assente! "));
    // 4a is not a number, so the message calls it invalid and saving stays blocked.
    w->numberField()->setText(QStringLiteral("4a"));
    QVERIFY(w->infoLine()->text().contains(QStringLiteral("non valido")));
    QVERIFY(!w->saveButton()->isEnabled());
    w->numberField()->setText(QStringLiteral("43"));
    QVERIFY(w->saveButton()->isEnabled());

    // An empty note blocks saving just as a bad number does.
    w->noteField()->clear();
    QVERIFY(!w->saveButton()->isEnabled());
    QCOMPARE(w->infoLine()->text(), QStringLiteral("Attenzione: Note Assenti! "));
    w->noteField()->setPlainText(QStringLiteral("nota"));
    QVERIFY(w->saveButton()->isEnabled());

    // The close box asks before dropping what was typed; "Annulla" closes.
    QPointer<InvoiceHeaderWindow> guard(w);
    // With input typed, the close event is refused after the confirmation appears, and the window
    // stays open.
    QVERIFY(!w->close());
    QVERIFY(guard && w->isVisible());
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Sei sicuro di annullare l'inserimento?"));
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    // Only the two seeded invoices remain, and the callback never ran.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Fatture")).toInt(), 2);
    QVERIFY(m_saved.isEmpty());

    // A window with nothing typed closes by its close box.
    w = open();
    w->startNew();
    w->show();
    guard = w;
    // With nothing typed, the close box closes without asking.
    QVERIFY(w->close());
    QTRY_VERIFY(!guard);
}

void InvoiceEntryTest::customerPickerAndTerms()
{
    InvoiceHeaderWindow *w = open();
    w->startNew();
    w->show();
    // Typed before picking a customer, to see whether choosing one overwrites it.
    w->daysField(1)->setText(QStringLiteral("15"));
    QTest::mouseClick(w->pickerButton(), Qt::LeftButton);
    QTreeWidget *picker = w->customerPicker();
    QVERIFY(!picker->topLevelItem(0)->icon(0).isNull()); // Rossi has an open DDT
    QVERIFY(picker->topLevelItem(1)->icon(0).isNull());
    // Each typed key filters the picker, leaving only Bianchi.
    QTest::keyClicks(w->customerSearch(), QStringLiteral("bia"));
    QCOMPARE(picker->topLevelItemCount(), 1);
    QTreeWidgetItem *item = picker->topLevelItem(0);
    picker->setCurrentItem(item);
    emit picker->itemDoubleClicked(item, 1);
    QCOMPARE(w->customerLabel()->text(), QStringLiteral("Bianchi"));
    QCOMPARE(w->paymentField()->text(), QStringLiteral("Contanti"));
    QCOMPARE(w->daysField(1)->text(), QStringLiteral("15")); // no "~": the counts stay

    // "..." again lists everyone; a second click hides and empties the search.
    QTest::mouseClick(w->pickerButton(), Qt::LeftButton);
    QCOMPARE(picker->topLevelItemCount(), 2);
    QTest::keyClicks(w->customerSearch(), QStringLiteral("x"));
    QTest::mouseClick(w->pickerButton(), Qt::LeftButton);
    QVERIFY(!w->pickerPanel()->isVisible());
    QCOMPARE(w->customerSearch()->text(), QString());
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
}

void InvoiceEntryTest::yearChangeInUpdateSavesNothing()
{
    // A paid instalment of 10 for invoice 41, which the window shows as already paid.
    QVERIFY(test::addInstalment(m_db->db(), {1, 2026, 41, 2, "2026-02-02", 10, "Pagato", "-"}));
    InvoiceHeaderWindow *w = open();
    QVERIFY(w->startChange(41, QDate(2026, 1, 10)));
    w->show();
    QCOMPARE(w->paidLabel()->text(), QStringLiteral("10"));
    // Moving the date to 2027 makes the update look for invoice 41 in 2027, where it does not
    // exist. The save stops with a message and the window stays open.
    w->dateField()->setDate(QDate(2027, 1, 10));
    QVERIFY(w->saveButton()->isEnabled());
    QPointer<InvoiceHeaderWindow> guard(w);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QVERIFY(guard && w->isVisible());
    QCOMPARE(m_dialogs.messages(),
             QStringList{QStringLiteral("Fattura 41 non trovata nell'anno 2027: nessuna modifica salvata.")});
    QCOMPARE(value(QStringLiteral("SELECT Data FROM Fatture WHERE Fattura = 41")).toDate(), QDate(2026, 1, 10));
    const QVariant paid = value(QStringLiteral("SELECT Pagata FROM Fatture WHERE Fattura = 41"));
    // Pagata stays 0 rather than null, so the 10 already paid was not written either.
    QVERIFY(!paid.isNull());
    QCOMPARE(paid.toDouble(), 0.0);
    QVERIFY(m_saved.isEmpty());
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
}

void InvoiceEntryTest::instalmentAmountRefusedAndDeletion()
{
    InvoiceHeaderWindow *w = open();
    QVERIFY(w->startChange(41, QDate(2026, 1, 10)));
    w->show();
    // aggiungi opens an empty instalment for this invoice: today's date, unpaid, a description
    // built from state and number, and amount 0.
    InstalmentWindow *s = w->aggiungi();
    QVERIFY(s);
    QCOMPARE(s->saveButton()->text(), QStringLiteral("Inserisci"));
    QCOMPARE(s->dateField()->date(), QDate(2026, 1, 20));
    QCOMPARE(s->stateList()->currentText(), QStringLiteral("Insoluto"));
    QCOMPARE(s->descriptionField()->text(), QStringLiteral("Insoluto fattura: 41"));
    QCOMPARE(s->amountField()->text(), QStringLiteral("0"));
    s->amountField()->setText(QStringLiteral("dieci"));
    QPointer<InstalmentWindow> sGuard(s);
    // A non-numeric amount is refused with one message, the window stays open, and nothing is
    // inserted.
    QTest::mouseClick(s->saveButton(), Qt::LeftButton);
    QVERIFY(sGuard);
    QCOMPARE(m_dialogs.messages().size(), 1);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Scadenze")).toInt(), 0);

    // A dot for thousands and a comma for decimals are accepted. The list then shows 1250,5
    // without thousands grouping or trailing zero.
    s->amountField()->setText(QStringLiteral("1.250,50"));
    QTest::mouseClick(s->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!sGuard);
    QCOMPARE(w->dueDateList()->topLevelItemCount(), 1);
    QCOMPARE(w->dueDateList()->topLevelItem(0)->text(1), QStringLiteral("1250,5"));
    // Customer and year are joined into one string so a single comparison shows the instalment
    // took both from invoice 41: customer 2, year 2026.
    QCOMPARE(value(QStringLiteral("SELECT IdCliente || ' ' || Anno FROM Scadenze")).toString(),
             QStringLiteral("2 2026"));

    w->selectInstalment(0);
    // A no answer leaves the instalment in place.
    m_dialogs.yesNoAnswers = {false};
    QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
    QCOMPARE(w->dueDateList()->topLevelItemCount(), 1);
    // The prompt names the amount and state of the instalment being deleted.
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Sei sicuro di voler eliminare 1250,5 - Insoluto"));
    QCOMPARE(m_dialogs.shown.last().title, QStringLiteral("Avviso:"));
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
    QCOMPARE(w->dueDateList()->topLevelItemCount(), 0);
    // With the row gone nothing is selected, so both Elimina and Modifica go back to disabled.
    QVERIFY(!w->deleteButton()->isEnabled());
    QVERIFY(!w->changeButton()->isEnabled());
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
}

QTEST_MAIN(InvoiceEntryTest)
#include "tst_invoiceentry.moc"
