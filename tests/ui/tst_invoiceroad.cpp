/*
 * Drives the invoice windows offscreen against a fresh UiWorld that holds one customer and a fixed
 * clock. roadOfOneInvoice walks a single invoice from a DDT with one line, through the invoice
 * header and the editor that attaches the DDT and adds a loose line, then the instalment plan with
 * one payment, the register totals and the print preview. Its steps reuse the windows opened
 * before them, so their order matters. registerSearchAndDeletion covers the register's search, its
 * print frame and the deletion of an invoice.
 */
#include "app/clock.h"
#include "documents/duedates.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InstalmentWindow.h"
#include "ui/documents/InvoiceEditor.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/print/PrintPreview.h"
#include "ui/shell/MainWindow.h"
#include "uiworld.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

// The road of one invoice: a customer, a DDT with a line, the invoice, the
// DDT attached, the plan made and one instalment paid; the register then
// shows the residual and the next due date.
class InvoiceRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roadOfOneInvoice();
    void registerSearchAndDeletion();

private:
    // Built anew by init and released by cleanup, so each test starts on its own database, windows
    // and scripted dialogs.
    std::unique_ptr<test::UiWorld> m_w;
};

void InvoiceRoadTest::init()
{
    // The clock is fixed in March 2026, so new documents fall in year 2026, which showInvoice(1,
    // 2026) looks up later. Customer 1 is seeded with the payment terms string that the invoice
    // header receives in step 2.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addCustomer(db, {1, "Rossi", {}, {}, {}, {}, {}, {}, "Bonifico~30~60~"});
    });
}

void InvoiceRoadTest::cleanup()
{
    m_w.reset();
}

void InvoiceRoadTest::roadOfOneInvoice()
{
    // 1. A DDT for the customer, with one line of 100,00 at 20 %.
    m_w->main->trigger(ui::MainAction::Documents);
    auto *ddts = qobject_cast<DocumentRegister *>(m_w->main->openRegister(ui::MainAction::Documents));
    DocumentHeaderWindow *header = ddts->nuova();
    // On an empty database the header proposes number 1 for the first DDT.
    QCOMPARE(header->numberField()->text(), QStringLiteral("1"));
    header->setCustomer(1, QStringLiteral("Rossi"));
    QVERIFY(header->save());
    // The register holds only the DDT just saved, so row 0 is that DDT and Manage opens its
    // editor.
    ddts->selectRow(0);
    ddts->trigger(ui::RegisterAction::Manage);
    auto *ddtEditor = m_w->main->findChild<DocumentEditor *>();
    LineEntryWindow *line = ddtEditor->inserisci();
    line->descriptionField()->setPlainText(QStringLiteral("Porta"));
    line->priceField()->setText(QStringLiteral("100"));
    QVERIFY(line->save());
    // Only the price is typed, and the total shows the tax added: 100 at 20 % gives 100 + 20 =
    // 120,00.
    QCOMPARE(ddtEditor->totalText(QStringLiteral("Totale:")), QStringLiteral("120,00"));

    // 2. The invoice header.
    m_w->main->trigger(ui::MainAction::Invoices);
    auto *reg = qobject_cast<InvoiceRegister *>(m_w->main->openRegister(ui::MainAction::Invoices));
    QVERIFY(reg);
    // Opening the invoice register also sets the first status panel to the register's name.
    QCOMPARE(m_w->main->panel(1), QStringLiteral("Fatture:"));
    InvoiceHeaderWindow *entry = reg->nuova();
    QCOMPARE(entry->numberField()->text(), QStringLiteral("1"));
    // The payment terms passed here are what the plan in step 4 is built from.
    entry->setCustomer(1, QStringLiteral("Rossi"), QStringLiteral("Bonifico~30~60~"));
    QVERIFY(entry->save());
    QCOMPARE(reg->rows().size(), 1);
    // A new invoice has no lines yet, and its row shows icon 2 in that state.
    QVERIFY(!reg->rows()[0].hasLines);
    QCOMPARE(reg->rows()[0].icon(), 2);

    // 3. The editor attaches the DDT.
    reg->selectRow(0);
    InvoiceEditor *editor = reg->gestione();
    QVERIFY(editor);
    // The DDT saved in step 1 is for the same customer and not yet invoiced, so it is the single
    // DDT offered to the editor.
    QCOMPARE(editor->ddtList()->topLevelItemCount(), 1);
    editor->selectDdt(0);
    editor->button(ui::InvoiceEditor::Button::Insert)->click();
    // Inserting the DDT removes it from the list of DDTs on offer and adds three rows to the body,
    // with the DDT's line "Porta" at row 1.
    QCOMPARE(editor->ddtList()->topLevelItemCount(), 0);
    QCOMPARE(editor->bodyList()->topLevelItemCount(), 3);
    QCOMPARE(editor->bodyList()->topLevelItem(1)->text(1), QStringLiteral("Porta"));
    QCOMPARE(documents::fatttotali(editor->body()).total.toDouble(), 120.0);

    // A loose line through the line window.
    LineEntryWindow *loose = editor->addLine();
    loose->descriptionField()->setPlainText(QStringLiteral("Trasporto"));
    loose->priceField()->setText(QStringLiteral("10"));
    QVERIFY(loose->save());
    // The loose line adds one row to the three the DDT brought, and it sits last, at row 3.
    QCOMPARE(editor->bodyList()->topLevelItemCount(), 4);
    editor->selectBodyRow(1);
    // Row 1 came from the DDT, so the invoice editor refuses to change it and returns null; row 3,
    // the loose line, opens in the line window.
    QVERIFY(!editor->changeLine()); // lines of a DDT change in the DDT editor
    editor->selectBodyRow(3);
    LineEntryWindow *change = editor->changeLine();
    QVERIFY(change);
    QCOMPARE(change->descriptionField()->toPlainText(), QStringLiteral("Trasporto"));
    change->close();

    // 4. The plan, one instalment paid.
    reg->showInvoice(1, 2026);
    reg->selectRow(0);
    InvoiceHeaderWindow *update = reg->modifica();
    QVERIFY(update);
    // Paid is cleared first, so the create button builds a plan of open instalments.
    update->paidBox()->setChecked(false);
    update->createButton()->click();
    // The plan splits the invoice total into one instalment per period of the payment terms:
    // 132,00 over two gives 66,00 each.
    QCOMPARE(update->dueDateList()->topLevelItemCount(), 2); // 30 and 60 days: 66,00 and 66,00
    update->selectInstalment(0);
    InstalmentWindow *paid = update->modifica();
    // State index 1 marks the first instalment as paid; the residual checked in step 5 drops by
    // its 66,00.
    paid->stateList()->setCurrentIndex(1);
    QVERIFY(paid->save());

    // 5. The register shows what is still owed and when.
    reg->showInvoice(1, 2026);
    // The row is read again after reloading, since the payment was saved after the last load.
    const documents::InvoiceRow row = reg->rows().first();
    QCOMPARE(row.totaleText(), QStringLiteral("132,00"));
    // Net 100 + 10 at 20 % gives 132,00; one instalment of 66,00 paid leaves 132 − 66 = 66,00
    // owed.
    QCOMPARE(row.residuo.toDouble(), 66.0);
    // With some still owed the row shows icon 1, no longer the icon 2 it had with no lines.
    QCOMPARE(row.icon(), 1);
    // Column 5 shows the residual as "66", with no decimals, and column 6 shows the next due date
    // in the same text as dueDateText.
    QCOMPARE(reg->list()->topLevelItem(0)->text(5), QStringLiteral("66"));
    QCOMPARE(reg->list()->topLevelItem(0)->text(6), documents::dueDateText(row.proxscad));
    QVERIFY(row.proxscad.isValid());
    // The second panel sums the register as total, minus what is still to collect, equals what is
    // paid: 132,00 − 66,00 = 66,00.
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Fatture € 132,00 - Da Riscuotere € 66,00 = Pagate € 66,00"));
    update->close();

    // 6. The invoice printed from the editor ends in the preview; "Chiudi"
    // brings the editor back with its body.
    editor->button(ui::InvoiceEditor::Button::Print)->click();
    // The preview belongs to the main window's context, so the editor's print reaches it there.
    PrintPreview &preview = PrintPreview::of(m_w->main->context());
    QVERIFY(preview.isOpen());
    QCOMPARE(preview.numeropagine(), 1);
    // While the preview is open the main toolbar is hidden, and chiudi shows it again.
    QVERIFY(!m_w->main->mainToolbar()->isVisible());
    preview.chiudi();
    QVERIFY(!preview.isOpen());
    QVERIFY(m_w->main->mainToolbar()->isVisible());
    // Closing the preview leaves the editor's body as it was, with the same four rows.
    QCOMPARE(editor->bodyList()->topLevelItemCount(), 4);
    editor->close();
}

void InvoiceRoadTest::registerSearchAndDeletion()
{
    // Two invoices of 2026, numbers 1 and 2, written straight into the database before the
    // register opens.
    QVERIFY(test::addInvoice(m_w->db.db(), {1, "2026-01-10", 2026, "Contanti", 0, 1, "-"}));
    QVERIFY(test::addInvoice(m_w->db.db(), {2, "2026-02-10", 2026, "Contanti", 0, 1, "-"}));
    m_w->main->trigger(ui::MainAction::Invoices);
    auto *reg = qobject_cast<InvoiceRegister *>(m_w->main->openRegister(ui::MainAction::Invoices));
    // The register gives focus to its search field, but an offscreen main window may never become
    // active and then holds no focus.
    QVERIFY(reg->searchField()->hasFocus() || !m_w->main->isActiveWindow());
    // Return on an empty search lists every invoice, here both.
    QTest::keyClick(reg->searchField(), Qt::Key_Return);
    QCOMPARE(reg->rows().size(), 2);

    reg->fieldChoice()->setCurrentIndex(2); // "Data"
    reg->searchField()->setText(QStringLiteral("31/02/2026"));
    QTest::keyClick(reg->searchField(), Qt::Key_Return);
    // An impossible date in a search by date is refused on the status panels, and the list is not
    // reloaded, so it still shows two rows.
    QCOMPARE(m_w->main->panel(1), QStringLiteral("Errore:"));
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Stringa di ricerca non valida!"));
    QCOMPARE(reg->rows().size(), 2);

    reg->trigger(ui::RegisterAction::Print);
    QVERIFY(reg->printFrame()->isVisible());
    reg->quantityBox()->setChecked(false);
    // Unchecking the quantity box in the print frame writes the setting to the session at once,
    // with no confirm.
    QVERIFY(!m_w->session.settings().invoicePrintQuantity);

    reg->selectRow(1);
    // The yes scripted here answers the deletion question, so the invoice in row 1 is deleted.
    m_w->dialogs.yesNoAnswers = {true};
    reg->trigger(ui::RegisterAction::Delete);
    // After the deletion the list is left empty while the table still holds the other invoice, as
    // the count below shows.
    QCOMPARE(reg->list()->topLevelItemCount(), 0);
    QSqlQuery q(m_w->db.db());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Fatture")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

QTEST_MAIN(InvoiceRoadTest)
#include "tst_invoiceroad.moc"
