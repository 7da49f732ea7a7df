// The customer register and editor, offscreen: creating, editing and deleting
// customers through the windows, the quick search, payment terms, the pop-up
// menu and the customer prices.
#include "app/clock.h"
#include "fixtures.h"
#include "registry/customer.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerListModel.h"
#include "ui/registry/CustomerMenu.h"
#include "ui/registry/CustomerMenuEntry.h"
#include "ui/registry/CustomerPricesPanel.h"
#include "ui/registry/CustomerPrintPanel.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>

using namespace brevano;
using namespace brevano::ui;

// Each test function gets a fresh temporary database, a session on it, scripted dialogs, a fixed
// clock and a shown main window. The tests drive the customer register through that window.
class TestCustomerRegister : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createThroughEditor();
    void codeProblemsOnInfoLine();
    void fieldFocusAndLeaving();
    void editThroughEditor();
    void cancelEditor();
    void deleteYesAndNo();
    void quickSearch();
    void paymentTermsPanel();
    void paymentPickerInEditor();
    void popupMenu();
    void printPanel();
    void customerPrices();

private:
    CustomerRegister *openRegister();
    // Seeds a customer with a fixed address, payment terms "Bonifico~30", two-line notes joined by
    // CR LF and an art. 9 text. The editor tests read these values back field by field.
    void addCustomer(qint64 id, const QString &rs);
    template <typename T>
    T *child(QWidget *parent, const QString &name)
    {
        T *w = parent->findChild<T *>(name);
        // The warning names the missing child so a later null dereference can be traced. The
        // caller still receives null.
        if (!w)
            qWarning("missing child %s", qPrintable(name));
        return w;
    }
    // Delivers pending deleteLater deletions, so closed editors and menus are really gone before
    // checks such as !reg->editor().
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<test::TempDatabase> m_db;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<test::ScriptedDialogs> m_dialogs;
    // Pins "now" to a fixed date and time for the main window.
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<MainWindow> m_main;
};

void TestCustomerRegister::init()
{
    m_db = std::make_unique<test::TempDatabase>();
    m_session = std::make_unique<Session>();
    // Both folders point at the temporary database's folder, so nothing outside it is touched.
    m_session->setApplicationFolder(m_db->folder());
    m_session->setWorkingFolder(m_db->folder());
    QString error;
    QVERIFY2(m_session->openDatabase(m_db->path(), &error), qPrintable(error));
    m_dialogs = std::make_unique<test::ScriptedDialogs>();
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    // The main window takes the session, dialogs and clock by reference, so all three must outlive
    // it.
    m_main = std::make_unique<MainWindow>(*m_session, *m_dialogs, *m_clock);
    m_main->show();
}

void TestCustomerRegister::cleanup()
{
    // The main window goes first, then deferred deletions are flushed, all before the session and
    // database it refers to are released.
    m_main.reset();
    settle();
    m_session.reset();
    m_db.reset();
}

CustomerRegister *TestCustomerRegister::openRegister()
{
    m_main->trigger(ui::MainAction::Customers);
    // The cast gives null if the Customers slot holds some other widget type.
    return qobject_cast<CustomerRegister *>(m_main->openRegister(ui::MainAction::Customers));
}

void TestCustomerRegister::addCustomer(qint64 id, const QString &rs)
{
    QVERIFY(test::addCustomer(m_db->db(), {id, rs, "-", "Via Roma 1", "-", "-", "-", "-", "Bonifico~30",
                                           "prima\r\nseconda", "Esente art. 9"}));
}

void TestCustomerRegister::createThroughEditor()
{
    addCustomer(4, QStringLiteral("Verdi"));
    CustomerRegister *reg = openRegister();
    QVERIFY(reg);
    // Asking again returns the register already open rather than a second one.
    QCOMPARE(m_main->openRegister(ui::MainAction::Customers), reg);
    QCOMPARE(reg->model()->count(), 1);

    reg->action(ui::RegisterAction::New)->trigger();
    CustomerEditor *ed = reg->editor();
    QVERIFY(ed);
    QCOMPARE(ed->windowTitle(), QStringLiteral("Inserimento cliente nuovo:"));
    QCOMPARE(ed->saveButton()->text(), QStringLiteral("Inserisci"));
    // Saving stays disabled while the company name is empty.
    QVERIFY(!ed->saveButton()->isEnabled());
    // The details (customer prices) button is hidden until the customer exists.
    QVERIFY(child<QPushButton>(ed, QStringLiteral("cmdDettagli"))->isHidden());

    auto *name = child<QLineEdit>(ed, QStringLiteral("Text1"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Ros"));
    // The info line counts the characters used against the limit: "Ros" is 3 of 50.
    QCOMPARE(ed->info(), QStringLiteral("Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 3 )"));
    QTest::keyClicks(name, QStringLiteral("si Mario"));
    child<QLineEdit>(ed, QStringLiteral("Text10"))->setText(QStringLiteral("Ri.Ba."));
    child<QLineEdit>(ed, QStringLiteral("sca1"))->setText(QStringLiteral("30"));
    // Method and offsets are saved joined by '~' with a trailing separator, giving
    // "Ri.Ba.~30~60~".
    child<QLineEdit>(ed, QStringLiteral("sca2"))->setText(QStringLiteral("60"));
    QVERIFY(ed->saveButton()->isEnabled());
    QTest::mouseClick(ed->saveButton(), Qt::LeftButton);
    settle();
    QVERIFY(!reg->editor());

    QCOMPARE(m_main->panel(1), QStringLiteral("Inserito:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("Rossi Mario"));
    QCOMPARE(reg->model()->count(), 2);
    const registry::Customer &c = reg->model()->customer(1);
    // With 4 the only id present, the new customer is given 5.
    QCOMPARE(c.id, qint64(5));
    QCOMPARE(c.rs, QStringLiteral("Rossi Mario"));
    QCOMPARE(c.pagamento, QStringLiteral("Ri.Ba.~30~60~"));
    // Fields left untouched are stored as their "-" placeholders; for the notes that is "-"
    // followed by CR LF.
    QCOMPARE(c.note, QStringLiteral("-\r\n"));
    QCOMPARE(c.art9, QStringLiteral("-"));
}

void TestCustomerRegister::codeProblemsOnInfoLine()
{
    addCustomer(7, QStringLiteral("Rossi"));
    CustomerRegister *reg = openRegister();
    reg->nuovo();
    CustomerEditor *ed = reg->editor();
    child<QLineEdit>(ed, QStringLiteral("Text1"))->setText(QStringLiteral("Bianchi"));
    QVERIFY(ed->saveButton()->isEnabled());
    // Ticking Check1 shows the code box Text9. An empty code disables saving and is reported as
    // missing.
    child<QCheckBox>(ed, QStringLiteral("Check1"))->setChecked(true);
    QVERIFY(child<QLineEdit>(ed, QStringLiteral("Text9"))->isVisibleTo(ed));
    QCOMPARE(ed->info(), QStringLiteral("Attenzione: Codice cliente Assente! "));
    QVERIFY(!ed->saveButton()->isEnabled());
    child<QLineEdit>(ed, QStringLiteral("Text9"))->setText(QStringLiteral("7"));
    // controllo() rejects code 7 because customer 7 already holds it, and the info line names that
    // customer.
    QVERIFY(!ed->controllo());
    QCOMPARE(ed->info(), QStringLiteral("Attenzione: Codice cliente Duplicato! (7 - Rossi)"));
    child<QLineEdit>(ed, QStringLiteral("Text9"))->setText(QStringLiteral("12"));
    // Code 12 is free, so the check passes, and salva() stores the customer under that id.
    QVERIFY(ed->controllo());
    ed->salva();
    settle();
    QVERIFY(registry::findCustomer(m_db->db(), 12));
}

void TestCustomerRegister::fieldFocusAndLeaving()
{
    CustomerRegister *reg = openRegister();
    reg->nuovo();
    CustomerEditor *ed = reg->editor();
    // Focus events are sent straight to the widget, so the focus-in and focus-out handlers run
    // without real window focus offscreen.
    auto focus = [](QWidget *w, QEvent::Type type) {
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(w, &event);
    };
    auto *vat = child<QLineEdit>(ed, QStringLiteral("Text2"));
    focus(vat, QEvent::FocusIn);
    // Entering a field applies its highlight stylesheet; leaving removes it.
    QVERIFY(vat->styleSheet().contains(QStringLiteral("255, 255, 192")));
    // Under the field's line, why "Inserisci" is disabled.
    QCOMPARE(ed->info(), QStringLiteral("Partita Iva, massima lunghezza ( 16 ), spazi usati ( 1 )\n"
                                        "Attenzione: Ragione Sociale Assente! "));
    vat->clear();
    // A field left empty gets its "-" placeholder back on focus-out.
    focus(vat, QEvent::FocusOut);
    QCOMPARE(vat->text(), QStringLiteral("-"));
    QVERIFY(!vat->styleSheet().contains(QStringLiteral("255, 255, 192")));

    // The offsets and the code box stay empty when left empty.
    auto *offset = child<QLineEdit>(ed, QStringLiteral("sca1"));
    focus(offset, QEvent::FocusIn);
    focus(offset, QEvent::FocusOut);
    QCOMPARE(offset->text(), QString());
    auto *notes = child<QPlainTextEdit>(ed, QStringLiteral("Text8"));
    notes->clear();
    focus(notes, QEvent::FocusOut);
    // Notes left empty become "-" plus a line break.
    QCOMPARE(notes->toPlainText(), QStringLiteral("-\n"));

    auto *cancel = child<QPushButton>(ed, QStringLiteral("Command2"));
    focus(cancel, QEvent::FocusIn);
    // The byte count here matches the one the cancel question reports for a new, untouched
    // customer.
    QCOMPARE(ed->info(), QStringLiteral("Annulla l'inserimento dei dati: Bytes ( 10 )"));
    QVERIFY(cancel->styleSheet().contains(QStringLiteral("255, 192, 192")));
}

void TestCustomerRegister::editThroughEditor()
{
    addCustomer(7, QStringLiteral("Rossi"));
    CustomerRegister *reg = openRegister();
    // Change stays disabled until a row is selected.
    QVERIFY(!reg->action(ui::RegisterAction::Change)->isEnabled());
    QVERIFY(reg->selectRow(0));
    // Selecting a row writes "cliente:" and the name into the status panels.
    QCOMPARE(m_main->panel(1), QStringLiteral("cliente:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("Rossi"));
    QVERIFY(reg->action(ui::RegisterAction::Change)->isEnabled());
    reg->action(ui::RegisterAction::Change)->trigger();
    QCOMPARE(m_main->panel(1), QStringLiteral("In modifica:"));
    CustomerEditor *ed = reg->editor();
    QVERIFY(ed);
    QCOMPARE(ed->windowTitle(), QStringLiteral("Aggiorna Cliente:"));
    QCOMPARE(ed->saveButton()->text(), QStringLiteral("Aggiorna"));
    QVERIFY(ed->saveButton()->isEnabled());
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("Text3"))->text(), QStringLiteral("Via Roma 1"));
    // The stored "Bonifico~30" is split on '~' into the method, the first offset and an empty
    // second offset.
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("Text10"))->text(), QStringLiteral("Bonifico"));
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("sca1"))->text(), QStringLiteral("30"));
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("sca2"))->text(), QString());
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("Text14"))->text(), QStringLiteral("Esente art. 9"));
    // The stored CR LF appears as a single line break in the editor.
    QCOMPARE(child<QPlainTextEdit>(ed, QStringLiteral("Text8"))->toPlainText(), QStringLiteral("prima\nseconda"));

    // Its own code in "Definisci Cliente:" is no duplicate.
    child<QCheckBox>(ed, QStringLiteral("Check1"))->setChecked(true);
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("Text9"))->text(), QStringLiteral("7"));
    QVERIFY(ed->controllo());

    child<QLineEdit>(ed, QStringLiteral("Text1"))->setText(QStringLiteral("Rossi Srl"));
    QTest::mouseClick(ed->saveButton(), Qt::LeftButton);
    settle();
    QVERIFY(!reg->editor());
    QCOMPARE(m_main->panel(1), QStringLiteral("Aggiornato:"));
    // Status panel 2 still carries the name from selection time, while the model holds the new
    // one.
    QCOMPARE(m_main->panel(2), QStringLiteral("Rossi"));
    QCOMPARE(reg->model()->count(), 1);
    QCOMPARE(reg->model()->customer(0).rs, QStringLiteral("Rossi Srl"));
    // The notes are written back with CR LF.
    QCOMPARE(reg->model()->customer(0).note, QStringLiteral("prima\r\nseconda"));
}

void TestCustomerRegister::cancelEditor()
{
    CustomerRegister *reg = openRegister();
    // "Modifica" > "Nuovo" (Ctrl+N) is not this register's: its own button is.
    m_main->newRecord();
    QVERIFY(!reg->editor());
    reg->action(ui::RegisterAction::New)->trigger();
    CustomerEditor *ed = reg->editor();
    QVERIFY(ed);
    // The first annulla() uses up "No" and keeps the editor open; the second uses "Sì" and closes
    // it.
    m_dialogs->yesNoAnswers = {false, true};
    ed->annulla();
    QVERIFY(reg->editor());
    // Seven "-" and the notes' "-" CR LF.
    QCOMPARE(m_dialogs->shown.last().text, QStringLiteral("Sei sicuro di annullare l'inserimento - Bytes ( 10 )"));
    QCOMPARE(m_dialogs->shown.last().title, QStringLiteral("Avviso!"));
    ed->annulla();
    settle();
    QVERIFY(!reg->editor());
    QCOMPARE(m_main->panel(1), QStringLiteral("cliente:"));
    // The cancelled insert leaves registry::ultimoforn at 1.
    QCOMPARE(registry::ultimoforn(m_db->db()), qint64(1));
}

void TestCustomerRegister::deleteYesAndNo()
{
    addCustomer(3, QStringLiteral("Bianchi"));
    addCustomer(7, QStringLiteral("Rossi"));
    QVERIFY(test::addInvoice(m_db->db(), {1, {}, 2026, {}, {}, 7}));
    CustomerRegister *reg = openRegister();
    // Row 1 is Rossi, which sorts after Bianchi by name.
    QVERIFY(reg->selectRow(1));

    // Answering "No" leaves the list, the selection and the Delete action as they were.
    m_dialogs->yesNoAnswers = {false};
    reg->action(ui::RegisterAction::Delete)->trigger();
    QCOMPARE(m_dialogs->shown.last().text, QStringLiteral("Sei sicuro di voler eliminare Rossi"));
    QCOMPARE(m_dialogs->shown.last().title, QStringLiteral("Avviso:"));
    QCOMPARE(m_main->panel(1), QStringLiteral("cliente:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("Rossi"));
    QCOMPARE(reg->model()->count(), 2);
    QVERIFY(reg->action(ui::RegisterAction::Delete)->isEnabled());

    m_dialogs->yesNoAnswers = {true};
    reg->action(ui::RegisterAction::Delete)->trigger();
    QCOMPARE(m_main->panel(1), QStringLiteral("In eliminazione:"));
    QCOMPARE(reg->model()->count(), 1);
    QCOMPARE(reg->model()->customer(0).rs, QStringLiteral("Bianchi"));
    // Delete turns off once the selected row is gone.
    QVERIFY(!reg->action(ui::RegisterAction::Delete)->isEnabled());
    QSqlQuery q(m_db->db());
    // The invoice still names customer 7, so deleting the customer leaves its invoices in place.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Fatture WHERE ClienteId = 7")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestCustomerRegister::quickSearch()
{
    addCustomer(9, QStringLiteral("Romano"));
    addCustomer(3, QStringLiteral("Rossi"));
    addCustomer(5, QStringLiteral("Ferro"));
    addCustomer(12, QStringLiteral("D'Amico"));
    CustomerRegister *reg = openRegister();
    auto *sort = child<QComboBox>(reg, QStringLiteral("cmbOrdina"));
    // Sorted by ID, "ro" matches Rossi (3) and Romano (9) but not Ferro, whose "ro" is not at the
    // start. Matching goes by the start of the name and ignores case.
    sort->setCurrentText(QStringLiteral("ID"));
    QTest::keyClicks(reg->searchText(), QStringLiteral("ro"));
    QCOMPARE(reg->model()->count(), 2);
    QCOMPARE(reg->model()->customer(0).rs, QStringLiteral("Rossi"));
    QCOMPARE(reg->model()->customer(1).rs, QStringLiteral("Romano"));
    // An apostrophe in the search text still finds D'Amico.
    reg->searchText()->setText(QStringLiteral("D'A"));
    QCOMPARE(reg->model()->count(), 1);
    QCOMPARE(reg->model()->customer(0).id, qint64(12));

    // The arrow keys show the newly selected name.
    reg->searchText()->clear();
    reg->list()->setFocus();
    // With the filter cleared, Down moves to row 1, and the status panel follows the selection.
    QTest::keyClick(reg->list(), Qt::Key_Down);
    QCOMPARE(m_main->panel(2), reg->model()->customer(1).rs);
    reg->searchText()->setText(QStringLiteral("D'A"));

    // Keypad minus in the list goes to the search text.
    reg->list()->setFocus();
    QTest::keyClick(reg->list(), Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(reg->searchText()->text(), QStringLiteral("D'A"));
    // QTRY_VERIFY waits because the focus change is only seen once the event loop runs.
    QTRY_VERIFY(reg->searchText()->hasFocus());

    // The toolbar shows everyone again with both choices back on "Ragione Sociale".
    m_main->trigger(ui::MainAction::Customers);
    // All 4 customers again means the toolbar also cleared the search filter.
    QCOMPARE(reg->model()->count(), 4);
    QCOMPARE(sort->currentText(), QStringLiteral("Ragione Sociale"));
}

void TestCustomerRegister::paymentTermsPanel()
{
    CustomerRegister *reg = openRegister();
    reg->action(ui::RegisterAction::Payments)->trigger();
    QWidget *panel = reinterpret_cast<QWidget *>(reg->paymentTermsPanel());
    QVERIFY(panel->isVisible());
    auto *list = child<QTreeWidget>(panel, QStringLiteral("Lv2"));
    auto *aggiorna = child<QPushButton>(panel, QStringLiteral("cmdAggiorna"));
    auto *elimina = child<QPushButton>(panel, QStringLiteral("cmdElimina"));
    // With no row selected, neither Update nor Delete can be used.
    QVERIFY(!aggiorna->isEnabled() && !elimina->isEnabled());

    child<QPushButton>(panel, QStringLiteral("cmdInserisci"))->click();
    QVERIFY(child<QWidget>(panel, QStringLiteral("frameMetodo"))->isVisible());
    child<QLineEdit>(panel, QStringLiteral("txtDescrizione"))->setText(QStringLiteral("Rimessa diretta"));
    child<QPushButton>(panel, QStringLiteral("cmdOk"))->click();
    QCOMPARE(list->topLevelItemCount(), 1);
    // A description with no offsets is stored with three empty '~' fields.
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("Rimessa diretta~~~"));

    // Click the row, "Aggiorna", change an offset, "Ok": the row is rewritten.
    emit list->itemClicked(list->topLevelItem(0), 1);
    QVERIFY(aggiorna->isEnabled() && elimina->isEnabled());
    aggiorna->click();
    // Delete is disabled while a row is being rewritten.
    QVERIFY(!elimina->isEnabled());
    child<QLineEdit>(panel, QStringLiteral("txtGiorni1"))->setText(QStringLiteral("30"));
    child<QPushButton>(panel, QStringLiteral("cmdOk"))->click();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("Rimessa diretta~30~~"));

    emit list->itemClicked(list->topLevelItem(0), 1);
    m_dialogs->yesNoAnswers = {true};
    elimina->click();
    // The question quotes the whole stored string, offsets included.
    QCOMPARE(m_dialogs->shown.last().text, QStringLiteral("Sei sicuro di voler eliminare Rimessa diretta~30~~"));
    QCOMPARE(list->topLevelItemCount(), 0);

    // The same action toggles the panel, so triggering it a second time hides it.
    reg->action(ui::RegisterAction::Payments)->trigger();
    QVERIFY(!panel->isVisible());
}

void TestCustomerRegister::paymentPickerInEditor()
{
    QVERIFY(test::addPaymentTerm(m_db->db(), 1, "Ri.Ba.~30~60~"));
    QVERIFY(test::addPaymentTerm(m_db->db(), 2, "Rimessa diretta~~~"));
    QVERIFY(test::addPaymentTerm(m_db->db(), 3, "Bonifico~30~~"));
    CustomerRegister *reg = openRegister();
    reg->nuovo();
    CustomerEditor *ed = reg->editor();
    ed->togglePaymentPicker();
    auto *list = child<QTreeWidget>(ed, QStringLiteral("lvPagamenti"));
    QCOMPARE(list->topLevelItemCount(), 3);
    child<QLineEdit>(ed, QStringLiteral("txtCerca"))->setText(QStringLiteral("ri"));
    // Typing in the search box filters the picker to 2 of the 3 terms.
    QCOMPARE(list->topLevelItemCount(), 2);
    // Index 0 of the filtered list is "Ri.Ba.~30~60~". Picking it fills the method and both
    // offsets, hides the picker and clears its search.
    ed->pickPaymentTerms(0);
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("Text10"))->text(), QStringLiteral("Ri.Ba."));
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("sca1"))->text(), QStringLiteral("30"));
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("sca2"))->text(), QStringLiteral("60"));
    QVERIFY(child<QWidget>(ed, QStringLiteral("paymentPicker"))->isHidden());
    QCOMPARE(child<QLineEdit>(ed, QStringLiteral("txtCerca"))->text(), QString());
}

void TestCustomerRegister::popupMenu()
{
    addCustomer(3, QStringLiteral("Bianchi"));
    addCustomer(7, QStringLiteral("Rossi"));
    CustomerRegister *reg = openRegister();
    QVERIFY(reg->selectRow(1));
    reg->showMenu(QPoint(100, 100));
    CustomerMenu *menu = reg->menu();
    QVERIFY(menu);
    // The menu only reaches its grown state after the event loop has run, so the check waits for
    // it.
    QTRY_VERIFY(menu->isGrown());
    QVERIFY(menu->entry(CustomerMenu::Statement)->isEnabled());

    m_dialogs->yesNoAnswers = {true};
    // Deleting through the menu entry removes Rossi and, once deferred deletions run, the menu
    // itself.
    emit menu->entry(CustomerMenu::Delete)->clicked();
    settle();
    QVERIFY(!reg->menu());
    QCOMPARE(reg->model()->count(), 1);
    QCOMPARE(reg->model()->customer(0).rs, QStringLiteral("Bianchi"));

    reg->showMenu(QPoint(100, 100));
    m_dialogs->yesNoAnswers = {false};
    // Answering "No" to the exit question leaves the main window open.
    emit reg->menu()->entry(CustomerMenu::Exit)->clicked();
    QCOMPARE(m_dialogs->shown.last().text, QStringLiteral("Vuoi uscire a Windows ?"));
    QCOMPARE(m_dialogs->shown.last().title, QStringLiteral("Avviso!"));
    QVERIFY(m_main->isVisible());
}

void TestCustomerRegister::printPanel()
{
    addCustomer(7, QStringLiteral("Rossi"));
    CustomerRegister *reg = openRegister();
    reg->action(ui::RegisterAction::Print)->trigger();
    CustomerPrintPanel *panel = reg->printPanel();
    QVERIFY(panel->isVisible());
    // The heading shows the customer's name and id separated by " - ".
    QCOMPARE(panel->analiticaHeading(), QStringLiteral("Analitica: Rossi - 7"));
    // Every entry of the panel is wired.
    for (CustomerPrintPanel::Entry e : {CustomerPrintPanel::AllCustomers, CustomerPrintPanel::Analitica})
        QVERIFY(panel->entry(e)->isEnabled());
    QVERIFY(panel->entry(CustomerPrintPanel::Statement)->isEnabled());
    QVERIFY(panel->ledgerForAllEntry()->isEnabled() && panel->ledgerForCustomerEntry()->isEnabled());
    // The Print action toggles the panel, so triggering it again hides it.
    reg->action(ui::RegisterAction::Print)->trigger();
    QVERIFY(!panel->isVisible());
}

void TestCustomerRegister::customerPrices()
{
    addCustomer(7, QStringLiteral("Rossi"));
    QVERIFY(test::addArticle(m_db->db(), {"A1", "Vite", 2, 1, 10, 20, "-"}));
    CustomerRegister *reg = openRegister();
    QVERIFY(reg->selectRow(0));
    reg->modifica();
    CustomerEditor *ed = reg->editor();
    auto *dettagli = child<QPushButton>(ed, QStringLiteral("cmdDettagli"));
    // The details button toggles the prices panel, and its arrow text flips with it.
    dettagli->click();
    QCOMPARE(dettagli->text(), QStringLiteral("<-- Dettagli"));
    CustomerPricesPanel *prices = ed->pricesPanel();
    QVERIFY(prices->isVisible());

    // The first aggiungi() opens the article choice, and adding stays NotReady until an article is
    // picked.
    prices->aggiungi();
    QCOMPARE(prices->addState(), CustomerPricesPanel::AddState::NotReady);
    auto *articles = child<QTreeWidget>(prices, QStringLiteral("lvArticoli"));
    QCOMPARE(articles->topLevelItemCount(), 1);
    prices->chooseArticle(0);
    // The list price itself cannot be added.
    QCOMPARE(prices->addState(), CustomerPricesPanel::AddState::NotReady);
    auto *price = child<QLineEdit>(prices, QStringLiteral("txtPrezzo"));
    price->clear();
    QTest::keyClicks(price, QStringLiteral("9.5"));
    // A typed decimal point shows as a comma.
    QCOMPARE(price->text(), QStringLiteral("9,5"));
    QCOMPARE(prices->addState(), CustomerPricesPanel::AddState::Ready);
    prices->aggiungi();
    // With a price ready, aggiungi() stores it and closes the add section.
    QCOMPARE(prices->addState(), CustomerPricesPanel::AddState::Closed);
    QCOMPARE(m_main->panel(1), QStringLiteral("Inserito codice personalizzato:"));
    auto *list = child<QTreeWidget>(prices, QStringLiteral("lvPrezzi"));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Vite"));

    // The row is made current and its click signal emitted before elimina(), which removes that
    // row.
    list->setCurrentItem(list->topLevelItem(0));
    emit list->itemClicked(list->topLevelItem(0), 0);
    prices->elimina();
    QCOMPARE(list->topLevelItemCount(), 0);

    dettagli->click();
    QCOMPARE(dettagli->text(), QStringLiteral("Dettagli -->"));
    QVERIFY(!prices->isVisible());
}

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include is
// required because a Q_OBJECT class is defined in this file.
QTEST_MAIN(TestCustomerRegister)
#include "tst_customerregister.moc"
