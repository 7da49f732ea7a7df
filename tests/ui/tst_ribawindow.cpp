// The Ri.Ba. batches offscreen: the window opened from the customer
// register's print panel, the ticked instalments and their total, the
// customers listed apart, "Crea distinta" with its file, status line and
// print preview, the outcomes and the mark in the ledger; the "Banca " page
// and the customer editor's bank frame.
#include "db/tables/companybanktable.h"
#include "db/tables/customerbankstable.h"
#include "db/tables/paymentmethodstable.h"
#include "documents/ledger.h"
#include "print/pagekind.h"
#include "ui/documents/LedgerWindow.h"
#include "ui/print/PrintPreview.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerPrintPanel.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/riba/BankOptionsPage.h"
#include "ui/riba/CustomerBankFrame.h"
#include "ui/riba/RibaBatchWindow.h"
#include "ui/shell/OptionsWindow.h"
#include "uiworld.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

namespace {

// Seeds three customers, bank rows for customers 1 and 2 only, the company bank with SIA "A1B2C",
// three invoices and four unpaid instalments. The instalments are due 2024-04-15 (customer 2),
// 2024-04-30 and 2024-05-31 (customer 1) and 2024-04-30 (customer 3, Verdi). The `&&` chain stops
// at the first failing insert, and the seed then returns false.
bool addRows(const QSqlDatabase &db)
{
    return test::addCustomer(db, {1, "Caffè Bellò & C.", "01234567890", "Via Roma 1", "20100", "Milano"})
           && test::addCustomer(db, {2, "Rossi Mario", "RSSMRA70A01F205X", "Corso Italia 5", "10121", "Torino"})
           && test::addCustomer(db, {3, "Verdi", "-", "-", "-", "-", "-", "-", "Ri.Ba.~30~~", "-"})
           && db::customerbanks::save(db, {1, "03069", "01600", "Intesa Sanpaolo"})
           && db::customerbanks::save(db, {2, "05034", "01000", {}})
           && db::companybank::save(db, {"A1B2C", "05428", "11101", "123456", {}, {}})
           && test::addInvoice(db, {176, "2024-03-31", 2024, "Ri.Ba. 30-60~30~60~", {}, 1})
           && test::addInvoice(db, {12, "2024-03-15", 2024, "RIBA 30~30~~", {}, 2})
           && test::addInvoice(db, {13, "2024-03-15", 2024, "Ri.Ba. 30~30~~", {}, 3})
           && test::addInstalment(db, {1, 2024, 176, 1, "2024-04-30", 500, "Insoluto", "Insoluto fattura: 176"})
           && test::addInstalment(db, {2, 2024, 176, 1, "2024-05-31", 250.5, "Insoluto", "Insoluto fattura: 176"})
           && test::addInstalment(db, {3, 2024, 12, 2, "2024-04-15", 1234.56, "Insoluto", "Insoluto fattura: 12"})
           && test::addInstalment(db, {4, 2024, 13, 3, "2024-04-30", 100, "Insoluto", "Insoluto fattura: 13"});
}

// Collects column `c` of every top-level item in list order; child items are not read, so a list's
// visible row order is what the comparisons check.
QStringList column(const QTreeWidget *list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

} // namespace

// Each slot gets a fresh UiWorld from init(), and cleanup() destroys it, so batches, dialogs and
// files never carry over from one slot to the next.
class RibaWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_w.reset(); }
    void createFromTheWindow();
    void outcomesAndTheLedgerMark();
    void bankPageAndCustomerFrame();

private:
    RibaBatchWindow *open();
    void createAll(RibaBatchWindow *w);
    // Returns the first column of the first row, or an invalid QVariant when there is no row; the
    // result of exec is not checked, so a failing query also yields an invalid value.
    QVariant stored(const QString &sql) const
    {
        QSqlQuery q(m_w->db.db());
        q.exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    std::unique_ptr<test::UiWorld> m_w;
    // The path every file chooser in the window returns, so the batch file lands in the world's
    // temporary folder and no dialog is shown.
    QString m_file;
};

void RibaWindowTest::init()
{
    // The clock is fixed at 25 March 2024, a month with no seeded instalment due, which is why
    // open() moves the period; the batch's printed date "25/03/2024" also comes from this clock.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2024, 3, 25), QTime(10, 30)), addRows);
    Settings &s = m_w->session.settings();
    s.companyName = "Brevano S.r.l.";
    s.companyVatNumber = "02345678901";
    m_file = m_w->dir.filePath("distinta.txt");
}

// Reaches the window as a user would: the Customers action, the register's Print action, then the
// print panel's Ri.Ba. entry. The window is looked up by its object name in the MDI area and is
// null if it was not created, which each caller checks.
RibaBatchWindow *RibaWindowTest::open()
{
    m_w->main->trigger(MainAction::Customers);
    auto *reg = qobject_cast<CustomerRegister *>(m_w->main->openRegister(MainAction::Customers));
    reg->action(RegisterAction::Print)->trigger();
    emit reg->printPanel()->entry(CustomerPrintPanel::RibaBatches)->clicked();
    auto *w = m_w->main->mdiArea()->findChild<RibaBatchWindow *>(QStringLiteral("DistinteRiba"));
    if (w) {
        // 1 April to 31 May covers all four seeded due dates; cerca() reloads the lists for the
        // new period.
        w->fromEdit()->setDate(QDate(2024, 4, 1));
        w->toEdit()->setDate(QDate(2024, 5, 31));
        w->cerca();
        w->setFileChooser([this](const QString &) { return m_file; });
    }
    return w;
}

void RibaWindowTest::createAll(RibaBatchWindow *w)
{
    // One scripted yes answers the single confirmation question that the create button asks.
    m_w->dialogs.yesNoAnswers = {true};
    QTest::mouseClick(w->createButton(), Qt::LeftButton);
}

void RibaWindowTest::createFromTheWindow()
{
    RibaBatchWindow *w = open();
    QVERIFY(w);
    // Today's month opens first; the period chosen lists three, all ticked.
    QCOMPARE(column(w->instalmentList(), 0), (QStringList{"Rossi Mario", "Caffè Bellò & C.", "Caffè Bellò & C."}));
    QCOMPARE(column(w->instalmentList(), 3), (QStringList{"1.234,56", "500,00", "250,50"}));
    // 1234.56 + 500.00 + 250.50 = 1985.06, in Italian number format.
    QCOMPARE(w->totalLabel()->text(), QStringLiteral("Scelte: 3 - Totale: 1.985,06"));
    // Verdi has no bank row and "-" as tax code, so the apart list names every missing item.
    QCOMPARE(column(w->apartList(), 0), QStringList{"Verdi"});
    QCOMPARE(column(w->apartList(), 4), QStringList{"Mancano: ABI, CAB, codice fiscale o partita IVA"});
    // Unticking the 250,50 row updates the label at once: 1985.06 - 250.50 = 1734.56.
    w->instalmentList()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(w->totalLabel()->text(), QStringLiteral("Scelte: 2 - Totale: 1.734,56"));

    // Without the SIA code: the message, no question, no file.
    QVERIFY(db::companybank::save(m_w->db.db(), {"", "05428", "11101", "123456", {}, {}}));
    QTest::mouseClick(w->createButton(), Qt::LeftButton);
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QVERIFY(m_w->dialogs.shown.at(0).text.contains(QStringLiteral("il codice SIA (Opzioni generali, scheda")));
    QVERIFY(!QFile::exists(m_file));
    // Cleared so that the next count of shown dialogs starts from zero.
    m_w->dialogs.shown.clear();

    QVERIFY(db::companybank::save(m_w->db.db(), {"A1B2C", "05428", "11101", "123456", {}, {}}));
    createAll(w);
    // Only the confirmation question is shown; it counts and totals the ticked rows only.
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QCOMPARE(m_w->dialogs.shown.at(0).text,
             QStringLiteral("Creare la distinta di 2 scadenze per un totale di 1.734,56 euro?"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file uses CRLF line ends: seven lines for each of the two instalments and two more, 16
    // in all.
    QCOMPARE(file.readAll().count("\r\n"), 2 * 7 + 2);
    // Panel 2 of the main window reports the batch number, the count, the total and the file path
    // in native separators.
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Distinta Ri.Ba. n. 1/2024: 2 scadenze, totale 1.734,56 euro. "
                                                 "File: ")
                                      + QDir::toNativeSeparators(m_file));
    // The one left unticked is offered again; the batch is listed.
    QCOMPARE(column(w->instalmentList(), 3), QStringList{"250,50"});
    // The new batch is numbered within the year of the fixed clock, and its state column reads
    // "Aperta".
    QCOMPARE(column(w->batchList(), 0), QStringList{"1/2024"});
    QCOMPARE(column(w->batchList(), 6), QStringList{"Aperta"});

    // Its print in the preview, and "PDF".
    PrintPreview &preview = PrintPreview::of(m_w->main->context());
    // Creating the batch also opens its print in the shared preview, as an invoice-list page.
    QVERIFY(preview.isOpen());
    QCOMPARE(preview.kind(), print::PageKind::ListaFatture);
    const print::PageForm &form = preview.view()->form();
    QVERIFY(form.text("ricerca").startsWith(QStringLiteral("Distinta Ri.Ba. n. 1/2024 del 25/03/2024")));
    QCOMPARE(form.text("cli", 0), QStringLiteral("Rossi Mario"));
    QCOMPARE(form.text("tot", 56), QStringLiteral("1.734,56"));
    const QString pdf = m_w->dir.filePath("distinta.pdf");
    // The preview's chooser is redirected too, so "PDF" writes into the temporary folder.
    preview.setFileChooser([&pdf](const QString &) { return pdf; });
    preview.action(print::PageKind::ListaFatture, QStringLiteral("PDF"))->trigger();
    QVERIFY(QFile::exists(pdf));
}

void RibaWindowTest::outcomesAndTheLedgerMark()
{
    RibaBatchWindow *w = open();
    QVERIFY(w);
    // createAll() sends all three ticked rows, so the batch items appear in the same due-date
    // order as the list.
    createAll(w);
    QVERIFY(QFile::exists(m_file));
    w->selectBatch(0);
    QCOMPARE(column(w->itemList(), 1), (QStringList{"Rossi Mario", "Caffè Bellò & C.", "Caffè Bellò & C."}));

    // Item 0 is Rossi's instalment, Id 3; a Paid outcome rewrites its state in Scadenze.
    w->recordOutcome(0, riba::RibaOutcome::Paid);
    QCOMPARE(stored("SELECT Stato FROM Scadenze WHERE Id = 3").toString(), QStringLiteral("Pagato"));
    // A Returned outcome asks for confirmation first; answered yes, the instalment (Id 1) keeps
    // its "Insoluto" state.
    m_w->dialogs.yesNoAnswers = {true};
    w->recordOutcome(1, riba::RibaOutcome::Returned);
    QCOMPARE(stored("SELECT Stato FROM Scadenze WHERE Id = 1").toString(), QStringLiteral("Insoluto"));
    // The third item has no outcome yet, so its cell is empty.
    QCOMPARE(column(w->itemList(), 5), (QStringList{"Pagata", "Insoluta (respinta)", ""}));
    // With an outcome recorded the batch can no longer be cancelled.
    QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("cmdAnnulla"))->isEnabled());

    // The ledger marks the instalment returned.
    LedgerWindow *ledger =
        openLedger(m_w->main->context(), documents::LedgerKind::Customers, documents::allCustomersLedgerTitle(), 0);
    ledger->chooseNode(0);
    const QStringList descriptions = column(ledger->listView(), 4);
    // Exactly one description carries the mark: the returned instalment. The paid one and the open
    // one stay unmarked.
    QCOMPARE(descriptions.filter(QStringLiteral("[Ri.Ba. respinta]")),
             QStringList{"Insoluto fattura: 176 [Ri.Ba. respinta]"});
}

void RibaWindowTest::bankPageAndCustomerFrame()
{
    // The general options window is opened through its action and then found by its object name.
    m_w->main->findChild<QAction *>(QStringLiteral("opzioniGenerali"))->trigger();
    auto *options = m_w->main->findChild<OptionsWindow *>(QStringLiteral("OpzioniF"));
    QVERIFY(options);
    // The page is looked up by its caption exactly as it stands, trailing space included.
    auto *page = qobject_cast<BankOptionsPage *>(options->databasePage(QStringLiteral("Banca ")));
    QVERIFY(page);
    QCOMPARE(page->field("sia")->text(), QStringLiteral("A1B2C"));
    // The descriptions in use, ticked by the default rule.
    QTreeWidget *terms = page->terms();
    QCOMPARE(column(terms, 0), (QStringList{"Ri.Ba.", "Ri.Ba. 30", "Ri.Ba. 30-60", "RIBA 30"}));
    // "RIBA 30" starts ticked; unticking it and saving must drop it from the Ri.Ba. payment
    // methods.
    QCOMPARE(terms->topLevelItem(3)->checkState(1), Qt::Checked);
    terms->topLevelItem(3)->setCheckState(1, Qt::Unchecked);
    page->field("conto")->setText("IT60 X054 2811 1010 0000 0123 456");
    // A four-digit CAB makes salva() refuse, and the page's message names the field.
    page->field("cab")->setText("1110");
    QVERIFY(!options->salva());
    QVERIFY(page->message()->text().contains(QStringLiteral("CAB")));
    page->field("cab")->setText("11101");
    m_w->dialogs.shown.clear();
    // With a five-digit CAB the save goes through; panel messages are cleared first so later
    // checks see only new ones.
    QVERIFY(options->salva());
    QVERIFY(!db::paymentmethods::isRiba(m_w->db.db(), "RIBA 30"));
    // The account is stored verbatim, spaces included.
    QCOMPARE(stored("SELECT Conto FROM BancaAzienda").toString(), QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));

    // The customer editor's frame: a wrong ABI blocks the save, a right one
    // is written with the customer.
    m_w->main->trigger(MainAction::Customers);
    auto *reg = qobject_cast<CustomerRegister *>(m_w->main->openRegister(MainAction::Customers));
    reg->selectRow(2); // Verdi
    reg->action(RegisterAction::Change)->trigger();
    CustomerEditor *ed = reg->editor();
    QVERIFY(ed);
    auto *frame = ed->findChild<CustomerBankFrame *>();
    QVERIFY(frame);
    // Verdi has no bank row, so the frame starts with an empty ABI.
    QVERIFY(frame->abi()->text().isEmpty());
    // Three digits leave the ABI invalid: the save button is disabled and the editor's info line
    // gives the reason.
    QTest::keyClicks(frame->abi(), "123");
    QVERIFY(!ed->saveButton()->isEnabled());
    QVERIFY(ed->info().contains(QStringLiteral("ABI: servono 5 cifre")));
    // Appending "45" completes the ABI as 12345; with CAB 67890 the pair is stored as the
    // concatenation "1234567890".
    QTest::keyClicks(frame->abi(), "45");
    QTest::keyClicks(frame->cab(), "67890");
    QVERIFY(ed->saveButton()->isEnabled());
    QTest::mouseClick(ed->saveButton(), Qt::LeftButton);
    QCOMPARE(stored("SELECT ABI || CAB FROM BancheClienti WHERE IdCliente = 3").toString(),
             QStringLiteral("1234567890"));
}

QTEST_MAIN(RibaWindowTest)
#include "tst_ribawindow.moc"
