// The windows when the database fails while the program runs (a page damaged
// after start-up): the failure is told, the lists keep what they showed and
// no number is proposed.
#include "testsupport.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/registry/PriceListModel.h"
#include "ui/registry/PriceListRegister.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/shell/MainWindow.h"
#include "uiworld.h"

#include <QSqlQuery>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;

class ReadErrorWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void ddtRegisterTellsReadError();
    void registersKeepTheirRows();
};

void ReadErrorWindowsTest::ddtRegisterTellsReadError()
{
    // The clock is fixed at 12 December 2026 and the 170 DDTs are added for 2026, so the register
    // lists the same rows on every run.
    test::UiWorld w(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    test::addDdts(w.db, 170, 2026);
    w.main->trigger(ui::MainAction::Documents);
    auto *reg = qobject_cast<DocumentRegister *>(w.main->openRegister(ui::MainAction::Documents));
    QVERIFY(reg);
    QTest::keyClick(reg->searchField(), Qt::Key_Return);
    // All 170 rows are shown and no dialog has appeared before the damage. An unchanged count
    // after the failing search therefore shows that the rows were kept, not read again.
    QCOMPARE(reg->list()->topLevelItemCount(), 170);
    QVERIFY(w.dialogs.shown.isEmpty());

    BREVANO_SKIP_ON_SERVER("damages the SQLite file itself");
    // Only the DDT table is damaged, and only after the list was filled; every call below reads it
    // again.
    w.db.damageTable(QStringLiteral("DDT"));

    // The search tells the failure; the list is not replaced by a part of it
    // or by nothing.
    QTest::keyClick(reg->searchField(), Qt::Key_Return);
    // The failing search is reported once, as a critical dialog that begins with the read-error
    // text.
    QCOMPARE(w.dialogs.messages().size(), 1);
    QVERIFY2(w.dialogs.messages()[0].startsWith(QStringLiteral("Lettura del database non riuscita: ")),
             qPrintable(w.dialogs.messages()[0]));
    QCOMPARE(w.dialogs.shown[0].icon, MessageIcon::Critical);
    QCOMPARE(reg->list()->topLevelItemCount(), 170);

    // "Nuova" proposes no number it cannot know, and cannot save.
    DocumentHeaderWindow *header = reg->nuova();
    // nuova() opens the header window while the table is damaged. The test expects an empty number
    // field, a disabled save button and a second message saying that no number was proposed.
    QCOMPARE(header->numberField()->text(), QString());
    QVERIFY(!header->saveButton()->isEnabled());
    QCOMPARE(w.dialogs.messages().size(), 2);
    QVERIFY2(w.dialogs.messages()[1].contains(QStringLiteral("Nessun numero proposto")),
             qPrintable(w.dialogs.messages()[1]));

    // Typing a number that lies on the damaged page: it cannot be checked.
    header->setCustomer(1, QStringLiteral("Rossi Mario"));
    header->numberField()->setText(QStringLiteral("170"));
    // 170 is a number held on the damaged table, so it cannot be checked against what is stored.
    // The info line carries the read-error text, and save stays disabled even with a customer set.
    QVERIFY(header->infoLine()->text().startsWith(QStringLiteral("Lettura del database non riuscita: ")));
    QVERIFY(!header->saveButton()->isEnabled());
    // The header window is closed before the world is destroyed at the end of the test.
    header->close();
}

void ReadErrorWindowsTest::registersKeepTheirRows()
{
    test::UiWorld w(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    {
        // The 300 suppliers and 300 articles go in one transaction. The commit is verified, so a
        // failed insert stops the test before any window opens.
        QSqlDatabase db = w.db.db();
        db.transaction();
        for (int i = 1; i <= 300; ++i) {
            test::addSupplier(db, {i, "F", QStringLiteral("Fornitore di prova numero %1").arg(i)});
            test::addArticle(db, {QStringLiteral("A%1").arg(i), QStringLiteral("Articolo di prova numero %1").arg(i), i,
                                  1, 2, 20, "-"});
        }
        QVERIFY(db.commit());
    }
    w.main->trigger(ui::MainAction::Suppliers);
    auto *suppliers = qobject_cast<SupplierRegister *>(w.main->openRegister(ui::MainAction::Suppliers));
    QVERIFY(suppliers);
    QCOMPARE(suppliers->list()->topLevelItemCount(), 300);
    w.main->trigger(ui::MainAction::PriceList);
    auto *prices = qobject_cast<PriceListRegister *>(w.main->openRegister(ui::MainAction::PriceList));
    QVERIFY(prices);
    // The price list is filled by aggiornaTutti, while the supplier register already holds its 300
    // rows on opening.
    prices->aggiornaTutti();
    QCOMPARE(prices->model()->rowCount(), 300);
    QVERIFY(w.dialogs.shown.isEmpty());

    BREVANO_SKIP_ON_SERVER("damages the SQLite file itself");
    // Each damaged table is read again by its own register. The message count grows by one each
    // time, while both row counts stay at 300.
    w.db.damageTable(QStringLiteral("Fornitori"));
    suppliers->aggiornaTutti();
    QCOMPARE(w.dialogs.messages().size(), 1);
    QCOMPARE(suppliers->list()->topLevelItemCount(), 300);
    w.db.damageTable(QStringLiteral("Listino"));
    prices->aggiornaTutti();
    QCOMPARE(w.dialogs.messages().size(), 2);
    QCOMPARE(prices->model()->rowCount(), 300);
}

QTEST_MAIN(ReadErrorWindowsTest)
#include "tst_readerrorwindows.moc"
