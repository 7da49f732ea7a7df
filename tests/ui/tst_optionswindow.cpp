/*
 * Checks the general options window end to end: values typed on its pages reach the session
 * settings, the settings file and the next invoice print. Each test gets a fresh test::UiWorld
 * with a clock fixed at 10 March 2024 and a database seeded with one customer and one invoice.
 * open() triggers the main window's "opzioniGenerali" action and stores the window it finds in
 * m_options, which edit() then searches, so open() must come first in any test that uses either.
 * Side panels, file and folder choosers and dialog answers are injected so that no real dialog
 * appears.
 */
#include "app/cp1252.h"
#include "session/session.h"
#include "testsupport.h"
#include "ui/documents/InvoiceEditor.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/exchange/HandheldExportPanel.h"
#include "ui/exchange/QuoteImportPanel.h"
#include "ui/print/PageFormView.h"
#include "ui/print/PrintPreview.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/OptionsPage.h"
#include "ui/shell/OptionsWindow.h"
#include "uiworld.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

// OpzioniF: the settings edited on its pages, saved to Fatturazione.inf and
// followed by the next print.
class OptionsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void companyNameReachesFileAndPrint();
    void failedSaveKeepsOldFile();
    void logoAndFolderChosen();
    void accountingExportAndUpdater();
    void handheldPageExportsToTheTypedFolder();
    void databasePageKeepsUnsavedTyping();

private:
    OptionsWindow *open();
    // Looks only inside the window found by the last open(), and returns null for a name it does
    // not find.
    QLineEdit *edit(const QString &name) { return m_options->findChild<QLineEdit *>(name); }
    QByteArray settingsFile() const;
    QString printedHeader();

    std::unique_ptr<test::UiWorld> m_w;
    OptionsWindow *m_options = nullptr;
};

void OptionsWindowTest::init()
{
    // The seeding lambda joins the two inserts with &&, so the invoice is not added when the
    // customer insert fails, and the world sees false.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2024, 3, 10), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addCustomer(db, {1, "Rossi", {}, {}, {}, {}, {}, {}, "Contanti~0~0~0"})
               && test::addInvoice(db, {1, "2024-03-01", 2024, "Contanti~0~0~0", 0, 1, "-"});
    });
}

void OptionsWindowTest::cleanup()
{
    // The options window was found as a child of the world's main window, so it is destroyed with
    // the world; clearing the pointer first keeps it from dangling into the next test.
    m_options = nullptr;
    m_w.reset();
}

// Looks the window up by object name after the action fires and returns null if none exists, which
// callers check with QVERIFY.
OptionsWindow *OptionsWindowTest::open()
{
    m_w->main->findChild<QAction *>(QStringLiteral("opzioniGenerali"))->trigger();
    m_options = m_w->main->findChild<OptionsWindow *>(QStringLiteral("OpzioniF"));
    return m_options;
}

// A page kept in the database is not reloaded over what was typed and not
// saved when the window is closed and opened again; once saved, the stored
// values come back.
void OptionsWindowTest::databasePageKeepsUnsavedTyping()
{
    QVERIFY(open());
    // The page title is looked up exactly as written, trailing space included.
    OptionsPage *bank = m_options->databasePage(QStringLiteral("Banca "));
    QVERIFY(bank);
    auto *sia = bank->findChild<QLineEdit *>(QStringLiteral("sia"));
    QVERIFY(sia);
    QCOMPARE(sia->text(), QString());
    sia->setText(QStringLiteral("A1B2C"));
    // The same sia pointer is read after the window is reopened, so the page's widgets must
    // outlive close(); a reload from the database would empty the field.
    m_options->close();
    QVERIFY(open());
    QCOMPARE(sia->text(), QStringLiteral("A1B2C"));
    QVERIFY(bank->isModified());
    // salva() returns true on success and clears the page's modified flag; reopening afterwards
    // must still show the saved value.
    QVERIFY(m_options->salva());
    QVERIFY(!bank->isModified());
    QVERIFY(open());
    QCOMPARE(sia->text(), QStringLiteral("A1B2C"));
}

// Returns the raw bytes with no decoding, so tests compare code-page bytes directly; a missing or
// unreadable file gives an empty array.
QByteArray OptionsWindowTest::settingsFile() const
{
    QFile f(m_w->session.settingsFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Shows invoice 1 of 2024, the one seeded in init, prints it from its editor and reads the
// "ImpTestuali1" field of the preview's form. It gives an empty string when no preview opened.
// Preview and editor are closed so that a second call in the same test starts from the register
// again.
QString OptionsWindowTest::printedHeader()
{
    m_w->main->trigger(ui::MainAction::Invoices);
    auto *reg = qobject_cast<InvoiceRegister *>(m_w->main->openRegister(ui::MainAction::Invoices));
    reg->showInvoice(1, 2024);
    reg->selectRow(0);
    InvoiceEditor *editor = reg->gestione();
    editor->button(ui::InvoiceEditor::Button::Print)->click();
    PrintPreview &preview = PrintPreview::of(m_w->main->context());
    const QString header = preview.isOpen() ? preview.view()->form().text(QStringLiteral("ImpTestuali1")) : QString();
    preview.chiudi();
    editor->close();
    return header;
}

void OptionsWindowTest::companyNameReachesFileAndPrint()
{
    // Set before the window opens so that the save writes it as the thirteenth line of the file,
    // index 12 below.
    m_w->session.settings().reserved = QStringLiteral("riga tredici");
    QVERIFY(open());
    QVERIFY(m_options->isVisible());
    QCOMPARE(m_options->windowTitle(), QStringLiteral("Opzioni:"));
    QCOMPARE(m_options->pos(), QPoint(0, 0));
    QCOMPARE(m_options->currentPage(), int(OptionsWindow::Generali));
    // The selected tab label carries the background 255, 255, 192, and the others turn white, as
    // checked after the next click.
    QVERIFY(m_options->tabLabel(0)->styleSheet().contains(QLatin1String("255, 255, 192")));

    // The tabs: the label or its picture shows the page and is painted.
    QTest::mouseClick(m_options->findChild<QLabel *>(QStringLiteral("tabImage3")), Qt::LeftButton);
    // Clicking the picture of the third tab works like clicking its label, whose index is 2.
    QCOMPARE(m_options->currentPage(), int(OptionsWindow::PocketPC));
    QVERIFY(m_options->tabLabel(2)->styleSheet().contains(QLatin1String("255, 255, 192")));
    QVERIFY(m_options->tabLabel(0)->styleSheet().contains(QLatin1String("white")));
    QTest::mouseClick(m_options->tabLabel(1), Qt::LeftButton);
    QCOMPARE(m_options->currentPage(), int(OptionsWindow::Grafiche));
    auto *measures = m_options->findChild<QCheckBox *>(QStringLiteral("Check1"));
    auto *frame = m_options->findChild<QGroupBox *>(QStringLiteral("formatoVisualizzazione"));
    // The display-format frame stays hidden until Check1 is ticked, and the tick is written
    // straight into the session settings with no save.
    QVERIFY(!frame->isVisible());
    measures->click();
    QVERIFY(frame->isVisible());
    QVERIFY(m_w->session.settings().showPieceMeasures);
    QTest::mouseClick(m_options->tabLabel(0), Qt::LeftButton);

    // The company's name typed, the header from the texts, saved.
    QLineEdit *name = edit(QStringLiteral("RS"));
    // selectAll then typing replaces the whole name, and insert() then appends at the cursor,
    // giving "Vetreria Città Nuova".
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Vetreria "));
    name->insert(QStringLiteral("Città Nuova"));
    m_options->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
    // Closed and opened again: the values last typed.
    m_options->close();
    QVERIFY(!m_options->isVisible());
    // Closing does not discard what was typed: the reopened window shows the last text.
    QCOMPARE(open()->findChild<QLineEdit *>(QStringLiteral("RS"))->text(), QStringLiteral("Vetreria Città Nuova"));
    // Save writes the file and also closes the window.
    m_options->button(ui::OptionsWindow::Button::Save)->click();
    QVERIFY(!m_options->isVisible());

    const QList<QByteArray> lines = settingsFile().split('\n');
    // 29 lines each ended by CR LF split on LF give 30 pieces, the last one empty.
    QCOMPARE(lines.size(), 30); // 29 lines ended by CR LF
    QCOMPARE(lines.at(12), QByteArray("riga tredici\r"));
    // The file is code page 1252, so "à" is the single byte 0xE0.
    QCOMPARE(lines.at(13), QByteArray("Vetreria Citt\xe0 Nuova\r"));
    QCOMPARE(lines.at(19), QByteArray("0\r"));
    QCOMPARE(printedHeader(), QStringLiteral("Vetreria Città Nuova"));

    // A change reaches the next print without a save or a restart.
    open();
    // No save follows this setText, yet the next print already uses the new name.
    edit(QStringLiteral("RS"))->setText(QStringLiteral("Vetreria Bianchi"));
    QCOMPARE(printedHeader(), QStringLiteral("Vetreria Bianchi"));
}

void OptionsWindowTest::failedSaveKeepsOldFile()
{
    // A known old file is written first so that any partial write by the failed save would show
    // up.
    const QByteArray old("vecchio file\r\n");
    {
        QFile f(m_w->session.settingsFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    open();
    edit(QStringLiteral("RS"))->setText(QStringLiteral("Vetreria Bianchi"));
    {
        // The disk stays full only inside this scope, so the checks below read the file normally.
        test::FullDisk full(10);
        m_options->button(ui::OptionsWindow::Button::Save)->click();
    }
    // After the failed save the old bytes are unchanged, the window stays open and exactly one
    // "Errore" dialog was shown.
    QCOMPARE(settingsFile(), old);
    QVERIFY(m_options->isVisible());
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QCOMPARE(m_w->dialogs.shown.first().title, QStringLiteral("Errore"));
    QVERIFY(m_w->dialogs.shown.first().text.startsWith(QStringLiteral("Le opzioni non sono state salvate")));
}

void OptionsWindowTest::logoAndFolderChosen()
{
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The picture's resolution is set so that the size derived for the logo fields is fixed for
    // the checks below.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    const QString logo = m_w->dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(picture.save(logo));
    const QString notPicture = m_w->dir.filePath(QStringLiteral("note.txt"));
    {
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("testo");
    }
    open();
    auto *caption = m_options->findChild<QLabel *>(QStringLiteral("Label7"));
    // The caption starts with 51 spaces before the drag prompt.
    QCOMPARE(caption->text(), QString(51, u' ') + QStringLiteral("Trascinare il file qui..."));

    edit(QStringLiteral("Text1"))->setText(QStringLiteral("3240"));
    edit(QStringLiteral("Text2"))->setText(QStringLiteral("11160"));
    QCOMPARE(m_options->miniatureLogo().topLeft(), QPoint(3735, 1350));
    // A text that is not a number leaves the miniature where it was, at left 3735, but the raw
    // text is still stored in logoLeft.
    edit(QStringLiteral("Text2"))->setText(QStringLiteral("abc"));
    QCOMPARE(m_options->miniatureLogo().left(), 3735);
    QCOMPARE(m_w->session.settings().logoLeft, QStringLiteral("abc"));

    // "Sfoglia..." gives the picture as a drop does.
    QString askedFrom;
    // Replaces the file dialog; the lambda records the start folder and always returns the logo
    // path.
    m_options->setFileChooser([&](const QString &start) {
        askedFrom = start;
        return logo;
    });
    m_options->findChild<QPushButton *>(QStringLiteral("sfogliaLogo"))->click();
    QCOMPARE(m_w->session.settings().logoFile, logo);
    QCOMPARE(caption->text(), logo);
    QCOMPARE(edit(QStringLiteral("Text3"))->text(), QStringLiteral("176,4"));
    QCOMPARE(edit(QStringLiteral("Text4"))->text(), QStringLiteral("529,2"));
    QCOMPARE(m_options->miniatureLogo().size(), QSize(143, 54));
    QVERIFY(m_options->miniatureShowsPicture());

    // A file that is no picture: the logo stays, the miniature shows none.
    m_options->dropLogoFile(notPicture);
    QCOMPARE(m_w->session.settings().logoFile, logo);
    QCOMPARE(caption->text(), logo);
    QVERIFY(!m_options->miniatureShowsPicture());

    // A cancelled choice changes nothing; a chosen folder is the handheld folder.
    m_options->setFolderChooser([](const QString &) { return QString(); });
    m_options->findChild<QPushButton *>(QStringLiteral("sfogliaCartella"))->click();
    QCOMPARE(m_w->session.settings().handheldFolder, QString());
    m_options->setFolderChooser([&](const QString &) { return m_w->dir.path(); });
    m_options->findChild<QPushButton *>(QStringLiteral("sfogliaCartella"))->click();
    // The chosen folder is stored with native separators and shown in Text7.
    QCOMPARE(m_w->session.settings().handheldFolder, QDir::toNativeSeparators(m_w->dir.path()));
    QCOMPARE(edit(QStringLiteral("Text7"))->text(), m_w->session.settings().handheldFolder);
}

void OptionsWindowTest::accountingExportAndUpdater()
{
    open();
    // Scripted answers are used in order: one yes, then "3" and "2024" as month and year, which
    // the status panel shows as March 2024.
    m_w->dialogs.yesNoAnswers = {true};
    m_w->dialogs.inputAnswers = {QStringLiteral("3"), QStringLiteral("2024")};
    m_options->button(ui::OptionsWindow::Button::AccountingExport)->click();
    QCOMPARE(m_w->main->panel(1), QStringLiteral("Operazione:"));
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Esportazione fatture di marzo 2024 ad applicativo Zucchetti tm(c)"));

    // No updater beside the program: said, and the program goes on.
    m_options->button(ui::OptionsWindow::Button::Update)->click();
    QCOMPARE(m_w->dialogs.messages().size(), 1);
    QVERIFY(m_w->dialogs.messages().first().contains(QStringLiteral("Brevanoupdater.exe")));
    QVERIFY(m_w->main->isVisible());
    QVERIFY(m_options->isVisible());
}

void OptionsWindowTest::handheldPageExportsToTheTypedFolder()
{
    // The handheld page's export and quote list work on the folder typed on
    // that page, without saving the settings first.
    QTemporaryDir folder;
    // show() makes sure the window is visible, so the export button on the shown page reports
    // isVisible().
    open()->show();
    m_options->showPage(OptionsWindow::PocketPC);
    // The folder is only typed, never saved, yet the export writes clienti.xml into it.
    edit(QStringLiteral("Text7"))->setText(folder.path());
    auto *button = m_options->findChild<QPushButton *>(QStringLiteral("esportaArchivi"));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("clienti.xml"))));
    QVERIFY(m_options->quotePanel()->list());
}

// QTEST_MAIN builds the application and runs every private slot, with init and cleanup around
// each; the .moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(OptionsWindowTest)
#include "tst_optionswindow.moc"
