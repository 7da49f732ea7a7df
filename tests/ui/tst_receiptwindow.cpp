// The receipt window offscreen: a receipt made, changed and deleted through
// its controls, and "Avvia" printing the listed receipts one page each.
#include "fixtures.h"
#include "print/printsink.h"
#include "testsupport.h"
#include "ui/documents/ReceiptRegister.h"
#include "uiworld.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

namespace {

// A printer whose jobs go to PDF files of their own, counted; like a
// printer it takes one page per job.
class CountingSink : public print::PdfFileSink {
public:
    // m_jobs refers to the caller's counter, which must outlive the sink. finish() counts the job
    // before the base class finishes it, so a job is counted even when that finish fails.
    // onePagePerJob() returns true, so each page becomes a job of its own.
    CountingSink(const QString &folder, int &jobs) : PdfFileSink(folder), m_jobs(jobs) {}
    bool finish(QString *error) override
    {
        ++m_jobs;
        return PdfFileSink::finish(error);
    }
    bool onePagePerJob() const override { return true; }

private:
    int &m_jobs;
};

// Joins columns 0 to 2 of each top-level row with single spaces, giving rows like "1 01/02/2026 €
// 3,00".
QStringList listed(const ReceiptRegister &w)
{
    QStringList rows;
    for (int i = 0; i < w.list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = w.list()->topLevelItem(i);
        rows << item->text(0) + u' ' + item->text(1) + u' ' + item->text(2);
    }
    return rows;
}

} // namespace

class ReceiptWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createChangeDelete();
    void startPrintsOnePagePerReceipt();

private:
    ReceiptRegister *open();
    std::unique_ptr<test::UiWorld> m_w;
};

void ReceiptWindowTest::init()
{
    // The clock is fixed at 10 May 2026. The fixture holds a base A1 article, a second A1 row with
    // an extra last field, a 2025 receipt and receipt 1 of 2026. The world is built in init and
    // dropped in cleanup, so each test function starts from these rows.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 5, 10), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addArticle(db, {"A1", "Asse di abete", {}, {}, 10, 20})
               && test::addArticle(db, {"A1", "Asse di abete", {}, {}, 8, 20, {}, 3})
               && test::addReceipt(db, {9, 2025, "2025-11-02", "-", "Vecchia", 1, 4, 0, 4})
               && test::addReceipt(db, {1, 2026, "2026-02-01", "-", "Pane", 2, 1.5, 2.5, 3});
    });
}

void ReceiptWindowTest::cleanup()
{
    m_w.reset();
}

ReceiptRegister *ReceiptWindowTest::open()
{
    m_w->main->trigger(ui::MainAction::Receipts);
    // Triggers the main toolbar entry, then asks for the register it opened; the result is null if
    // that widget is not a ReceiptRegister.
    return qobject_cast<ReceiptRegister *>(m_w->main->openRegister(ui::MainAction::Receipts));
}

void ReceiptWindowTest::createChangeDelete()
{
    ReceiptRegister *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ricevute:"));
    // Opens on the current year's receipts.
    QCOMPARE(listed(*w), QStringList{QStringLiteral("1 01/02/2026 € 3,00")});
    // Panel 2 totals the listed receipts, which here is only receipt 1 of 2026 at € 3,00.
    QCOMPARE(m_w->main->panel(2), QStringLiteral("ricevute € 3,00"));

    w->action(ui::RegisterAction::New)->trigger();
    QVERIFY(w->editorFrame()->isVisible());
    // The proposed number is 2, the one after 2026's only receipt, and the date is the fixed
    // clock's day.
    QCOMPARE(w->numberField()->text(), QStringLiteral("2"));
    QCOMPARE(w->dateField()->date(), QDate(2026, 5, 10));
    QCOMPARE(w->saveButton()->text(), QStringLiteral("Salva"));

    // Enter in a line's text opens the article search: base articles only.
    QTest::keyClick(w->lineText(0), Qt::Key_Return);
    QVERIFY(w->articleFrame()->isVisible());
    QCOMPARE(w->articleField()->currentText(), QStringLiteral("Codice"));
    QTest::keyClicks(w->articleSearch(), QStringLiteral("a"));
    // Two A1 rows match "a", yet only one item is listed, and Insert stays disabled until an item
    // is picked.
    QCOMPARE(w->articleList()->topLevelItemCount(), 1);
    QVERIFY(!w->insertButton()->isEnabled());
    w->articleList()->setCurrentItem(w->articleList()->topLevelItem(0));
    // The current item is set and itemClicked is emitted by hand before Insert is clicked, because
    // the button starts disabled.
    emit w->articleList()->itemClicked(w->articleList()->topLevelItem(0), 0);
    QTest::mouseClick(w->insertButton(), Qt::LeftButton);
    QVERIFY(!w->articleFrame()->isVisible());
    QCOMPARE(w->lineText(0)->text(), QStringLiteral("Asse di abete"));
    QCOMPARE(w->lineAmount(0)->text(), QStringLiteral("12"));
    w->lineSpin(0)->setValue(3);
    QCOMPARE(w->lineQuantity(0)->text(), QStringLiteral("3"));
    // The line amount is the article amount times the quantity: 12 at quantity 1, and 3 × 12 = 36
    // at quantity 3.
    QCOMPARE(w->lineAmount(0)->text(), QStringLiteral("36"));
    // A typed amount on a line without article, its point read as a comma.
    QTest::keyClicks(w->lineText(12), QStringLiteral("Trasporto"));
    w->lineAmount(12)->clear();
    QTest::keyClicks(w->lineAmount(12), QStringLiteral("5.5"));
    QCOMPARE(w->lineAmount(12)->text(), QStringLiteral("5,5"));
    QCOMPARE(w->totalQuantity()->text(), QStringLiteral("3"));
    // The total quantity of 3 comes only from the article line, because the transport line has no
    // quantity. The total amount is 36 + 5,5 = 41,5.
    QCOMPARE(w->totalAmount()->text(), QStringLiteral("41,5"));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QVERIFY(m_w->dialogs.shown.isEmpty());
    QVERIFY(!w->editorFrame()->isVisible());
    // After a save that raises no dialog, the editor hides and the list shows the new receipt 2 at
    // € 41,50.
    QCOMPARE(listed(*w), QStringList{QStringLiteral("2 10/05/2026 € 41,50")});

    // Changed: a wrong amount is refused and the editor keeps it.
    w->selectRow(0);
    QCOMPARE(m_w->main->panel(2), QStringLiteral("2 - 10/05/2026"));
    w->action(ui::RegisterAction::Change)->trigger();
    QCOMPARE(m_w->main->panel(1), QStringLiteral("In modifica:"));
    QCOMPARE(w->saveButton()->text(), QStringLiteral("Aggiorna"));
    QCOMPARE(w->lineText(12)->text(), QStringLiteral("Trasporto"));
    QCOMPARE(w->lineUnitPrice(0), 12.0);
    QCOMPARE(w->totalAmount()->text(), QStringLiteral("41,5"));
    w->lineAmount(12)->setText(QStringLiteral("tre"));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    // "tre" is not a number, so the save raises one message and the editor stays open with the bad
    // amount kept.
    QCOMPARE(m_w->dialogs.messages().size(), 1);
    QVERIFY(w->editorFrame()->isVisible());
    w->lineAmount(12)->setText(QStringLiteral("7"));
    w->lineSpin(0)->setValue(1);
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    // The message count stays at 1, so the second save raised nothing. The new total is 1 × 12 + 7
    // = 19.
    QCOMPARE(m_w->dialogs.messages().size(), 1);
    QCOMPARE(listed(*w), QStringList{QStringLiteral("2 10/05/2026 € 19,00")});

    // Deleted after its question.
    w->selectRow(0);
    m_w->dialogs.yesNoAnswers = {true};
    w->action(ui::RegisterAction::Delete)->trigger();
    // The question names the receipt as number, date and its "-" field. The queued yes answer lets
    // the delete go on, leaving no rows and Delete disabled.
    QCOMPARE(m_w->dialogs.shown.last().text, QStringLiteral("Sei sicuro di voler eliminare 2 - 10/05/2026 - -"));
    QCOMPARE(w->list()->topLevelItemCount(), 0);
    QVERIFY(!w->action(ui::RegisterAction::Delete)->isEnabled());
    QSqlQuery q(m_w->db.db());
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Ricevute WHERE anno = 2026")) && q.next());
    // Only receipt 1 of 2026 remains in the table, so receipt 2 was removed from the database, not
    // just from the list.
    QCOMPARE(q.value(0).toInt(), 1);

    // "Cliente" leaves the list as it is.
    w->apri();
    w->fieldChoice()->setCurrentIndex(1);
    w->searchField()->setText(QStringLiteral("Rossi"));
    QTest::keyClick(w->searchField(), Qt::Key_Return);
    // apri() lists 2026's receipts again, which is receipt 1. A Return in the second field choice
    // with "Rossi" typed still shows one row.
    QCOMPARE(w->list()->topLevelItemCount(), 1);
}

void ReceiptWindowTest::startPrintsOnePagePerReceipt()
{
    // A second 2026 receipt is added, so two receipts are listed and printed.
    QVERIFY(test::addReceipt(m_w->db.db(), {2, 2026, "2026-03-01", "-", "Latte", 1, 2, 0, 2}));
    ReceiptRegister *w = open();
    QCOMPARE(w->list()->topLevelItemCount(), 2);
    w->action(ui::RegisterAction::Print)->trigger();
    QVERIFY(w->printFrame()->isVisible());
    QVERIFY(w->listButton()->isEnabled());

    // On a printer, one job per page.
    QTemporaryDir jobs;
    int count = 0;
    // The factory lambda captures jobs and count by reference; both locals outlive the click that
    // uses them.
    w->setPrintSinkFactory([&] { return std::make_unique<CountingSink>(jobs.path(), count); });
    QTest::mouseClick(w->startButton(), Qt::LeftButton);
    // Two receipts at one page each, with one job per page, means finish() ran twice.
    QCOMPARE(count, 2);

    // Without a printer, one PDF of two pages, named in the status line.
    w->setPrintSinkFactory([this] { return std::make_unique<print::PdfFileSink>(m_w->session.workingFolder()); });
    QTest::mouseClick(w->startButton(), Qt::LeftButton);
    QVERIFY(m_w->dialogs.shown.isEmpty());
    QCOMPARE(m_w->main->panel(1), QStringLiteral("Stampa salvata in:"));
    // fromNativeSeparators turns the panel path into forward slashes, the form QDir::filePath
    // builds, so the two can be compared.
    const QString file = QDir::fromNativeSeparators(m_w->main->panel(2));
    QCOMPARE(file, QDir(m_w->session.workingFolder()).filePath(QStringLiteral("Ricevute.pdf")));
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Page objects are counted as "/Type /Page" followed by a newline, carriage return or space,
    // which leaves out "/Type /Pages" entries.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

QTEST_MAIN(ReceiptWindowTest)
#include "tst_receiptwindow.moc"
