// Windows that hold typed data, offscreen: "Nuovo" (Ctrl+N) reaches only the
// active child window; an entry window asks before its close box drops what
// was typed; a register keeps one editor and opens the record asked for; a
// new database closes the windows of the old one; a line the database
// refuses says why.
#include "app/clock.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/registry/ArticleEditor.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerListModel.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/registry/PriceListModel.h"
#include "ui/registry/PriceListRegister.h"
#include "ui/registry/SupplierEditor.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/shell/MainWindow.h"
#include "uiworld.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

namespace {

// The kinds of entry window that the close-box test runs over, one per data row.
enum class Entry { Customer, Supplier, Article, DocumentHeader, InvoiceHeader, LineEntry };

// The opening words of the question that customer and supplier entry ask; the rest of that
// question follows the "( ", so it is only ever compared with startsWith.
const QString kBytesQuestion = QStringLiteral("Sei sicuro di annullare l'inserimento - Bytes ( ");
// The whole question asked by the article, header and line entry windows; the price-list test
// compares it exactly, not just its start.
const QString kEntryQuestion = QStringLiteral("Sei sicuro di annullare l'inserimento?");

} // namespace

// Registering Entry as a metatype lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Entry)

class TypedInputTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after every test function, so each one starts from a
    // freshly seeded world.
    void init();
    void cleanup();
    void newRecordReachesOnlyTheActiveChild();
    // Supplies one row per Entry kind to the test below.
    void closeBoxAsksBeforeDroppingTypedData_data();
    void closeBoxAsksBeforeDroppingTypedData();
    void oneSupplierEditorOpensTheRecordAskedFor();
    void onePriceListEditorOpensTheRecordAskedFor();
    void newDatabaseClosesTheWindowsOfTheOldOne();
    void refusedLineSaysWhy();

private:
    // Triggers the main action and then asks the main window for the register it opened; the
    // qobject_cast yields null if that register is not a T.
    template <typename T>
    T *openRegister(ui::MainAction button)
    {
        m_w->main->trigger(button);
        return qobject_cast<T *>(m_w->main->openRegister(button));
    }
    // The window of that kind, freshly opened, and the widget its close box closes.
    QWidget *openEntry(Entry kind);
    // The static_casts inside rely on window being what openEntry returned for the same kind.
    void typeInto(Entry kind, QWidget *window);
    // Texts of the yes/no questions only, in the order shown; message and input dialogs are
    // skipped.
    QStringList yesNoTexts() const;
    // Counts visible widgets with that object name across the whole application, so a second
    // editor would show up even outside the MDI area.
    int visible(const QString &objectName) const;

    // Built by init and destroyed by cleanup.
    std::unique_ptr<test::UiWorld> m_w;
};

void TypedInputTest::init()
{
    // Fixed clock at 2026-12-12 10:00. The seed is one customer, suppliers 1 and 2, articles A1
    // and B2, and DDT 3: six rows, which the close-box test counts. The && chain stops at the
    // first insert that fails.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addCustomer(db, 1, "Rossi")
               && test::addSupplier(db, {1, "F", "Ferro", "-", "-", "-", "-", "-", "-", "-"})
               && test::addSupplier(db, {2, "F", "Legno", "-", "-", "-", "-", "-", "-", "-"})
               && test::addArticle(db, {"A1", "Vite", 1, 1, 2, 20, "-", {}, 0, "Pezzi", 5})
               && test::addArticle(db, {"B2", "Dado", 2, 1, 3, 20, "-", {}, 0, "Pezzi", 5})
               && test::addDdt(db, {"3", 0, 1, "2026-06-01", 2026, 0, {}, "-"});
    });
    // Keyboard shortcuts in the tests need the main window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(m_w->main.get()));
}

void TypedInputTest::cleanup()
{
    m_w.reset();
    // Flushing deferred deletes here makes sure windows closed with deleteLater are gone before
    // the next init builds a new world.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList TypedInputTest::yesNoTexts() const
{
    QStringList out;
    for (const test::ScriptedDialogs::Shown &s : m_w->dialogs.shown)
        if (s.kind == QLatin1String("yesno"))
            out.append(s.text);
    return out;
}

int TypedInputTest::visible(const QString &objectName) const
{
    int n = 0;
    // allWidgets also lists hidden widgets, so the isVisible check is what restricts the count to
    // open windows.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == objectName && w->isVisible())
            ++n;
    return n;
}

QWidget *TypedInputTest::openEntry(Entry kind)
{
    switch (kind) {
    case Entry::Customer: {
        auto *reg = openRegister<CustomerRegister>(ui::MainAction::Customers);
        reg->nuovo();
        // For customers and articles the editor itself is returned, so closing it goes through the
        // editor's own close handling.
        return reg->editor();
    }
    case Entry::Supplier: {
        auto *reg = openRegister<SupplierRegister>(ui::MainAction::Suppliers);
        reg->aggiungiF();
        return reg->editor()->parentWidget(); // the child window's close box
    }
    case Entry::Article: {
        auto *reg = openRegister<PriceListRegister>(ui::MainAction::PriceList);
        reg->nuovo();
        return reg->editor();
    }
    case Entry::DocumentHeader: return openRegister<DocumentRegister>(ui::MainAction::Documents)->nuova();
    case Entry::InvoiceHeader: return openRegister<InvoiceRegister>(ui::MainAction::Invoices)->nuova();
    case Entry::LineEntry: {
        auto *reg = openRegister<DocumentRegister>(ui::MainAction::Documents);
        // With the box cleared, the register is filled from an empty-string number search; the
        // optional result is dereferenced unchecked, so the search must yield a value. Row 0 is
        // then the only seeded DDT.
        reg->currentYearBox()->setChecked(false);
        reg->aggiorna(*documents::numberChoiceSearch(m_w->session.sharedDatabase(), QString()));
        reg->selectRow(0);
        DocumentEditor *editor = reg->gestione();
        // gestione may return null; passing nullptr on lets the callers' QVERIFY(w) report it.
        return editor ? editor->inserisci() : nullptr;
    }
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}

void TypedInputTest::typeInto(Entry kind, QWidget *window)
{
    switch (kind) {
    case Entry::Customer:
    case Entry::Supplier:
        // Customer and supplier editors both hold their name field under the object name "Text1".
        QTest::keyClicks(window->findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("Verdi"));
        break;
    case Entry::Article:
        QTest::keyClicks(static_cast<ArticleEditor *>(window)->descrizione(), QStringLiteral("Bullone"));
        break;
    case Entry::DocumentHeader:
        // The note is set directly, as no key handling is under test for the headers.
        static_cast<DocumentHeaderWindow *>(window)->noteField()->setPlainText(QStringLiteral("Consegna al piano"));
        break;
    case Entry::InvoiceHeader:
        static_cast<InvoiceHeaderWindow *>(window)->noteField()->setPlainText(QStringLiteral("Consegna al piano"));
        break;
    case Entry::LineEntry:
        QTest::keyClicks(static_cast<LineEntryWindow *>(window)->descriptionField(), QStringLiteral("Mensola"));
        break;
    }
}

void TypedInputTest::newRecordReachesOnlyTheActiveChild()
{
    // The "Nuovo" action is looked up by object name, so triggering it here bypasses the keyboard.
    QAction *nuovo = m_w->main->findChild<QAction *>(QStringLiteral("nuovo"));
    QVERIFY(nuovo);

    // The customer register does not take "Nuovo".
    auto *customers = openRegister<CustomerRegister>(ui::MainAction::Customers);
    nuovo->trigger();
    // With the customer register active, "Nuovo" opens no editor.
    QVERIFY(!customers->editor());

    // Ctrl+N typed in the customer editor reaches no register behind it.
    customers->nuovo();
    QPointer<CustomerEditor> customerEditor = customers->editor();
    auto *name = customerEditor->findChild<QLineEdit *>(QStringLiteral("Text1"));
    // Cleared first so the later comparison sees exactly "Verdi".
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Verdi"));
    customerEditor->activateWindow();
    // Activation is asynchronous, and Ctrl+N only goes to the active window, so the test waits for
    // it.
    QTRY_COMPARE(QApplication::activeWindow(), customerEditor.data());
    QTest::keyClick(name, Qt::Key_N, Qt::ControlModifier);
    // If Ctrl+N had closed the editor with deleteLater, this flush would null the QPointer and
    // fail the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(customerEditor);
    QCOMPARE(customers->editor(), customerEditor.data());
    QCOMPARE(name->text(), QStringLiteral("Verdi"));
    // No question was asked, so nothing tried to drop the typed name.
    QVERIFY(m_w->dialogs.shown.isEmpty());

    // In the article editor it opens no second editor.
    auto *prices = openRegister<PriceListRegister>(ui::MainAction::PriceList);
    prices->nuovo();
    QPointer<ArticleEditor> articleEditor = prices->editor();
    QTest::keyClicks(articleEditor->descrizione(), QStringLiteral("Bullone"));
    articleEditor->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), articleEditor.data());
    QTest::keyClick(articleEditor->descrizione(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(prices->editor(), articleEditor.data());
    // "ListinoIns" is the article editor's object name; exactly one must be visible.
    QCOMPARE(visible(QStringLiteral("ListinoIns")), 1);
    QVERIFY(m_w->dialogs.shown.isEmpty());

    // On the active price-list register, with the main window active, it
    // opens the editor (brought back, as it is the one open).
    m_w->main->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_w->main.get());
    // The price-list register must be the active subwindow for Ctrl+N on the main window to reach
    // it.
    QCOMPARE(m_w->main->mdiArea()->activeSubWindow()->widget(), prices);
    QTest::keyClick(m_w->main.get(), Qt::Key_N, Qt::ControlModifier);
    // Still one: the open editor is brought back rather than a second one being created.
    QCOMPARE(visible(QStringLiteral("ListinoIns")), 1);
}

void TypedInputTest::closeBoxAsksBeforeDroppingTypedData_data()
{
    QTest::addColumn<Entry>("kind");
    QTest::addColumn<QString>("question"); // its start, as "Annulla" asks it
    QTest::addColumn<bool>("dialog");      // Esc goes the way of the close box
    QTest::newRow("customer") << Entry::Customer << kBytesQuestion << false;
    QTest::newRow("supplier") << Entry::Supplier << kBytesQuestion << false;
    QTest::newRow("article") << Entry::Article << kEntryQuestion << false;
    // Only the header and line entry rows also check that Esc asks the same question.
    QTest::newRow("DDT header") << Entry::DocumentHeader << kEntryQuestion << true;
    QTest::newRow("invoice header") << Entry::InvoiceHeader << kEntryQuestion << true;
    QTest::newRow("line entry") << Entry::LineEntry << kEntryQuestion << true;
}

void TypedInputTest::closeBoxAsksBeforeDroppingTypedData()
{
    QFETCH(Entry, kind);
    QFETCH(QString, question);
    QFETCH(bool, dialog);

    // Nothing typed: the window closes at once.
    QPointer<QWidget> w = openEntry(kind);
    QVERIFY(w);
    // close() returns true when the close is accepted; deletion may be deferred, hence
    // QTRY_VERIFY.
    QVERIFY(w->close());
    QTRY_VERIFY(!w);
    QVERIFY(m_w->dialogs.shown.isEmpty());

    // Something typed: the question first; "No" keeps the window and its text.
    w = openEntry(kind);
    QVERIFY(w);
    typeInto(kind, w);
    // The scripted dialogs give one "No" to the next yes/no question.
    m_w->dialogs.yesNoAnswers = {false};
    // The refused close returns false.
    QVERIFY(!w->close());
    QVERIFY(w && w->isVisible());
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    // On failure, the actual question text is printed.
    QVERIFY2(m_w->dialogs.shown.last().text.startsWith(question), qPrintable(m_w->dialogs.shown.last().text));
    QCOMPARE(m_w->dialogs.shown.last().title, QStringLiteral("Avviso!"));
    if (dialog) {
        // The Esc key asks again, so it needs a second scripted "No"; two questions have then been
        // shown.
        m_w->dialogs.yesNoAnswers = {false};
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(m_w->dialogs.shown.size(), 2);
        QVERIFY(w && w->isVisible());
    }

    // "Yes" closes it without saving.
    m_w->dialogs.yesNoAnswers = {true};
    // With "Yes" the close is accepted.
    QVERIFY(w->close());
    QTRY_VERIFY(!w);
    QSqlQuery q(m_w->db.db());
    // Sums the rows of all six tables. The seed gives 1+2+2+1+0+0 = 6, so any saved record would
    // make it 7.
    QVERIFY(q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM Clienti) + (SELECT COUNT(*) FROM Fornitori) "
                                  "+ (SELECT COUNT(*) FROM Listino) + (SELECT COUNT(*) FROM DDT) "
                                  "+ (SELECT COUNT(*) FROM Fatture) + (SELECT COUNT(*) FROM DDTd)")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 6);
}

void TypedInputTest::oneSupplierEditorOpensTheRecordAskedFor()
{
    auto *reg = openRegister<SupplierRegister>(ui::MainAction::Suppliers);
    // Selects the row, emits itemClicked as a mouse click would, then runs Change; the flush
    // removes any editor that was replaced.
    auto open = [&](int row) {
        QTreeWidgetItem *item = reg->list()->topLevelItem(row);
        reg->list()->setCurrentItem(item);
        emit reg->list()->itemClicked(item, 0);
        reg->trigger(ui::RegisterAction::Change);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Looked up on every call, because the editor may be replaced between calls.
    auto name = [&] { return reg->editor()->findChild<QLineEdit *>(QStringLiteral("Text1")); };

    open(0);
    QCOMPARE(name()->text(), QStringLiteral("Ferro"));
    // Another supplier while the first is open and unchanged: it is shown.
    open(1);
    // An unchanged editor is reused for the second supplier without a question.
    QVERIFY(reg->editor());
    QCOMPARE(name()->text(), QStringLiteral("Legno"));
    QCOMPARE(visible(QStringLiteral("FornitoriIns")), 1);
    QVERIFY(m_w->dialogs.shown.isEmpty());

    // Typed data: "Nuovo" asks first; "No" keeps the editor as it was.
    name()->setText(QStringLiteral("Legno e Ferro"));
    m_w->dialogs.yesNoAnswers = {false};
    // With the name changed, New asks the supplier question before clearing anything.
    reg->trigger(ui::RegisterAction::New);
    QCOMPARE(yesNoTexts().size(), 1);
    QVERIFY(yesNoTexts().first().startsWith(kBytesQuestion));
    QCOMPARE(name()->text(), QStringLiteral("Legno e Ferro"));
    // After "No", the editor is still the active subwindow.
    QCOMPARE(m_w->main->mdiArea()->activeSubWindow()->widget(), reg->editor());

    m_w->dialogs.yesNoAnswers = {true};
    reg->trigger(ui::RegisterAction::New);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(yesNoTexts().size(), 2);
    // After "Yes", the same single editor is emptied for a new record.
    QCOMPARE(name()->text(), QString());
    QCOMPARE(visible(QStringLiteral("FornitoriIns")), 1);
    QSqlQuery q(m_w->db.db());
    // Supplier 2 is still "Legno" in the database: the typed change was dropped, not saved.
    QVERIFY(q.exec(QStringLiteral("SELECT RS FROM Fornitori WHERE Id = 2")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Legno"));
}

void TypedInputTest::onePriceListEditorOpensTheRecordAskedFor()
{
    auto *reg = openRegister<PriceListRegister>(ui::MainAction::PriceList);
    // Fills the list so that rows 0 and 1 exist.
    reg->aggiornaTutti();
    auto open = [&](int row) {
        reg->list()->setCurrentIndex(reg->model()->index(row, 0));
        reg->modifica();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    open(0);
    QPointer<ArticleEditor> first = reg->editor();
    QCOMPARE(first->codice()->text(), QStringLiteral("A1"));
    open(1);
    QCOMPARE(reg->editor()->codice()->text(), QStringLiteral("B2"));
    QCOMPARE(visible(QStringLiteral("ListinoIns")), 1);
    QVERIFY(m_w->dialogs.shown.isEmpty());
    // The same article twice: still one editor.
    open(1);
    QCOMPARE(visible(QStringLiteral("ListinoIns")), 1);

    reg->editor()->descrizione()->setText(QStringLiteral("Dado cieco"));
    m_w->dialogs.yesNoAnswers = {false};
    open(0);
    // Exactly one question was asked, and it is the whole entry question.
    QCOMPARE(yesNoTexts(), QStringList{kEntryQuestion});
    // "No" keeps B2 and its typed description.
    QCOMPARE(reg->editor()->codice()->text(), QStringLiteral("B2"));
    QCOMPARE(reg->editor()->descrizione()->text(), QStringLiteral("Dado cieco"));

    m_w->dialogs.yesNoAnswers = {true};
    // "Nuovo" asks the second question; "Yes" clears the code.
    reg->nuovo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(yesNoTexts().size(), 2);
    QCOMPARE(reg->editor()->codice()->text(), QString());
    QCOMPARE(visible(QStringLiteral("ListinoIns")), 1);
}

void TypedInputTest::newDatabaseClosesTheWindowsOfTheOldOne()
{
    const QString oldPath = m_w->session.databasePath();
    auto *customers = openRegister<CustomerRegister>(ui::MainAction::Customers);
    // Only the seeded customer is listed.
    QCOMPARE(customers->model()->count(), 1);
    openRegister<SupplierRegister>(ui::MainAction::Suppliers);
    customers->nuovo();
    QPointer<CustomerEditor> editor = customers->editor();
    QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("Verdi"));
    QAction *create = m_w->main->findChild<QAction *>(QStringLiteral("creaDatabaseVuoto"));

    // The editor's question comes first; "No" leaves everything as it was.
    m_w->dialogs.yesNoAnswers = {false};
    // The input answer names the new database; the path check below expects the file nuovo.db.
    m_w->dialogs.inputAnswers = {QStringLiteral("nuovo")};
    create->trigger();
    // The editor's question came first, and "No" stops the switch before the path changes.
    QCOMPARE(m_w->session.databasePath(), oldPath);
    QVERIFY(editor && editor->isVisible());
    // The subwindow count is unchanged at two.
    QCOMPARE(m_w->main->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(yesNoTexts().size(), 1);

    m_w->dialogs.yesNoAnswers = {true};
    create->trigger();
    QCOMPARE(m_w->session.databasePath(), m_w->dir.path() + QStringLiteral("/nuovo.db"));
    QTRY_VERIFY(!editor);
    QTRY_VERIFY(m_w->main->mdiArea()->subWindowList().isEmpty());
    // Null means no customer register is open any more.
    QVERIFY(!m_w->main->openRegister(ui::MainAction::Customers));

    // Opened again, the register lists the new database.
    customers = openRegister<CustomerRegister>(ui::MainAction::Customers);
    // The new database has no customers.
    QCOMPARE(customers->model()->count(), 0);
}

void TypedInputTest::refusedLineSaysWhy()
{
    // Set before the window opens: inserts into DDTd are refused with the reason "disco pieno".
    QVERIFY(m_w->db.refuse(QStringLiteral("full_disk"), QStringLiteral("INSERT"), QStringLiteral("DDTd"),
                           QStringLiteral("disco pieno")));
    auto *w = static_cast<LineEntryWindow *>(openEntry(Entry::LineEntry));
    QVERIFY(w);
    QTest::keyClicks(w->descriptionField(), QStringLiteral("Mensola"));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    // The refused line keeps the window open, shows the reason in its info line and keeps the
    // typed description.
    QVERIFY(w->isVisible());
    QVERIFY2(w->infoLine()->text().contains(QStringLiteral("disco pieno")), qPrintable(w->infoLine()->text()));
    QVERIFY(w->infoLine()->isVisible());
    QCOMPARE(w->descriptionField()->toPlainText(), QStringLiteral("Mensola"));
}

// QTEST_MAIN supplies main() with an application object, and the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TypedInputTest)
#include "tst_typedinput.moc"
