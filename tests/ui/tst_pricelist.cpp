// The price-list register and the article editor, offscreen: opening from the
// toolbar and Ctrl+N, saving through the editor, searching, modifying with
// customer prices, deleting and cancelling.
#include "app/clock.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/registry/ArticleEditor.h"
#include "ui/registry/PriceListModel.h"
#include "ui/registry/PriceListRegister.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

using namespace brevano;
using brevano::ui::ArticleEditor;
using brevano::ui::MainWindow;
using brevano::ui::PriceListRegister;

// Drives the price-list register and its article editor through the real main window, and checks
// both what the widgets show and what lands in the database. The object lives across all test
// slots, so every piece of state it holds is rebuilt in init and torn down in cleanup.
class PriceListWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createArticleThroughTheEditor();
    void searchAndModifyWithCustomerPrices();
    void duplicateOnInsert();
    void deleteAsksAndReloads();
    void cancelAsks();
    void searchKeys();
    void leavingFields();
    void amountsAndNotesAsTyped();

private:
    PriceListRegister *openRegister();
    QStringList registerCodes(PriceListRegister *reg) const;
    // The texts the register shows on a row.
    QStringList shownRow(PriceListRegister *reg, int row) const;
    QVariant scalar(const QString &sql) const;

    // Temporary database that holds the fixture rows; the tests also query it directly to check
    // what the editor wrote.
    std::unique_ptr<test::TempDatabase> m_db;
    // Temporary folder used as both the application folder and the working folder of the session.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MainWindow> m_main;
    // Records every dialog shown (text, title, icon) and answers yes/no questions from
    // yesNoAnswers in order. Tests read it after the fact instead of showing real dialogs.
    test::ScriptedDialogs m_dialogs;
    // Fixed time handed to the main window, so the time it reads is the same on every run.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(17, 30))};
};

// Qt Test runs this before each test slot, so each test starts from the same fixture data and a
// freshly built main window.
void PriceListWindowTest::init()
{
    m_db = std::make_unique<test::TempDatabase>();
    // Two suppliers, ids 1 and 2. The supplier-search tests depend on "Ferramenta" matching "ferr"
    // and "Legnami" matching "leg".
    test::addSupplier(m_db->db(), {1, "F", "Ferramenta"});
    test::addSupplier(m_db->db(), {2, "F", "Legnami"});
    test::addCustomer(m_db->db(), 3, "Bianchi");
    test::addCustomer(m_db->db(), 4, "Rossi");
    // Base article ab1 with supplier 2 and unit CM². The editor later shows its cost as "1" and
    // its VAT as "10".
    test::addArticle(m_db->db(), {"ab1", "Bullone", 2, 1, 2.5, 10, "n", {}, 0, "CM\u00B2", 4});
    // A second ab1 row that carries customer 3's own price of 1.8. The register does not list it
    // as an article; the editor shows it under details as "Bianchi (3)" with "1,8".
    test::addArticle(m_db->db(), {"ab1", "Bullone", {}, {}, 1.8, 10, "-", 3});
    test::addArticle(m_db->db(), {"zz9", "Staffa", 1, 1, 2, 20, "n", {}, 0, "Pezzi", 1});

    m_dir = std::make_unique<QTemporaryDir>();
    m_session = std::make_unique<Session>();
    m_session->setApplicationFolder(m_dir->path());
    m_session->setWorkingFolder(m_dir->path());
    QString error;
    QVERIFY2(m_session->openDatabase(m_db->path(), &error), qPrintable(error));
    // Clears the dialogs recorded and the answers left over from the previous test. It must happen
    // before the main window is built on it.
    m_dialogs = test::ScriptedDialogs();
    m_main = std::make_unique<MainWindow>(*m_session, m_dialogs, m_clock);
    m_main->show();
}

// Tear-down runs in reverse order of dependence. The main window was built on the session, so it
// goes first. The session opened the temporary database file, so it goes before that file and its
// folder.
void PriceListWindowTest::cleanup()
{
    m_main.reset();
    m_session.reset();
    m_dir.reset();
    m_db.reset();
}

// Triggers the price-list action the way the toolbar would, then fetches the register it opened.
// The result is null if that window is not a PriceListRegister, which the first test checks.
PriceListRegister *PriceListWindowTest::openRegister()
{
    m_main->trigger(ui::MainAction::PriceList);
    return qobject_cast<PriceListRegister *>(m_main->openRegister(ui::MainAction::PriceList));
}

// Reads each column's display data, so values come back formatted as the user sees them, for
// example "10,5" and "Legnami (2)".
QStringList PriceListWindowTest::shownRow(PriceListRegister *reg, int row) const
{
    QStringList out;
    for (int c = 0; c < reg->model()->columnCount(); ++c)
        out.append(reg->model()->index(row, c).data().toString());
    return out;
}

// Takes the codes from the model's own rows in list order, not from the displayed text.
QStringList PriceListWindowTest::registerCodes(PriceListRegister *reg) const
{
    QStringList out;
    for (int r = 0; r < reg->model()->rowCount(); ++r)
        out.append(reg->model()->row(r).code);
    return out;
}

// Bypasses the UI and reads the first column of the first row. A failed query or an empty result
// gives an invalid QVariant, which converts to 0, false or an empty string.
QVariant PriceListWindowTest::scalar(const QString &sql) const
{
    QSqlQuery q(m_db->db());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

void PriceListWindowTest::createArticleThroughTheEditor()
{
    PriceListRegister *reg = openRegister();
    QVERIFY(reg);
    // The register's title doubles as the first status panel text while nothing is selected.
    QCOMPARE(reg->windowTitle(), QStringLiteral("Listino:"));
    QCOMPARE(m_main->panel(1), QStringLiteral("Listino:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("Nessun oggetto selezionato..."));
    QCOMPARE(registerCodes(reg), QStringList({"ab1", "zz9"})); // every base article, as an empty search
    QVERIFY(reg->action(ui::RegisterAction::Print)->isEnabled());
    // Change stays disabled until a row is selected.
    QVERIFY(!reg->action(ui::RegisterAction::Change)->isEnabled());

    // Ctrl+N ("Modifica" ▸ "Nuovo") on the active register opens the editor.
    m_main->findChild<QAction *>(QStringLiteral("nuovo"))->trigger();
    // QPointer turns null when the editor object is destroyed, which is how the test later sees
    // that saving closed it.
    QPointer<ArticleEditor> editor = reg->editor();
    QVERIFY(editor);
    QCOMPARE(editor->objectName(), QStringLiteral("ListinoIns"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Inserimento nuovo prodotto:"));
    QCOMPARE(editor->saveButton()->text(), QStringLiteral("Inserisci"));
    // A fresh editor fails its check (no code, description, supplier or amounts), so saving starts
    // disabled.
    QVERIFY(!editor->saveButton()->isEnabled());
    // The customer-price details exist only when modifying an article; in insert mode the button
    // is hidden.
    QVERIFY(editor->detailsButton()->isHidden());
    QCOMPARE(editor->iva()->currentText(), QStringLiteral("20"));
    QCOMPARE(editor->unita()->currentText(), QStringLiteral("Pezzi"));
    QVERIFY(editor->attuali()->isVisible());

    // The supplier picker lists every supplier; a double-click chooses one.
    QVERIFY(editor->supplierPicker()->isHidden());
    QTest::mouseClick(editor->supplierButton(), Qt::LeftButton);
    QVERIFY(editor->supplierPicker()->isVisible());
    QTreeWidget *suppliers = editor->supplierList();
    QCOMPARE(suppliers->topLevelItemCount(), 2);
    QTest::keyClicks(editor->supplierSearch(), QStringLiteral("leg"));
    // The filter matches regardless of case: "leg" leaves only "Legnami".
    QCOMPARE(suppliers->topLevelItemCount(), 1);
    QTreeWidgetItem *item = suppliers->topLevelItem(0);
    suppliers->setCurrentItem(item);
    // A double-click is a click followed by the double-click event.
    QTest::mouseClick(suppliers->viewport(), Qt::LeftButton, {}, suppliers->visualItemRect(item).center());
    QTest::mouseDClick(suppliers->viewport(), Qt::LeftButton, {}, suppliers->visualItemRect(item).center());
    QVERIFY(editor->supplierPicker()->isHidden());
    QCOMPARE(editor->fornitore()->text(), QStringLiteral("Legnami"));
    QCOMPARE(editor->supplierId(), qint64(2));
    // Choosing a supplier also clears the picker's search text, so the next opening lists every
    // supplier again.
    QCOMPARE(editor->supplierSearch()->text(), QString());
    // Choosing runs the check: the empty note is reported once and becomes "-".
    QVERIFY(editor->errorLine()->text().endsWith(
        QStringLiteral("Attenzione: Costo Assente! Attenzione: Prezzo Assente! Attenzione: Note Assenti! ")));
    QVERIFY(editor->errorLine()->isVisible());
    QCOMPARE(editor->note()->toPlainText(), QStringLiteral("-"));

    QTest::keyClicks(editor->codice(), QStringLiteral("ORA-1"));
    QTest::keyClicks(editor->descrizione(), QStringLiteral("Posa"));
    // The info line follows the field being typed in and counts its characters: "Posa" uses 4 of
    // 100.
    QCOMPARE(editor->infoLine()->text(), QStringLiteral("Descrizione, massima lunghezza ( 100 ), spazi usati ( 4 )"));
    // Amounts are typed with a decimal comma. The register later shows this cost as "10,5".
    QTest::keyClicks(editor->costo(), QStringLiteral("10,5"));
    QTest::keyClicks(editor->prezzo(), QStringLiteral("25"));
    QCOMPARE(editor->valoreMinimo()->text(), QStringLiteral("0"));

    // "Ore" hides the stock; it is written as the 0 the hidden field holds.
    editor->unita()->setCurrentText(QStringLiteral("Ore"));
    QVERIFY(editor->attuali()->isHidden());
    QVERIFY(editor->attualiLabel()->isHidden());
    // With code, description, supplier, both amounts and the note now filled, the check passes and
    // empties the error line.
    QVERIFY(editor->controllo());
    QVERIFY(editor->errorLine()->text().isEmpty());
    QVERIFY(editor->saveButton()->isEnabled());
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    // The editor closes after a successful save; QTRY_VERIFY keeps the event loop running until
    // the QPointer is null.
    QTRY_VERIFY(!editor);

    QCOMPARE(m_main->panel(1), QStringLiteral("Inserito:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("Posa"));
    // The new row is placed after the existing ones rather than sorted in: "ORA-1" follows "zz9".
    QCOMPARE(registerCodes(reg), QStringList({"ab1", "zz9", "ORA-1"}));
    const QStringList row = shownRow(reg, 2);
    // Shows the supplier as name and id, the cost with its comma, the default VAT of 20, and the
    // "-" note the check put in.
    QCOMPARE(row, QStringList({"ORA-1", "Posa", "Legnami (2)", "10,5", "25", "0", "20", "-", "2", "0", "Ore"}));
    QCOMPARE(scalar(QStringLiteral("SELECT attuali FROM Listino WHERE CO = 'ORA-1'")).toInt(), 0);
    // The editor writes a base article, with no customer id.
    QVERIFY(scalar(QStringLiteral("SELECT Idcliente IS NULL FROM Listino WHERE CO = 'ORA-1'")).toBool());
}

void PriceListWindowTest::searchAndModifyWithCustomerPrices()
{
    PriceListRegister *reg = openRegister();
    // Without "Visualizza subito." typing does not search; Enter does.
    QTest::keyClicks(reg->searchText(), QStringLiteral("AB"));
    QCOMPARE(registerCodes(reg), QStringList({"ab1", "zz9"}));
    QTest::keyClick(reg->searchText(), Qt::Key_Return);
    // Code search matches regardless of case: "AB" finds "ab1" but not "zz9".
    QCOMPARE(registerCodes(reg), QStringList({"ab1"}));
    const QStringList row = shownRow(reg, 0);
    QCOMPARE(row.at(2), QStringLiteral("Legnami (2)"));

    // Double-click opens the editor in modify mode.
    QTreeView *list = reg->list();
    const QModelIndex first = reg->model()->index(0, 0);
    list->setCurrentIndex(first);
    // The single click selects the row first, as a real double-click would, before the
    // double-click event arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QPointer<ArticleEditor> editor = reg->editor();
    QVERIFY(editor);
    QCOMPARE(m_main->panel(1), QStringLiteral("In modifica:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("ab1 - Bullone"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Modifica: ab1 Bullone"));
    QCOMPARE(editor->saveButton()->text(), QStringLiteral("Aggiorna"));
    QVERIFY(editor->saveButton()->isEnabled()); // its own code is no duplicate
    QCOMPARE(editor->iva()->currentText(), QStringLiteral("10"));
    // CM², like "Ore", hides the stock field.
    QCOMPARE(editor->unita()->currentText(), QStringLiteral("CM\u00B2"));
    QVERIFY(editor->attuali()->isHidden());
    QCOMPARE(editor->supplierId(), qint64(2));
    // The stored cost of 1 is shown with no decimals.
    QCOMPARE(editor->costo()->text(), QStringLiteral("1"));

    // Changing the code to another article's is refused on the error line.
    editor->codice()->setText(QStringLiteral("ZZ9"));
    QVERIFY(!editor->controllo());
    QCOMPARE(editor->errorLine()->text(), QStringLiteral("Codice oggetto già esistente!! "));
    QVERIFY(!editor->saveButton()->isEnabled());
    // Going back to the article's own code clears the refusal.
    editor->codice()->setText(QStringLiteral("ab1"));
    QVERIFY(editor->controllo());

    // The customer prices of the article.
    QVERIFY(editor->detailsButton()->isVisible());
    const int narrow = editor->width();
    QTest::mouseClick(editor->detailsButton(), Qt::LeftButton);
    // Showing the details widens the editor, and the button text flips to point back.
    QVERIFY(editor->width() > narrow);
    QCOMPARE(editor->detailsButton()->text(), QStringLiteral("<-- Dettagli"));
    QTreeWidget *prices = editor->priceList();
    // Only the customer-price row from the fixtures belongs to ab1.
    QCOMPARE(prices->topLevelItemCount(), 1);
    QCOMPARE(prices->topLevelItem(0)->text(0), QStringLiteral("Bianchi (3)"));
    QCOMPARE(prices->topLevelItem(0)->text(1), QStringLiteral("1,8"));
    QVERIFY(!editor->deletePriceButton()->isEnabled());

    // "Aggiungi": picker, then not ready until a customer and a price are given.
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    QCOMPARE(editor->addState(), ArticleEditor::AddState::NotReady);
    QVERIFY(editor->customerPicker()->isVisible());
    QTreeWidget *customers = editor->customerList();
    QCOMPARE(customers->topLevelItemCount(), 2);
    QTreeWidgetItem *bianchi = customers->topLevelItem(0);
    // Unlike the supplier picker, a single click chooses a customer.
    QTest::mouseClick(customers->viewport(), Qt::LeftButton, {}, customers->visualItemRect(bianchi).center());
    QCOMPARE(editor->customerName()->text(), QStringLiteral("Bianchi"));
    QCOMPARE(editor->addState(), ArticleEditor::AddState::NotReady);
    QTest::keyClicks(editor->customerPrice(), QStringLiteral("2,5"));
    QCOMPARE(editor->addState(), ArticleEditor::AddState::Ready);
    // Bianchi already has a price: nothing is written.
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    QCOMPARE(m_main->panel(1), QStringLiteral("Non inserito gia esistente:"));
    // The status shows description, customer and the price with three decimals: "2,5" becomes
    // "2,500".
    QCOMPARE(m_main->panel(2), QStringLiteral("Bullone - Bianchi - Euro 2,500"));
    QCOMPARE(editor->addState(), ArticleEditor::AddState::Closed);
    QVERIFY(editor->customerPicker()->isHidden());
    QCOMPARE(prices->topLevelItemCount(), 1);

    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    // "ro" matches only "Rossi", case aside.
    QTest::keyClicks(editor->customerSearch(), QStringLiteral("ro"));
    QCOMPARE(customers->topLevelItemCount(), 1);
    QTreeWidgetItem *rossi = customers->topLevelItem(0);
    QTest::mouseClick(customers->viewport(), Qt::LeftButton, {}, customers->visualItemRect(rossi).center());
    QTest::keyClicks(editor->customerPrice(), QStringLiteral("3"));
    QCOMPARE(editor->addState(), ArticleEditor::AddState::Ready);
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    QCOMPARE(m_main->panel(1), QStringLiteral("Inserito codice personalizzato:"));
    // The new price is listed at once, after Bianchi's.
    QCOMPARE(prices->topLevelItemCount(), 2);
    QCOMPARE(prices->topLevelItem(1)->text(0), QStringLiteral("Rossi (4)"));

    // Pressing while not ready closes the picker.
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    QCOMPARE(editor->addState(), ArticleEditor::AddState::Closed);
    QVERIFY(editor->customerPicker()->isHidden());

    // "Elimina" removes the selected customer's price without asking.
    QTreeWidgetItem *first_price = prices->topLevelItem(0);
    QTest::mouseClick(prices->viewport(), Qt::LeftButton, {}, prices->visualItemRect(first_price).center());
    QVERIFY(editor->deletePriceButton()->isEnabled());
    QTest::mouseClick(editor->deletePriceButton(), Qt::LeftButton);
    QCOMPARE(prices->topLevelItemCount(), 1);
    QCOMPARE(prices->topLevelItem(0)->text(0), QStringLiteral("Rossi (4)"));
    QVERIFY(!editor->deletePriceButton()->isEnabled());
    // No confirmation dialog was recorded for removing the customer price.
    QVERIFY(m_dialogs.shown.isEmpty());

    // "Aggiorna" changes the code; the customer price stays under the old one.
    editor->codice()->setText(QStringLiteral("ab2"));
    editor->prezzo()->setText(QStringLiteral("2,75"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor);
    // The second panel still names the article by the code it had when the editor opened.
    QCOMPARE(m_main->panel(1), QStringLiteral("Aggiornato:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("ab1 - Bullone"));
    // After saving, the register lists every article rather than the earlier "AB" search. The
    // modified article keeps its place at the top.
    QCOMPARE(registerCodes(reg), QStringList({"ab2", "zz9"}));
    QCOMPARE(shownRow(reg, 0).at(4), QStringLiteral("2,75"));
    // Rossi's price was written when it was added, before the save, and still refers to "ab1"
    // after the rename.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Listino WHERE CO = 'ab1' AND Idcliente = 4")).toInt(), 1);
}

void PriceListWindowTest::duplicateOnInsert()
{
    PriceListRegister *reg = openRegister();
    // Opens the insert editor directly, as the "new" command does.
    reg->aggiungiF();
    QPointer<ArticleEditor> editor = reg->editor();
    QVERIFY(editor);
    editor->codice()->setText(QStringLiteral("new"));
    editor->descrizione()->setText(QStringLiteral("Nuovo"));
    editor->fornitore()->setText(QStringLiteral("Ferramenta"));
    editor->costo()->setText(QStringLiteral("1"));
    editor->prezzo()->setText(QStringLiteral("2"));
    editor->note()->setPlainText(QStringLiteral("x"));
    // At this point no article uses "new", so the check in the editor passes.
    QVERIFY(editor->controllo());
    // Another window takes the code meanwhile.
    test::addArticle(m_db->db(), {"NEW", "altro"});
    // The save checks the code again against the database and finds "NEW", ignoring case.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages(), QStringList({"Attenzione codice gia esistente!"}));
    QCOMPARE(m_dialogs.shown.last().title, QStringLiteral("Avviso Duplicato:"));
    QCOMPARE(m_dialogs.shown.last().icon, MessageIcon::Critical);
    // A refused save leaves the editor open with everything typed still in it.
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    // One row for the code, so the refused save added nothing beside the row written above.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Listino WHERE CO = 'new'")).toInt(), 1);
    editor->close();
}

void PriceListWindowTest::deleteAsksAndReloads()
{
    PriceListRegister *reg = openRegister();
    reg->searchField()->setCurrentText(QStringLiteral("Descrizione"));
    // With "Visualizza subito." checked, every keystroke runs the search, without Enter.
    reg->immediate()->setChecked(true);
    // Searching by description, "bu" matches "Bullone".
    QTest::keyClicks(reg->searchText(), QStringLiteral("bu"));
    QCOMPARE(registerCodes(reg), QStringList({"ab1"}));
    QTreeView *list = reg->list();
    const QModelIndex first = reg->model()->index(0, 0);
    list->setCurrentIndex(first);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    // Selecting a row enables Delete and puts "code - description" in the second panel, while the
    // first panel keeps the register title.
    QVERIFY(reg->action(ui::RegisterAction::Delete)->isEnabled());
    QCOMPARE(m_main->panel(1), QStringLiteral("Listino:"));
    QCOMPARE(m_main->panel(2), QStringLiteral("ab1 - Bullone"));

    // The answers are used in order: the first question gets No, the next gets Yes.
    m_dialogs.yesNoAnswers = {false, true};
    // Answered No: nothing is deleted and the panels and list stay as they were.
    reg->action(ui::RegisterAction::Delete)->trigger();
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Sei sicuro di voler eliminare ab1 - Bullone"));
    QCOMPARE(m_dialogs.shown.last().title, QStringLiteral("Avviso:"));
    QCOMPARE(m_main->panel(1), QStringLiteral("Listino:"));
    QCOMPARE(registerCodes(reg), QStringList({"ab1"}));

    reg->action(ui::RegisterAction::Delete)->trigger();
    QCOMPARE(m_main->panel(1), QStringLiteral("In eliminazione:"));
    // After deleting and reloading, nothing is selected, so Delete is disabled again.
    QVERIFY(!reg->action(ui::RegisterAction::Delete)->isEnabled());
    // The article and its customer price are gone; the list shows every article.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Listino WHERE CO = 'ab1'")).toInt(), 0);
    QCOMPARE(registerCodes(reg), QStringList({"zz9"}));
}

void PriceListWindowTest::cancelAsks()
{
    PriceListRegister *reg = openRegister();
    // Setting the text does not search; only the Enter key below runs it.
    reg->searchText()->setText(QStringLiteral("zz"));
    QTest::keyClick(reg->searchText(), Qt::Key_Return);
    QCOMPARE(registerCodes(reg), QStringList({"zz9"}));
    reg->aggiungiF();
    QPointer<ArticleEditor> editor = reg->editor();
    // The first cancel gets No and the editor stays; the second gets Yes and closes it.
    m_dialogs.yesNoAnswers = {false, true};
    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Sei sicuro di annullare l'inserimento?"));
    QCOMPARE(m_dialogs.shown.last().title, QStringLiteral("Avviso!"));
    QVERIFY(editor && editor->isVisible());
    // While the editor is open, the register keeps its "zz" search.
    QCOMPARE(registerCodes(reg), QStringList({"zz9"}));
    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor);
    QCOMPARE(m_main->panel(1), QStringLiteral("Listino:"));
    // Cancelling the insert reloads the register with every article, dropping the search.
    QCOMPARE(registerCodes(reg), QStringList({"ab1", "zz9"}));
}

void PriceListWindowTest::searchKeys()
{
    PriceListRegister *reg = openRegister();
    // Searching by supplier: "ferr" matches Ferramenta (id 1), whose only article is zz9.
    reg->searchField()->setCurrentText(QStringLiteral("Fornitore"));
    reg->searchText()->setText(QStringLiteral("ferr"));
    // The keypad Enter key runs the search just as Return does.
    QTest::keyClick(reg->searchText(), Qt::Key_Enter);
    QCOMPARE(registerCodes(reg), QStringList({"zz9"}));

    // Keypad minus or F1 in the list clear the search text and focus it.
    for (const auto &[key, modifiers] :
         {std::pair{Qt::Key_Minus, Qt::KeypadModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}}) {
        reg->searchText()->setText(QStringLiteral("x"));
        // The keys go to the list, not to the search field, yet the search field is what gets
        // cleared.
        QTest::keyClick(reg->list(), key, modifiers);
        QCOMPARE(reg->searchText()->text(), QString());
    }
}

void PriceListWindowTest::leavingFields()
{
    PriceListRegister *reg = openRegister();
    reg->aggiungiF();
    ArticleEditor *editor = reg->editor();
    // Sending focus events straight to a field runs its enter and leave handlers without needing
    // real keyboard focus in the offscreen window.
    auto focus = [](QWidget *field, QEvent::Type type) {
        QFocusEvent event(type);
        QCoreApplication::sendEvent(field, &event);
    };
    // The test checks three field backgrounds: yellow while a field has focus, and white or green
    // once it is left.
    const QColor yellow(0xFF, 0xFF, 0xC0);
    const QColor green(0xC0, 0xFF, 0xC0);

    focus(editor->descrizione(), QEvent::FocusIn);
    // Entering a field colours it yellow and shows its limit and the characters already used, 0
    // here.
    QCOMPARE(editor->descrizione()->palette().color(QPalette::Base), yellow);
    QCOMPARE(editor->infoLine()->text(), QStringLiteral("Descrizione, massima lunghezza ( 100 ), spazi usati ( 0 )"));
    focus(editor->descrizione(), QEvent::FocusOut);
    // An empty description left behind becomes "-".
    QCOMPARE(editor->descrizione()->text(), QStringLiteral("-"));
    QCOMPARE(editor->descrizione()->palette().color(QPalette::Base), QColor(Qt::white));
    // Leaving a field runs the check.
    QVERIFY(editor->errorLine()->text().startsWith(QStringLiteral("Attenzione: Descrizione assente! ")));

    focus(editor->prezzo(), QEvent::FocusIn);
    focus(editor->prezzo(), QEvent::FocusOut);
    // An empty price left behind becomes "0", and its field turns green rather than white.
    QCOMPARE(editor->prezzo()->text(), QStringLiteral("0"));
    QCOMPARE(editor->prezzo()->palette().color(QPalette::Base), green);

    editor->attuali()->setText(QStringLiteral("12"));
    focus(editor->attuali(), QEvent::FocusIn);
    // The stock field's info line reports its 2 characters against a limit of 16.
    QCOMPARE(editor->infoLine()->text(), QStringLiteral("Codice Oggetto, massima lunghezza ( 16 ), spazi usati ( 2 )"));
    focus(editor->attuali(), QEvent::FocusOut);
    // Leaving the stock field pads "12" with zeros to six digits.
    QCOMPARE(editor->attuali()->text(), QStringLiteral("000012"));

    editor->codice()->setText(QStringLiteral("abc"));
    // Setting the code by program updates the info line through the text change alone, without
    // focus.
    QCOMPARE(editor->infoLine()->text(), QStringLiteral("CO, massima lunghezza ( 20 ), spazi usati ( 3 )"));
    editor->valoreMinimo()->setText(QStringLiteral("x")); // a change runs the check
    // "x" is no number, so the check run by the change sets the minimum value back to "0".
    QCOMPARE(editor->valoreMinimo()->text(), QStringLiteral("0"));
    editor->close();
}

void PriceListWindowTest::amountsAndNotesAsTyped()
{
    PriceListRegister *reg = openRegister();
    reg->aggiungiF();
    QPointer<ArticleEditor> editor = reg->editor();
    editor->codice()->setText(QStringLiteral("P1"));
    editor->descrizione()->setText(QStringLiteral("Pannello"));
    QTest::mouseClick(editor->supplierButton(), Qt::LeftButton);
    QTreeWidgetItem *supplier = editor->supplierList()->topLevelItem(0);
    editor->supplierList()->setCurrentItem(supplier);
    // Emitting the signal reaches the same handler as a real double-click. The first supplier
    // listed is Ferramenta.
    emit editor->supplierList()->itemDoubleClicked(supplier, 0);
    QCOMPARE(editor->fornitore()->text(), QStringLiteral("Ferramenta"));

    // A point typed in an amount becomes its decimal comma at once.
    editor->costo()->clear();
    QTest::keyClicks(editor->costo(), QStringLiteral("12.5"));
    QCOMPARE(editor->costo()->text(), QStringLiteral("12,5"));
    editor->prezzo()->clear();
    // The point becomes a comma, but the digits are kept as typed: "12.500" stays "12,500". It is
    // stored as 12.5.
    QTest::keyClicks(editor->prezzo(), QStringLiteral("12.500"));
    QCOMPARE(editor->prezzo()->text(), QStringLiteral("12,500"));
    editor->valoreMinimo()->clear();
    QTest::keyClicks(editor->valoreMinimo(), QStringLiteral("0.5"));
    QCOMPARE(editor->valoreMinimo()->text(), QStringLiteral("0,5"));

    // A text that is no number is said to be so.
    editor->costo()->setText(QStringLiteral("1,2,3"));
    QVERIFY(!editor->controllo());
    // Only this message appears because choosing the supplier already ran the check, which put "-"
    // in the empty note.
    QCOMPARE(editor->errorLine()->text(), QStringLiteral("Attenzione: Costo non valido! "));
    editor->costo()->setText(QStringLiteral("12,5"));

    // The note is kept with CR LF line ends, counted in its 255 characters.
    editor->note()->setPlainText(QString(200, u'a') + u'\n' + QString(60, u'b'));
    // 200 a's plus a line end counted as CR LF (2) leaves room for 53 b's: 200 + 2 + 53 = 255. The
    // other 7 b's are cut.
    QCOMPARE(editor->note()->toPlainText(), QString(200, u'a') + u'\n' + QString(53, u'b'));
    QCOMPARE(editor->infoLine()->text(), QStringLiteral("Note, massima lunghezza ( 255 ), spazi usati ( 255 )"));
    editor->note()->clear();
    QTest::keyClicks(editor->note(), QStringLiteral("prima"));
    QTest::keyClick(editor->note(), Qt::Key_Return);
    QTest::keyClicks(editor->note(), QStringLiteral("seconda"));
    // "prima" (5) plus CR LF (2) plus "seconda" (7) uses 14.
    QCOMPARE(editor->infoLine()->text(), QStringLiteral("Note, massima lunghezza ( 255 ), spazi usati ( 14 )"));

    QVERIFY(editor->controllo());
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor);
    // The amounts are stored as numbers, so "12,500" and "12,5" both read back as 12.5.
    QCOMPARE(scalar(QStringLiteral("SELECT Costo FROM Listino WHERE CO = 'P1'")).toDouble(), 12.5);
    QCOMPARE(scalar(QStringLiteral("SELECT Prezzo FROM Listino WHERE CO = 'P1'")).toDouble(), 12.5);
    QCOMPARE(scalar(QStringLiteral("SELECT ValoreMinimo FROM Listino WHERE CO = 'P1'")).toDouble(), 0.5);
    QCOMPARE(scalar(QStringLiteral("SELECT note FROM Listino WHERE CO = 'P1'")).toString(),
             QStringLiteral("prima\r\nseconda"));

    // Opened again, the note shows its lines; saved again, it keeps CR LF.
    const QStringList codes = registerCodes(reg);
    // Looks up P1's row from the codes rather than assuming its position in the list.
    reg->list()->setCurrentIndex(reg->model()->index(int(codes.indexOf(QStringLiteral("P1"))), 0));
    // Opens the editor on the current row, as a double-click would.
    reg->modifica();
    editor = reg->editor();
    // In the editor the stored CR LF shows as a single line break.
    QCOMPARE(editor->note()->toPlainText(), QStringLiteral("prima\nseconda"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor);
    // Saving again without changes writes the same CR LF, not a doubled line end.
    QCOMPARE(scalar(QStringLiteral("SELECT note FROM Listino WHERE CO = 'P1'")).toString(),
             QStringLiteral("prima\r\nseconda"));
}

// QTEST_MAIN creates the application and runs every private slot between init and cleanup. The moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PriceListWindowTest)
#include "tst_pricelist.moc"
