/*
 * Drives the DDT and quote register through the main window in a test world whose clock is fixed
 * at 12 December 2026 at 10:00 and whose database is seeded with two customers, the quotes P-1 and
 * P-2, and DDT 4. init builds a fresh UiWorld before every test and cleanup destroys it, so no
 * test sees another's rows or windows. Each test reaches the register through openRegister. From
 * there it works the list, the toolbar actions or the DocumentHeaderWindow that nuova and modifica
 * return. It checks what the register lists, the status panels and the database rows left behind.
 */
#include "app/clock.h"
#include "db/schema.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SearchFrames.h"
#include "uiworld.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

// Registering RegisterAction as a metatype lets it be a QTest data column and be read back by
// QFETCH in the toolbar test.
Q_DECLARE_METATYPE(brevano::ui::RegisterAction)

class DocumentRegisterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFromToolbarWithThisYearsDdts();
    void toolbarButtonsAreTheirActions_data();
    void toolbarButtonsAreTheirActions();
    void newButtonOpensTheEntryWindow();
    void newQuoteIsProposedAndSaved();
    void newDdtCheckboxesAndCaption();
    void changeRenumbersAndDeleteAsks();
    void noteLimitCountsStoredLineEnds();
    void invoicedDdtOfAnotherYearKeepsDestinationAndYear();

private:
    DocumentRegister *openRegister();

    // One world per test: created in init, released in cleanup.
    std::unique_ptr<test::UiWorld> m_w;
};

void DocumentRegisterTest::init()
{
    // The fixed date makes "this year" 2026 and the current month 12, which the month frame and
    // the proposed header date are checked against. The && chain stops at the first insert that
    // fails and returns false. The later tests count on the quote series ending at P-2 and the DDT
    // series at 4.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addCustomer(db, 1, "Rossi") && test::addCustomer(db, 2, "Bianchi")
               && test::addDdt(db, {"P-1", 0, 1, "2026-03-01", 2026, 0, {}, "-"})
               && test::addDdt(db, {"P-2", 0, 1, "2026-03-02", 2026, 0, {}, "-"})
               && test::addDdt(db, {"4", 0, 2, "2026-03-03", 2026, 0, {}, "-"});
    });
}

void DocumentRegisterTest::cleanup()
{
    // Destroying the world takes its main window and every register and entry window with it
    // before the next init.
    m_w.reset();
}

DocumentRegister *DocumentRegisterTest::openRegister()
{
    // The Documents action is triggered first, and only then is the register window asked for.
    m_w->main->trigger(ui::MainAction::Documents);
    // qobject_cast returns nullptr if the window is not a DocumentRegister; only some callers
    // verify this.
    return qobject_cast<DocumentRegister *>(m_w->main->openRegister(ui::MainAction::Documents));
}

void DocumentRegisterTest::opensFromToolbarWithThisYearsDdts()
{
    // The list opens as an empty quick search fills it: this year's DDTs,
    // without the quotes.
    DocumentRegister *reg = openRegister();
    QVERIFY(reg);
    // One row, DDT 4: the quotes P-1 and P-2 are not in the initial listing.
    QCOMPARE(reg->list()->topLevelItemCount(), 1);
    QCOMPARE(reg->rows()[0].numero, QStringLiteral("4"));
    QCOMPARE(m_w->main->panel(1), QStringLiteral("DDT / Prev.:"));
    // With no row selected, the row actions start disabled.
    QVERIFY(!reg->action(ui::RegisterAction::Change)->isEnabled());
    QVERIFY(!reg->action(ui::RegisterAction::Manage)->isEnabled());

    // Quick search: Enter in the search field lists this year's DDTs.
    QTest::keyClick(reg->searchField(), Qt::Key_Return);
    QCOMPARE(reg->list()->topLevelItemCount(), 1);
    reg->selectRow(0);
    QCOMPARE(m_w->main->panel(1), QStringLiteral("DDT:"));
    // The second panel reads number and date, with the stored 2026-03-03 shown as 03/03/2026.
    QCOMPARE(m_w->main->panel(2), QStringLiteral("4 - 03/03/2026"));
    QVERIFY(reg->action(ui::RegisterAction::Delete)->isEnabled());
    QVERIFY(reg->action(ui::RegisterAction::Print)->isEnabled());

    // "Cerca per mese" opens on the current month; March lists DDT 4.
    reg->byMonthBox()->setChecked(true);
    QVERIFY(reg->monthFrame()->isVisible());
    // The month frame starts on the clock's month and year, not on the month of any listed DDT.
    QCOMPARE(reg->monthFrame()->month(), 12);
    QCOMPARE(reg->monthFrame()->year(), 2026);
    reg->monthFrame()->option(3)->setChecked(true);
    // The signal is emitted directly, so the search runs with March chosen without a click on a
    // search button.
    emit reg->monthFrame()->searchRequested();
    QCOMPARE(reg->rows().size(), 1);
    QCOMPARE(reg->rows()[0].numero, QStringLiteral("4"));
}

// Each row gives an action id, its toolbar caption and whether it needs a selected row. New is the
// only one that is enabled with no selection.
void DocumentRegisterTest::toolbarButtonsAreTheirActions_data()
{
    QTest::addColumn<ui::RegisterAction>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("needsRow");
    using A = ui::RegisterAction;
    QTest::newRow("Nuova") << A::New << QStringLiteral("Nuova") << false;
    QTest::newRow("Gestione") << A::Manage << QStringLiteral("Gestione") << true;
    QTest::newRow("Modifica") << A::Change << QStringLiteral("Modifica") << true;
    QTest::newRow("Elimina") << A::Delete << QStringLiteral("Elimina") << true;
    QTest::newRow("Stampa") << A::Print << QStringLiteral("Stampa") << true;
    QTest::newRow("Ricevuta") << A::Receipt << QStringLiteral("Ricevuta") << true;
}

void DocumentRegisterTest::toolbarButtonsAreTheirActions()
{
    QFETCH(ui::RegisterAction, id);
    QFETCH(QString, caption);
    QFETCH(bool, needsRow);
    DocumentRegister *reg = openRegister();
    // The toolbar is found by its object name "tb1".
    auto *bar = reg->findChild<QToolBar *>(QStringLiteral("tb1"));
    QVERIFY(bar);
    QAction *action = reg->action(id);
    QVERIFY(action);
    QVERIFY(bar->actions().contains(action));
    QCOMPARE(action->text(), caption);
    // Before any selection, an action is enabled exactly when it does not need a row.
    QCOMPARE(action->isEnabled(), !needsRow);
    reg->selectRow(0);
    QVERIFY(action->isEnabled());
    // A caption of another button's text changes nothing of what runs.
    action->setText(QStringLiteral("Altro"));
    QCOMPARE(reg->action(id), action);
}

void DocumentRegisterTest::newButtonOpensTheEntryWindow()
{
    // The "Nuova" button, clicked on the toolbar, opens the entry window.
    DocumentRegister *reg = openRegister();
    auto *bar = reg->findChild<QToolBar *>(QStringLiteral("tb1"));
    // A real mouse click on the toolbar's button for the action covers the toolbar wiring, not
    // just QAction::trigger.
    QWidget *button = bar->widgetForAction(reg->action(ui::RegisterAction::New));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The entry window is created as a child of the register, so findChild on the register finds
    // it.
    auto *opened = reg->findChild<DocumentHeaderWindow *>();
    QVERIFY(opened);
    QCOMPARE(opened->windowTitle(), QStringLiteral("Inserisci DDT /Preventivo:"));
    // The proposed number is 5, one past DDT 4; the quote numbers P-1 and P-2 play no part in it.
    QCOMPARE(opened->numberField()->text(), QStringLiteral("5"));
}

void DocumentRegisterTest::newQuoteIsProposedAndSaved()
{

    DocumentRegister *reg = openRegister();
    // With the quotes box ticked before nuova, the entry window opens on the quote series.
    reg->quotesBox()->setChecked(true);
    DocumentHeaderWindow *w = reg->nuova();
    QCOMPARE(w->windowTitle(), QStringLiteral("Inserisci DDT /Preventivo:"));
    // P-3 follows the seeded P-1 and P-2.
    QCOMPARE(w->numberField()->text(), QStringLiteral("P-3"));
    QVERIFY(w->quoteBox()->isChecked());
    // For a quote the caption reads "Pagamento:"; for a DDT it starts with "Destinazione".
    QCOMPARE(w->destinationCaption()->text(), QStringLiteral("Pagamento:"));
    QCOMPARE(w->saveButton()->text(), QStringLiteral("Inserisci"));
    QVERIFY(!w->saveButton()->isEnabled()); // no customer yet

    w->setCustomer(2, QStringLiteral("Bianchi"));
    QVERIFY(w->saveButton()->isEnabled());
    // QPointer clears when the window is deleted. QTRY_VERIFY keeps running the event loop until
    // that happens, so the window may close some time after the click.
    QPointer<DocumentHeaderWindow> guard(w);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    // After the save, the list holds just the new quote, with the customer name in column 2.
    QCOMPARE(reg->list()->topLevelItemCount(), 1);
    QCOMPARE(reg->list()->topLevelItem(0)->text(0), QStringLiteral("P-3"));
    QCOMPARE(reg->list()->topLevelItem(0)->text(2), QStringLiteral("Bianchi"));
    QCOMPARE(m_w->main->panel(1), QStringLiteral("Inserito:"));
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Bianchi - P-3"));
}

void DocumentRegisterTest::newDdtCheckboxesAndCaption()
{
    DocumentRegister *reg = openRegister();
    DocumentHeaderWindow *w = reg->nuova();
    QCOMPARE(w->numberField()->text(), QStringLiteral("5"));
    // The proposed date is the clock's date.
    QCOMPARE(w->dateField()->date(), QDate(2026, 12, 12));
    QVERIFY(w->destinationCaption()->text().startsWith(QStringLiteral("Destinazione")));
    w->notToInvoiceBox()->setChecked(true);
    w->quoteBox()->setChecked(true);
    // Ticking "Preventivo" clears "not to invoice" and switches the number to the quote series.
    QVERIFY(!w->notToInvoiceBox()->isChecked());
    QCOMPARE(w->numberField()->text(), QStringLiteral("P-3"));
    w->notToInvoiceBox()->setChecked(true);
    QVERIFY(!w->notToInvoiceBox()->isChecked()); // not while "Preventivo" is ticked
    w->quoteBox()->setChecked(false);
    // Unticking switches the number back to the DDT series, 5.
    QCOMPARE(w->numberField()->text(), QStringLiteral("5"));

    w->setCustomer(1, QStringLiteral("Rossi"));
    // Number 4 dated 03/03/2026 matches the seeded DDT 4, so the info line names the duplicate and
    // save stays disabled.
    w->numberField()->setText(QStringLiteral("4"));
    w->dateField()->setDate(QDate(2026, 3, 3));
    QCOMPARE(w->infoLine()->text(), QStringLiteral("Attenzione: Codice DDT Duplicato! (4 - 03/03/2026)"));
    QVERIFY(!w->saveButton()->isEnabled());
    w->close();
}

void DocumentRegisterTest::changeRenumbersAndDeleteAsks()
{
    // Adds a body line to DDT 4 so the renumber can show that the lines follow their header.
    QVERIFY(test::addDdtLine(m_w->db.db(), {1, "4", {}, 2026, 0, {}, "Tavolo", 1, 100, {}, {}, {}, {}, {}, 20}));
    DocumentRegister *reg = openRegister();
    QTest::keyClick(reg->searchField(), Qt::Key_Return);
    reg->selectRow(0);
    // modifica works on the selected row, so selectRow comes first.
    DocumentHeaderWindow *w = reg->modifica();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Aggiorna DDT:"));
    QCOMPARE(w->saveButton()->text(), QStringLiteral("Aggiorna"));
    // Changing an existing DDT does not allow switching it to a quote.
    QVERIFY(!w->quoteBox()->isEnabled());
    QVERIFY(w->saveButton()->isEnabled()); // its own number passes
    w->numberField()->setText(QStringLiteral("9"));
    QVERIFY(w->save());
    QCOMPARE(reg->rows().size(), 1);
    QCOMPARE(reg->rows()[0].numero, QStringLiteral("9"));
    QVERIFY(reg->rows()[0].hasLines); // the lines moved with it

    reg->selectRow(0);
    // The queued yes/no answers are consumed in order by the deletion's confirmations. Yes then no
    // leaves the DDT in place.
    m_w->dialogs.yesNoAnswers = {true, false};
    reg->trigger(ui::RegisterAction::Delete);
    QCOMPARE(reg->rows().size(), 1);
    m_w->dialogs.yesNoAnswers = {true, true};
    reg->trigger(ui::RegisterAction::Delete);
    // Two yeses delete the header, and the DDTd count of 0 shows the body line went with it.
    QCOMPARE(reg->list()->topLevelItemCount(), 0);
    QSqlQuery q(m_w->db.db());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DDTd")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void DocumentRegisterTest::noteLimitCountsStoredLineEnds()
{
    DocumentRegister *reg = openRegister();
    DocumentHeaderWindow *w = reg->nuova();
    w->setCustomer(1, QStringLiteral("Rossi"));
    QPlainTextEdit *note = w->noteField();
    note->clear();
    // Ten lines of 24 characters: 250 on screen, 260 once stored with CR LF.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClicks(note, QString(24, QChar(u'a' + i)));
        QTest::keyClick(note, Qt::Key_Return);
    }
    const QString stored = w->header().note;
    // The stored cap is 255 characters. Nine full lines take 9 × (24 + 2) = 234, which leaves 21
    // for the tenth line of j's, and its line end no longer fits.
    QCOMPARE(stored.size(), 255);
    QVERIFY(stored.endsWith(QString(21, u'j'))); // what went beyond was not taken
    // Typing at the start of a full note changes nothing: its end stays.
    note->moveCursor(QTextCursor::Start);
    QTest::keyClicks(note, QStringLiteral("Z"));
    QCOMPARE(w->header().note, stored);

    QVERIFY(w->saveButton()->isEnabled());
    // On failure, the info line's text is printed as the reason.
    QVERIFY2(w->save(), qPrintable(w->infoLine()->text()));
    QSqlQuery q(m_w->db.db());
    // The new DDT was proposed number 5, so its row is read back by that number.
    QVERIFY(q.exec(QStringLiteral("SELECT note FROM DDT WHERE Numero = '5'")) && q.next());
    QCOMPARE(q.value(0).toString(), stored);
}

void DocumentRegisterTest::invoicedDdtOfAnotherYearKeepsDestinationAndYear()
{
    // DDT 8 of December 2025 is in invoice 2 of January 2026.
    QVERIFY(test::addDdt(m_w->db.db(), {"8", 2, 1, "2025-12-20", 2026, 0, "Cantiere Via Po 3", "-"}));
    DocumentRegister *reg = openRegister();
    // With the current-year box unticked, the search is not limited to the current year and DDT 8,
    // dated 2025, can be listed.
    reg->currentYearBox()->setChecked(false);
    // Typing "8" then Return runs the quick search on that number.
    QTest::keyClicks(reg->searchField(), QStringLiteral("8"));
    QTest::keyClick(reg->searchField(), Qt::Key_Return);
    QCOMPARE(reg->rows().size(), 1);
    reg->selectRow(0);
    DocumentHeaderWindow *w = reg->modifica();
    QVERIFY(w);
    QCOMPARE(w->destinationField()->toPlainText(), QStringLiteral("Cantiere Via Po 3"));
    // Saving unchanged must keep the destination, the Anno of 2026 and the IdFattura of 2, all of
    // which the query reads back.
    QVERIFY(w->save());
    QSqlQuery q(m_w->db.db());
    QVERIFY(q.exec(QStringLiteral("SELECT Destinazione, Anno, IdFattura FROM DDT WHERE Numero = '8'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Cantiere Via Po 3"));
    QCOMPARE(q.value(1).toInt(), 2026);
    QCOMPARE(q.value(2).toInt(), 2);
}

QTEST_MAIN(DocumentRegisterTest)
#include "tst_documentregister.moc"
