// The VAT rates in use through the windows: set on the options page
// "Aliquote IVA " and kept in the database, offered by the article editor and
// the line entry, a rate not in use refused at entry, and the invoice print
// with one row per rate, refused with more than four.
#include "db/query.h"
#include "documents/documentregister.h"
#include "print/pagekind.h"
#include "print/printsink.h"
#include "registry/vatrates.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InvoiceEditor.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/LineEntryWindow.h"
#include "ui/print/PageFormView.h"
#include "ui/print/PrintPreview.h"
#include "ui/registry/ArticleEditor.h"
#include "ui/registry/PriceListModel.h"
#include "ui/registry/PriceListRegister.h"
#include "ui/shell/OptionsWindow.h"
#include "ui/shell/VatRatesPage.h"
#include "uiworld.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace brevano;
using namespace brevano::ui;

namespace {

QStringList items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

const QString kNotInUse20 = QStringLiteral("Aliquota IVA 20% non in uso: le aliquote in uso sono 22%, 10%, 5%, 4% ed "
                                           "Esente (si cambiano in Opzioni, Opzioni generali, scheda \"Aliquote "
                                           "IVA\").");

} // namespace

class VatRatesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void optionsPageKeepsRatesInTheDatabase();
    void lineEntryOffersRatesInUse();
    void articleEditorOffersRatesInUse();
    void invoicePrintOneRowPerRate();

private:
    void switchRates() { QVERIFY(registry::saveVatRates(m_w->session.sharedDatabase(), {22, 10, 4, 5})); }
    QVariant scalar(const QString &sql) const { return db::firstValue(m_w->session.sharedDatabase(), sql); }
    DocumentEditor *openDdt();
    InvoiceEditor *openInvoice(qint64 number, int year);
    PrintPreview &preview() { return PrintPreview::of(m_w->main->context()); }

    std::unique_ptr<test::UiWorld> m_w;
    std::unique_ptr<QTemporaryDir> m_prints;
};

void VatRatesWindowTest::init()
{
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), [](const QSqlDatabase &db) {
        auto line = [&](qint64 id, qint64 invoice, int year, double rate) {
            return test::addDdtLine(db, {id, "0", year, 0, invoice, "A", "Riga", 1, 100, 0, 0, "Pezzi", 0, 0, rate});
        };
        return test::addCustomer(db, 1, "Rossi") && test::addSupplier(db, {1, "F", "Ferramenta"})
               && test::addDdt(db, {"3", 0, 1, "2026-06-01", 2026, 0, {}, "-"})
               && test::addDdtLine(db, {1, "3", 0, 2026, 0, "0", "Posa", 1, 50, 0, 0, "Pezzi", 0, 0, 20})
               && test::addArticle(db, {"V1", "Vite", 1, 1, 2, 20, "-", {}, 0, "Pezzi", 0})
               // Last year's invoice at 20 %; this year's at four rates and at five.
               && test::addInvoice(db, {9, "2025-03-01", 2025, "Contanti", 0, 1, "-"}) && line(10, 9, 2025, 20)
               && test::addInvoice(db, {1, "2026-03-01", 2026, "Contanti", 0, 1, "-"}) && line(11, 1, 2026, 22)
               && line(12, 1, 2026, 10) && line(13, 1, 2026, 5) && line(14, 1, 2026, 4)
               && test::addInvoice(db, {2, "2026-04-01", 2026, "Contanti", 0, 1, "-"}) && line(15, 2, 2026, 22)
               && line(16, 2, 2026, 10) && line(17, 2, 2026, 5) && line(18, 2, 2026, 4) && line(19, 2, 2026, 21);
    });
    m_prints = std::make_unique<QTemporaryDir>();
    preview().setSinkFactory([this] { return std::make_unique<print::PdfFileSink>(m_prints->path()); });
}

void VatRatesWindowTest::cleanup()
{
    m_w.reset();
    m_prints.reset();
}

DocumentEditor *VatRatesWindowTest::openDdt()
{
    m_w->main->trigger(ui::MainAction::Documents);
    auto *reg = qobject_cast<DocumentRegister *>(m_w->main->openRegister(ui::MainAction::Documents));
    reg->currentYearBox()->setChecked(false);
    reg->aggiorna(*documents::numberChoiceSearch(m_w->session.sharedDatabase(), QString()));
    reg->selectRow(0);
    reg->trigger(ui::RegisterAction::Manage);
    return m_w->main->findChild<DocumentEditor *>();
}

InvoiceEditor *VatRatesWindowTest::openInvoice(qint64 number, int year)
{
    m_w->main->trigger(ui::MainAction::Invoices);
    auto *reg = qobject_cast<InvoiceRegister *>(m_w->main->openRegister(ui::MainAction::Invoices));
    reg->showInvoice(number, year);
    reg->selectRow(0);
    return reg->gestione();
}

void VatRatesWindowTest::optionsPageKeepsRatesInTheDatabase()
{
    m_w->main->findChild<QAction *>(QStringLiteral("opzioniGenerali"))->trigger();
    auto *options = m_w->main->findChild<OptionsWindow *>(QStringLiteral("OpzioniF"));
    QVERIFY(options);
    auto *page = qobject_cast<VatRatesPage *>(options->databasePage(QStringLiteral("Aliquote IVA ")));
    QVERIFY(page);
    int tab = 0;
    while (tab < options->pageCount() && options->tabLabel(tab)->text() != QStringLiteral("Aliquote IVA "))
        ++tab;
    QVERIFY(tab < options->pageCount());
    QTest::mouseClick(options->tabLabel(tab), Qt::LeftButton);
    QCOMPARE(options->currentPage(), tab);
    QVERIFY(page->isVisible());
    // Nothing stored: the rates of old.
    QCOMPARE(items(page->rateList()), QStringList({"20%", "10%", "4%"}));

    // A save that leaves the rates as they are writes the settings file only.
    QFile settings(m_w->session.settingsFilePath());
    options->button(OptionsWindow::Button::Save)->click();
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray settingsBefore = settings.readAll();
    settings.close();
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM AliquoteIVA")).toInt(), 0);

    // 20 removed, 22 added with its button, 5 with Enter; a duplicate and a
    // rate out of range are refused with a message.
    m_w->main->findChild<QAction *>(QStringLiteral("opzioniGenerali"))->trigger();
    page->rateList()->setCurrentRow(0);
    page->findChild<QPushButton *>(QStringLiteral("rimuoviAliquota"))->click();
    QTest::keyClicks(page->rateField(), QStringLiteral("22"));
    page->findChild<QPushButton *>(QStringLiteral("aggiungiAliquota"))->click();
    QTest::keyClicks(page->rateField(), QStringLiteral("5"));
    QTest::keyClick(page->rateField(), Qt::Key_Return);
    for (const QString &bad : {QStringLiteral("10"), QStringLiteral("120")}) {
        page->rateField()->setText(bad);
        page->findChild<QPushButton *>(QStringLiteral("aggiungiAliquota"))->click();
    }
    QCOMPARE(m_w->dialogs.messages().size(), 2);
    QCOMPARE(m_w->dialogs.messages().first(), QStringLiteral("L'aliquota 10% è già nell'elenco."));
    QVERIFY(m_w->dialogs.messages().last().startsWith(QStringLiteral("Aliquota non valida")));
    QCOMPARE(items(page->rateList()), QStringList({"22%", "10%", "5%", "4%"}));
    // A rate typed but not added yet is not dropped by the save.
    page->rateField()->setText(QStringLiteral("7,5"));
    options->button(OptionsWindow::Button::Save)->click();
    QVERIFY(!options->isVisible());

    // In the database, not in Fatturazione.inf: the file is as before, and a
    // session opening the database from another folder finds the rates.
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(), settingsBefore);
    QTemporaryDir elsewhere;
    Session other;
    other.setWorkingFolder(elsewhere.path());
    QVERIFY(other.openDatabase(m_w->db.path(), nullptr));
    QCOMPARE(registry::offeredVatRates(other.sharedDatabase()).rates, QList<double>({22, 10, 7.5, 5, 4}));
    // The page shows them when it opens again.
    m_w->main->findChild<QAction *>(QStringLiteral("opzioniGenerali"))->trigger();
    QCOMPARE(items(page->rateList()), QStringList({"22%", "10%", "7,5%", "5%", "4%"}));
}

void VatRatesWindowTest::lineEntryOffersRatesInUse()
{
    switchRates();
    DocumentEditor *editor = openDdt();
    QVERIFY(editor);

    // A new line: the rates in use, from the ordinary one.
    QPointer<LineEntryWindow> w = editor->inserisci();
    QCOMPARE(items(w->vatChoice()), QStringList({"4", "5", "10", "22", "Esente"}));
    QCOMPARE(w->vatChoice()->currentText(), QStringLiteral("22"));
    // An article still at 20 %: its rate shows, and the line is refused.
    w->toggleSearch();
    w->allOption()->setChecked(true);
    w->chooseSearchRow(0);
    QCOMPARE(w->vatChoice()->currentText(), QStringLiteral("20"));
    QVERIFY(!w->save());
    QCOMPARE(m_w->dialogs.messages(), QStringList({kNotInUse20}));
    QCOMPARE(editor->lineList()->topLevelItemCount(), 1);
    // At 22 % it is saved.
    w->vatChoice()->setCurrentText(QStringLiteral("22"));
    QVERIFY(w->save());
    QCOMPARE(editor->lineList()->topLevelItemCount(), 2);
    QCOMPARE(scalar(QStringLiteral("SELECT IVA FROM DDTd WHERE Id = 20")).toDouble(), 22.0);
    if (w)
        w->close();

    // The stored line at 20 % is changed and keeps its rate.
    editor->selectLine(0);
    w = editor->modifica();
    QCOMPARE(w->vatChoice()->currentText(), QStringLiteral("20"));
    w->quantityField()->setText(QStringLiteral("2"));
    QVERIFY(w->save());
    QCOMPARE(scalar(QStringLiteral("SELECT IVA FROM DDTd WHERE Id = 1")).toDouble(), 20.0);
    QCOMPARE(scalar(QStringLiteral("SELECT Quantita FROM DDTd WHERE Id = 1")).toDouble(), 2.0);
    QCOMPARE(m_w->dialogs.messages().size(), 1);
    // The totals count both rates: 100 at 20 % and 2 at 22 %.
    QCOMPARE(editor->totalText(QStringLiteral("Iva:")), QStringLiteral("20,44"));

    // The invoice's loose lines are entered in the same window, with the
    // same choices and the same refusal.
    InvoiceEditor *invoice = openInvoice(1, 2026);
    w = invoice->addLine();
    QCOMPARE(items(w->vatChoice()), QStringList({"4", "5", "10", "22", "Esente"}));
    QCOMPARE(w->vatChoice()->currentText(), QStringLiteral("22"));
    w->descriptionField()->setPlainText(QStringLiteral("Trasporto"));
    w->priceField()->setText(QStringLiteral("30"));
    w->vatChoice()->setCurrentText(QStringLiteral("5"));
    QVERIFY(w->save());
    QCOMPARE(scalar(QStringLiteral("SELECT IVA FROM DDTd WHERE Descrizione = 'Trasporto'")).toDouble(), 5.0);
}

void VatRatesWindowTest::articleEditorOffersRatesInUse()
{
    switchRates();
    m_w->main->trigger(ui::MainAction::PriceList);
    auto *reg = qobject_cast<PriceListRegister *>(m_w->main->openRegister(ui::MainAction::PriceList));
    QVERIFY(reg);
    reg->nuovo();
    QPointer<ArticleEditor> editor = reg->editor();
    QCOMPARE(items(editor->iva()), QStringList({"4", "5", "10", "22", "Esente"}));
    QCOMPARE(editor->iva()->currentText(), QStringLiteral("22"));
    editor->close();

    // The article still at 20 % shows its rate; saving waits for one in use.
    const QModelIndex first = reg->model()->index(0, 0);
    reg->list()->setCurrentIndex(first);
    reg->modifica();
    editor = reg->editor();
    QVERIFY(editor);
    QCOMPARE(editor->iva()->currentText(), QStringLiteral("20"));
    QVERIFY(editor->errorLine()->text().contains(kNotInUse20));
    QVERIFY(!editor->saveButton()->isEnabled());
    const int at = editor->iva()->findText(QStringLiteral("22"));
    editor->iva()->setCurrentIndex(at);
    emit editor->iva()->activated(at);
    QCOMPARE(editor->errorLine()->text(), QString());
    QVERIFY(editor->saveButton()->isEnabled());
    editor->salva();
    QCOMPARE(scalar(QStringLiteral("SELECT IVA FROM Listino WHERE CO = 'V1'")).toDouble(), 22.0);
}

void VatRatesWindowTest::invoicePrintOneRowPerRate()
{
    switchRates();
    struct Case {
        qint64 number;
        int year;
        QStringList labels;
        QString total;
    };
    // Last year's invoice keeps its 20 % row and its total after the switch.
    const Case cases[] = {{9, 2025, {"Imp. 20%"}, "120,00"},
                          {1, 2026, {"Imp. 22%", "Imp. 10%", "Imp. 5%", "Imp. 4%"}, "441,00"}};
    for (const Case &c : cases) {
        InvoiceEditor *editor = openInvoice(c.number, c.year);
        QVERIFY(editor);
        editor->print();
        QVERIFY(preview().isOpen());
        const print::PageForm &form = preview().view()->form();
        for (int i = 0; i < print::kInvoiceRateRows; ++i) {
            QCOMPARE(form.isVisible(print::invoiceRateLabel(i)), i < c.labels.size());
            if (i < c.labels.size())
                QCOMPARE(form.text(print::invoiceRateLabel(i)), c.labels.at(i));
        }
        QCOMPARE(form.text(QStringLiteral("Text2")), c.total);
        preview().chiudi();
        editor->close();
    }
    QVERIFY(m_w->dialogs.messages().isEmpty());

    // Five rates: refused in the preview and in the register's batch, with
    // the message, and nothing printed.
    const QString refused = QStringLiteral("Fattura non stampata. La fattura ha righe con 5 aliquote IVA (22%, 21%, "
                                           "10%, 5%, 4%): il modulo di stampa ne riporta al massimo 4. Dividere le "
                                           "righe in più fatture.");
    InvoiceEditor *editor = openInvoice(2, 2026);
    editor->print();
    QVERIFY(!preview().isOpen());
    QCOMPARE(m_w->dialogs.messages(), QStringList({refused}));
    editor->close();
    auto *reg = qobject_cast<InvoiceRegister *>(m_w->main->openRegister(ui::MainAction::Invoices));
    reg->showInvoice(2, 2026);
    reg->printAll();
    QCOMPARE(m_w->dialogs.messages(), QStringList({refused, refused}));
    QVERIFY(QDir(m_prints->path()).entryList(QDir::Files).isEmpty());
    // The four-rate invoice still prints from the batch.
    reg->showInvoice(1, 2026);
    reg->printAll();
    QCOMPARE(QDir(m_prints->path()).entryList(QDir::Files), QStringList({QStringLiteral("Fattura-1-2026.pdf")}));
}

QTEST_MAIN(VatRatesWindowTest)
#include "tst_vatrates.moc"
