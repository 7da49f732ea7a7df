// Migrating a shop's Jet archive into a new database: the small archive
// compared value by value with the rows it was written with, the older
// layout, the report, and the inputs that must leave nothing behind.
#include "db/connection.h"
#include "db/dialect.h"
#include "db/schema.h"
#include "jetstandin.h"
#include "legacy/jetmigration.h"
#include "legacy/jetreader.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace brevano;
using Outcome = legacy::MigrationReport::Outcome;

namespace {

QString dataFile(const QString &name)
{
    // Joins the folder named by the BREVANO_LEGACY_DATA macro with the file name.
    return QStringLiteral(BREVANO_LEGACY_DATA "/") + name;
}

// Returns small.json's "tables" array. Each entry has a "name", "columns" (each with a name and a
// type) and "rows", which differences() reads.
QJsonArray expectedTables()
{
    QFile f(dataFile(QStringLiteral("small.json")));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("small.json missing");
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("tables")).toArray();
}

legacy::MigrationReport migrate(const QString &archive, const QString &target,
                                const legacy::MigrationProgressFn &progress = {})
{
    // The real Jet reader is created for each call. The unique_ptr keeps it alive during
    // migrateJetFile and deletes it afterwards. An empty progress function is passed on unchanged.
    const std::unique_ptr<legacy::JetReader> reader = legacy::makeJetReader();
    return legacy::migrateJetFile(*reader, archive, target, progress);
}

// Every difference between the migrated database and the archive's rows as
// written (small.json), one line each: "" when they are the same. Columns in
// `absent` are expected Null (the file lacks them); tables in it empty.
QStringList differences(const QString &databasePath, const QStringList &absent = {})
{
    QStringList out;
    db::ScopedConnection c(databasePath);
    // A failed connection becomes the only difference, so the test fails and shows the reason.
    if (!c.isOpen())
        return {c.error()};
    for (const QJsonValue &tv : expectedTables()) {
        const QJsonObject table = tv.toObject();
        const QString name = table.value(QStringLiteral("name")).toString();
        QSqlQuery q(c.database());
        // Dialect::of quotes the table name in the way the connected engine expects. The query
        // result is not checked, so a missing table reads as zero rows.
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Dialect::of(c.database()).identifier(name)));
        // A table listed in absent expects no rows. Every row found there is then reported as
        // extra, which is how Ricevute and ScadenzeF are required to be empty.
        const QJsonArray rows = absent.contains(name) ? QJsonArray() : table.value(QStringLiteral("rows")).toArray();
        int r = 0;
        for (; q.next(); ++r) {
            if (r >= rows.size()) {
                out.append(QStringLiteral("%1: riga %2 in più").arg(name).arg(r + 1));
                // Only the first extra row is reported; the rest of that table is not read.
                break;
            }
            const QJsonObject expected = rows[r].toObject();
            for (const QJsonValue &cv : table.value(QStringLiteral("columns")).toArray()) {
                const QString column = cv.toObject().value(QStringLiteral("name")).toString();
                const QString type = cv.toObject().value(QStringLiteral("type")).toString();
                // An entry such as "Clienti.art9" in absent makes that column expect Null in every
                // row.
                const QJsonValue want = absent.contains(name + u'.' + column) ? QJsonValue() : expected.value(column);
                const QVariant got = q.value(column);
                bool same = false;
                if (type == QLatin1String("Text") && column.startsWith(QLatin1String("descr")))
                    same = !got.isNull() && got.toString() == want.toString(); // "" and Null read alike: ""
                else if (want.isNull() || want.isUndefined())
                    same = got.isNull();
                else if (type == QLatin1String("Double")) {
                    const double a = want.toDouble();
                    const double b = got.toDouble();
                    // Doubles are compared bit by bit with no tolerance. 0.0 and -0.0 therefore
                    // differ, and the stored value must equal the JSON value exactly.
                    same = !got.isNull() && std::memcmp(&a, &b, sizeof a) == 0;
                } else if (type == QLatin1String("Long"))
                    same = !got.isNull() && got.toLongLong() == qint64(want.toDouble());
                else if (type == QLatin1String("Date"))
                    same = got.toString() == want.toString().left(10);
                else
                    same = !got.isNull() && got.toString() == want.toString();
                // QJsonDocument serialises only arrays and objects, so the expected value is
                // wrapped in a one-element array to be printed. A Null stored value is printed as
                // "Null".
                if (!same)
                    out.append(QStringLiteral("%1 riga %2 %3: atteso %4, trovato %5")
                                   .arg(name)
                                   .arg(r + 1)
                                   .arg(column, QString::fromUtf8(QJsonDocument(QJsonArray{want}).toJson()),
                                        got.isNull() ? QStringLiteral("Null") : got.toString()));
            }
        }
        // Also reports a table that ended before all of its expected rows were read.
        if (r < rows.size())
            out.append(QStringLiteral("%1: %2 righe invece di %3").arg(name).arg(r).arg(rows.size()));
    }
    return out;
}

// Every table and index of a database file with its statement, sorted.
QStringList schemaOf(const QString &path)
{
    db::ScopedConnection c(path);
    QSqlQuery q(c.database());
    QStringList out;
    // Reads sqlite_master, so this only works on SQLite files. Ordering by type and name makes the
    // result independent of creation order.
    q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        out.append(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join(u'|'));
    return out;
}

// Every row of the ten tables, a line each with the table's name, in row
// order; the same text for the same values on either engine.
QStringList rowsOf(const QString &location)
{
    db::ScopedConnection c(location);
    if (!c.isOpen())
        return {c.error()};
    const db::Dialect dialect = db::Dialect::of(c.database());
    QStringList out;
    // The column lists come from db::tables(), not from the database itself. Both engines are
    // therefore read with the same columns in the same order, and their lines can be compared text
    // for text.
    for (const db::Table &t : db::tables()) {
        QStringList columns;
        for (const db::Column &column : t.columns)
            columns.append(column.name);
        QSqlQuery q(c.database());
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                        .arg(columns.join(QStringLiteral(", ")), dialect.identifier(t.name))))
            return {t.name + QStringLiteral(": lettura non riuscita")};
        while (q.next()) {
            QStringList values{t.name};
            for (int i = 0; i < columns.size(); ++i)
                values.append(q.isNull(i) ? QStringLiteral("Null") : q.value(i).toString());
            out.append(values.join(u'|'));
        }
    }
    return out;
}

// The files of a folder, hidden ones too.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class JetMigrationTest : public QObject {
    Q_OBJECT
private slots:
    void smallArchiveKeepsEveryValue_data();
    void smallArchiveKeepsEveryValue();
    void olderLayoutGainsTheAlignedPieces();
    void reportCountsAndLinks();
    void nothingCreated_data();
    void nothingCreated();
    void refusedValuesAreListed();
    void cancelledHalfWayLeavesNothing();
    void serverTargetGetsTheFileMigrationsRows();
    void unreachableServerTargetReadsNothing();
};

void JetMigrationTest::smallArchiveKeepsEveryValue_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("plain") << QStringLiteral("small.mdb");
    // The plain and the encoded archive must both reproduce small.json exactly.
    QTest::newRow("encoded") << QStringLiteral("small-encoded.mdb");
}

void JetMigrationTest::smallArchiveKeepsEveryValue()
{
    QFETCH(QString, archive);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("nuovo.db"));
    const legacy::MigrationReport report = migrate(dataFile(archive), target);
    QVERIFY2(report.outcome == Outcome::Done, qPrintable(report.text()));
    QCOMPARE(differences(target), QStringList());
    // Only nuovo.db may remain, so no journal, temporary or half-written file is left next to it.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("nuovo.db")});

    // Made as "Crea database vuoto" makes one: the same tables and indexes,
    // our own tables empty.
    const QString empty = dir.filePath(QStringLiteral("vuoto.db"));
    // A database made the same way as an empty new one is the reference that the migrated schema
    // must match, table for table and index for index.
    QVERIFY(db::createDatabaseX(empty, nullptr));
    QCOMPARE(schemaOf(target), schemaOf(empty));
    db::ScopedConnection c(target);
    QSqlQuery q(c.database());
    // MetodiPagamento is not among the ten tables the migration reports, so it must be created but
    // stay empty.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM MetodiPagamento")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void JetMigrationTest::olderLayoutGainsTheAlignedPieces()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("nuovo.db"));
    const legacy::MigrationReport report = migrate(dataFile(QStringLiteral("small-old.mdb")), target);
    QVERIFY2(report.outcome == Outcome::Done, qPrintable(report.text()));
    // The report must list the columns it added, in this order, using Table.column names.
    const QStringList added{"Clienti.art9", "Listino.ValoreMinimo", "Listino.Unita", "Listino.attuali",
                            "DDTd.ValoreMinimo"};
    QCOMPARE(report.addedColumns, added);
    // The added columns must read as Null, and Ricevute and ScadenzeF, which this archive lacks,
    // must hold no rows.
    QCOMPARE(differences(target, added + QStringList{"Ricevute", "ScadenzeF"}), QStringList());
    QStringList empty;
    for (const legacy::MigratedTable &t : report.tables)
        if (t.createdEmpty)
            empty.append(t.name);
    // The empty tables are collected in report.tables order, which puts ScadenzeF before Ricevute.
    QCOMPARE(empty, (QStringList{"ScadenzeF", "Ricevute"}));

    db::ScopedConnection c(target);
    // Tables created empty still get their full column layout.
    QCOMPARE(c.database().record(QStringLiteral("Ricevute")).count(), 99);
    QCOMPARE(c.database().record(QStringLiteral("ScadenzeF")).count(), 10);
}

void JetMigrationTest::reportCountsAndLinks()
{
    QTemporaryDir dir;
    const legacy::MigrationReport report =
        migrate(dataFile(QStringLiteral("small.mdb")), dir.filePath(QStringLiteral("nuovo.db")));
    QVERIFY2(report.outcome == Outcome::Done, qPrintable(report.text()));
    QStringList counts;
    for (const legacy::MigratedTable &t : report.tables)
        counts.append(QStringLiteral("%1 %2/%3").arg(t.name).arg(t.read).arg(t.written));
    // Read and written counts per table, in migration order. They add up to 293, the total checked
    // by the server tests: 5+10+36+42+121+20+30+13+7+9.
    QCOMPARE(counts,
             (QStringList{"Fornitori 5/5", "Clienti 10/10", "Listino 36/36", "DDT 42/42", "DDTd 121/121",
                          "Fatture 20/20", "Scadenze 30/30", "ScadenzeF 13/13", "Pagamenti 7/7", "Ricevute 9/9"}));
    QCOMPARE(report.datesWithTime(), 1); // the receipt of 31 December 2023, 17:42:10
    QVERIFY(report.unknownColumns.isEmpty() && report.unknownTables.isEmpty());
    QVERIFY(report.check.integrityProblems.isEmpty());
    QVERIFY2(report.check.sound(), qPrintable(report.text())); // the ledger's own entries are no orphans
    const QString text = report.text();
    for (const char *line : {"  Clienti: 10 / 10", "Date con un'ora del giorno, salvate senza l'ora: 1 (Ricevute: 1)",
                             "Controllo di integrità: ok", "Riepilogo: database integro"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), qPrintable(text));

    // Links that lead nowhere are reported with their keys, and kept as they are.
    test::StandInJetReader reader;
    const QDateTime march(QDate(2023, 3, 1), QTime(0, 0), Qt::UTC);
    reader.addRow(QStringLiteral("Fatture"), {{"Fattura", 1}, {"Anno", 2023}, {"Data", march}});
    // Due date 4 points to invoice 9 of 2023, which does not exist, so it must be listed.
    reader.addRow(QStringLiteral("Scadenze"), {{"Id", 4}, {"Anno", 2023}, {"IdFattura", 9}, {"Scadenza", march}});
    // Due date 5 has IdFattura 0, and the expected lists do not name it, so 0 is not reported as a
    // missing link.
    reader.addRow(QStringLiteral("Scadenze"), {{"Id", 5}, {"IdFattura", 0}, {"Scadenza", march}});
    // DDT 3 points to invoice 7 of 2023, which is missing. It is listed with its number, its date
    // and the invoice it names.
    reader.addRow(QStringLiteral("DDT"), {{"Numero", "3"}, {"IdFattura", 7}, {"Anno", 2023}, {"Data", march}});
    const legacy::MigrationReport links =
        legacy::migrateJetFile(reader, dir.filePath("vecchio.mdb"), dir.filePath(QStringLiteral("collegamenti.db")));
    // Missing links do not stop the migration: the outcome is still Done and the rows are kept.
    QVERIFY2(links.outcome == Outcome::Done, qPrintable(links.text()));
    QCOMPARE(links.check.links[2].items, QStringList{"scadenza 4 della fattura 9 (2023)"});
    QCOMPARE(links.check.links[3].items, QStringList{"DDT 3 del 2023-03-01 (fattura 7 del 2023)"});
    // The summary line counts the two listed links and no integrity problems.
    QVERIFY(links.text().contains(QStringLiteral("Riepilogo: 0 problemi di integrità, 2 collegamenti mancanti.")));
}

void JetMigrationTest::nothingCreated_data()
{
    QTest::addColumn<QString>("archive"); // a file of the test data, or "stand-in"
    QTest::addColumn<QString>("change");  // what is wrong
    QTest::addColumn<QString>("message"); // a part of the failure's text

    // Cut at 290000 bytes, so the file ends before its data does.
    QTest::newRow("truncated file") << "small.mdb"
                                    << "truncate"
                                    << "il file è troncato";
    // Cut at 71 pages of 4096 bytes (290816 bytes). The file looks whole, but Ricevute has fewer
    // rows than its recorded count of 9.
    QTest::newRow("cut at a page") << "small.mdb"
                                   << "cut at page"
                                   << "la tabella Ricevute registra 9 righe, ma se ne leggono solo 5";
    // small.json exists but is not a Jet archive.
    QTest::newRow("not a Jet file") << "small.json"
                                    << ""
                                    << "non è un archivio Access (Jet) leggibile";
    QTest::newRow("no such file") << "manca.mdb"
                                  << ""
                                  << "il file non esiste";
    QTest::newRow("target exists") << "small.mdb"
                                   << "target exists"
                                   << "il file esiste già";
    QTest::newRow("full disk") << "small.mdb"
                               << "full disk"
                               << "Impossibile creare il database";
    QTest::newRow("folder missing") << "small.mdb"
                                    << "folder missing"
                                    << "la cartella non esiste";
    QTest::newRow("read-only folder") << "small.mdb"
                                      << "read-only folder"
                                      << "Impossibile creare il database";
    QTest::newRow("unreadable") << "stand-in"
                                << "cannot open"
                                << "intestazione illeggibile";
    QTest::newRow("table missing") << "stand-in"
                                   << "no DDT"
                                   << "manca la tabella DDT";
    QTest::newRow("column missing") << "stand-in"
                                    << "no Clienti.RS"
                                    << "manca la colonna Clienti.RS";
    QTest::newRow("read fails half way") << "stand-in"
                                         << "read fails"
                                         << "pagina illeggibile";
}

void JetMigrationTest::nothingCreated()
{
    QFETCH(QString, archive);
    QFETCH(QString, change);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("nuovo.db"));
    QString source = dataFile(archive);
    if (change == QLatin1String("folder missing"))
        target = dir.filePath(QStringLiteral("manca/nuovo.db"));
    // The folder is made read-only. A user who can still write there, such as root, gets the
    // permissions restored before the skip, so QTemporaryDir can still remove the folder.
    if (change == QLatin1String("read-only folder")) {
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        if (QFileInfo(dir.path()).isWritable()) {
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes in any folder");
        }
    }
    if (change == QLatin1String("truncate") || change == QLatin1String("cut at page")) {
        QFile whole(source);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        source = dir.filePath(QStringLiteral("troncato.mdb"));
        QFile cut(source);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Writes the whole prefix in one call, so the cut copy exists before the snapshot of the
        // folder is taken.
        cut.write(whole.read(change == QLatin1String("truncate") ? 290000 : 71 * 4096));
    }
    if (change == QLatin1String("target exists")) {
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("mio") == 3);
    }
    // The snapshot includes the cut copy and any occupied target, so the check afterwards only
    // catches files the migration added or removed.
    const QStringList before = filesIn(dir.path());

    legacy::MigrationReport report;
    if (archive == QLatin1String("stand-in")) {
        test::StandInJetReader reader;
        // Clienti gets two rows, so a failure after the first row happens part way through the
        // table.
        reader.addRow(QStringLiteral("Clienti"), {{"Id", 1}, {"RS", "Rossi"}});
        reader.addRow(QStringLiteral("Clienti"), {{"Id", 2}, {"RS", "Verdi"}});
        if (change == QLatin1String("cannot open"))
            reader.openError = QStringLiteral("intestazione illeggibile");
        if (change == QLatin1String("no DDT"))
            reader.removeTable(QStringLiteral("DDT"));
        if (change == QLatin1String("no Clienti.RS"))
            reader.files[1].columns.removeAt(1);
        if (change == QLatin1String("read fails"))
            reader.failAfter.insert(QStringLiteral("Clienti"), 1);
        report = legacy::migrateJetFile(reader, dir.filePath(QStringLiteral("vecchio.mdb")), target);
    } else if (change == QLatin1String("full disk")) {
        // The FullDisk object stays in scope only for this one migrate call.
        test::FullDisk full(64 * 1024);
        report = migrate(source, target);
    } else {
        report = migrate(source, target);
    }
    QCOMPARE(int(report.outcome), int(Outcome::Failed));
    QVERIFY2(report.error.contains(message), qPrintable(report.error));
    // The message names the file it is about.
    QVERIFY2(report.error.contains(QDir::toNativeSeparators(archive == QLatin1String("stand-in")
                                                                ? dir.filePath(QStringLiteral("vecchio.mdb"))
                                                                : QFileInfo(source).absoluteFilePath()))
                 || report.error.contains(QDir::toNativeSeparators(target)),
             qPrintable(report.error));
    // Whatever the failure, the folder must hold exactly the files it held before.
    QCOMPARE(filesIn(dir.path()), before);
    // Write permission is restored here, after the checks, so a read-only case still lets the
    // temporary folder be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (change == QLatin1String("target exists")) {
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        // A target that already existed must keep its content byte for byte.
        QCOMPARE(existing.readAll(), QByteArray("mio"));
    }
}

void JetMigrationTest::refusedValuesAreListed()
{
    QTemporaryDir dir;
    test::StandInJetReader reader;
    // An empty note on a supplier must be refused by the target column.
    reader.addRow(QStringLiteral("Fornitori"), {{"Id", 1}, {"TIPO", "F"}, {"RS", "Acme"}, {"note", ""}});
    reader.addRow(QStringLiteral("Clienti"), {{"Id", 1}, {"RS", "Rossi"}});
    // 60 characters in RS against a limit of 50, and 6 in CAP against 5. Both values are listed
    // under the same row.
    reader.addRow(QStringLiteral("Clienti"), {{"Id", 12}, {"RS", QString(60, u'x')}, {"CAP", "123456"}});
    reader.addRow(QStringLiteral("DDT"),
                  {{"Numero", "7"}, {"Anno", 2023}, {"Data", QDateTime(QDate(2023, 5, 2), QTime(0, 0), Qt::UTC)}});
    reader.addRow(
        QStringLiteral("DDT"),
        {{"Numero", "8"}, {"Anno", 2023}, {"Data", QVariant::fromValue(legacy::UnreadableValue{"data fuori"})}});
    // The empty note is refused, but the empty descr0 is absent from the expected list, so it is
    // accepted.
    reader.addRow(QStringLiteral("Ricevute"), {{"ricevuta", 3}, {"anno", 2024}, {"note", ""}, {"descr0", ""}});
    const QString target = dir.filePath(QStringLiteral("nuovo.db"));
    const legacy::MigrationReport report = legacy::migrateJetFile(reader, dir.filePath("vecchio.mdb"), target);
    QCOMPARE(int(report.outcome), int(Outcome::Refused));
    QStringList listed;
    for (const legacy::RefusedValue &v : report.refused)
        listed.append(QStringList{v.table, v.key, v.column, v.reason}.join(QStringLiteral(" | ")));
    // Rows are numbered from 1 within each table and named by their key columns. For example,
    // Clienti's second row is "riga 2 (Id 12)".
    QCOMPARE(listed, (QStringList{
                         "Fornitori | riga 1 (Id 1) | note | testo vuoto, che la colonna non ammette",
                         "Clienti | riga 2 (Id 12) | RS | testo di 60 caratteri, la colonna ne ammette 50",
                         "Clienti | riga 2 (Id 12) | CAP | testo di 6 caratteri, la colonna ne ammette 5",
                         "DDT | riga 2 (Numero 8, Anno 2023) | Data | data fuori",
                         "Ricevute | riga 1 (ricevuta 3, anno 2024) | note | testo vuoto, che la colonna non ammette",
                     }));
    QVERIFY(report.text().contains(QStringLiteral("  Clienti, riga 2 (Id 12), colonna RS: testo di 60 caratteri")));
    // A refused migration must leave no file at all, not even a partial target.
    QVERIFY(filesIn(dir.path()).isEmpty());
}

void JetMigrationTest::cancelledHalfWayLeavesNothing()
{
    QTemporaryDir dir;
    QStringList seen;
    const legacy::MigrationReport report =
        migrate(dataFile(QStringLiteral("small.mdb")), dir.filePath(QStringLiteral("nuovo.db")),
                [&seen](const legacy::MigrationProgress &p) {
                    // Only progress calls that mark a finished table are recorded.
                    if (p.tableDone)
                        seen.append(p.table);
                    // Returning false on the first progress call for Fatture cancels the
                    // migration. Seen therefore ends with DDTd, the table before it.
                    return p.table != QLatin1String("Fatture");
                });
    QCOMPARE(int(report.outcome), int(Outcome::Cancelled));
    QCOMPARE(seen, (QStringList{"Fornitori", "Clienti", "Listino", "DDT", "DDTd"}));
    // A cancelled migration must leave nothing behind in the folder.
    QVERIFY(filesIn(dir.path()).isEmpty());
}

void JetMigrationTest::serverTargetGetsTheFileMigrationsRows()
{
    if (!test::serverRun())
        QSKIP("a database on a server: the server half of the suite");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nuovo.db"));
    // A file migration of the same archive provides the rows the server copy is compared against.
    QVERIFY(migrate(dataFile(QStringLiteral("small.mdb")), file).outcome == Outcome::Done);

    // The temporary file is made, and removed, in the temporary folder.
    test::TempDatabase server; // the tables, without a row
    QTemporaryDir temporary;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // TMPDIR is pointed at a folder of the test's own, then restored right after the call, so the
    // test can check that the temporary file was made and removed there.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const legacy::MigrationReport report = migrate(dataFile(QStringLiteral("small.mdb")), server.path());
    qputenv("TMPDIR", tmpdir);
    QVERIFY2(report.outcome == Outcome::Done, qPrintable(report.text()));
    QCOMPARE(report.target, server.path());
    // The temporary folder must be empty again after a Done migration.
    QVERIFY(QDir(temporary.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    QCOMPARE(differences(server.path()), QStringList());
    const QStringList rows = rowsOf(file);
    QCOMPARE(rows.size(), 293);
    // The server must read back the same text, row for row, as the migrated file: 293 lines.
    QCOMPARE(rowsOf(server.path()), rows);
    QStringList copied;
    // serverRows pairs a table name with the rows copied into it; only tables with at least one
    // row are listed.
    for (const auto &t : report.serverRows)
        if (t.second)
            copied.append(QStringLiteral("%1 %2").arg(t.first).arg(t.second));
    QCOMPARE(copied, (QStringList{"Fornitori 5", "Clienti 10", "Listino 36", "DDT 42", "DDTd 121", "Fatture 20",
                                  "Scadenze 30", "ScadenzeF 13", "Pagamenti 7", "Ricevute 9"}));
    const QString text = report.text();
    for (const char *line : {"  Clienti: 10 / 10", "Riepilogo: database integro",
                             "Copiato nel database del server:", "  DDTd: 121 righe", "Totale: 293 righe"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), qPrintable(text));

    // A database that holds rows is never written into, and refused before
    // the archive is read.
    int steps = 0;
    const legacy::MigrationReport again =
        migrate(dataFile(QStringLiteral("small.mdb")), server.path(), [&steps](const legacy::MigrationProgress &) {
            ++steps;
            return true;
        });
    QCOMPARE(int(again.outcome), int(Outcome::Failed));
    QCOMPARE(steps, 0);
    QVERIFY2(again.error.contains(QStringLiteral("contiene già dei dati")), qPrintable(again.error));
    // The server's rows must be unchanged after the refused run.
    QCOMPARE(rowsOf(server.path()), rows);
}

void JetMigrationTest::unreachableServerTargetReadsNothing()
{
    int steps = 0;
    // Port 1 on the local machine is not expected to answer, and connect_timeout=2 keeps the wait
    // short.
    const QString address = QStringLiteral("postgresql://brevano@127.0.0.1:1/negozio?connect_timeout=2");
    const legacy::MigrationReport report =
        migrate(dataFile(QStringLiteral("small.mdb")), address, [&steps](const legacy::MigrationProgress &) {
            ++steps;
            return true;
        });
    QCOMPARE(int(report.outcome), int(Outcome::Failed));
    // No progress call means the archive was not read before the target failed.
    QCOMPARE(steps, 0);
    QCOMPARE(report.target, address);
    // The error must begin with the creation failure and the address given, followed by the
    // connection's own reason.
    QVERIFY2(report.error.startsWith(QStringLiteral("Impossibile creare il database %1: ").arg(address)),
             qPrintable(report.error));
}

QTEST_GUILESS_MAIN(JetMigrationTest)
#include "tst_jetmigration.moc"
