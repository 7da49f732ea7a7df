// The statement, the payment list and the due-date printout started from
// their buttons: each opens its preview (which pages through) or prints.
#include "print/printsink.h"
#include "session/session.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/print/PageFormView.h"
#include "ui/print/PrintPreview.h"
#include "ui/registry/CustomerMenu.h"
#include "ui/registry/CustomerMenuEntry.h"
#include "ui/registry/CustomerPrintPanel.h"
#include "ui/registry/CustomerRegister.h"
#include "uiworld.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeView>

using namespace brevano;
using namespace brevano::ui;
using print::PageKind;

namespace {

bool fixture(const QSqlDatabase &db)
{
    // Customer 4 and 30 January 2026 invoices, one per day. Each invoice gets one line of quantity
    // 1 at 10 with no discount or VAT, and one unpaid instalment of 10 due on 28 February. The
    // loop stops at the first failed insert.
    bool ok = test::addCustomer(db, {4, "Rossi Srl", "0123", "Via Roma 3", "10100", "Torino"});
    // 30 invoices of January 2026 with one open due date each in February.
    for (int i = 1; ok && i <= 30; ++i) {
        test::DdtLineRow line;
        line.id = line.idFattura = i;
        line.idDdt = "0";
        line.annoDdt = 0;
        line.annoFattura = 2026;
        line.descrizione = "Riga";
        line.quantita = 1;
        line.prezzo = 10;
        line.sconto = line.iva = 0;
        ok =
            test::addInvoice(db, {i, QStringLiteral("2026-01-%1").arg(i, 2, 10, QLatin1Char('0')), 2026, "RB~30", 0, 4})
            && test::addDdtLine(db, line) && test::addInstalment(db, {i, 2026, i, 4, "2026-02-28", 10, "Insoluto"});
    }
    return ok;
}

} // namespace

class ReportPrintsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statementFromPanelAndMenu_data();
    void statementFromPanelAndMenu();
    void paymentListButton();
    void dueDateListButton();

private:
    PrintPreview &preview() { return PrintPreview::of(w->main->context()); }
    // Pages back from the last page to the first and forward again.
    void pageThrough(PageKind kind, const QString &field, int index, int pages);
    std::unique_ptr<test::UiWorld> w;
    std::unique_ptr<QTemporaryDir> prints;
};

void ReportPrintsTest::init()
{
    w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 10), QTime(9, 0)), fixture);
    prints = std::make_unique<QTemporaryDir>();
    // Every print goes to PDF files in a temporary folder. The preview is reached through the main
    // window, so this is set only after the world is built.
    preview().setSinkFactory([this] { return std::make_unique<print::PdfFileSink>(prints->path()); });
}

void ReportPrintsTest::cleanup()
{
    w.reset();
    prints.reset();
}

void ReportPrintsTest::pageThrough(PageKind kind, const QString &field, int index, int pages)
{
    PrintPreview &p = preview();
    QVERIFY(p.isOpen());
    QCOMPARE(p.kind(), kind);
    QCOMPARE(p.numeropagine(), pages);
    QVERIFY(p.toolbar(kind)->isVisible());
    QVERIFY(!p.action(kind, QStringLiteral("Avanti"))->isEnabled());
    p.action(kind, QStringLiteral("Inizio"))->trigger();
    QCOMPARE(p.paginacorrente(), 1);
    QCOMPARE(p.view()->form().text(field, index), QStringLiteral("Pagina : 1 \\ %1").arg(pages));
    p.action(kind, QStringLiteral("Avanti"))->trigger();
    QCOMPARE(p.paginacorrente(), 2);
    // "PDF" writes every page into the file chosen.
    const QString pdf = prints->filePath(QStringLiteral("report.pdf"));
    p.setFileChooser([pdf](const QString &) { return pdf; });
    p.action(kind, QStringLiteral("PDF"))->trigger();
    QVERIFY(QFileInfo(pdf).size() > 0);
    p.action(kind, QStringLiteral("Chiudi"))->trigger();
    QVERIFY(!p.isOpen());
}

void ReportPrintsTest::statementFromPanelAndMenu_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("print panel") << false;
    QTest::newRow("pop-up menu") << true;
}

void ReportPrintsTest::statementFromPanelAndMenu()
{
    QFETCH(bool, fromMenu);
    w->main->trigger(ui::MainAction::Customers);
    auto *reg = qobject_cast<CustomerRegister *>(w->main->openRegister(ui::MainAction::Customers));
    QVERIFY(reg && reg->selectRow(0));
    // One date answer is queued for each prompt: from 01/01/2026 to 31/01/2026.
    w->dialogs.inputAnswers = {QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026")};
    if (fromMenu) {
        reg->showMenu(QPoint(100, 100));
        // Both routes emit clicked on the Statement entry, either in the pop-up menu or in the
        // print panel.
        emit reg->menu()->entry(CustomerMenu::Statement)->clicked();
    } else {
        reg->action(ui::RegisterAction::Print)->trigger();
        emit reg->printPanel()->entry(CustomerPrintPanel::Statement)->clicked();
    }
    QCOMPARE(w->dialogs.shown.size(), 2);
    QCOMPARE(w->dialogs.shown[0].text, QStringLiteral("Dal..."));
    // The second prompt proposes today's date, taken from the fixed clock.
    QCOMPARE(w->dialogs.shown[1].proposed, QStringLiteral("10/12/2026"));
    // 30 invoices: 23 on page 1, 7 after the carried totals on page 2.
    QCOMPARE(preview().view()->form().text(QStringLiteral("docu"), 0), QStringLiteral("Totale a riporto..."));
    // 30 invoices at 10 each make 300,00.
    QCOMPARE(preview().view()->form().text(QStringLiteral("totfatt")), QStringLiteral("300,00"));
    pageThrough(PageKind::EstrattoConto, QStringLiteral("Label6"), -1, 2);

    // A cancelled date prints nothing.
    w->dialogs.inputAnswers = {QStringLiteral("01/01/2026")};
    // Only the first date is queued; the second prompt gets no answer, and the preview stays
    // closed.
    emit reg->printPanel()->entry(CustomerPrintPanel::Statement)->clicked();
    QVERIFY(!preview().isOpen());
}

void ReportPrintsTest::paymentListButton()
{
    w->main->trigger(ui::MainAction::Invoices);
    auto *reg = qobject_cast<InvoiceRegister *>(w->main->openRegister(ui::MainAction::Invoices));
    QVERIFY(reg);
    // aggiorna is fed every invoice row through an empty filter, so all 30 invoices are listed.
    reg->aggiorna(documents::invoiceRows(w->session.sharedDatabase(), {}));
    QCOMPARE(reg->rows().size(), 30);
    auto *button = reg->printFrame()->findChild<QPushButton *>(QStringLiteral("paymentListButton"));
    QVERIFY(button->isEnabled());
    button->click();
    // 30 invoices of five rows: 11 a page.
    QCOMPARE(preview().view()->form().text(QStringLiteral("Label1")), QStringLiteral("Scadenze per Banca:"));
    QCOMPARE(preview().view()->form().text(QStringLiteral("tot"), 56), QStringLiteral("300,00"));
    // 30 invoices at 11 a page need 3 pages of 11, 11 and 8. The preview opens on the last page,
    // where slot 56 holds the 300,00 total.
    QCOMPARE(preview().view()->form().text(QStringLiteral("Label9")), QStringLiteral("Pagina: 3 \\ 3"));
    pageThrough(PageKind::ListaFatture, QStringLiteral("Label9"), -1, 3);
}

void ReportPrintsTest::dueDateListButton()
{
    w->main->trigger(ui::MainAction::Invoices);
    auto *reg = qobject_cast<InvoiceRegister *>(w->main->openRegister(ui::MainAction::Invoices));
    QVERIFY(reg);
    auto *button = reg->printFrame()->findChild<QPushButton *>(QStringLiteral("dueDateListButton"));
    auto *month = reg->printFrame()->findChild<QComboBox *>(QStringLiteral("printMonth"));
    reg->trigger(ui::RegisterAction::Print); // this month and year
    QVERIFY(button->isEnabled() && month);
    // As the file name below shows, index 0 of the month combo is January and index 1 is February.
    month->setCurrentIndex(1); // February: nothing there
    button->click();
    // For February, only the message saying there are no due dates appears.
    QCOMPARE(w->dialogs.shown.last().text, QStringLiteral("Non ci sono scadenze nel periodo selezionato!"));
    month->setCurrentIndex(0);
    w->dialogs.yesNoAnswers = {true};
    button->click();
    // January finds due dates and asks before printing. The queued yes prints through the PDF sink
    // from init into Scadenze gennaio-2026.pdf, and the status panel reports where it was saved.
    QCOMPARE(w->dialogs.shown.last().text, QStringLiteral("Ricerca conclusa con esito positivo, stampo il risultato?"));
    QVERIFY(QFileInfo(QDir(prints->path()).filePath(QStringLiteral("Scadenze gennaio-2026.pdf"))).size() > 0);
    QCOMPARE(w->main->panel(1), QStringLiteral("Stampa salvata in:"));
}

QTEST_MAIN(ReportPrintsTest)
#include "tst_reportprints.moc"
