// The handheld page's panels offscreen: the archive export into a folder, and
// a quote file listed, imported and deleted through the real buttons.
#include "ui/exchange/HandheldExportPanel.h"
#include "ui/exchange/QuoteImportPanel.h"
#include "uiworld.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>

using namespace brevano;
using brevano::test::UiWorld;

namespace {

// A fixed moment handed to each UiWorld, so anything the panels stamp with the current time comes
// out the same on every run.
const QDateTime kNow(QDate(2024, 6, 10), QTime(9, 0));

// Clicks the centre of the row's rectangle in the viewport, so selection goes through the list's
// own mouse handling as a user's click would. The row must exist and be laid out, which is why the
// quote test sizes and shows its host before calling this.
void clickRow(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

class HandheldPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void exportWritesTheArchivesAndBringsTheButtonBack();
    void quoteListedImportedAndDeleted();
};

void HandheldPanelsTest::exportWritesTheArchivesAndBringsTheButtonBack()
{
    // One supplier, one customer and one article, so each of the three archives checked below has
    // a row to write.
    UiWorld w(kNow, [](const QSqlDatabase &db) {
        return test::addSupplier(db, {1, {}, "Neri"}) && test::addCustomer(db, 1, "Rossi")
               && test::addArticle(db, {"A1", "Vetro"});
    });
    QTemporaryDir out;
    QString folder;
    QWidget host;
    // The folder getter reads the local folder by reference and is asked again on each click, so
    // setting folder between the two clicks changes where the second export goes. The panel is a
    // child of host and goes with it at scope end.
    auto *panel = new ui::HandheldExportPanel(
        w.main->context(), [&folder] { return folder; }, &host);
    host.show();

    // With folder still empty, the export is refused with a single critical message and the button
    // stays on screen.
    QTest::mouseClick(panel->exportButton(), Qt::LeftButton);
    QCOMPARE(w.dialogs.messages(), QStringList{QStringLiteral("Inserire un percorso valido per i dati!")});
    QCOMPARE(w.dialogs.shown.last().icon, MessageIcon::Critical);
    QVERIFY(panel->exportButton()->isVisible());

    folder = out.path();
    QTest::mouseClick(panel->exportButton(), Qt::LeftButton);
    // QVERIFY2 reports the name of whichever archive is missing from the chosen folder.
    for (const char *name : {"fornitori.xml", "clienti.xml", "Listino.xml"})
        QVERIFY2(QFile::exists(QDir(folder).filePath(QString::fromLatin1(name))), name);
    QCOMPARE(w.main->panel(2), QStringLiteral("Aggiornamento Pocket Brevano completato."));
    // A successful export hides the button and shows the running label until the 2000 ms timer
    // fires.
    QVERIFY(!panel->exportButton()->isVisible());
    QVERIFY(panel->runningLabel()->isVisible());
    QVERIFY(panel->buttonTimer()->isActive());
    QCOMPARE(panel->buttonTimer()->interval(), 2000);
    panel->buttonTimer()->start(0); // the timer's own timeout, without the wait
    // QTRY_VERIFY spins the event loop, which gives the zero-interval timer its chance to fire and
    // swap the label back for the button.
    QTRY_VERIFY(panel->exportButton()->isVisible());
    QVERIFY(!panel->runningLabel()->isVisible());
}

void HandheldPanelsTest::quoteListedImportedAndDeleted()
{
    UiWorld w(kNow);
    QTemporaryDir in;
    QFile file(in.filePath(QStringLiteral("Prev1.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<Preventivo><Cliente>7</Cliente><data>05/03/2024</data>"
               "<Articolo a=\"A1\" b=\"2\" c=\"0\" d=\"10,50\" e=\"20\" f=\"CM\" g=\"0\" h=\"0\" i=\"0\">"
               "Vetro</Articolo>"
               "<Articolo a=\"B2\" b=\"1\" c=\"1\" d=\"4,00\" e=\"20\" f=\"\" g=\"0\" h=\"0\" i=\"0\">Stucco</Articolo>"
               "</Preventivo>");
    file.close();
    QWidget host;
    auto *panel = new ui::QuoteImportPanel(
        w.main->context(), [&in] { return in.path(); }, &host);
    host.resize(500, 300);
    host.show();
    QCOMPARE(panel->list()->topLevelItemCount(), 0); // filled on "Aggiorna" only

    QTest::mouseClick(panel->refreshButton(), Qt::LeftButton);
    QCOMPARE(panel->list()->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = panel->list()->topLevelItem(0);
    // Columns 0 to 3 hold the customer, date, total and file name taken from the quote file.
    QCOMPARE((QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}),
             (QStringList{"7", "05/03/2024", "25,00", "Prev1.xml"}));
    // Nothing is selected after a refresh, so importing stays disabled until a row is clicked.
    QVERIFY(!panel->importButton()->isEnabled());

    clickRow(panel->list(), 0);
    QVERIFY(panel->importButton()->isEnabled() && panel->deleteButton()->isEnabled());
    // The scripted dialogs answer the next yes/no question from this queue; true accepts the
    // import.
    w.dialogs.yesNoAnswers = {true};
    QTest::mouseClick(panel->importButton(), Qt::LeftButton);
    QCOMPARE(w.dialogs.shown.last().text, QStringLiteral("Sei sicuro di voler importare il preventivo di 7"));
    QSqlQuery q(w.db.db());
    // The subquery counts the DDTd lines that belong to each DDT header. The import has to create
    // a header numbered P-1 that holds both articles of the file.
    QVERIFY(q.exec(QStringLiteral("SELECT Numero, (SELECT count(*) FROM DDTd WHERE IdDDT = DDT.Numero) FROM DDT")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("P-1"));
    QCOMPARE(q.value(1).toInt(), 2);
    // The import clears the selection and disables both buttons. It leaves the source file on
    // disk, which is why the row is clicked again before deleting.
    QVERIFY(!panel->importButton()->isEnabled() && !panel->deleteButton()->isEnabled());
    QVERIFY(file.exists());

    clickRow(panel->list(), 0);
    w.dialogs.yesNoAnswers = {true};
    QTest::mouseClick(panel->deleteButton(), Qt::LeftButton);
    QCOMPARE(w.dialogs.shown.last().text, QStringLiteral("Sei sicuro di voler eliminare 7"));
    // Deleting removes the file from the folder, and the list refills without it.
    QVERIFY(!file.exists());
    QCOMPARE(panel->list()->topLevelItemCount(), 0);
    QVERIFY(!panel->deleteButton()->isEnabled());
    // messages() leaves out yes/no questions, as the two confirmations shown above prove, so an
    // empty list means neither step raised an error.
    QCOMPARE(w.dialogs.messages(), QStringList());
}

QTEST_MAIN(HandheldPanelsTest)
#include "tst_handheldpanels.moc"
