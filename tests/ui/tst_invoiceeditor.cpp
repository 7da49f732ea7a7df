/*
 * Drives the invoice editor inside a full main window that UiWorld builds on a seeded database:
 * one customer, two invoices of 2026 with one line each, and a two-instalment payment term. init
 * builds a fresh world before each test and cleanup destroys it, so no state passes between tests.
 * The helpers reach the editor the way a user does. They open the invoice register through the
 * main action, select a row by invoice number and trigger Manage, and they add lines through the
 * editor's own entry window. The checks read totals, warnings, register tooltips and icons, and
 * the MDI stacking order.
 */
#include "app/clock.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/InstalmentWindow.h"
#include "ui/documents/InvoiceEditor.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/print/PrintPreview.h"
#include "ui/registry/SupplierEditor.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/shell/MainWindow.h"
#include "uiworld.h"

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
#include <QToolBar>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

// The invoice editor as the user meets it: its totals follow the body, it
// says when the instalments no longer add up to the invoice, the register
// marks such an invoice, and its print preview comes to the front.
class InvoiceEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void totalsFollowTheBody();
    void instalmentsThatNoLongerMatchAreNamed();
    void previewComesToTheFrontAndGoesBack_data();
    void previewComesToTheFrontAndGoesBack();
    void savedSupplierKeepsItsRegisterInFront();

private:
    InvoiceRegister *openRegister();
    InvoiceEditor *openEditor(InvoiceRegister *reg, qint64 number);
    void addLooseLine(InvoiceEditor *editor, const QString &description, const QString &price);
    // Can be null when no subwindow is active, so callers dereference it only after opening a
    // window.
    QMdiSubWindow *activeChild() const { return m_w->main->mdiArea()->activeSubWindow(); }

    // Reset in cleanup, which destroys the main window and database before the next init builds a
    // new world.
    std::unique_ptr<test::UiWorld> m_w;
};

void InvoiceEditorTest::init()
{
    // Invoice 1 with one line of 100,00 at 20 %; invoice 2 with one line of
    // 10,00 at 10 %. Both pay in two instalments at 30 and 60 days.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addCustomer(db, {1, "Rossi", {}, {}, {}, {}, {}, {}, "Bonifico~30~60~"})
               && test::addInvoice(db, {1, "2026-03-02", 2026, "Bonifico~30~60~", 0, 1, "-"})
               && test::addInvoice(db, {2, "2026-03-03", 2026, "Bonifico~30~60~", 0, 1, "-"})
               && test::addDdtLine(db, {1, "0", 2026, 0, 1, "0", "Porta", 1, 100, 0, 0, "Pezzi", {}, 0, 20})
               && test::addDdtLine(db, {2, "0", 2026, 0, 2, "0", "Maniglia", 1, 10, 0, 0, "Pezzi", {}, 0, 10});
    });
}

void InvoiceEditorTest::cleanup()
{
    m_w.reset();
}

InvoiceRegister *InvoiceEditorTest::openRegister()
{
    // The action opens the register window. The cast yields null if the widget returned is not an
    // InvoiceRegister, and the test's QVERIFY catches that.
    m_w->main->trigger(ui::MainAction::Invoices);
    auto *reg = qobject_cast<InvoiceRegister *>(m_w->main->openRegister(ui::MainAction::Invoices));
    if (reg)
        reg->aggiornamento(); // every invoice of the year
    return reg;
}

InvoiceEditor *InvoiceEditorTest::openEditor(InvoiceRegister *reg, qint64 number)
{
    // Rows are matched on invoice number rather than position, so the helper does not depend on
    // the register's sort order. It returns null when the number is absent.
    for (int i = 0; i < reg->rows().size(); ++i)
        if (reg->rows()[i].fattura == number) {
            reg->selectRow(i);
            reg->trigger(ui::RegisterAction::Manage);
            // findChild takes the first InvoiceEditor under the main window. The tests open one
            // editor at a time, so that is the one just managed.
            return m_w->main->findChild<InvoiceEditor *>();
        }
    return nullptr;
}

void InvoiceEditorTest::addLooseLine(InvoiceEditor *editor, const QString &description, const QString &price)
{
    // A QVERIFY failure here returns from this helper only, not from the calling test, so the
    // caller's next checks then fail on their own.
    LineEntryWindow *line = editor->addLine();
    QVERIFY(line);
    line->descriptionField()->setPlainText(description);
    line->priceField()->setText(price);
    QVERIFY(line->save());
    line->close();
}

void InvoiceEditorTest::totalsFollowTheBody()
{
    InvoiceRegister *reg = openRegister();
    QVERIFY(reg);
    InvoiceEditor *editor = openEditor(reg, 1);
    QVERIFY(editor);
    QCOMPARE(editor->totalText(QStringLiteral("Imponibile:")), QStringLiteral("100,00"));
    QCOMPARE(editor->totalText(QStringLiteral("IVA:")), QStringLiteral("20,00"));
    QCOMPARE(editor->totalText(QStringLiteral("Totale:")), QStringLiteral("120,00"));

    // A loose line of 1.234,50 at 20 %: the totals the print computes.
    addLooseLine(editor, QStringLiteral("Posa"), QStringLiteral("1234,5"));
    QCOMPARE(editor->bodyList()->topLevelItemCount(), 2);
    QCOMPARE(editor->totalText(QStringLiteral("Imponibile:")), QStringLiteral("1.334,50"));
    QCOMPARE(editor->totalText(QStringLiteral("IVA:")), QStringLiteral("266,90"));
    QCOMPARE(editor->totalText(QStringLiteral("Totale:")), QStringLiteral("1.601,40"));
    // The same total is read from the body through fatttotali as a number, which ties the
    // formatted text to the computation itself.
    QCOMPARE(documents::fatttotali(editor->body()).total.toDouble(), 1601.4);

    // Deleting it brings them back.
    editor->selectBodyRow(1);
    m_w->dialogs.yesNoAnswers = {true};
    editor->button(ui::InvoiceEditor::Button::Delete)->click();
    QCOMPARE(editor->bodyList()->topLevelItemCount(), 1);
    QCOMPARE(editor->totalText(QStringLiteral("Totale:")), QStringLiteral("120,00"));
    // No instalments yet: nothing to compare.
    QVERIFY(!editor->instalmentWarning()->isVisibleTo(editor));
}

void InvoiceEditorTest::instalmentsThatNoLongerMatchAreNamed()
{
    InvoiceRegister *reg = openRegister();
    QVERIFY(reg);
    // The plans of both invoices, made in the entry window: 60,00 + 60,00 and 5,50 + 5,50.
    for (int i = 0; i < 2; ++i) {
        // Both rows get a plan: invoice 1 at 100 + 20 % = 120,00 and invoice 2 at 10 + 10 % =
        // 11,00. Crea splits each into the two terms, so neither plan differs from its invoice
        // yet.
        reg->selectRow(i);
        InvoiceHeaderWindow *entry = reg->modifica();
        QVERIFY(entry);
        entry->paidBox()->setChecked(false);
        entry->createButton()->click();
        QCOMPARE(entry->dueDateList()->topLevelItemCount(), 2);
        QVERIFY(!entry->instalmentWarning()->isVisibleTo(entry));
        // Cancel only closes the entry window. The instalments Crea wrote stay in Scadenze, as the
        // query further down shows (sum 120, count 2).
        entry->cancelButton()->click();
    }

    InvoiceEditor *editor = openEditor(reg, 1);
    QVERIFY(editor);
    QVERIFY(!editor->instalmentWarning()->isVisibleTo(editor));

    // A further line of 50,00 at 20 %: the invoice is now worth 180,00.
    addLooseLine(editor, QStringLiteral("Trasporto"), QStringLiteral("50"));
    // The invoice is now taxable 150,00 plus 30,00 VAT = 180,00, against 60,00 + 60,00 = 120,00 of
    // instalments.
    const QString message = QStringLiteral("Le scadenze (120,00) non corrispondono al totale della fattura (180,00)");
    QVERIFY(editor->instalmentWarning()->isVisibleTo(editor));
    QCOMPARE(editor->instalmentWarning()->text(), message);

    // The register marks that row, and only that one.
    reg->aggiornamento();
    QCOMPARE(reg->rows().size(), 2);
    QTreeWidgetItem *changed = reg->list()->topLevelItem(0);
    QTreeWidgetItem *intact = reg->list()->topLevelItem(1);
    QCOMPARE(changed->text(0), QStringLiteral("1"));
    // Every one of the first nine columns carries the message as its tooltip, not just the first.
    for (int c = 0; c < 9; ++c)
        QCOMPARE(changed->toolTip(c), message);
    QVERIFY(intact->toolTip(0).isEmpty());
    // The mark shows twice: a different icon, compared by cacheKey, and a different foreground
    // brush in column 3.
    QVERIFY(changed->icon(0).cacheKey() != intact->icon(0).cacheKey());
    QVERIFY(changed->foreground(3) != intact->foreground(3));

    // The instalment window says so too; nothing was changed for the user.
    reg->selectRow(0);
    InvoiceHeaderWindow *entry = reg->modifica();
    QVERIFY(entry);
    QVERIFY(entry->instalmentWarning()->isVisibleTo(entry));
    QCOMPARE(entry->instalmentWarning()->text(), message);
    {
        // Read straight from the database to show the warning changed nothing stored: still two
        // instalments summing to 120.
        QSqlQuery q(m_w->db.db());
        QVERIFY(q.exec(QStringLiteral("SELECT SUM(Avere), COUNT(*) FROM Scadenze WHERE IdFattura = 1")) && q.next());
        QCOMPARE(q.value(0).toDouble(), 120.0);
        QCOMPARE(q.value(1).toInt(), 2);
    }

    // The user puts the difference on the second instalment: the message goes.
    entry->selectInstalment(1);
    InstalmentWindow *second = entry->modifica();
    QVERIFY(second);
    QVERIFY(second->instalmentWarning()->isVisibleTo(second));
    QCOMPARE(second->instalmentWarning()->text(), message);
    second->amountField()->setText(QStringLiteral("120"));
    QVERIFY(second->save());
    // Saving the instalment clears the header window's warning at once, without reopening it.
    QVERIFY(!entry->instalmentWarning()->isVisibleTo(entry));
    entry->cancelButton()->click();
    // Back in the main window, the editor has looked again.
    m_w->main->activateWindow();
    // QTRY because the editor's recheck follows the main window's activation, which arrives
    // through the event loop.
    QTRY_VERIFY(!editor->instalmentWarning()->isVisibleTo(editor));
    reg->aggiornamento();
    QVERIFY(reg->list()->topLevelItem(0)->toolTip(0).isEmpty());
    // Equal cache keys show row 0 is back to the same icon as the untouched row 1.
    QCOMPARE(reg->list()->topLevelItem(0)->icon(0).cacheKey(), reg->list()->topLevelItem(1)->icon(0).cacheKey());
}

void InvoiceEditorTest::previewComesToTheFrontAndGoesBack_data()
{
    // Two ways of closing the preview, its own chiudi and the window's close box, have to end in
    // the same state.
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Chiudi") << false;
    QTest::newRow("close box") << true;
}

void InvoiceEditorTest::previewComesToTheFrontAndGoesBack()
{
    QFETCH(bool, closeBox);
    // Another register opened first, which must not come forward.
    m_w->main->trigger(ui::MainAction::Customers);
    InvoiceRegister *reg = openRegister();
    QVERIFY(reg);
    InvoiceEditor *editor = openEditor(reg, 1);
    QVERIFY(editor);
    QCOMPARE(activeChild()->widget(), editor);

    editor->button(ui::InvoiceEditor::Button::Print)->click();
    // The preview is reached through the context, so the same object can be inspected after it
    // closes.
    PrintPreview &preview = PrintPreview::of(m_w->main->context());
    QVERIFY(preview.isOpen());
    // In front: the active child on top of the others, no window above it.
    QCOMPARE(activeChild(), preview.window());
    // StackingOrder lists subwindows from bottom to top, so last() is the one drawn on top.
    QCOMPARE(m_w->main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), preview.window());
    // Every top-level widget other than the main window must be hidden, so the preview lives
    // inside the MDI area rather than as a window of its own. The failing widget's title is
    // reported.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(w == m_w->main.get() || !w->isVisible(), qPrintable(w->windowTitle()));
    QTRY_COMPARE(QApplication::activeWindow(), m_w->main.get());

    if (closeBox)
        preview.window()->close();
    else
        preview.chiudi();
    QTRY_VERIFY(!preview.isOpen() && m_w->main->mainToolbar()->isVisible());
    QTRY_COMPARE(activeChild()->widget(), editor);
    QCOMPARE(m_w->main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), editor);
    // Focus has to land inside the editor, not merely on its frame.
    QVERIFY(editor->isAncestorOf(QApplication::focusWidget()));

    // Closed, the editor leaves no empty frame behind.
    QPointer<QMdiSubWindow> frame = activeChild();
    QVERIFY(editor->close());
    QTRY_VERIFY(!frame);
    // With the editor gone, the register it was opened from becomes the active child again.
    QCOMPARE(activeChild()->widget(), reg);
}

void InvoiceEditorTest::savedSupplierKeepsItsRegisterInFront()
{
    // Customers is opened before Suppliers so that, after saving, a wrong window could come to the
    // front in place of the suppliers register.
    m_w->main->trigger(ui::MainAction::Customers);
    m_w->main->trigger(ui::MainAction::Suppliers);
    auto *suppliers = qobject_cast<SupplierRegister *>(m_w->main->openRegister(ui::MainAction::Suppliers));
    QVERIFY(suppliers);
    suppliers->trigger(ui::RegisterAction::New);
    SupplierEditor *editor = suppliers->editor();
    QVERIFY(editor);
    // Text1 and Command1 are the object names of the editor's name field and save button.
    editor->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Ferramenta Bianchi"));
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // The register drops its editor only after the save has gone through the event loop, hence
    // QTRY.
    QTRY_VERIFY(!suppliers->editor());
    QCOMPARE(activeChild()->widget(), suppliers);
}

QTEST_MAIN(InvoiceEditorTest)
#include "tst_invoiceeditor.moc"
