// Supplier register and editor rules: icons, quick search, deletion, name
// lookup, validation, next code and saving.
#include "fixtures.h"
#include "registry/supplier.h"
#include "registry/supplierform.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::registry;

namespace {

// Inserts one supplier with a dash in every text column except the city. An empty type is stored
// as NULL, not as an empty string. A failed insert is recorded as a test failure, but the calling
// test goes on running.
void addSupplier(test::TempDatabase &tdb, qint64 id, const QString &rs, const QString &tipo = "F",
                 const QString &citta = "-")
{
    test::SupplierRow row{id, tipo.isEmpty() ? QVariant() : QVariant(tipo), rs};
    row.pi = row.indirizzo = row.cap = row.telefono = row.email = row.note = "-";
    row.citta = citta;
    QVERIFY(test::addSupplier(tdb.db(), row));
}

// Keeps the order of the list, so each comparison checks both which suppliers came back and in
// what order.
QStringList names(const QList<Supplier> &rows)
{
    QStringList out;
    for (const Supplier &s : rows)
        out.append(s.rs);
    return out;
}

// A form that passes validation. Every field except the name is a dash. The note ends in "\r\n",
// and saveNew checks that it is stored unchanged.
SupplierForm validForm()
{
    SupplierForm f;
    f.rs = "Acme";
    f.pi = f.indirizzo = f.cap = f.citta = f.telefono = f.email = "-";
    f.note = "-\r\n";
    return f;
}

struct Stored {
    qint64 id;
    QString tipo, rs, pi, note;
};

// Rows come back in rowid order, so an index keeps pointing at the same row even after its Id has
// been rewritten.
QList<Stored> stored(test::TempDatabase &tdb)
{
    QList<Stored> out;
    QSqlQuery q(tdb.db());
    q.exec("SELECT Id, TIPO, RS, PI, note FROM Fornitori ORDER BY rowid");
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
    return out;
}

} // namespace

class TestSupplier : public QObject {
    Q_OBJECT
private slots:
    // An unknown or empty type repeats the icon of the row before it, and the first row has none.
    // Traced here: "X" at the top gives None, "F" gives Supplier, "V" gives Carrier, then "X" and
    // "" both stay Carrier, and the last "F" gives Supplier again.
    void iconsFollowTheRowBefore()
    {
        const QStringList types = {"X", "F", "V", "X", "", "F"};
        QList<Supplier> rows;
        for (const QString &t : types) {
            Supplier s;
            s.tipo = t;
            rows.append(s);
        }
        using I = SupplierIcon;
        QCOMPARE(supplierIcons(rows),
                 (QList<I>{I::None, I::Supplier, I::Carrier, I::Carrier, I::Carrier, I::Supplier}));
    }

    void search_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The match is a case-insensitive prefix. The results keep the stored order: Ids 1, 3 and
        // 9.
        QTest::newRow("prefix, any case, stored order") << "Ragione Sociale"
                                                        << "ro" << QStringList{"Rossi", "Romano", "rossini"};
        QTest::newRow("apostrophe") << "Ragione Sociale"
                                    << "D'Am" << QStringList{"D'Amico"};
        // "500 Group" must not match, so "%" cannot act as a wildcard.
        QTest::newRow("percent is itself") << "Ragione Sociale"
                                           << "50%" << QStringList{"50% Sconti"};
        // "AxB srl" must not match, so "_" cannot match any single character.
        QTest::newRow("underscore is itself") << "Ragione Sociale"
                                              << "A_B" << QStringList{"A_B srl"};
        QTest::newRow("backslash is itself") << "Ragione Sociale"
                                             << "C\\" << QStringList{"C\\D"};
        // Searches the city column. Only Ferro and AxB srl were given "Milano".
        QTest::newRow("other column") << "Citta"
                                      << "mil" << QStringList{"Ferro", "AxB srl"};
        QTest::newRow("empty text lists all")
            << "Ragione Sociale"
            << "" << QStringList{"Rossi",     "Ferro",   "Romano",  "D'Amico", "50% Sconti",
                                 "500 Group", "A_B srl", "AxB srl", "rossini", "C\\D"};
        // A field name outside the known list gives an empty result, and test 116 also requires
        // the error text to stay empty.
        QTest::newRow("unknown field") << "RS; DROP TABLE Fornitori"
                                       << "" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        test::TempDatabase tdb;
        int id = 0;
        // Ten suppliers with Ids 1 to 10 in this order. Ferro and AxB srl get the city "Milano",
        // every other supplier gets "Roma".
        for (const char *n : {"Rossi", "Ferro", "Romano", "D'Amico", "50% Sconti", "500 Group", "A_B srl", "AxB srl",
                              "rossini", "C\\D"})
            addSupplier(tdb, ++id, QString::fromLatin1(n), "F",
                        QString::fromLatin1(n).startsWith("Ferro") || QString::fromLatin1(n) == "AxB srl" ? "Milano"
                                                                                                          : "Roma");
        QString error;
        QCOMPARE(names(searchSuppliers(tdb.db(), field, text, &error)), expected);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(supplierSearchFields().first(), QString("Ragione Sociale"));
    }

    void nameLookup()
    {
        test::TempDatabase tdb;
        addSupplier(tdb, 4, "Bianchi");
        QCOMPARE(supplierName(tdb.db(), 4), QString("Bianchi"));
        // An Id with no row gives an empty string.
        QCOMPARE(supplierName(tdb.db(), 5), QString());
    }

    void deletionLeavesReferencesAlone()
    {
        test::TempDatabase tdb;
        addSupplier(tdb, 1, "Rossi");
        addSupplier(tdb, 2, "Ferro");
        // Two rows share Id 2. After deletion only "Ferro bis" remains, so a delete by Id removes
        // just one row.
        addSupplier(tdb, 2, "Ferro bis"); // a code held twice: only the first row goes
        test::addArticle(tdb.db(), {"A1", "Vite", 1});
        QCOMPARE(deleteSupplier(tdb.db(), 1), SupplierDeleteOutcome::Deleted);
        QCOMPARE(deleteSupplier(tdb.db(), 2), SupplierDeleteOutcome::Deleted);
        QCOMPARE(deleteSupplier(tdb.db(), 9), SupplierDeleteOutcome::Missing);
        // The price-list row of the article still names supplier 1 after that supplier has been
        // deleted.
        QCOMPARE(names(allSuppliers(tdb.db())), QStringList{"Ferro bis"});
        QSqlQuery q(tdb.db());
        q.exec("SELECT Idfornitore FROM Listino");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    void nextCode()
    {
        test::TempDatabase tdb;
        // With an empty table the next code is 1. After that it is the highest Id plus one, and
        // gaps are not reused: 1, 2, 7 give 8.
        QCOMPARE(nextSupplierId(tdb.db()), qint64(1));
        for (int id : {1, 2, 7})
            addSupplier(tdb, id, "S");
        QCOMPARE(nextSupplierId(tdb.db()), qint64(8));
    }

    void infoLine()
    {
        // The text gives the field label, its maximum length and the count passed in, verbatim.
        QCOMPARE(supplierFieldInfo(SupplierField::Rs, 3),
                 QString("Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 3 )"));
        QCOMPARE(supplierFieldInfo(SupplierField::Code, 0),
                 QString("Id Fornitore, massima lunghezza ( 10 ), spazi usati ( 0 )"));
        SupplierForm fresh;
        // Each SupplierField value from 0 to 7 maps to a form field in this order. The validation
        // test indexes fields with the same order.
        for (int i = 0; i < 8; ++i) {
            const auto f = static_cast<SupplierField>(i);
            QString *fields[] = {&fresh.rs,    &fresh.pi,       &fresh.indirizzo, &fresh.cap,
                                 &fresh.citta, &fresh.telefono, &fresh.email,     &fresh.note};
            *fields[i] = supplierFieldDefault(f);
        }
        // The cancel question quotes the byte count that supplierFormBytes gives for a form
        // holding only defaults.
        QCOMPARE(supplierCancelQuestion(supplierFormBytes(fresh)),
                 QString("Sei sicuro di annullare l'inserimento - Bytes ( 9 )"));
    }

    void validation_data()
    {
        // The field column indexes the array built in validation(): 0 is the name, 1 the VAT
        // number, 6 the e-mail and 7 the notes. The value replaces that field.
        QTest::addColumn<int>("field"); // -1: none changed
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("defineCode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("editing"); // 0: new supplier
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("info");
        const QString absent = "Attenzione: Codice Fornitore Assente! ";
        QTest::newRow("all defaults and a name") << -1 << "" << false << "" << qint64(0) << true << "";
        const QString noName = "Attenzione: Ragione Sociale Assente! ";
        QTest::newRow("name empty") << 0 << "" << false << "" << qint64(0) << false << noName;
        // A lone dash counts as no name, although row 185 accepts a dash as a VAT number.
        QTest::newRow("name only a dash") << 0 << "-" << false << "" << qint64(0) << false << noName;
        QTest::newRow("VAT number a dash") << 1 << "-" << false << "" << qint64(0) << true << "";
        QTest::newRow("VAT number empty")
            << 1 << "" << false << "" << qint64(0) << false << "Attenzione: Partita Iva Assente! ";
        QTest::newRow("e-mail empty") << 6 << "" << false << "" << qint64(0) << false << "Attenzione: E-mail Assente! ";
        QTest::newRow("notes empty") << 7 << "" << false << "" << qint64(0) << false << "Attenzione: Note Assenti! ";
        QTest::newRow("name too long") << 0 << QString(51, 'x') << false << "" << qint64(0) << false
                                       << "Attenzione: Ragione Sociale: al massimo 50 caratteri! ";
        // An empty box, zero, text, a fraction and an over-large number all get the same "absent"
        // message.
        QTest::newRow("code box empty") << -1 << "" << true << "" << qint64(0) << false << absent;
        QTest::newRow("code zero") << -1 << "" << true << "0" << qint64(0) << false << absent;
        QTest::newRow("code not a number") << -1 << "" << true << "abc" << qint64(0) << false << absent;
        QTest::newRow("code not whole") << -1 << "" << true << "7.5" << qint64(0) << false << absent;
        QTest::newRow("code too large") << -1 << "" << true << "9999999999" << qint64(0) << false << absent;
        QTest::newRow("code free") << -1 << "" << true << "12" << qint64(0) << true << "";
        QTest::newRow("code taken") << -1 << "" << true << "7" << qint64(0) << false
                                    << "Attenzione: Codice Fornitore Duplicato! (7 - Rossi)";
        // Only the leading digits of the text are read, so "7abc" becomes 7 and clashes with
        // Rossi.
        QTest::newRow("code read by its leading value") << -1 << "" << true << "7abc" << qint64(0) << false
                                                        << "Attenzione: Codice Fornitore Duplicato! (7 - Rossi)";
        QTest::newRow("own code kept") << -1 << "" << true << "7" << qint64(7) << true << "";
        // "07" is read as 7, the code of the supplier being edited, so it is not a duplicate.
        QTest::newRow("own code written with a zero") << -1 << "" << true << "07" << qint64(7) << true << "";
        // While editing supplier 7, the code of Bianchi (3) is refused. The message names that
        // supplier.
        QTest::newRow("another supplier's code while editing")
            << -1 << "" << true << "3" << qint64(7) << false << "Attenzione: Codice Fornitore Duplicato! (3 - Bianchi)";
        // Both messages are joined, the code message first. Each ends with a space.
        QTest::newRow("code problem and empty name") << 0 << "" << true << "0" << qint64(0) << false << absent + noName;
    }
    void validation()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(bool, defineCode);
        QFETCH(QString, code);
        QFETCH(qint64, editing);
        QFETCH(bool, valid);
        QFETCH(QString, info);
        test::TempDatabase tdb;
        // Suppliers 7 (Rossi) and 3 (Bianchi) are the codes that the rows of the table collide
        // with.
        addSupplier(tdb, 7, "Rossi");
        addSupplier(tdb, 3, "Bianchi");
        SupplierForm f = validForm();
        QString *fields[] = {&f.rs, &f.pi, &f.indirizzo, &f.cap, &f.citta, &f.telefono, &f.email, &f.note};
        if (field >= 0)
            *fields[field] = value;
        f.defineCode = defineCode;
        f.codeText = code;
        // An editing Id of 0 marks a new supplier.
        f.isNew = editing == 0;
        f.editedId = editing;
        const SupplierValidation v = validateSupplier(tdb.db(), f);
        QCOMPARE(v.valid, valid);
        QCOMPARE(v.info, info);
    }

    void saveNew()
    {
        test::TempDatabase tdb;
        SupplierForm f = validForm();
        // With no code typed, the new supplier takes the next code, 1 here.
        SupplierSaveResult r = saveSupplier(tdb.db(), f);
        QCOMPARE(r.outcome, SupplierSaveOutcome::Inserted);
        QCOMPARE(r.id, qint64(1));

        f.rs = "Trasporti Neri";
        f.pi = "01234567890";
        f.carrier = true;
        f.defineCode = true;
        f.codeText = "12";
        r = saveSupplier(tdb.db(), f);
        QCOMPARE(r.outcome, SupplierSaveOutcome::Inserted);
        QCOMPARE(r.id, qint64(12));
        const QList<Stored> rows = stored(tdb);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].tipo, QString("F"));
        QCOMPARE(rows[0].note, QString("-\r\n"));
        QCOMPARE(rows[1].id, qint64(12));
        // A carrier is stored with type "V", and a plain supplier with type "F".
        QCOMPARE(rows[1].tipo, QString("V"));
        QCOMPARE(rows[1].rs, QString("Trasporti Neri"));
        QCOMPARE(rows[1].pi, QString("01234567890"));

        // A taken code or an empty name writes nothing.
        QCOMPARE(saveSupplier(tdb.db(), f).outcome, SupplierSaveOutcome::Invalid);
        f.defineCode = false;
        f.rs = "-";
        // A dash as the name is refused even with no code typed. The table still holds only two
        // rows.
        QCOMPARE(saveSupplier(tdb.db(), f).outcome, SupplierSaveOutcome::Invalid);
        QCOMPARE(stored(tdb).size(), 2);
    }

    void saveExisting()
    {
        test::TempDatabase tdb;
        addSupplier(tdb, 7, "Rossi");
        addSupplier(tdb, 8, "Ferro");
        SupplierForm f = validForm();
        f.isNew = false;
        f.editedId = 7;
        f.rs = "Rossi Trasporti";
        f.carrier = true;
        // Updating keeps Id 7, changes the name and the type, and leaves Ferro as it was.
        SupplierSaveResult r = saveSupplier(tdb.db(), f);
        QCOMPARE(r.outcome, SupplierSaveOutcome::Updated);
        QCOMPARE(r.id, qint64(7));
        QCOMPARE(stored(tdb)[0].rs, QString("Rossi Trasporti"));
        QCOMPARE(stored(tdb)[0].tipo, QString("V"));
        QCOMPARE(stored(tdb)[1].rs, QString("Ferro"));

        // A new code typed replaces the old one.
        f.defineCode = true;
        f.codeText = "20";
        r = saveSupplier(tdb.db(), f);
        QCOMPARE(r.outcome, SupplierSaveOutcome::Updated);
        // The edited row now carries the typed code 20.
        QCOMPARE(stored(tdb)[0].id, qint64(20));

        // The supplier was deleted meanwhile: nothing is written.
        f.editedId = 7;
        // Id 7 no longer exists after the change to 20, so the save reports Missing and leaves the
        // code at 20.
        f.codeText = "30";
        QCOMPARE(saveSupplier(tdb.db(), f).outcome, SupplierSaveOutcome::Missing);
        QCOMPARE(stored(tdb)[0].id, qint64(20));
        QCOMPARE(stored(tdb).size(), 2);
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSupplier)
#include "tst_supplier.moc"
