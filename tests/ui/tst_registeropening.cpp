// Registers offscreen: opened from the main toolbar they list what an empty
// quick search lists (this year's rows while "Anno corrente" is ticked), and
// they read their rows again when a window opened from them writes lines or
// instalments, keeping the selected row.
#include "documents/documentregister.h"
#include "documents/invoiceregister.h"
#include "testsupport.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InvoiceEditor.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/shell/MainWindow.h"
#include "uiworld.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

namespace {

// One customer; invoices 1 and 2 of 2026 alongside invoice 7 of 2025; DDTs of both years,
// including one numbered P-1; and two base articles plus a second A1 row with an extra last field.
bool addRows(const QSqlDatabase &db)
{
    return test::addCustomer(db, {1, "Rossi", {}, {}, {}, {}, {}, {}, "Bonifico~30~~"})
           && test::addInvoice(db, {7, "2025-11-04", 2025, "Bonifico~30~~", 0, 1, "-"})
           && test::addInvoice(db, {1, "2026-01-10", 2026, "Bonifico~30~~", 0, 1, "-"})
           && test::addInvoice(db, {2, "2026-02-10", 2026, "Bonifico~30~~", 0, 1, "-"})
           && test::addDdt(db, {"9", 0, 1, "2025-12-01", 2025, 0, {}, "-"})
           && test::addDdt(db, {"3", 0, 1, "2026-02-01", 2026, 0, {}, "-"})
           && test::addDdt(db, {"P-1", 0, 1, "2026-02-02", 2026, 0, {}, "-"})
           && test::addDdt(db, {"5", 0, 1, "2026-02-03", 2026, 0, {}, "-"})
           && test::addArticle(db, {"B2", "Bullone", 0, 1, 2, 20, "-"})
           && test::addArticle(db, {"A1", "Staffa", 0, 1, 2, 20, "-"})
           && test::addArticle(db, {"A1", "Staffa", {}, {}, 1.5, 20, "-", 1});
}

QLineEdit *searchField(QWidget *reg)
{
    // Invoice and document registers expose their own search field; any other register is searched
    // for a child line edit named Text1.
    if (auto *invoices = qobject_cast<InvoiceRegister *>(reg))
        return invoices->searchField();
    if (auto *documents = qobject_cast<DocumentRegister *>(reg))
        return documents->searchField();
    return reg->findChild<QLineEdit *>(QStringLiteral("Text1"));
}

QStringList firstColumn(QWidget *reg)
{
    // Reads column 0 of the register's view named lv1. With no such view the list comes back
    // empty, so the compare fails rather than crashing.
    auto *view = reg->findChild<QAbstractItemView *>(QStringLiteral("lv1"));
    QStringList out;
    for (int r = 0; view && r < view->model()->rowCount(); ++r)
        out.append(view->model()->index(r, 0).data().toString());
    return out;
}

} // namespace

// MainAction is registered as a metatype so it can be a QTest data column fetched with QFETCH.
Q_DECLARE_METATYPE(brevano::ui::MainAction)

class RegisterOpeningTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithAnEmptySearch_data();
    void opensWithAnEmptySearch();
    void invoiceRegisterFollowsItsWindows();
    void documentRegisterFollowsItsEditor();

private:
    QWidget *open(ui::MainAction button);
    std::unique_ptr<test::UiWorld> m_w;
};

void RegisterOpeningTest::init()
{
    // The clock is fixed at 10 March 2026, which makes 2026 the current year for the year filter.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), addRows);
}

void RegisterOpeningTest::cleanup()
{
    m_w.reset();
}

QWidget *RegisterOpeningTest::open(ui::MainAction button)
{
    m_w->main->trigger(button);
    return m_w->main->openRegister(button);
}

void RegisterOpeningTest::opensWithAnEmptySearch_data()
{
    QTest::addColumn<ui::MainAction>("button");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("invoices of this year") << ui::MainAction::Invoices << QStringList{"1", "2"};
    // The 2025 DDT is left out, and so is P-1 although it is dated 2026; only 3 and 5 are
    // expected.
    QTest::newRow("DDTs of this year") << ui::MainAction::Documents << QStringList{"3", "5"};
    // The second A1 row is not listed, so each base code shows once, in sorted order.
    QTest::newRow("every base article") << ui::MainAction::PriceList << QStringList{"A1", "B2"};
}

void RegisterOpeningTest::opensWithAnEmptySearch()
{
    QFETCH(ui::MainAction, button);
    QFETCH(QStringList, shown);
    QWidget *reg = open(button);
    QVERIFY(reg);
    QCOMPARE(firstColumn(reg), shown);

    // Brought forward again, it keeps what a search made of it.
    QLineEdit *search = searchField(reg);
    search->setText(shown.last());
    QTest::keyClick(search, Qt::Key_Return);
    // Searching the last shown value narrows the list to that one row.
    QCOMPARE(firstColumn(reg), QStringList{shown.last()});
    // Opening again returns the same widget, and its rows stay as the search left them.
    QCOMPARE(open(button), reg);
    QCOMPARE(firstColumn(reg), QStringList{shown.last()});
}

void RegisterOpeningTest::invoiceRegisterFollowsItsWindows()
{
    auto *reg = qobject_cast<InvoiceRegister *>(open(ui::MainAction::Invoices));
    QCOMPARE(m_w->main->panel(1), QStringLiteral("Totali:"));
    // Row 1 is invoice 2, and gestione() opens its editor.
    reg->selectRow(1);
    InvoiceEditor *editor = reg->gestione();
    QVERIFY(editor);

    // A loose line saved in the editor: the register's total and its status
    // totals follow, and invoice 2 stays selected.
    LineEntryWindow *line = editor->addLine();
    line->descriptionField()->setPlainText(QStringLiteral("Trasporto"));
    line->priceField()->setText(QStringLiteral("100"));
    QVERIFY(line->save());
    QCOMPARE(reg->rows().size(), 2);
    // A line priced 100 brings invoice 2 to 120,00, and column 3 and the icon follow. The panel
    // sums the listed invoices, so invoice 1 adds nothing to the 120,00 paid.
    QCOMPARE(reg->rows()[1].totaleText(), QStringLiteral("120,00"));
    QCOMPARE(reg->list()->topLevelItem(1)->text(3), QStringLiteral("120,00"));
    QCOMPARE(reg->rows()[1].icon(), 3);
    QCOMPARE(m_w->main->panel(1), QStringLiteral("Totali:"));
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Fatture € 120,00 - Da Riscuotere € ,00 = Pagate € 120,00"));
    QCOMPARE(reg->list()->currentItem(), reg->list()->topLevelItem(1));
    QVERIFY(reg->action(ui::RegisterAction::Change)->isEnabled());

    // Deleted again: the total goes back.
    editor->selectBodyRow(editor->bodyList()->topLevelItemCount() - 1);
    // The last body row is the line just saved, and yes is queued for the delete question.
    m_w->dialogs.yesNoAnswers = {true};
    editor->deleteSelected();
    QCOMPARE(reg->rows()[1].totaleText(), QStringLiteral("0,00"));

    // The register reads again what the search frame asked, not what was
    // typed there since.
    LineEntryWindow *line2 = editor->addLine();
    // "1" is typed into the search field but not submitted. The refresh after the save still shows
    // both rows, so it reuses the last submitted search.
    reg->searchField()->setText(QStringLiteral("1"));
    line2->descriptionField()->setPlainText(QStringLiteral("Posa"));
    line2->priceField()->setText(QStringLiteral("50"));
    QVERIFY(line2->save());
    QCOMPARE(reg->rows().size(), 2);
    // A price of 50 gives 60,00, the same ratio as 100 to 120,00.
    QCOMPARE(reg->rows()[1].totaleText(), QStringLiteral("60,00"));

    // Instalments made in the entry window: residual and next due date.
    reg->selectRow(1);
    InvoiceHeaderWindow *entry = reg->modifica();
    QVERIFY(entry);
    // With paid unticked, creating due dates makes one instalment for the full 60. The row's
    // residual becomes 60, a next due date is set, and the panel moves 60,00 from paid to due.
    entry->paidBox()->setChecked(false);
    entry->createButton()->click();
    QCOMPARE(entry->dueDateList()->topLevelItemCount(), 1);
    QCOMPARE(reg->rows()[1].residuo.toDouble(), 60.0);
    QVERIFY(reg->rows()[1].proxscad.isValid());
    QCOMPARE(reg->rows()[1].icon(), 1);
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Fatture € 60,00 - Da Riscuotere € 60,00 = Pagate € ,00"));
    entry->close();
}

void RegisterOpeningTest::documentRegisterFollowsItsEditor()
{
    auto *reg = qobject_cast<DocumentRegister *>(open(ui::MainAction::Documents));
    // The list holds two rows: DDTs 3 and 5 of 2026.
    QCOMPARE(reg->rows().size(), 2);
    reg->selectRow(1);
    // Row 1 is DDT 5, which starts without lines.
    QCOMPARE(reg->rows()[1].numero, QStringLiteral("5"));
    QVERIFY(!reg->rows()[1].hasLines);
    DocumentEditor *editor = reg->gestione();
    QVERIFY(editor);
    LineEntryWindow *line = editor->inserisci();
    line->descriptionField()->setPlainText(QStringLiteral("Porta"));
    line->priceField()->setText(QStringLiteral("100"));
    QVERIFY(line->save());
    // Saving a line through the editor marks DDT 5 as having lines, keeps it selected and leaves
    // Manage enabled.
    QVERIFY(reg->rows()[1].hasLines);
    QCOMPARE(reg->rows()[1].statePicture(), 3);
    QCOMPARE(reg->list()->currentItem(), reg->list()->topLevelItem(1));
    QVERIFY(reg->action(ui::RegisterAction::Manage)->isEnabled());

    editor->selectLine(0);
    m_w->dialogs.yesNoAnswers = {true};
    // Deleting its only line, with yes queued, clears hasLines again.
    editor->elimina();
    QVERIFY(!reg->rows()[1].hasLines);
}

QTEST_MAIN(RegisterOpeningTest)
#include "tst_registeropening.moc"
