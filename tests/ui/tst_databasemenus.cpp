/*
 * Drives the "Opzioni" menu of the main window inside a test world. menuEntry finds an entry
 * through its chain of menu captions, the test triggers it, and the outcome is read from the
 * scripted dialogs and from the database, through count or the table's record. One test strips
 * Listino of its stock column and aligns it twice. The other prepares a separate database file,
 * answers the prompts in advance, imports suppliers and declines a replacement of the customers.
 */
#include "db/connection.h"
#include "db/dialect.h"
#include "db/schema.h"
#include "fixtures.h"
#include "uiworld.h"

#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace brevano;

namespace {

// The entry of the main window's menus reached through the captions of the
// menus that hold it.
QAction *menuEntry(ui::MainWindow &main, const QStringList &captions)
{
    QList<QAction *> actions = main.menuBar()->actions();
    QAction *found = nullptr;
    // Each caption is looked for among the entries of the level before. When several match, the
    // last one wins. An entry without a submenu leaves an empty list, so any further caption fails
    // and the result is nullptr.
    for (const QString &caption : captions) {
        found = nullptr;
        for (QAction *a : actions)
            if (a->text() == caption)
                found = a;
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// Returns the first column of the first row, or -1 when the query fails or returns nothing.
int count(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 0));

} // namespace

class DatabaseMenusTest : public QObject {
    Q_OBJECT
private slots:
    void alignmentFromMenu();
    void importFromMenu();
};

void DatabaseMenusTest::alignmentFromMenu()
{
    test::UiWorld w(kNow, {"DROP TABLE Listino", "CREATE TABLE Listino (CO TEXT, Descrizione TEXT)"});
    QAction *attuali = menuEntry(*w.main, {"Opzioni", "Allinea", "Attuali"});
    QVERIFY(attuali && attuali->isEnabled());
    // The first trigger adds the column and asks for a restart; the second is refused as already
    // done.
    attuali->trigger();
    attuali->trigger();
    QCOMPARE(w.dialogs.messages(), QStringList({"Riavviare l'applicazione", "Attenzione procedura gia effettuata!"}));
    const QSqlRecord listino = w.db.db().record(db::Dialect::of(w.db.db()).storedName(QStringLiteral("Listino")));
    // Exactly one attuali column must remain. Names are compared case-insensitively, and the
    // record is read under the table name the dialect stores.
    int attualiColumns = 0;
    for (int i = 0; i < listino.count(); ++i)
        attualiColumns += listino.fieldName(i).compare(QStringLiteral("attuali"), Qt::CaseInsensitive) == 0;
    QCOMPARE(attualiColumns, 1);
}

void DatabaseMenusTest::importFromMenu()
{
    test::UiWorld w(kNow, [](const QSqlDatabase &db) {
        return test::addCustomer(db, {1, "Bianchi", {}, {}, {}, {}, {}, {}, "Contanti~~~"});
    });
    {
        // A Brevano database file of its own in the working folder (the
        // database in use may be on a server).
        const QString old = w.dir.filePath(QStringLiteral("Vecchio.db"));
        QVERIFY(db::createDatabaseX(old, nullptr));
        db::ScopedConnection source(old);
        QVERIFY(source.isOpen());
        QVERIFY(test::addSupplier(source.database(), {4, "V", "Acme"}));
        QVERIFY(test::addCustomer(source.database(), 9, "Neri"));
    }
    QVERIFY(!menuEntry(*w.main, {"Opzioni", "Importa", "Listino - DDT - Fatture"})->isVisible());

    // One name answer for each of the two entries below, and a refusal for the yes/no question.
    // The only message expected is the suppliers' confirmation, and Bianchi stays.
    w.dialogs.inputAnswers << QStringLiteral("Vecchio") << QStringLiteral("Vecchio");
    w.dialogs.yesNoAnswers << false;
    menuEntry(*w.main, {"Opzioni", "Importa", "Fornitori"})->trigger();
    menuEntry(*w.main, {"Opzioni", "Sincronizza", "Clienti - Orvante"})->trigger();
    QCOMPARE(w.dialogs.messages(), QStringList{"Fornitori importati correttamente."});
    QCOMPARE(count(w.db.db(), "SELECT count(*) FROM Fornitori WHERE Id = 4 AND TIPO = 'F' AND RS = 'Acme'"), 1);
    // The replacement of the customers was declined.
    QCOMPARE(count(w.db.db(), "SELECT count(*) FROM Clienti WHERE RS = 'Bianchi'"), 1);
}

QTEST_MAIN(DatabaseMenusTest)
#include "tst_databasemenus.moc"
