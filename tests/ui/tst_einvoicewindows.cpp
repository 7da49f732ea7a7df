// Where the user meets the electronic invoice: the invoice editor's button
// (folder chosen once, file named in the status line), the register's batch,
// the customer frame, the options page and the nature of a 0 % line.
#include "db/tables/einvoicecompanytable.h"
#include "db/tables/einvoicecustomerstable.h"
#include "db/tables/linenaturestable.h"
#include "db/tables/paymentmethodstable.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/InvoiceEditor.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/einvoice/EInvoiceCustomerFrame.h"
#include "ui/einvoice/EInvoiceExport.h"
#include "ui/einvoice/EInvoiceOptionsPage.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/OptionsWindow.h"
#include "uiworld.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace brevano;
using namespace brevano::ui;

// Each test gets a fresh world dated 10 March 2026 and a fresh temporary output folder. The
// e-invoice folder chooser is replaced by a lambda that counts its calls in m_asked and returns
// that folder.
class EInvoiceWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Invoice 1 can be written; invoice 2 has a 0 % line without nature.
        m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), [](const QSqlDatabase &db) {
            return test::addCustomer(db, {1, "Rossi Srl", "09876543210", "Via Po 2", "10100", "Torino", "-", "-",
                                          "Bonifico~30~~", "-", "-"})
                   && test::addInvoice(db, {1, "2026-03-02", 2026, "Bonifico~30~~", 0, 1, "-"})
                   && test::addInvoice(db, {2, "2026-03-03", 2026, "Bonifico~30~~", 0, 1, "-"})
                   && test::addDdtLine(db, {1, "0", 2026, 0, 1, "0", "Porta", 1, 100, 0, 0, "Pezzi", {}, 0, 22})
                   && test::addDdtLine(db, {2, "0", 2026, 0, 2, "0", "Export", 1, 10, 0, 0, "Pezzi", {}, 0, 0});
        });
        // The company's VAT number 01234567890 is what gives the written files their IT01234567890
        // prefix.
        Settings &s = m_w->session.settings();
        s.companyName = QStringLiteral("Officina Bianchi");
        s.companyAddress = QStringLiteral("Via Roma 1");
        s.companyPostcode = QStringLiteral("20100");
        s.companyCity = QStringLiteral("Milano");
        s.companyVatNumber = QStringLiteral("01234567890");
        // A new folder is made in each init. Replacing the pointer destroys the previous
        // QTemporaryDir, which by default removes its folder.
        m_outDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_outDir->isValid());
        m_outPath = m_outDir->path();
        m_asked = 0;
        // The lambda captures this, so cleanup sets an empty chooser before the test object can go
        // away.
        setEInvoiceFolderChooser([this](const QString &) {
            ++m_asked;
            return m_outPath;
        });
    }
    void cleanup()
    {
        setEInvoiceFolderChooser({});
        m_w.reset();
    }

    void editorButtonWritesAndRemembersTheFolder()
    {
        InvoiceEditor *editor = openEditor(1);
        QVERIFY(editor);
        QPushButton *button = editor->button(InvoiceEditor::Button::EInvoice);
        QCOMPARE(button->text(), QStringLiteral("Fattura elettronica"));
        button->click();
        // The first write asks for the folder once.
        QCOMPARE(m_asked, 1);
        const QString first = QDir(m_outPath).filePath(QStringLiteral("IT01234567890_00001.xml"));
        QVERIFY(QFile::exists(first));
        // The second status panel shows the full path of the written file with native separators.
        QCOMPARE(m_w->main->panel(2), QDir::toNativeSeparators(first));
        button->click();
        // The second click writes the same invoice again under the next progressive, 00002,
        // without asking for the folder again.
        QCOMPARE(m_asked, 1); // remembered
        QVERIFY(QFile::exists(QDir(m_outPath).filePath(QStringLiteral("IT01234567890_00002.xml"))));
    }

    void editorNamesMissingDataAndWritesNothing()
    {
        InvoiceEditor *editor = openEditor(2);
        QVERIFY(editor);
        // Invoice 2 has a 0 % line with no nature. The write fails with one message naming the
        // missing nature, and the folder stays empty.
        QVERIFY(!editor->writeEInvoice());
        QCOMPARE(m_w->dialogs.messages().size(), 1);
        QVERIFY(m_w->dialogs.messages().first().contains(QStringLiteral("non ha la natura dell'esenzione")));
        QVERIFY(QDir(m_outPath).entryList(QDir::Files).isEmpty());
    }

    void registerWritesEveryListedInvoice()
    {
        InvoiceRegister *reg = openRegister();
        QCOMPARE(reg->rows().size(), 2);
        // The return value counts the files written: 1 of the 2 listed invoices, since invoice 2
        // is refused.
        QCOMPARE(reg->writeEInvoices(), 1);
        QCOMPARE(QDir(m_outPath).entryList(QDir::Files).size(), 1);
        QCOMPARE(m_w->dialogs.messages().size(), 1); // invoice 2, with its reason
        // The one message names the refused invoice by number and year.
        QVERIFY(m_w->dialogs.messages().first().contains(QStringLiteral("Fattura 2 del 2026")));
    }

    void lineEntryStoresTheNature()
    {
        InvoiceEditor *editor = openEditor(2);
        editor->selectBodyRow(0);
        LineEntryWindow *line = editor->changeLine();
        QVERIFY(line);
        // The nature choice is enabled because the line's rate is 0 %.
        QVERIFY(line->natureChoice()->isEnabled()); // the line is at 0 %
        // The entry is chosen by its item data, the nature code, not by its visible text.
        line->natureChoice()->setCurrentIndex(line->natureChoice()->findData(QStringLiteral("N3.1")));
        QVERIFY(line->save());
        line->close();
        QCOMPARE(db::linenatures::find(m_w->db.db(), 2), QStringLiteral("N3.1"));
        // With the nature stored, invoice 2 can now be written.
        QVERIFY(editor->writeEInvoice());
    }

    void customerFrameSavesWithTheCustomer()
    {
        m_w->main->trigger(MainAction::Customers);
        auto *reg = qobject_cast<CustomerRegister *>(m_w->main->openRegister(MainAction::Customers));
        QVERIFY(reg && reg->selectRow(0));
        reg->action(RegisterAction::Change)->trigger();
        CustomerEditor *ed = reg->editor();
        QVERIFY(ed);
        auto *frame = ed->findChild<EInvoiceCustomerFrame *>();
        QVERIFY(frame);
        QVERIFY(frame->deliveryLabel()->text().contains(QStringLiteral("area riservata")));
        frame->findChild<QLineEdit *>(QStringLiteral("codiceDestinatario"))->setText(QStringLiteral("abc12"));
        // A code of five characters fails the check, and the info text asks for 7 letters or
        // digits.
        QVERIFY(!ed->controllo()); // five characters
        QVERIFY2(ed->info().contains(QStringLiteral("7 lettere o cifre")), qPrintable(ed->info()));
        frame->findChild<QLineEdit *>(QStringLiteral("codiceDestinatario"))->setText(QStringLiteral("abc1234"));
        // The label shows the code in capitals, and the saved customer carries ABC1234.
        QVERIFY(frame->deliveryLabel()->text().contains(QStringLiteral("ABC1234")));
        QVERIFY2(ed->controllo(), qPrintable(ed->info()));
        ed->salva();
        bool ok = false;
        QCOMPARE(db::einvoicecustomers::find(m_w->db.db(), 1, &ok).codiceDestinatario, QStringLiteral("ABC1234"));
    }

    void optionsPageSavesCompanyAndCodes()
    {
        m_w->main->findChild<QAction *>(QStringLiteral("opzioniGenerali"))->trigger();
        auto *options = m_w->main->findChild<OptionsWindow *>(QStringLiteral("OpzioniF"));
        QVERIFY(options);
        // The options page is looked up by its exact title, trailing space included.
        auto *page = qobject_cast<EInvoiceOptionsPage *>(options->databasePage(QStringLiteral("Fattura elettronica ")));
        QVERIFY(page);
        auto *regime = page->findChild<QComboBox *>(QStringLiteral("regime"));
        regime->setCurrentIndex(regime->findData(QStringLiteral("RF19")));
        // The province typed in lower case is saved as "MI".
        page->findChild<QLineEdit *>(QStringLiteral("provincia"))->setText(QStringLiteral("mi"));
        auto *methods = page->findChild<QTableWidget *>(QStringLiteral("metodiPagamento"));
        // The table lists the one payment method in use, "Bonifico", with MP05 shown as its
        // starting code.
        QCOMPARE(methods->rowCount(), 1);
        QCOMPARE(methods->item(0, 0)->text(), QStringLiteral("Bonifico"));
        auto *code = qobject_cast<QComboBox *>(methods->cellWidget(0, 1));
        QCOMPARE(code->currentText(), QStringLiteral("MP05"));
        code->setCurrentText(QStringLiteral("MP08"));
        options->button(OptionsWindow::Button::Save)->click();
        bool ok = false;
        const db::EInvoiceCompany c = db::einvoicecompany::load(m_w->db.db(), &ok);
        QVERIFY(ok);
        QCOMPARE(c.regimeFiscale, QStringLiteral("RF19"));
        QCOMPARE(c.provincia, QStringLiteral("MI"));
        QCOMPARE(db::paymentmethods::code(m_w->db.db(), QStringLiteral("Bonifico")), QStringLiteral("MP08"));
    }

private:
    InvoiceRegister *openRegister()
    {
        m_w->main->trigger(MainAction::Invoices);
        auto *reg = qobject_cast<InvoiceRegister *>(m_w->main->openRegister(MainAction::Invoices));
        // The list is refreshed before returning, so rows() shows the seeded invoices.
        if (reg)
            reg->aggiornamento();
        return reg;
    }
    // Selects the row whose invoice number matches, triggers Manage and returns the InvoiceEditor
    // found under the main window. Returns nullptr if the register is missing or no row matches.
    InvoiceEditor *openEditor(qint64 number)
    {
        InvoiceRegister *reg = openRegister();
        for (int i = 0; reg && i < reg->rows().size(); ++i)
            if (reg->rows()[i].fattura == number) {
                reg->selectRow(i);
                reg->trigger(RegisterAction::Manage);
                return m_w->main->findChild<InvoiceEditor *>();
            }
        return nullptr;
    }

    std::unique_ptr<test::UiWorld> m_w;
    std::unique_ptr<QTemporaryDir> m_outDir;
    QString m_outPath;
    // Counts the chooser's calls, so a test can tell whether the folder was asked for again.
    int m_asked = 0;
};

QTEST_MAIN(EInvoiceWindowsTest)
#include "tst_einvoicewindows.moc"
