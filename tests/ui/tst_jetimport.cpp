// "Importa" ▸ "Archivio Access (.mdb)..." through the main window: the file
// boxes, the progress box and its "Annulla", the report and the offer to
// open the new database.
#include "session/datafile.h"
#include "ui/exchange/JetImport.h"
#include "uiworld.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QSqlQuery>

using namespace brevano;

namespace {

// Archive read by every test in this file; BREVANO_LEGACY_DATA is a macro for its folder. From it
// the report counts 9 receipts and the server test counts 10 customers.
const QString kArchive = QStringLiteral(BREVANO_LEGACY_DATA "/small.mdb");

// Looks the menu action up by its object name; QObject::findChild gives null if no such action
// exists.
QAction *entry(ui::MainWindow &window)
{
    return window.findChild<QAction *>(QStringLiteral("importaArchivioAccess"));
}

// The importer is a child object of the main window found by name; the tests swap its file chooser
// and progress observer before triggering the menu action.
ui::JetImport *importer(ui::MainWindow &window)
{
    return window.findChild<ui::JetImport *>(QStringLiteral("jetImport"));
}

} // namespace

class JetImportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void entrySitsInTheImportMenu();
    void migratedDatabaseIsOpened_data();
    void migratedDatabaseIsOpened();
    void annullaLeavesNothing();
    void emptyServerDatabaseInUseTakesTheArchive();
};

void JetImportWindowTest::entrySitsInTheImportMenu()
{
    test::UiWorld w(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    QAction *action = entry(*w.main);
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Archivio Access (.mdb)..."));
    bool inImport = false;
    // The action counts as in the import menu if any QMenu it is attached to has the title
    // "Importa".
    for (QObject *owner : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(owner))
            inImport = inImport || menu->title() == QLatin1String("Importa");
    QVERIFY(inImport);
}

void JetImportWindowTest::migratedDatabaseIsOpened_data()
{
    // The answer given to the last question, on opening the new database, so both the switch and
    // the refusal are covered.
    QTest::addColumn<bool>("open"); // the answer to "Aprire il nuovo database ...?"
    QTest::newRow("opened") << true;
    QTest::newRow("kept aside") << false;
}

void JetImportWindowTest::migratedDatabaseIsOpened()
{
    QFETCH(bool, open);
    test::UiWorld w(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const QString before = w.session.databasePath();
    // Given with no extension: the importer adds ".db", as the file check below expects.
    const QString target = w.dir.filePath(QStringLiteral("negozio"));
    QStringList asked;
    // Stands in for the file boxes: it records each box's title, its starting path relative to the
    // temporary folder and whether it saves, then returns the archive to open or the target to
    // save.
    importer(*w.main)->setFileChooser([&](const QString &title, const QString &start, bool save) {
        asked.append(QStringLiteral("%1|%2|%3").arg(title, QDir(w.dir.path()).relativeFilePath(start)).arg(save));
        return save ? target : kArchive;
    });
    // On a server the empty database in use is offered first: not taken.
    const int first = test::serverRun() ? 1 : 0;
    if (first)
        w.dialogs.yesNoAnswers << false;
    w.dialogs.yesNoAnswers << open;
    entry(*w.main)->trigger();

    // The open box starts in the working folder; the save box proposes the archive's name with
    // ".db" in that folder.
    QCOMPARE(asked, (QStringList{"Archivio Access da importare|.|0", "Salva il nuovo database|small.db|1"}));
    QCOMPARE(w.dialogs.shown.size(), 2 + first);
    QCOMPARE(w.dialogs.shown[first].title, QStringLiteral("Importazione completata"));
    // The report lists a line per table; the receipts line shows the rows copied against the rows
    // read, 9 of 9.
    QVERIFY2(w.dialogs.shown[first].text.contains(QStringLiteral("  Ricevute: 9 / 9")),
             qPrintable(w.dialogs.shown[first].text));
    QCOMPARE(w.dialogs.shown[first + 1].kind, QStringLiteral("yesno"));
    QVERIFY(QFileInfo::exists(target + QStringLiteral(".db")));
    if (open) {
        QCOMPARE(w.session.databasePath(), target + QStringLiteral(".db"));
        // Opening the new database also records its path in dati.inf, so it is the one found on
        // the next start.
        QCOMPARE(readDatabasePath(w.session.datiInfPath()), target + QStringLiteral(".db"));
        QVERIFY(w.main->panel(2).startsWith(QStringLiteral("importato archivio Access in: ")));
    } else {
        // Kept aside, the new file exists but the session stays on the database it had.
        QCOMPARE(w.session.databasePath(), before);
    }
}

void JetImportWindowTest::annullaLeavesNothing()
{
    test::UiWorld w(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const QString before = w.session.databasePath();
    // The folder is listed with hidden files, so any file left behind by the cancelled import
    // would show up in the comparison below.
    const QStringList files = QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden);
    importer(*w.main)->setFileChooser([&](const QString &, const QString &, bool save) {
        return save ? w.dir.filePath(QStringLiteral("negozio.db")) : kArchive;
    });
    // Runs on each migration step; when the Fatture table is reached it clicks the progress box's
    // button, which is its "Annulla".
    importer(*w.main)->setProgressObserver([](QProgressDialog &box, const legacy::MigrationProgress &step) {
        if (step.table == QLatin1String("Fatture"))
            box.findChild<QAbstractButton *>()->click();
    });
    entry(*w.main)->trigger();
    QCOMPARE(w.dialogs.messages(), QStringList{"Importazione annullata: nessun database creato."});
    // The cancelled import leaves the folder exactly as before, with no new or partial file.
    QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    QCOMPARE(w.session.databasePath(), before);
}

void JetImportWindowTest::emptyServerDatabaseInUseTakesTheArchive()
{
    // Needs a database on a server, which only the server half of the suite provides.
    if (!test::serverRun())
        QSKIP("a database on a server: the server half of the suite");
    test::UiWorld w(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const QString address = w.session.databasePath();
    QStringList asked;
    importer(*w.main)->setFileChooser([&](const QString &title, const QString &, bool save) {
        asked.append(title);
        return save ? w.dir.filePath(QStringLiteral("negozio.db")) : kArchive;
    });
    // The yes accepts importing into the empty database in use, so no save box is shown and only
    // the archive is asked for.
    w.dialogs.yesNoAnswers << true;
    entry(*w.main)->trigger();

    QCOMPARE(asked, QStringList{"Archivio Access da importare"});
    QCOMPARE(w.dialogs.shown.size(), 2);
    QCOMPARE(w.dialogs.shown[0].kind, QStringLiteral("yesno"));
    QCOMPARE(w.dialogs.shown[0].text,
             QStringLiteral("Il database %1 in uso è vuoto: importare l'archivio in questo database?").arg(address));
    QCOMPARE(w.dialogs.shown[1].title, QStringLiteral("Importazione completata"));
    QVERIFY2(w.dialogs.shown[1].text.contains(QStringLiteral("  Clienti: 10 righe")),
             qPrintable(w.dialogs.shown[1].text));
    // The session stays on the same database, which now holds the imported rows.
    QCOMPARE(w.session.databasePath(), address);
    QCOMPARE(w.main->panel(2), QStringLiteral("importato archivio Access in: %1 - Database corrente.").arg(address));
    QSqlQuery q(w.session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clienti")) && q.next());
    QCOMPARE(q.value(0).toInt(), 10);

    // Holding rows now, it is not offered again: a new file is asked for.
    asked.clear();
    w.dialogs.shown.clear();
    // The database in use now holds rows, so the offer is not made again and a new file is asked
    // for; the report is then the first dialog shown.
    entry(*w.main)->trigger();
    QCOMPARE(asked, (QStringList{"Archivio Access da importare", "Salva il nuovo database"}));
    QCOMPARE(w.dialogs.shown[0].title, QStringLiteral("Importazione completata"));
    QVERIFY(QFileInfo::exists(w.dir.filePath(QStringLiteral("negozio.db"))));
}

QTEST_MAIN(JetImportWindowTest)
#include "tst_jetimport.moc"
