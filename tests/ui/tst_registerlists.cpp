/*
 * Opens each register's list printout offscreen and checks the print preview it brings up: page
 * kind, toolbar, page count, paging actions, header fields and the PDF written from it. init
 * builds a fresh UiWorld with a fixed clock and the addRows data, and cleanup drops it, so every
 * test function and data row starts from the same database. clickListButton routes a register name
 * to the control that prints its list, and buttonOpensPagedPreview runs once per data row with
 * that register's expected values. analiticaOpensTheSheet covers the customer sheet, including a
 * damaged instalment table that must stop it.
 */
#include "print/pagekind.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/ReceiptRegister.h"
#include "ui/print/PageFormView.h"
#include "ui/print/PrintPreview.h"
#include "ui/registry/CustomerPrintPanel.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/registry/PriceListRegister.h"
#include "uiworld.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QToolBar>

using namespace brevano;
using namespace brevano::ui;
using print::PageKind;

namespace {

// Customer 7 with one open instalment; 60 invoices of his, 60 receipts, 60
// articles and 60 more customers.
bool addRows(const QSqlDatabase &db)
{
    // Each loop runs only while ok holds, so the first failed insert stops every later one.
    bool ok = test::addCustomer(db, 7, "Rossi Mario");
    for (int i = 1; ok && i <= 60; ++i)
        ok = test::addInvoice(db, {i, "2026-03-01", 2026, "Contanti", {}, 7});
    for (int i = 1; ok && i <= 60; ++i)
        ok = test::addReceipt(db, {i, 2026, "2026-03-01", "-", "Pane", 1, 1.5, 0, 1.5});
    // Codes and names are zero-padded to two digits, A01 to A60 and Z01 to Z60, so text order
    // matches number order; without padding, A10 would sort before A2.
    for (int i = 1; ok && i <= 60; ++i)
        ok = test::addArticle(db, {QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), "Articolo", {}, {}, 10, 22});
    for (int i = 1; ok && i <= 60; ++i)
        ok = test::addCustomer(db, 100 + i, QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')));
    // Instalment 1 for customer 7: 50 due on 30 April 2026, marked "Insoluto". The analytic sheet
    // below shows it.
    return ok && test::addInstalment(db, {1, 2026, 1, 7, "2026-04-30", 50, "Insoluto"});
}

} // namespace

class RegisterListsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonOpensPagedPreview_data();
    void buttonOpensPagedPreview();
    void analiticaOpensTheSheet();

private:
    // The preview belongs to the main window's context, and shown() returns the form it is
    // currently displaying.
    PrintPreview &preview() { return PrintPreview::of(m_w->main->context()); }
    print::PageForm &shown() { return preview().view()->form(); }
    // Opens the register and clicks the button that prints its list.
    void clickListButton(const QString &which);
    std::unique_ptr<test::UiWorld> m_w;
};

void RegisterListsTest::init()
{
    // The clock is fixed at 10 December 2026, which the print date field later shows.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 10), QTime(10, 0)), addRows);
}

void RegisterListsTest::cleanup()
{
    m_w.reset();
}

void RegisterListsTest::clickListButton(const QString &which)
{
    MainWindow &main = *m_w->main;
    // Invoices and receipts print their list from a button in their print frame, found by its
    // text. The price list prints from its Print action. Any other name opens the customers and
    // clicks the all-customers entry in the print panel.
    if (which == QLatin1String("fatture") || which == QLatin1String("ricevute")) {
        const ui::MainAction opens =
            which == QLatin1String("fatture") ? ui::MainAction::Invoices : ui::MainAction::Receipts;
        main.trigger(opens);
        QWidget *reg = main.openRegister(opens);
        QVERIFY(reg);
        auto *frame = which == QLatin1String("fatture") ? qobject_cast<InvoiceRegister *>(reg)->printFrame()
                                                        : qobject_cast<ReceiptRegister *>(reg)->printFrame();
        const QString button = which == QLatin1String("fatture") ? QStringLiteral("Stampa Lista Fatture visualizzate")
                                                                 : QStringLiteral("Stampa Lista ricevute visualizzate");
        for (QPushButton *b : frame->findChildren<QPushButton *>())
            if (b->text() == button) {
                QVERIFY(b->isEnabled());
                b->click();
                return;
            }
        // If no button carries the expected text, the helper fails the test.
        QFAIL("no list button");
    } else if (which == QLatin1String("listino")) {
        main.trigger(ui::MainAction::PriceList);
        auto *reg = qobject_cast<PriceListRegister *>(main.openRegister(ui::MainAction::PriceList));
        QVERIFY(reg);
        reg->action(ui::RegisterAction::Print)->trigger();
    } else {
        main.trigger(ui::MainAction::Customers);
        auto *reg = qobject_cast<CustomerRegister *>(main.openRegister(ui::MainAction::Customers));
        QVERIFY(reg);
        reg->action(ui::RegisterAction::Print)->trigger();
        QTest::mouseClick(reg->printPanel()->entry(CustomerPrintPanel::AllCustomers), Qt::LeftButton);
    }
}

void RegisterListsTest::buttonOpensPagedPreview_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("first");  // fat of page 1, row 0
    QTest::addColumn<QString>("later");  // fat of page 2, row 1: the 57th row
    QTest::addColumn<QString>("search"); // the head's search description

    // Invoices and receipts share the ListaFatture page kind and the tb5 toolbar.
    QTest::newRow("invoices") << "fatture" << PageKind::ListaFatture << "tb5"
                              << "1"
                              << "57"
                              << "Ricerca: tutti i valori in campo: Fattura";
    QTest::newRow("receipts") << "ricevute" << PageKind::ListaFatture << "tb5"
                              << "1"
                              << "57"
                              << "Ricerca: tutti i valori in campo: Ricevuta";
    QTest::newRow("price list") << "listino" << PageKind::ListaListino << "tb6"
                                << "A01"
                                << "A57"
                                << "Ricerca: tutti i valori in campo: Codice Oggetto";
    // Customers sort with Rossi Mario before Z01, so row 57 is Z56: Rossi and Z01 to Z55 fill the
    // 56 rows of page 1.
    QTest::newRow("customers") << "clienti" << PageKind::ListaClienti << "tb7"
                               << "Rossi Mario"
                               << "Z56"
                               << "Ricerca: tutti i valori in campo: Ragione Sociale";
}

void RegisterListsTest::buttonOpensPagedPreview()
{
    QFETCH(QString, which);
    QFETCH(PageKind, kind);
    QFETCH(QString, toolbar);
    QFETCH(QString, first);
    QFETCH(QString, later);
    QFETCH(QString, search);
    clickListButton(which);
    // QVERIFY and QFAIL inside clickListButton only return from that helper, so the failure is
    // checked here before the preview is read.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_w->dialogs.shown.isEmpty());
    PrintPreview &p = preview();
    QVERIFY(p.isOpen());
    QCOMPARE(p.kind(), kind);
    QVERIFY(p.toolbar(kind)->isVisible());
    QCOMPARE(p.toolbar(kind)->objectName(), toolbar);
    // While the preview is open, its own toolbar is shown and the main toolbar is hidden; Chiudi
    // brings the main toolbar back at the end.
    QVERIFY(!m_w->main->mainToolbar()->isVisible());
    // 61 rows (60 customers and Rossi): two pages, the last shown.
    QCOMPARE(p.numeropagine(), 2);
    QCOMPARE(p.paginacorrente(), 2);
    QCOMPARE(shown().text(QStringLiteral("Label9")), QStringLiteral("Pagina: 2 \\ 2"));
    // The print date is the fixed clock's day, written out in Italian.
    QCOMPARE(shown().text(QStringLiteral("datastampa")), QStringLiteral("giovedì, 10 dicembre 2026"));
    QCOMPARE(shown().text(QStringLiteral("ricerca")), search);
    QCOMPARE(shown().text(QStringLiteral("fat"), 1), later);
    QVERIFY(!p.action(kind, QStringLiteral("Avanti"))->isEnabled());
    QVERIFY(p.action(kind, QStringLiteral("Inizio"))->isEnabled());
    if (which == QLatin1String("ricevute")) {
        // Slot 56 on page 2 carries the receipts' total: 60 receipts at 1,5 make € 90.
        QCOMPARE(shown().text(QStringLiteral("tot"), 56), QStringLiteral("€ 90"));
        QVERIFY(shown().isVisible(QStringLiteral("tot"), 56));
    }

    // Paging through the page files.
    p.action(kind, QStringLiteral("Inizio"))->trigger();
    QCOMPARE(p.paginacorrente(), 1);
    QCOMPARE(shown().text(QStringLiteral("Label9")), QStringLiteral("Pagina : 1 \\ 2"));
    QCOMPARE(shown().text(QStringLiteral("fat"), 0), first);
    QVERIFY(!p.action(kind, QStringLiteral("Indietro"))->isEnabled());
    // On page 1 of an invoice or receipt list, the totals field is hidden.
    if (kind == PageKind::ListaFatture)
        QVERIFY(!shown().isVisible(QStringLiteral("totali")));
    p.action(kind, QStringLiteral("Avanti"))->trigger();
    QCOMPARE(p.paginacorrente(), 2);
    // Slot 0 of page 2 is empty, and the listing resumes in slot 1.
    QCOMPARE(shown().text(QStringLiteral("fat"), 0), QString());
    QCOMPARE(shown().text(QStringLiteral("fat"), 1), later);

    // "PDF" writes both pages into one file.
    const QString pdf = m_w->dir.filePath(QStringLiteral("lista.pdf"));
    // The file chooser is replaced so that PDF writes to a fixed path in the world's folder
    // without opening a dialog.
    p.setFileChooser([&](const QString &) { return pdf; });
    p.action(kind, QStringLiteral("PDF"))->trigger();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Two page objects ending in a newline means both pages went into one file.
    QCOMPARE(file.readAll().count("/Type /Page\n") + 0, 2);

    p.action(kind, QStringLiteral("Chiudi"))->trigger();
    QVERIFY(!p.isOpen());
    QVERIFY(m_w->main->mainToolbar()->isVisible());
}

void RegisterListsTest::analiticaOpensTheSheet()
{
    MainWindow &main = *m_w->main;
    main.trigger(ui::MainAction::Customers);
    auto *reg = qobject_cast<CustomerRegister *>(main.openRegister(ui::MainAction::Customers));
    QVERIFY(reg);
    // Row 0 is Rossi Mario, customer 7, who has the open instalment.
    reg->selectRow(0);
    reg->action(ui::RegisterAction::Print)->trigger();
    QTest::mouseClick(reg->printPanel()->entry(CustomerPrintPanel::Analitica), Qt::LeftButton);
    PrintPreview &p = preview();
    QVERIFY(p.isOpen());
    QCOMPARE(p.kind(), PageKind::ClientiDett);
    QVERIFY(p.toolbar(PageKind::ClientiDett)->isVisible());
    QCOMPARE(p.toolbar(PageKind::ClientiDett)->objectName(), QStringLiteral("tb8"));
    QCOMPARE(shown().text(QStringLiteral("RS")), QStringLiteral("Rossi Mario"));
    QCOMPARE(shown().text(QStringLiteral("idsca"), 0), QStringLiteral("1"));
    // Slot 0 holds instalment 1 and its amount of 50.
    QCOMPARE(shown().text(QStringLiteral("cresca"), 0), QStringLiteral("50"));
    // This sheet's toolbar has no Avanti action at all, so action() returns null here.
    QVERIFY(!p.action(PageKind::ClientiDett, QStringLiteral("Avanti")));

    const QString pdf = m_w->dir.filePath(QStringLiteral("scheda.pdf"));
    p.setFileChooser([&](const QString &) { return pdf; });
    p.action(PageKind::ClientiDett, QStringLiteral("PDF"))->trigger();
    QVERIFY(QFile::exists(pdf));

    // A customer table that cannot be read is told, and no sheet opens.
    p.chiudi();
    BREVANO_SKIP_ON_SERVER("damages the SQLite file itself");
    // The preview was closed just before the skip macro, so !isOpen after damaging Scadenze shows
    // that no new sheet opened, and one dialog carries the read-error text.
    m_w->db.damageTable(QStringLiteral("Scadenze"), true);
    QTest::mouseClick(reg->printPanel()->entry(CustomerPrintPanel::Analitica), Qt::LeftButton);
    QVERIFY(!p.isOpen());
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QVERIFY(m_w->dialogs.shown.at(0).text.contains(QStringLiteral("Lettura del database non riuscita")));
}

QTEST_MAIN(RegisterListsTest)
#include "tst_registerlists.moc"
