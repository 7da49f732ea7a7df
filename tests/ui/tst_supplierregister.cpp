// The supplier register, editor, pop-up menu and due-date panel, offscreen.
#include "app/clock.h"
#include "db/schema.h"
#include "fixtures.h"
#include "print/printsink.h"
#include "registry/supplier.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/registry/SupplierDueDatesPanel.h"
#include "ui/registry/SupplierEditor.h"
#include "ui/registry/SupplierMenu.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

namespace {

// On its indicator: a radio button answers only over its mark and caption.
void clickRadio(QRadioButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

// Each slot builds its own temporary folder, session, database and visible main window in init().
// The slots then drive the supplier register only through the main window and the scripted
// dialogs.
class SupplierRegisterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ctrlNOpensTheEditorOnTheActiveRegister();
    void carrierSavedShowsCarrierIcon();
    void editingRewritesTheSupplier();
    void editorCodeAndCancel();
    void quickSearch();
    void deletionAsks();
    void popupMenu();
    void dueDatePanel();
    void dueDatePrint();

private:
    SupplierRegister *openRegister();
    SupplierEditor *editor();
    QStringList listNames() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MainWindow> m_main;
    // Kept between slots and reset in init(), so unused yes/no answers and shown dialogs never
    // leak into the next slot.
    test::ScriptedDialogs m_dialogs;
    // Fixed at 12 December 2026; the due-date panel's expected default period, 12 October 2026 to
    // 12 January 2027, lies two months before and one month after this day.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(17, 5))};
    // Set by openRegister(); editor() tolerates a null register.
    SupplierRegister *m_register = nullptr;
};

void SupplierRegisterTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_session = std::make_unique<Session>();
    m_session->setApplicationFolder(m_dir->filePath("bin"));
    m_session->setWorkingFolder(m_dir->path());
    // The application folder is created under the temporary folder before the main window is built
    // on the session.
    QDir().mkpath(m_session->applicationFolder());
    const QString path = m_dir->filePath("brevano.db");
    QString error;
    // The database file is created first and then opened; each step reports its error text if it
    // fails.
    QVERIFY2(db::createDatabaseX(path, &error), qPrintable(error));
    QVERIFY2(m_session->openDatabase(path, &error), qPrintable(error));
    m_dialogs = test::ScriptedDialogs();
    m_main = std::make_unique<MainWindow>(*m_session, m_dialogs, m_clock);
    m_main->show();
    // Waiting for activation matters because keyboard shortcuts such as Ctrl+N only reach an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_register = nullptr;
}

void SupplierRegisterTest::cleanup()
{
    // Torn down in reverse order of construction: the main window holds the session, and the
    // session's database file lives in the temporary folder.
    m_main.reset();
    m_session.reset();
    m_dir.reset();
}

SupplierRegister *SupplierRegisterTest::openRegister()
{
    m_main->trigger(ui::MainAction::Suppliers);
    // The register is looked up after the action; the cast yields null if the open subwindow is
    // not a supplier register.
    m_register = qobject_cast<SupplierRegister *>(m_main->openRegister(ui::MainAction::Suppliers));
    return m_register;
}

SupplierEditor *SupplierRegisterTest::editor()
{
    return m_register ? m_register->editor() : nullptr;
}

// Requires an open register; it reads column 0 of each top-level row in display order.
QStringList SupplierRegisterTest::listNames() const
{
    QStringList out;
    for (int i = 0; i < m_register->list()->topLevelItemCount(); ++i)
        out.append(m_register->list()->topLevelItem(i)->text(0));
    return out;
}

void SupplierRegisterTest::ctrlNOpensTheEditorOnTheActiveRegister()
{
    QVERIFY(openRegister());
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), m_register);
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // Ctrl+N is sent to the main window and must open the editor on the active register.
    QTest::keyClick(m_main.get(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(editor());
    QCOMPARE(editor()->objectName(), QString("FornitoriIns"));
    QCOMPARE(editor()->windowTitle(), QString("Inserimento fornitore nuovo:"));
    QCOMPARE(editor()->findChild<QPushButton *>("Command1")->text(), QString("Inserisci"));
    // A new editor starts with an empty name, so "Inserisci" is disabled; Text2 starts with "-".
    QVERIFY(!editor()->findChild<QPushButton *>("Command1")->isEnabled());
    QCOMPARE(editor()->findChild<QLineEdit *>("Text2")->text(), QString("-"));
}

void SupplierRegisterTest::carrierSavedShowsCarrierIcon()
{
    // A seeded supplier with id 4 shows that the new row gets the next id, 5, in column 8.
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {4, "F", "Ferro", "-", "-", "-", "-", "-", "-", "-"}));
    QVERIFY(openRegister());
    m_register->trigger(ui::RegisterAction::New);
    QVERIFY(editor());
    editor()->findChild<QLineEdit *>("Text1")->setText("Trasporti Neri");
    // Choosing Option2 marks the supplier as a carrier and swaps the visible picture.
    clickRadio(editor()->findChild<QRadioButton *>("Option2"));
    QVERIFY(editor()->findChild<QRadioButton *>("Option2")->isChecked());
    QVERIFY(editor()->findChild<QLabel *>("ImageVettore")->isVisibleTo(editor()));
    QVERIFY(!editor()->findChild<QLabel *>("ImageFornitore")->isVisibleTo(editor()));
    auto *save = editor()->findChild<QPushButton *>("Command1");
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // Polls, because the editor may close only after the click has been handled.
    QTRY_VERIFY(!editor());

    QCOMPARE(m_main->panel(1), QString("Inserito:"));
    QCOMPARE(m_main->panel(2), QString("Trasporti Neri"));
    QCOMPARE(listNames(), (QStringList{"Ferro", "Trasporti Neri"}));
    QTreeWidgetItem *carrier = m_register->list()->topLevelItem(1);
    QCOMPARE(carrier->text(8), QString("5"));
    QCOMPARE(carrier->text(9), QString("V"));
    // The icon kind is stored under Qt::UserRole + 1, and the two kinds give icons with different
    // cache keys.
    QCOMPARE(carrier->data(0, Qt::UserRole + 1).toInt(), int(registry::SupplierIcon::Carrier));
    QCOMPARE(m_register->list()->topLevelItem(0)->data(0, Qt::UserRole + 1).toInt(),
             int(registry::SupplierIcon::Supplier));
    QVERIFY(!carrier->icon(0).isNull());
    QVERIFY(carrier->icon(0).cacheKey() != m_register->list()->topLevelItem(0)->icon(0).cacheKey());
}

void SupplierRegisterTest::editingRewritesTheSupplier()
{
    QVERIFY(test::addSupplier(m_session->sharedDatabase(),
                              {7, "V", "Rossi", "123", "Via Po 1", "10100", "Torino", "011", "r@x.it", "uno\r\ndue"}));
    QVERIFY(openRegister());
    QTreeWidgetItem *row = m_register->list()->topLevelItem(0);
    m_register->list()->setCurrentItem(row);
    // A double-click opens the editor in change mode: the button reads "Aggiorna" and is enabled
    // at once, while the title stays as it stands.
    emit m_register->list()->itemDoubleClicked(row, 0);
    QVERIFY(editor());
    QCOMPARE(m_main->panel(1), QString("In modifica:"));
    QCOMPARE(editor()->windowTitle(), QString("Inserimento fornitore nuovo:"));
    auto *save = editor()->findChild<QPushButton *>("Command1");
    QCOMPARE(save->text(), QString("Aggiorna"));
    QVERIFY(save->isEnabled());
    QVERIFY(editor()->findChild<QRadioButton *>("Option2")->isChecked());
    QCOMPARE(editor()->findChild<QLineEdit *>("Text5")->text(), QString("Torino"));

    editor()->findChild<QLineEdit *>("Text5")->setText("Milano");
    // Switching to Option1 must turn the type from "V" to "F" on save.
    clickRadio(editor()->findChild<QRadioButton *>("Option1"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(!editor());
    QCOMPARE(m_main->panel(1), QString("Aggiornato:"));
    QCOMPARE(m_main->panel(2), QString("Rossi"));
    QSqlQuery q(m_session->sharedDatabase());
    q.exec("SELECT Id, TIPO, Citta, note FROM Fornitori");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 7);
    QCOMPARE(q.value(1).toString(), QString("F"));
    QCOMPARE(q.value(2).toString(), QString("Milano"));
    QCOMPARE(q.value(3).toString(), QString("uno\r\ndue"));
    // The update rewrites the single row in place: same id, new type and city, note unchanged.
    QVERIFY(!q.next());
}

void SupplierRegisterTest::editorCodeAndCancel()
{
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {7, "F", "Rossi"}));
    QVERIFY(openRegister());
    // The code field stays hidden until Check1 is ticked, and an empty code is reported in the
    // info text.
    m_register->aggiungiF();
    QVERIFY(editor());
    editor()->findChild<QLineEdit *>("Text1")->setText("Nuovo srl");
    auto *code = editor()->findChild<QLineEdit *>("Text9");
    QVERIFY(!code->isVisibleTo(editor()));
    editor()->findChild<QCheckBox *>("Check1")->setChecked(true);
    QVERIFY(code->isVisibleTo(editor()));
    QCOMPARE(editor()->infoText(), QString("Attenzione: Codice Fornitore Assente! "));
    // Code 7 belongs to Rossi, so the info text names the duplicate and saving stays disabled
    // until the code is changed to 8.
    code->setText("7");
    QCOMPARE(editor()->infoText(), QString("Id Fornitore, massima lunghezza ( 10 ), spazi usati ( 1 )\n"
                                           "Attenzione: Codice Fornitore Duplicato! (7 - Rossi)"));
    QVERIFY(!editor()->findChild<QPushButton *>("Command1")->isEnabled());
    code->setText("8");
    QVERIFY(editor()->findChild<QPushButton *>("Command1")->isEnabled());

    // "Annulla": No keeps the editor, Yes closes it without saving.
    auto *cancel = editor()->findChild<QPushButton *>("Command2");
    // With No, the cancel question leaves the editor open; the question also shows a byte count.
    m_dialogs.yesNoAnswers = {false};
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(editor());
    QCOMPARE(m_dialogs.shown.last().text, QString("Sei sicuro di annullare l'inserimento - Bytes ( 18 )"));
    QCOMPARE(m_dialogs.shown.last().title, QString("Avviso!"));
    m_dialogs.yesNoAnswers = {true};
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!editor());
    QCOMPARE(m_main->panel(1), QString("Fornitore:"));
    // Cancelling with Yes saves nothing: only the seeded supplier is listed.
    QCOMPARE(listNames(), QStringList{"Rossi"});
}

void SupplierRegisterTest::quickSearch()
{
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {1, "F", "Rossi", {}, {}, {}, "Roma"}));
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {2, "F", "D'Amico", {}, {}, {}, "Milano"}));
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {3, "V", "Rosa_Trasporti", {}, {}, {}, "Roma"}));
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {4, "F", "RosaXTrasporti", {}, {}, {}, "Bari"}));
    QVERIFY(openRegister());
    // Matching ignores case and copes with the apostrophe.
    m_register->searchText()->setText("d'a");
    QCOMPARE(listNames(), QStringList{"D'Amico"});
    // "_" is matched literally: "RosaXTrasporti" would also match if it were treated as an SQL
    // LIKE wildcard.
    m_register->searchText()->setText("Rosa_");
    QCOMPARE(listNames(), QStringList{"Rosa_Trasporti"});
    // Switching the search field to Citta matches the two suppliers in Roma and neither Milano nor
    // Bari.
    m_register->searchField()->setCurrentText("Citta");
    m_register->searchText()->setText("Ro");
    QCOMPARE(listNames(), (QStringList{"Rossi", "Rosa_Trasporti"}));
    // Opening again: first field, every supplier.
    m_main->trigger(ui::MainAction::Suppliers);
    QCOMPARE(m_register->searchField()->currentIndex(), 0);
    QCOMPARE(listNames().size(), 4);
}

void SupplierRegisterTest::deletionAsks()
{
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {1, "F", "Rossi"}));
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {2, "F", "Ferro"}));
    // The article's third value, 2, ties it to Ferro; it is checked after Ferro is deleted.
    QVERIFY(test::addArticle(m_session->sharedDatabase(), {"A", "Vite", 2}));
    QVERIFY(openRegister());
    QAction *elimina = m_register->action(ui::RegisterAction::Delete);
    // Delete and Manage stay disabled until a row is clicked.
    QVERIFY(!elimina->isEnabled());
    QVERIFY(!m_register->action(ui::RegisterAction::Manage)->isEnabled());
    QTreeWidgetItem *ferro = m_register->list()->topLevelItem(1);
    m_register->list()->setCurrentItem(ferro);
    emit m_register->list()->itemClicked(ferro, 0);
    QCOMPARE(m_main->panel(1), QString("Fornitore:"));
    QCOMPARE(m_main->panel(2), QString("Ferro"));
    QVERIFY(elimina->isEnabled());
    QVERIFY(m_register->action(ui::RegisterAction::Manage)->isEnabled());

    // No keeps the supplier and leaves panel 1 unchanged.
    m_dialogs.yesNoAnswers = {false};
    elimina->trigger();
    QCOMPARE(m_dialogs.shown.last().text, QString("Sei sicuro di voler eliminare Ferro"));
    QCOMPARE(m_dialogs.shown.last().title, QString("Avviso:"));
    QCOMPARE(m_main->panel(1), QString("Fornitore:"));
    QCOMPARE(listNames().size(), 2);

    m_dialogs.yesNoAnswers = {true};
    elimina->trigger();
    // Yes removes Ferro and sets panel 1; with the selection gone, Delete is disabled again.
    QCOMPARE(m_main->panel(1), QString("In eliminazione:"));
    QCOMPARE(listNames(), QStringList{"Rossi"});
    QVERIFY(!elimina->isEnabled());
    QSqlQuery q(m_session->sharedDatabase());
    // The price-list row still holds supplier id 2 after the deletion.
    q.exec("SELECT Idfornitore FROM Listino");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
}

void SupplierRegisterTest::popupMenu()
{
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {1, "F", "Rossi"}));
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {2, "F", "Ferro"}));
    QVERIFY(openRegister());
    // With no row clicked, the menu's heading shows the first supplier and Change is disabled.
    m_register->showMenu(QPoint(5, 5));
    QVERIFY(m_register->menu());
    QCOMPARE(m_register->menu()->findChild<QLabel *>("heading")->text(), QString("Rossi"));
    QVERIFY(!m_register->menu()->entry(SupplierMenu::Entry::Change)->isEnabled());
    m_register->menu()->close();
    // Polls, because the menu may be destroyed only after close() returns.
    QTRY_VERIFY(!m_register->menu());

    QTreeWidgetItem *ferro = m_register->list()->topLevelItem(1);
    m_register->list()->setCurrentItem(ferro);
    emit m_register->list()->itemClicked(ferro, 0);
    m_register->showMenu(QPoint(5, 5));
    QVERIFY(m_register->menu()->entry(SupplierMenu::Entry::Delete)->isEnabled());
    m_dialogs.yesNoAnswers = {true};
    // Delete in the menu goes through the same yes/no question, answered yes here.
    m_register->menu()->activate(SupplierMenu::Entry::Delete);
    QCOMPARE(listNames(), QStringList{"Rossi"});

    m_register->showMenu(QPoint(5, 5));
    // New closes the menu and opens an empty editor.
    m_register->menu()->activate(SupplierMenu::Entry::New);
    QTRY_VERIFY(!m_register->menu());
    QVERIFY(editor());
}

void SupplierRegisterTest::dueDatePanel()
{
    QVERIFY(test::addSupplier(m_session->sharedDatabase(), {1, "F", "Rossi"}));
    // Four entries for supplier 1: one paid for 200, unpaid ones for 50 and 30, and a 90 with no
    // due date.
    QVERIFY(test::addSupplierDueDate(m_session->sharedDatabase(),
                                     {1, {}, {}, 0, 1, "2026-11-01", "2026-11-05", 200, "Pagato", "Fattura 12"}));
    QVERIFY(test::addSupplierDueDate(m_session->sharedDatabase(),
                                     {2, {}, {}, 0, 1, "2026-11-02", "2026-11-20", 50, "Insoluto", "Saldo"}));
    QVERIFY(test::addSupplierDueDate(m_session->sharedDatabase(),
                                     {3, {}, {}, 0, 1, "2026-11-03", "2026-12-01", 30, "Insoluto", "Acconto"}));
    QVERIFY(test::addSupplierDueDate(m_session->sharedDatabase(),
                                     {4, {}, {}, 0, 1, "2026-11-03", {}, 90, "Insoluto", "Senza scadenza"}));
    QVERIFY(openRegister());
    SupplierDueDatesPanel *panel = m_register->dueDates();
    // The panel is hidden until the DueDates action toggles it.
    QVERIFY(!panel->isVisible());
    m_register->trigger(ui::RegisterAction::DueDates);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->findChild<QDateEdit *>("DTPicker1")->date(), QDate(2026, 10, 12));
    QCOMPARE(panel->findChild<QDateEdit *>("DTPicker2")->date(), QDate(2027, 1, 12));
    QTreeWidget *lv = panel->listView();
    // Three rows fall in the default period, and the entry without a due date is not listed; the
    // fourth row is the total.
    QCOMPARE(lv->topLevelItemCount(), 4);
    QCOMPARE(lv->topLevelItem(0)->text(5), QString("200"));
    // Paid amounts fill column 5 and unpaid ones column 6, and the other column shows "0,00".
    QCOMPARE(lv->topLevelItem(0)->text(6), QString("0,00"));
    QTreeWidgetItem *total = lv->topLevelItem(3);
    QCOMPARE(total->text(0), QString("-"));
    // The total is paid minus unpaid: 200 - (50 + 30) = 120.
    QCOMPARE(total->text(4), QString("Totale: Eur.120,00"));
    QCOMPARE(total->text(5), QString("200"));
    QCOMPARE(total->text(6), QString("80"));

    // A narrower period reloads the list.
    panel->findChild<QDateEdit *>("DTPicker2")->setDate(QDate(2026, 11, 30));
    QCOMPARE(lv->topLevelItemCount(), 3);
    panel->findChild<QDateEdit *>("DTPicker2")->setDate(QDate(2027, 1, 12));

    // A double-click on the total row does not open the movement frame.
    emit lv->itemDoubleClicked(lv->topLevelItem(3), 0);
    QVERIFY(!panel->movementFrame()->isVisible());
    // Row 1 is "Saldo": the frame shows its description, amount, state and both dates.
    emit lv->itemDoubleClicked(lv->topLevelItem(1), 0);
    QGroupBox *frame = panel->movementFrame();
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->title(), QString("Movimento Contabile: Rossi "));
    QCOMPARE(frame->findChild<QLineEdit *>("descrizione")->text(), QString("Saldo"));
    QCOMPARE(frame->findChild<QLineEdit *>("importo")->text(), QString("50"));
    QCOMPARE(frame->findChild<QComboBox *>("stato")->currentText(), QString("Insoluto"));
    QCOMPARE(frame->findChild<QDateEdit *>("valuta")->date(), QDate(2026, 11, 2));
    QCOMPARE(frame->findChild<QDateEdit *>("scadenza")->date(), QDate(2026, 11, 20));

    // An amount that is not a number keeps the frame open and fills its message label.
    frame->findChild<QLineEdit *>("importo")->setText("cinquanta");
    QTest::mouseClick(frame->findChild<QPushButton *>("aggiornaMovimento"), Qt::LeftButton);
    QVERIFY(frame->isVisible());
    QVERIFY(!frame->findChild<QLabel *>("messaggio")->text().isEmpty());

    // "60,5" with a comma is accepted and shown as typed. As paid it gives 200 + 60.5 - 30 =
    // 230.50.
    frame->findChild<QLineEdit *>("importo")->setText("60,5");
    frame->findChild<QComboBox *>("stato")->setCurrentText("Pagato");
    QTest::mouseClick(frame->findChild<QPushButton *>("aggiornaMovimento"), Qt::LeftButton);
    QVERIFY(!frame->isVisible());
    QCOMPARE(lv->topLevelItem(1)->text(5), QString("60,5"));
    QCOMPARE(lv->topLevelItem(3)->text(4), QString("Totale: Eur.230,50"));

    // The same action hides the panel again.
    m_register->trigger(ui::RegisterAction::DueDates);
    QVERIFY(!panel->isVisible());
}

void SupplierRegisterTest::dueDatePrint()
{
    QVERIFY(test::addSupplierDueDate(m_session->sharedDatabase(),
                                     {1, {}, {}, 0, 1, "2026-11-01", "2026-11-05", 200, "Pagato", "Fattura 12"}));
    QVERIFY(openRegister());
    m_register->trigger(ui::RegisterAction::DueDates);
    SupplierDueDatesPanel *panel = m_register->dueDates();
    const QString folder = m_dir->path();
    // The sink factory writes PDFs into the temporary folder instead of to a printer.
    panel->setPrintSinkFactory([folder] { return std::make_unique<print::PdfFileSink>(folder); });

    // No to "Vuoi stampare la lista?" writes no file.
    m_dialogs.yesNoAnswers = {false};
    QTest::mouseClick(panel->findChild<QPushButton *>("stampascad"), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown.last().text, QString("Vuoi stampare la lista?"));
    QCOMPARE(m_dialogs.shown.last().title, QString("Stampa:"));
    QVERIFY(!QFile::exists(QDir(folder).filePath("Scadenze fornitori.pdf")));

    m_dialogs.yesNoAnswers = {true};
    // Yes writes "Scadenze fornitori.pdf"; panel 2 shows its native path, and no message dialog
    // appears.
    QTest::mouseClick(panel->findChild<QPushButton *>("stampascad"), Qt::LeftButton);
    const QString file = QDir(folder).filePath("Scadenze fornitori.pdf");
    QVERIFY(QFile::exists(file));
    QCOMPARE(m_main->panel(2), QDir::toNativeSeparators(file));
    QVERIFY(m_dialogs.messages().isEmpty());
}

QTEST_MAIN(SupplierRegisterTest)
#include "tst_supplierregister.moc"
