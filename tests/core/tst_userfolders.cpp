// Where the program keeps dati.inf, "allegati" and its working files: beside
// itself in a build tree, in the user's folders when installed or started
// from the home folder.
#include "attachments/attachmentfolder.h"
#include "session/datafile.h"
#include "session/session.h"
#include "session/startup.h"
#include "session/userfolders.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace brevano;

namespace {

// A user's home with its data and documents folders (not created: the
// program creates what it needs), and a program folder.
struct Machine {
    QTemporaryDir root;
    QString path(const QString &relative) const { return root.filePath(relative); }
    StandardLocations locations() const
    {
        return {path(QStringLiteral("home")), path(QStringLiteral("home/.local/share/Brevano")),
                path(QStringLiteral("home/Documenti"))};
    }
    Machine()
    {
        QDir().mkpath(path(QStringLiteral("home")));
        QDir().mkpath(path(QStringLiteral("prog/bin")));
        QDir().mkpath(path(QStringLiteral("run")));
    }
};

} // namespace

class UserFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void foldersOfARun_data();
    void foldersOfARun();
    void installedStartReadsTheUserDataFile();
    void folderThatCannotBeMadeIsReported();
    void writableFolderCheck();
};

void UserFoldersTest::foldersOfARun_data()
{
    // Paths relative to the machine's root; "" for the dati.inf of the
    // program folder itself (its path with "dati.inf" appended).
    QTest::addColumn<bool>("programWritable");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("datiInf");
    QTest::addColumn<QString>("attachments");
    QTest::addColumn<QString>("working");
    QTest::addColumn<QStringList>("created"); // folders that exist afterwards
    QTest::addColumn<QStringList>("absent");  // folders never made

    const QString data = QStringLiteral("home/.local/share/Brevano");
    const QString docs = QStringLiteral("home/Documenti/Brevano");
    QTest::newRow("build tree") << true << "run"
                                << "prog/bindati.inf"
                                << "prog/bin/allegati"
                                << "run" << QStringList()
                                << QStringList{QStringLiteral("prog/bin/allegati"), data, docs};
    QTest::newRow("installed") << false << "run" << data + "/dati.inf" << data + "/allegati"
                               << "run" << QStringList{data + "/allegati"}
                               << QStringList{QStringLiteral("prog/bin/allegati"), docs};
    QTest::newRow("build tree, home") << true << "home"
                                      << "prog/bindati.inf"
                                      << "prog/bin/allegati" << docs << QStringList{docs} << QStringList{data};
    QTest::newRow("installed, home") << false << "home" << data + "/dati.inf" << data + "/allegati" << docs
                                     << QStringList{docs, data + "/allegati"} << QStringList();
    QTest::newRow("installed, home given with a dot") << false << "home/." << data + "/dati.inf" << data + "/allegati"
                                                      << docs << QStringList{docs, data + "/allegati"} << QStringList();
}

void UserFoldersTest::foldersOfARun()
{
    QFETCH(bool, programWritable);
    QFETCH(QString, start);
    QFETCH(QString, datiInf);
    QFETCH(QString, attachments);
    QFETCH(QString, working);
    QFETCH(QStringList, created);
    QFETCH(QStringList, absent);
    Machine m;
    const QString program = m.path(QStringLiteral("prog/bin"));

    // The rules themselves.
    QCOMPARE(datiInfLocation(program, programWritable, m.locations()), m.path(datiInf));
    QCOMPARE(attachments::attachmentsFolderFor(program, programWritable, m.locations()), m.path(attachments));
    QCOMPARE(QDir::cleanPath(workingFolderFor(m.path(start), m.locations())), QDir::cleanPath(m.path(working)));

    // The session placed by them, and the folders made on the first start.
    Session session;
    placeFolders(session, program, programWritable, m.path(start), m.locations());
    QCOMPARE(session.datiInfPath(), m.path(datiInf));
    QCOMPARE(session.attachmentsFolder(), m.path(attachments));
    QCOMPARE(QDir::cleanPath(session.workingFolder()), QDir::cleanPath(m.path(working)));
    QCOMPARE(session.settingsFilePath(), QDir(session.workingFolder()).filePath(QStringLiteral("Fatturazione.inf")));
    QCOMPARE(session.folderProblem(), QString());
    for (const QString &folder : created)
        QVERIFY2(QFileInfo(m.path(folder)).isDir(), qPrintable(folder));
    for (const QString &folder : absent)
        QVERIFY2(!QFileInfo::exists(m.path(folder)), qPrintable(folder));

    // A second start finds everything in place and says nothing.
    Session again;
    placeFolders(again, program, programWritable, m.path(start), m.locations());
    QCOMPARE(again.workingFolder(), session.workingFolder());
    QCOMPARE(again.folderProblem(), QString());
}

void UserFoldersTest::installedStartReadsTheUserDataFile()
{
    // The database recorded in the user's dati.inf is opened; a dati.inf
    // beside the program folder is not the one read.
    Machine m;
    test::TempDatabase database;
    test::TempDatabase other;
    const QString program = m.path(QStringLiteral("prog/bin"));
    QVERIFY(writeDatabasePath(datiInfPath(program), other.path()));

    Session session;
    placeFolders(session, program, false, m.path(QStringLiteral("home")), m.locations());
    QVERIFY(writeDatabasePath(session.datiInfPath(), database.path()));
    test::ScriptedDialogs dialogs;
    const StartupResult r = start(session, dialogs);
    QVERIFY(!r.firstStart);
    QVERIFY(r.databaseOpen);
    QCOMPARE(session.databasePath(), database.path());
    QVERIFY(dialogs.shown.isEmpty());

    // Without the user's file it is a first start, whatever lies by the program.
    QVERIFY(QFile::remove(session.datiInfPath()));
    Session fresh;
    placeFolders(fresh, program, false, m.path(QStringLiteral("run")), m.locations());
    test::ScriptedDialogs quiet;
    const StartupResult first = start(fresh, quiet);
    QVERIFY(first.firstStart);
    QVERIFY(!fresh.hasDatabase());
}

void UserFoldersTest::folderThatCannotBeMadeIsReported()
{
    // A file stands where the documents folder and the data folder should be:
    // the run goes on in the start folder, and the start-up says why.
    Machine m;
    StandardLocations blocked = m.locations();
    QFile block(m.path(QStringLiteral("home/Documenti")));
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    blocked.appData = block.fileName();

    Session session;
    placeFolders(session, m.path(QStringLiteral("prog/bin")), false, m.path(QStringLiteral("home")), blocked);
    QCOMPARE(session.workingFolder(), m.path(QStringLiteral("home")));
    QVERIFY(!QFileInfo::exists(session.attachmentsFolder()));

    test::ScriptedDialogs dialogs;
    start(session, dialogs);
    QCOMPARE(dialogs.messages().size(), 1);
    const QString text = dialogs.messages()[0];
    QVERIFY2(text.contains(QStringLiteral("Impossibile creare la cartella di lavoro"))
                 && text.contains(QDir::toNativeSeparators(m.path(QStringLiteral("home/Documenti/Brevano"))))
                 && text.contains(QStringLiteral("Impossibile creare la cartella degli allegati")),
             qPrintable(text));
    QCOMPARE(dialogs.shown[0].icon, MessageIcon::Warning);
}

void UserFoldersTest::writableFolderCheck()
{
    Machine m;
    QVERIFY(isWritableFolder(m.path(QStringLiteral("prog/bin"))));
    QVERIFY(!isWritableFolder(m.path(QStringLiteral("missing"))));
    QFile file(m.path(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!isWritableFolder(file.fileName()));

    // A folder without write permission; the superuser may write anywhere, so
    // for it every existing folder is writable.
    const QString readOnly = m.path(QStringLiteral("prog/bin"));
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                | QFile::ReadOther | QFile::ExeOther));
    QCOMPARE(isWritableFolder(readOnly), geteuid() == 0);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_GUILESS_MAIN(UserFoldersTest)
#include "tst_userfolders.moc"
