/*
 * Prints documents through PrintPreview in a test world and reads the result back from the
 * preview's page form. fixture loads a DDT long enough to need two pages and a quote with a
 * discounted line. selectDocument opens the documents register and selects a row by number; from
 * there a test either manages the document and prints from the editor, or prints from the
 * register. The preview is reached through the main window's context, and row, enabled and the
 * toolbar checks all read that shared preview. A failed database read must leave the preview
 * closed and show one error dialog instead.
 */
#include "documents/documentregister.h"
#include "fixtures.h"
#include "print/pagekind.h"
#include "testsupport.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/print/PageFormView.h"
#include "ui/print/PrintPreview.h"
#include "uiworld.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;
using print::PageKind;

namespace {

// DDT 5 (carrier 2, no destination) with 19 lines, the first of two text
// lines: 20 table rows, two pages. Quote P-2 with one discounted line.
bool fixture(const QSqlDatabase &db)
{
    bool ok = test::addCustomer(db, {1, "Rossi", "0123", "Via Po 1", "10100", "Torino"})
              && test::addSupplier(db, {2, "V", "Trasporti Neri"})
              && test::addDdt(db, {"5", 0, 1, "2026-06-01", 2026, 2, {}, "Consegna al mattino"})
              && test::addDdt(db, {"P-2", 0, 1, "2026-05-01", 2026, 0, "Bonifico 30 gg", "Preventivo"})
              && test::addDdtLine(db, {1, "5", 0, 2026, 0, "C1", "Porta\r\nblindata", 1, 10, 0, 0, "Pezzi", {}, 0, 20})
              && test::addDdtLine(db, {100, "P-2", 0, 2026, 0, "S1", "Scontata", 2, 10, 0, 0, "Pezzi", {}, 4, 20});
    for (int i = 2; ok && i <= 19; ++i)
        ok = test::addDdtLine(db, {i,
                                   "5",
                                   0,
                                   2026,
                                   0,
                                   QStringLiteral("C%1").arg(i),
                                   QStringLiteral("Riga %1").arg(i),
                                   1,
                                   10,
                                   0,
                                   0,
                                   "Pezzi",
                                   {},
                                   0,
                                   20});
    return ok;
}

} // namespace

class DocumentPrintWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ddtFromTheEditorPagedThrough();
    void quoteFromTheRegister();
    void failedReadPrintsNothing();

private:
    DocumentRegister *selectDocument(const QString &numero);
    // The preview belongs to the main window's context, so each call returns the one the tests
    // have opened.
    PrintPreview &preview() { return PrintPreview::of(m_w->main->context()); }
    // Text of the named column in table row r of the page currently shown.
    QString row(int r, const char *column) { return preview().view()->form().text(QString::fromLatin1(column), r); }
    // Whether the DDT toolbar's action with this caption is enabled; this follows the current
    // page.
    bool enabled(const QString &caption) { return preview().action(PageKind::Bolla, caption)->isEnabled(); }

    std::unique_ptr<test::UiWorld> m_w;
};

void DocumentPrintWindowTest::init()
{
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), fixture);
}

void DocumentPrintWindowTest::cleanup()
{
    m_w.reset();
}

DocumentRegister *DocumentPrintWindowTest::selectDocument(const QString &numero)
{
    m_w->main->trigger(ui::MainAction::Documents);
    auto *reg = qobject_cast<DocumentRegister *>(m_w->main->openRegister(ui::MainAction::Documents));
    reg->aggiorna(*documents::numberChoiceSearch(m_w->session.sharedDatabase(), QString()));
    // The loop does not stop at a match, so with repeated numbers the last match stays selected;
    // with no match, it selects nothing.
    for (int i = 0; i < reg->rows().size(); ++i)
        if (reg->rows()[i].numero == numero)
            reg->selectRow(i);
    return reg;
}

void DocumentPrintWindowTest::ddtFromTheEditorPagedThrough()
{
    selectDocument(QStringLiteral("5"))->trigger(ui::RegisterAction::Manage);
    auto *editor = m_w->main->findChild<DocumentEditor *>();
    QVERIFY(editor);
    QCOMPARE(editor->lineList()->topLevelItemCount(), 19);
    QTest::mouseClick(editor->button(ui::DocumentEditor::Button::Print), Qt::LeftButton);

    PrintPreview &p = preview();
    QVERIFY(p.isOpen());
    QVERIFY(m_w->dialogs.shown.isEmpty());
    QCOMPARE(p.kind(), PageKind::Bolla);
    QCOMPARE(p.window()->objectName(), QStringLiteral("bolla"));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Bolla: N.5 del 01/06/2026"));
    QCOMPARE(p.toolbar(PageKind::Bolla)->objectName(), QStringLiteral("tb3"));
    QVERIFY(p.toolbar(PageKind::Bolla)->isVisible());
    // Opening the preview replaces the main toolbar with tb3.
    QVERIFY(!m_w->main->mainToolbar()->isVisible());
    // One page file is written per page in the working folder.
    for (const char *file : {"PaginaB1.brv", "PaginaB2.brv"})
        QVERIFY(QFile::exists(m_w->dir.filePath(QString::fromLatin1(file))));
    QCOMPARE(p.numeropagine(), 2);
    QCOMPARE(p.paginacorrente(), 2);
    // The last page: lines 18 and 19, the footer, the head and the notes.
    QCOMPARE(row(0, "descrizione"), QStringLiteral("Riga 18"));
    QCOMPARE(row(1, "articolo"), QStringLiteral("C19"));
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 2 \\ 2"));
    const print::PageForm &form = p.view()->form();
    QCOMPARE(form.text(QStringLiteral("Text1")), QStringLiteral("Trasporti Neri"));
    // With no destination, the field reads IDEM.
    QCOMPARE(form.text(QStringLiteral("dest")), QStringLiteral("IDEM"));
    QCOMPARE(form.text(QStringLiteral("note")), QStringLiteral("Consegna al mattino"));
    QVERIFY(form.text(QStringLiteral("spett")).startsWith(QLatin1String("Rossi\r\n")));
    // On the last page only the backward actions are enabled.
    QVERIFY(enabled(QStringLiteral("Inizio")) && !enabled(QStringLiteral("Fine")));

    // Page 1: the two text lines of line 1, the code on the second.
    p.action(PageKind::Bolla, QStringLiteral("Indietro"))->trigger();
    QCOMPARE(p.paginacorrente(), 1);
    QCOMPARE(row(0, "descrizione"), QStringLiteral("Porta"));
    QCOMPARE(row(0, "articolo"), QString());
    QCOMPARE(row(1, "descrizione"), QStringLiteral("blindata"));
    QCOMPARE(row(1, "articolo"), QStringLiteral("C1"));
    QCOMPARE(row(1, "quantita"), QStringLiteral("1"));
    QCOMPARE(row(17, "descrizione"), QStringLiteral("Riga 17"));
    QCOMPARE(row(18, "descrizione"), QStringLiteral("Pagina : 1 \\ 2"));
    QVERIFY(!enabled(QStringLiteral("Indietro")) && enabled(QStringLiteral("Avanti")));
    // "Fine" jumps back to the last page.
    p.action(PageKind::Bolla, QStringLiteral("Fine"))->trigger();
    QCOMPARE(row(0, "descrizione"), QStringLiteral("Riga 18"));

    // "PDF": both pages in one file.
    const QString pdf = m_w->dir.filePath(QStringLiteral("ddt.pdf"));
    // The chooser returns the path without asking.
    p.setFileChooser([&pdf](const QString &) { return pdf; });
    p.action(PageKind::Bolla, QStringLiteral("PDF"))->trigger();
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(m_w->main->panel(1), QStringLiteral("PDF salvato in:"));

    // "Chiudi" brings tb1 back and the editor reloads its lines.
    QVERIFY(test::addDdtLine(m_w->db.db(), {50, "5", 0, 2026, 0, "C50", "Riga 50", 1, 10, 0, 0, "Pezzi", {}, 0, 20}));
    p.action(PageKind::Bolla, QStringLiteral("Chiudi"))->trigger();
    QVERIFY(!p.isOpen());
    QVERIFY(!p.toolbar(PageKind::Bolla)->isVisible());
    QVERIFY(m_w->main->mainToolbar()->isVisible());
    QCOMPARE(editor->lineList()->topLevelItemCount(), 20);
    QVERIFY(m_w->dialogs.shown.isEmpty());
}

void DocumentPrintWindowTest::quoteFromTheRegister()
{
    DocumentRegister *reg = selectDocument(QStringLiteral("P-2"));
    QVERIFY(reg->action(ui::RegisterAction::Print)->isEnabled());
    reg->trigger(ui::RegisterAction::Print);
    PrintPreview &p = preview();
    QVERIFY(p.isOpen());
    QCOMPARE(p.kind(), PageKind::Preventivo);
    QCOMPARE(p.window()->objectName(), QStringLiteral("PREV"));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Preventivo: N.P-2 del 01/05/2026"));
    QVERIFY(p.toolbar(PageKind::Preventivo)->isVisible());
    // The line of 2 × 10 with 4 off shows as 20 %, leaving 16. Text4's 19,20 is those 16 plus 20%
    // VAT.
    QCOMPARE(row(0, "sconto"), QStringLiteral("20 %"));
    QCOMPARE(row(0, "prezzo"), QStringLiteral("16"));
    const print::PageForm &form = p.view()->form();
    QCOMPARE(form.text(QStringLiteral("Text1")), QStringLiteral("Bonifico 30 gg"));
    QCOMPARE(form.text(QStringLiteral("Text4")), QStringLiteral("19,20"));
    QVERIFY(m_w->dialogs.shown.isEmpty());
}

void DocumentPrintWindowTest::failedReadPrintsNothing()
{
    selectDocument(QStringLiteral("5"))->trigger(ui::RegisterAction::Manage);
    auto *editor = m_w->main->findChild<DocumentEditor *>();
    // The carrier cannot be read: no DDT with an empty carrier.
    QVERIFY(m_w->db.exec(QStringLiteral("DROP TABLE Fornitori")));
    // Printing straight from the editor must open no preview and report one error dialog titled
    // "Errore".
    editor->stampa();
    QVERIFY(!preview().isOpen());
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QVERIFY(
        m_w->dialogs.shown[0].text.startsWith(QLatin1String("DDT non stampata. Lettura del database non riuscita")));
    QCOMPARE(m_w->dialogs.shown[0].title, QStringLiteral("Errore"));
}

QTEST_MAIN(DocumentPrintWindowTest)
#include "tst_documentprint.moc"
