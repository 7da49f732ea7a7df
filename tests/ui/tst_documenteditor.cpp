/*
 * Opens documents from the register of a main window in a test world and drives DocumentEditor and
 * its LineEntryWindow as a user would. It checks the line list, the totals, the stock and the
 * invoice links written to the database. init builds a fresh world for each test with customer
 * Rossi, DDT 3, quote P-1 with one measured line, and the articles VT and VI; cleanup destroys it.
 * openEditor shows every year in the register, selects a row and opens it with Manage, so register
 * row 0 is DDT 3 and row 1 is P-1. Entry windows are watched through a QPointer, because saving
 * with the close box ticked removes the window later, and QTRY_VERIFY waits for that.
 */
#include "app/clock.h"
#include "documents/duedates.h"
#include "fixtures.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/LineEntryWindow.h"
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
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

class DocumentEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addLinesAndSeeTotals();
    void changeMeasuredLine();
    void articleSearchAndQuoteImport();
    void quoteImportTakesOnlyAVisibleSelectedQuote();
    void descriptionLimitWhileTyping();
    void newLineOfInvoicedDdtGoesToItsInvoice();
    void changedLineOfInvoicedDdtStaysOnItsInvoice();

private:
    // Returns the editor found as a child of the main window after Manage, or nullptr when none
    // opened.
    DocumentEditor *openEditor(int row = 0);

    // Rebuilt by init and destroyed by cleanup, so no test sees another test's database or
    // windows.
    std::unique_ptr<test::UiWorld> m_w;
};

void DocumentEditorTest::init()
{
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addCustomer(db, 1, "Rossi") && test::addDdt(db, {"3", 0, 1, "2026-06-01", 2026, 0, {}, "-"})
               && test::addDdt(db, {"P-1", 0, 1, "2026-05-01", 2026, 0, {}, "-"})
               && test::addDdtLine(db, {1, "P-1", 0, 2026, 0, "0", "Finestra", 1, 120, 120, 80.5, "CM²", {}, 0, 20})
               && test::addArticle(db, {"VT", "Vetro", {}, {}, 20, 20, {}, {}, 10000, "CM²", 0})
               && test::addArticle(db, {"VI", "Vite", {}, {}, 0.5, 10, {}, {}, 5, "Pezzi", 100});
    });
}

void DocumentEditorTest::cleanup()
{
    m_w.reset();
}

DocumentEditor *DocumentEditorTest::openEditor(int row)
{
    m_w->main->trigger(ui::MainAction::Documents);
    auto *reg = qobject_cast<DocumentRegister *>(m_w->main->openRegister(ui::MainAction::Documents));
    // Unticking the current-year box lists documents of every year. aggiorna then reloads the rows
    // from an empty number search before a row is chosen.
    reg->currentYearBox()->setChecked(false);
    reg->aggiorna(*documents::numberChoiceSearch(m_w->session.sharedDatabase(), QString()));
    reg->selectRow(row);
    reg->trigger(ui::RegisterAction::Manage);
    return m_w->main->findChild<DocumentEditor *>();
}

void DocumentEditorTest::addLinesAndSeeTotals()
{
    DocumentEditor *editor = openEditor(0);
    QVERIFY(editor);
    QCOMPARE(editor->document().numero, QStringLiteral("3"));
    QCOMPARE(editor->lineList()->topLevelItemCount(), 0);
    QCOMPARE(editor->totalText(QStringLiteral("Totale:")), QStringLiteral("0,00"));
    QVERIFY(editor->button(ui::DocumentEditor::Button::Print)->isEnabled());

    LineEntryWindow *w = editor->inserisci();
    QVERIFY(w->closeBox()->isVisible());
    w->closeBox()->setChecked(false);
    QTest::keyClicks(w->descriptionField(), QStringLiteral("Mensola"));
    w->quantityField()->clear();
    QTest::keyClicks(w->quantityField(), QStringLiteral("2"));
    w->priceField()->clear();
    // Typing "10.5" shows as "10,5", and the line total of 2 × 10,5 = 21 is updated while typing.
    QTest::keyClicks(w->priceField(), QStringLiteral("10.5"));
    QCOMPARE(w->priceField()->text(), QStringLiteral("10,5"));
    QCOMPARE(w->totalLabel()->text(), QStringLiteral(" 21"));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QCOMPARE(editor->lineList()->topLevelItemCount(), 1);
    QVERIFY(w->isVisible()); // the box was unticked: ready for another line

    w->descriptionField()->setPlainText(QStringLiteral("Trasporto"));
    w->quantityField()->clear();
    QTest::keyClicks(w->quantityField(), QStringLiteral("1"));
    w->priceField()->clear();
    QTest::keyClicks(w->priceField(), QStringLiteral("5"));
    w->vatChoice()->setCurrentText(QStringLiteral("10"));
    QPointer<LineEntryWindow> guard(w);
    // Ticking the close box makes this save close the window; the guard turns null once the window
    // is deleted.
    w->closeBox()->setChecked(true);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);

    QCOMPARE(editor->lineList()->topLevelItemCount(), 2);
    // Quantity is 2 + 1 = 3 and amount 21 + 5 = 26. The VAT of 4,70 matches 21 at 20% plus 5 at
    // 10%, giving 30,70 in all.
    QCOMPARE(editor->totalText(QStringLiteral("Quantità:")), QStringLiteral("3"));
    QCOMPARE(editor->totalText(QStringLiteral("Importo:")), QStringLiteral("26"));
    QCOMPARE(editor->totalText(QStringLiteral("Iva:")), QStringLiteral("4,70"));
    QCOMPARE(editor->totalText(QStringLiteral("Totale:")), QStringLiteral("30,70"));

    editor->selectLine(1);
    // The yes answer is queued before clicking Delete; the question names document 3, the line and
    // its description.
    m_w->dialogs.yesNoAnswers = {true};
    editor->button(ui::DocumentEditor::Button::Delete)->click();
    QCOMPARE(m_w->dialogs.shown.last().text, QStringLiteral("Sei sicuro di voler eliminare 3 - 0 - Trasporto"));
    QCOMPARE(editor->lineList()->topLevelItemCount(), 1);
}

void DocumentEditorTest::changeMeasuredLine()
{
    DocumentEditor *editor = openEditor(1);
    QCOMPARE(editor->document().numero, QStringLiteral("P-1"));
    QVERIFY(!editor->button(ui::DocumentEditor::Button::Import)->isEnabled());
    // The measured line shows its height and width, with two decimals, after the description.
    QCOMPARE(editor->lineList()->topLevelItem(0)->text(3),
             QStringLiteral("Finestra -( Altezza: CM 120,00 x Larghezza: CM  80,50 )-"));
    editor->selectLine(0);
    LineEntryWindow *w = editor->modifica();
    QVERIFY(w);
    QCOMPARE(w->saveButton()->text(), QStringLiteral("Aggiorna"));
    QVERIFY(w->closeBox()->isHidden());
    QCOMPARE(w->descriptionField()->toPlainText(), QStringLiteral("Finestra"));
    QCOMPARE(w->heightField()->text(), QStringLiteral("120,00"));
    QCOMPARE(w->widthField()->text(), QStringLiteral("80,50"));
    QCOMPARE(w->unitChoice()->currentText(), QString::fromUtf8("CM²"));
    // The square-metre price is 120 divided by 120 × 80,5 = 9660 cm², times 10000, which is about
    // 124,22.
    QCOMPARE(w->squareMetrePriceField()->text(), QStringLiteral("124,22"));

    w->widthField()->clear();
    QTest::keyClicks(w->widthField(), QStringLiteral("100"));
    QCOMPARE(w->priceField()->text(), QStringLiteral("149,06")); // 124,22 × 12000 / 10000
    QPointer<LineEntryWindow> guard(w);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QCOMPARE(editor->lines().first().y, 100.0);
    QCOMPARE(editor->lines().first().prezzo, 149.06);
}

void DocumentEditorTest::articleSearchAndQuoteImport()
{
    DocumentEditor *editor = openEditor(0);
    // DDT 3 offers P-1 for import, while P-1 itself had import disabled above.
    QVERIFY(editor->button(ui::DocumentEditor::Button::Import)->isEnabled());
    QCOMPARE(editor->quoteList()->topLevelItemCount(), 1);
    editor->showQuoteImport();
    editor->importSelectedQuote();
    QCOMPARE(editor->lineList()->topLevelItemCount(), 1);
    // Once imported, the quote leaves the list of importable quotes.
    QCOMPARE(editor->quoteList()->topLevelItemCount(), 0);

    LineEntryWindow *w = editor->inserisci();
    w->toggleSearch();
    QVERIFY(w->allOption()->isChecked()); // the customer has no prices of its own
    QCOMPARE(w->searchList()->topLevelItemCount(), 2);
    // Row 1 of the search is VI: its quantity 5 and VAT 10 fill the fields, and the stock box
    // appears.
    w->chooseSearchRow(1);
    QCOMPARE(w->quantityField()->text(), QStringLiteral("5"));
    QCOMPARE(w->vatChoice()->currentText(), QStringLiteral("10"));
    QVERIFY(w->stockBox()->isVisibleTo(w));
    w->stockBox()->setChecked(true);
    QPointer<LineEntryWindow> guard(w);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QSqlQuery q(m_w->db.db());
    // Saving with the stock box ticked takes the 5 pieces off VI's stock of 100, leaving 95.
    QVERIFY(q.exec(QStringLiteral("SELECT attuali FROM Listino WHERE CO = 'VI'")) && q.next());
    QCOMPARE(q.value(0).toInt(), 95);
    QCOMPARE(editor->lineList()->topLevelItemCount(), 2);
}

void DocumentEditorTest::quoteImportTakesOnlyAVisibleSelectedQuote()
{
    // A second quote, P-2, whose notes read "Scala", lets the filter hide P-1 and keep P-2.
    QVERIFY(test::addDdt(m_w->db.db(), {"P-2", 0, 1, "2026-05-02", 2026, 0, {}, "Scala"}));
    QVERIFY(test::addDdtLine(m_w->db.db(), {2, "P-2", 0, 2026, 0, "0", "Gradino", 3, 40, {}, {}, {}, {}, 0, 20}));
    DocumentEditor *editor = openEditor(0);
    QCOMPARE(editor->quoteList()->topLevelItemCount(), 2);
    editor->showQuoteImport();
    QVERIFY(editor->quoteList()->currentItem()->isSelected()); // P-1, selected on opening
    QLineEdit *filter = editor->quoteSearchField();
    QTest::keyClicks(filter, QStringLiteral("Scala"));
    QVERIFY(editor->quoteList()->topLevelItem(0)->isHidden()); // P-1 hidden by the filter
    // Filtering clears the selection, so importing now must add nothing and leave P-1's notes as
    // they were.
    QVERIFY(editor->quoteList()->selectedItems().isEmpty());
    editor->importSelectedQuote();
    QCOMPARE(editor->lineList()->topLevelItemCount(), 0);
    {
        QSqlQuery q(m_w->db.db());
        QVERIFY(q.exec(QStringLiteral("SELECT note FROM DDT WHERE Numero = 'P-1'")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("-"));
    }

    // A quote selected and then hidden by a further filter is not imported either.
    editor->quoteList()->setCurrentItem(editor->quoteList()->topLevelItem(1));
    // Appending "x" makes the filter "Scalax", which hides P-2 as well while it is the current
    // item.
    QTest::keyClicks(filter, QStringLiteral("x"));
    editor->importSelectedQuote();
    QCOMPARE(editor->lineList()->topLevelItemCount(), 0);

    filter->clear();
    // With the filter set back to "Scala", P-2 is visible and selected and is the only quote
    // imported.
    QTest::keyClicks(filter, QStringLiteral("Scala"));
    editor->quoteList()->setCurrentItem(editor->quoteList()->topLevelItem(1));
    editor->importSelectedQuote();
    QCOMPARE(editor->lineList()->topLevelItemCount(), 1);
    QCOMPARE(editor->lines().first().descrizione, QStringLiteral("Gradino"));
    QCOMPARE(editor->quoteList()->topLevelItemCount(), 1); // P-1 is still importable
}

void DocumentEditorTest::descriptionLimitWhileTyping()
{
    DocumentEditor *editor = openEditor(0);
    LineEntryWindow *w = editor->inserisci();
    QPlainTextEdit *text = w->descriptionField();
    for (int i = 0; i < 10; ++i) {
        // Ten lines of 24 identical letters, a to j, each followed by Return.
        QTest::keyClicks(text, QString(24, QChar(u'a' + i)));
        QTest::keyClick(text, Qt::Key_Return);
    }
    // 255 as stored: nine lines with their CR LF and 21 characters of the tenth.
    const QString shown = text->toPlainText();
    // In the field each full line counts 25 characters with its newline, but a stored line takes
    // 26 with CR LF. So 9 × 26 = 234 plus 21 reaches 255, and the field stops at 9 × 25 + 21 = 246
    // characters.
    QCOMPARE(shown.size(), 9 * 25 + 21);
    QVERIFY(shown.endsWith(QString(21, u'j')));
    QPointer<LineEntryWindow> guard(w);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QCOMPARE(editor->lines().size(), 1);
    QCOMPARE(editor->lines().first().descrizione.size(), 255);
    // The stored description is the shown text with every newline turned into CR LF.
    QCOMPARE(editor->lines().first().descrizione, QString(shown).replace(u'\n', QStringLiteral("\r\n")));
}

namespace {

// Invoice 5 exists in 2024 and in 2025. DDT 9 (February 2025) is in 5/2025;
// DDT 4 of December 2024 is in 5/2025 as well, so its Anno is 2025.
bool addInvoicedDdts(const QSqlDatabase &db)
{
    return test::addInvoice(db, {5, "2024-03-01", 2024, "RD~30~~", {}, 1, "-"})
           && test::addInvoice(db, {5, "2025-01-15", 2025, "RD~30~~", {}, 1, "-"})
           && test::addDdt(db, {"9", 5, 1, "2025-02-10", 2025, 0, {}, "-"})
           && test::addDdt(db, {"4", 5, 1, "2024-12-20", 2025, 0, {}, "-"})
           && test::addDdtLine(db, {10, "4", 2025, 2024, 5, "0", "Porta", 1, 100, 0, 0, "Pezzi", {}, 0, 20});
}

// Reads the invoice number and year of the first DDTd row matching where, or an empty list when
// the query fails or finds nothing.
QList<QVariant> lineInvoice(const QSqlDatabase &db, const QString &where)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT IdFattura, AnnoFattura FROM DDTd WHERE ") + where) || !q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

} // namespace

void DocumentEditorTest::newLineOfInvoicedDdtGoesToItsInvoice()
{
    QVERIFY(addInvoicedDdts(m_w->db.db()));
    // Register row 2 is DDT 9, listed after DDT 3 and P-1.
    DocumentEditor *editor = openEditor(2);
    QCOMPARE(editor->document().numero, QStringLiteral("9"));
    LineEntryWindow *w = editor->inserisci();
    QTest::keyClicks(w->descriptionField(), QStringLiteral("Posa"));
    w->priceField()->clear();
    QTest::keyClicks(w->priceField(), QStringLiteral("50"));
    QPointer<LineEntryWindow> guard(w);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    // The new line takes invoice 5 of 2025, the DDT's own invoice, and invoice 5 of 2024 gets no
    // amount.
    QCOMPARE(lineInvoice(m_w->db.db(), QStringLiteral("IdDDT = '9'")), (QList<QVariant>{5, 2025}));
    QCOMPARE(documents::totale(m_w->db.db(), 5, 2024), 0.0);
}

void DocumentEditorTest::changedLineOfInvoicedDdtStaysOnItsInvoice()
{
    QVERIFY(addInvoicedDdts(m_w->db.db()));
    // Row 3 is DDT 4, whose date falls in the year before its Anno. Its single line of 1 × 100 at
    // 20% gives a total of 120 on invoice 5/2025.
    DocumentEditor *editor = openEditor(3);
    QCOMPARE(editor->document().numero, QStringLiteral("4"));
    QCOMPARE(editor->lineList()->topLevelItemCount(), 1);
    QCOMPARE(documents::totale(m_w->db.db(), 5, 2025), 120.0);
    editor->selectLine(0);
    LineEntryWindow *w = editor->modifica();
    QVERIFY(w);
    w->quantityField()->clear();
    QTest::keyClicks(w->quantityField(), QStringLiteral("2"));
    QPointer<LineEntryWindow> guard(w);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QCOMPARE(lineInvoice(m_w->db.db(), QStringLiteral("Id = 10")), (QList<QVariant>{5, 2025}));
    // Quantity 2 doubles the invoice total to 240, and the line keeps invoice 5 of 2025 rather
    // than the year of the DDT's date.
    QCOMPARE(documents::totale(m_w->db.db(), 5, 2025), 240.0);
}

QTEST_MAIN(DocumentEditorTest)
#include "tst_documenteditor.moc"
