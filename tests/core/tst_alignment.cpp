/*
 * Checks db::allinea, which brings an older database layout up to date one alignment entry at a
 * time. Each case starts from a new database and drops the listed pieces, each either a whole
 * table or one column, by making their tables again without them. It then runs entries in the
 * given order and compares the messages shown. Finally it checks which pieces exist afterwards and
 * that added text columns follow the full schema's rules. noDatabase runs every entry on an empty
 * path and on a path with no file, and expects only the already-done message and no file created.
 */
#include "db/alignment.h"
#include "db/schema.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace brevano;
using db::AlignmentEntry;

namespace {

// Shown untitled and without icon when an entry changed the database.
const QString kDone = QStringLiteral("Riavviare l'applicazione");
// Shown as a critical "Errore" message when an entry had nothing to do, including when there is no
// database.
const QString kAlready = QStringLiteral("Attenzione procedura gia effettuata!");

// A piece is a whole table ("Ricevute") or one column ("Listino.attuali").
QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    QStringList names;
    // The table name is mapped through the dialect to its stored form. For a table that does not
    // exist the record has no fields, so the list comes back empty.
    const QSqlRecord record = db.record(db::Dialect::of(db).storedName(table));
    // The server's row number is no column of the layout.
    for (int i = 0; i < record.count(); ++i)
        if (!db::Dialect::of(db).isServer() || record.fieldName(i) != QLatin1String("rowid"))
            names.append(record.fieldName(i).toLower());
    return names;
}

bool hasPiece(const QSqlDatabase &db, const QString &piece)
{
    const QStringList parts = piece.split(u'.');
    const QStringList columns = columnsOf(db, parts[0]);
    // "Ricevute" has one part and counts as present if the table has any column. "Listino.attuali"
    // counts as present if "attuali" is among Listino's columns.
    return parts.size() == 1 ? !columns.isEmpty() : columns.contains(parts[1].toLower());
}

// Turns a new database into the older layout that lacks the pieces: each
// table concerned is made again without them.
void makeOlderLayout(test::TempDatabase &database, const QStringList &missing)
{
    for (const db::Table &table : db::tables()) {
        QStringList dropped;
        bool whole = false;
        for (const QString &piece : missing) {
            const QStringList parts = piece.split(u'.');
            // Collects, for this table, whether it goes entirely or which of its columns go.
            if (parts[0] != table.name)
                continue;
            if (parts.size() == 1)
                whole = true;
            else
                dropped.append(parts[1].toLower());
        }
        // Tables that lose nothing are left as created.
        if (!whole && dropped.isEmpty())
            continue;
        // The table is dropped even when it is made again below. The new database is empty, so no
        // rows are lost.
        QVERIFY(database.exec(QStringLiteral("DROP TABLE %1").arg(table.name)));
        if (whole)
            continue;
        // Rebuilt from the full schema definition minus the dropped columns, keeping the remaining
        // columns in their schema order.
        db::Table older{table.name, {}};
        for (const db::Column &c : table.columns)
            if (!dropped.contains(c.name.toLower()))
                older.columns.append(c);
        QVERIFY(database.exec(db::createTableSql(older, db::Dialect::of(database.db()))));
    }
}

// The text rules of the full schema hold on an added piece: no empty text
// (but where the schema allows it), nothing longer than the column.
void checkTextRules(const QSqlDatabase &db, const QString &piece)
{
    const QStringList parts = piece.split(u'.');
    const db::Table *table = db::findTable(parts[0]);
    for (const db::Column &c : table->columns) {
        // compare() is nonzero when the names differ. So for a one-column piece, only that column
        // is checked, while a whole table has all its text columns checked.
        if (c.type != db::ColumnType::Text || (parts.size() == 2 && c.name.compare(parts[1], Qt::CaseInsensitive)))
            continue;
        // Each insert sets only the tested column, so the result reflects that column's rule
        // alone. Accepted inserts stay as rows.
        auto accepts = [&](const QString &value) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table->name, c.name));
            q.addBindValue(value);
            return q.exec();
        };
        // An empty string must be accepted exactly when the schema marks the column as allowing
        // it.
        QCOMPARE(accepts(QStringLiteral("")), c.allowEmpty);
        // One character over the column's size is refused, and exactly the size is accepted.
        QVERIFY(!accepts(QString(c.size + 1, u'x')));
        QVERIFY(accepts(QString(c.size, u'x')));
    }
}

} // namespace

class AlignmentTest : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void noDatabase();
};

void AlignmentTest::entries_data()
{
    QTest::addColumn<QStringList>("missing");  // pieces the older layout lacks
    // Entries are kept as ints and cast back to AlignmentEntry when run.
    QTest::addColumn<QList<int>>("run");       // entries, in this order
    QTest::addColumn<QStringList>("messages"); // one per entry run
    QTest::addColumn<QStringList>("stillMissing");

    using E = AlignmentEntry;
    // Running an entry twice reports done the first time and already-done the second.
    auto twice = [](E e) { return QList<int>{int(e), int(e)}; };
    const QStringList doneThenAlready{kDone, kAlready};
    QTest::newRow("Attuali") << QStringList{"Listino.attuali"} << twice(E::Attuali) << doneThenAlready << QStringList();
    QTest::newRow("Ricevute Fiscali") << QStringList{"Ricevute"} << twice(E::RicevuteFiscali) << doneThenAlready
                                      << QStringList();
    QTest::newRow("Articolo 9 Clienti") << QStringList{"Clienti.art9"} << twice(E::Articolo9Clienti) << doneThenAlready
                                        << QStringList();
    QTest::newRow("Listino, Unita e Valore Minimo")
        << QStringList{"DDTd.ValoreMinimo", "Listino.ValoreMinimo", "Listino.Unita"}
        << twice(E::ListinoUnitaValoreMinimo) << doneThenAlready << QStringList();
    QTest::newRow("Fornitore, scadenzario")
        << QStringList{"ScadenzeF"} << twice(E::FornitoreScadenzario) << doneThenAlready << QStringList();
    QTest::newRow("Fornitore, solo scadenza")
        << QStringList{"ScadenzeF.Scadenza1"} << twice(E::FornitoreSoloScadenza) << doneThenAlready << QStringList();

    // Every entry run on a new database, which already has every piece, so each one reports
    // already-done.
    QList<int> all;
    for (AlignmentEntry e : db::alignmentEntries())
        all.append(int(e));
    QTest::newRow("new database: all done")
        << QStringList() << all << QStringList(all.size(), kAlready) << QStringList();

    // The first step that fails ends the entry; the steps before it stay.
    QTest::newRow("DDTd has ValoreMinimo")
        << QStringList{"Listino.ValoreMinimo", "Listino.Unita"} << QList<int>{int(E::ListinoUnitaValoreMinimo)}
        << QStringList{kAlready} << QStringList{"Listino.ValoreMinimo", "Listino.Unita"};
    // DDTd.ValoreMinimo is added, then the Listino.ValoreMinimo step fails because the column
    // exists. This ends the entry before Listino.Unita, which stays missing while the message is
    // already-done.
    QTest::newRow("Listino has ValoreMinimo")
        << QStringList{"DDTd.ValoreMinimo", "Listino.Unita"} << QList<int>{int(E::ListinoUnitaValoreMinimo)}
        << QStringList{kAlready} << QStringList{"Listino.Unita"};
    // Without ScadenzeF the single-column entry has nothing to act on. After FornitoreScadenzario
    // creates the table with all its columns, the column entry again has nothing to do.
    QTest::newRow("solo scadenza without the table")
        << QStringList{"ScadenzeF"}
        << QList<int>{int(E::FornitoreSoloScadenza), int(E::FornitoreScadenzario), int(E::FornitoreSoloScadenza)}
        << QStringList{kAlready, kDone, kAlready} << QStringList();
}

void AlignmentTest::entries()
{
    QFETCH(QStringList, missing);
    QFETCH(QList<int>, run);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, stillMissing);

    test::TempDatabase database;
    makeOlderLayout(database, missing);
    // Precondition: the older layout really lacks every listed piece before any entry runs.
    for (const QString &piece : missing)
        QVERIFY(!hasPiece(database.db(), piece));

    test::ScriptedDialogs dialogs;
    for (int entry : run)
        db::allinea(database.path(), dialogs, AlignmentEntry(entry));
    QCOMPARE(dialogs.messages(), messages);
    // The done message is untitled with no icon, while every other message is titled "Errore" with
    // the critical icon.
    for (const test::ScriptedDialogs::Shown &s : dialogs.shown) {
        const bool done = s.text == kDone;
        QCOMPARE(s.title, done ? QString() : QStringLiteral("Errore"));
        QCOMPARE(s.icon, done ? MessageIcon::None : MessageIcon::Critical);
    }

    for (const QString &piece : missing) {
        QCOMPARE(hasPiece(database.db(), piece), !stillMissing.contains(piece));
        // Text rules are checked only on pieces that were added.
        if (!stillMissing.contains(piece))
            checkTextRules(database.db(), piece);
    }
    // Whatever was added sits in its table as in a new database.
    for (const char *name : {"Ricevute", "ScadenzeF"}) {
        const QString table = QString::fromLatin1(name);
        if (missing.contains(table) && !stillMissing.contains(table))
            QCOMPARE(columnsOf(database.db(), table).size(), db::findTable(table)->columns.size());
    }
}

void AlignmentTest::noDatabase()
{
    QTemporaryDir dir;
    // Both an empty path and a path to a file that does not exist.
    for (const QString &path : {QString(), dir.filePath(QStringLiteral("assente.db"))}) {
        for (AlignmentEntry entry : db::alignmentEntries()) {
            test::ScriptedDialogs dialogs;
            QVERIFY(!db::allinea(path, dialogs, entry));
            QCOMPARE(dialogs.messages(), QStringList{kAlready});
        }
    }
    // allinea must not create a database file at a path where none existed.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("assente.db"))));
}

QTEST_GUILESS_MAIN(AlignmentTest)
#include "tst_alignment.moc"
