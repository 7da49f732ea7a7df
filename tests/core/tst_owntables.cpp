// The tables of our own: added to an older database when it is opened, with
// their rules; and what a payment description means when nobody said.
#include "db/owntables.h"
#include "db/query.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/paymentmethodstable.h"
#include "session/session.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QtTest>

using namespace brevano;

// Each test makes its own test::TempDatabase, so none depends on rows left by another.
class OwnTablesTest : public QObject {
    Q_OBJECT
private slots:
    void olderDatabaseGainsThemOnOpen();
    void rulesHold();
    void paymentMethodDefaults_data();
    void paymentMethodDefaults();
    void savedMethodOverridesDefault();
    void lineNatureGoesWithItsLine();
};

// Dropping each own table from a fresh database makes it stand in for an older one. Opening it
// through a Session must add the tables back and keep the customer row already there.
void OwnTablesTest::olderDatabaseGainsThemOnOpen()
{
    test::TempDatabase t;
    for (const db::Table &own : db::ownTables())
        t.exec(QStringLiteral("DROP TABLE %1").arg(own.name));
    t.exec(QStringLiteral("INSERT INTO Clienti (Id, RS) VALUES (1, 'Rossi')"));
    Session session;
    QString error;
    QVERIFY2(session.openDatabase(t.path(), &error), qPrintable(error));
    const QStringList present = session.sharedDatabase().tables();
    // Names are compared ignoring case, so the check holds whatever case the driver reports them
    // in.
    for (const db::Table &own : db::ownTables())
        QVERIFY2(present.contains(own.name, Qt::CaseInsensitive), qPrintable(own.name));
    QSqlQuery q(session.sharedDatabase());
    QVERIFY(q.exec(QStringLiteral("SELECT RS FROM Clienti WHERE Id = 1")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Rossi"));
    // A second open finds them all and changes nothing.
    QVERIFY2(session.openDatabase(t.path(), &error), qPrintable(error));
}

// The first insert, with a code and a RiBa of 1, is accepted. Each later insert breaks one rule: a
// code that is not accepted, a RiBa of 2, an empty description, and a repeated description.
void OwnTablesTest::rulesHold()
{
    test::TempDatabase t;
    QSqlQuery q(t.db());
    QVERIFY(
        q.exec(QStringLiteral("INSERT INTO MetodiPagamento (Descrizione, CodiceMP, RiBa) VALUES ('A', 'MP05', 1)")));
    QVERIFY(!q.exec(QStringLiteral("INSERT INTO MetodiPagamento (Descrizione, CodiceMP) VALUES ('B', 'MP24')")));
    QVERIFY(!q.exec(QStringLiteral("INSERT INTO MetodiPagamento (Descrizione, RiBa) VALUES ('C', 2)")));
    QVERIFY(!q.exec(QStringLiteral("INSERT INTO MetodiPagamento (Descrizione) VALUES ('')")));
    QVERIFY(!q.exec(QStringLiteral("INSERT INTO MetodiPagamento (Descrizione) VALUES ('A')"))); // one row each
}

void OwnTablesTest::paymentMethodDefaults_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("riba");
    QTest::addColumn<QString>("code");
    // Ri.Ba. or riba at the start of the description, in any case, makes the default RiBa with
    // MP12. The same word further in, as in the last row, does not.
    QTest::newRow("Ri.Ba.") << "Ri.Ba. 30-60 gg f.m." << true << "MP12";
    QTest::newRow("RIBA any case") << "riba 90 gg" << true << "MP12";
    QTest::newRow("bank transfer") << "Bonifico bancario 30 gg" << false << "MP05";
    QTest::newRow("Ri.Ba. inside") << "Rimessa diretta, no Ri.Ba." << false << "MP05";
}

void OwnTablesTest::paymentMethodDefaults()
{
    QFETCH(QString, description);
    QFETCH(bool, riba);
    QFETCH(QString, code);
    test::TempDatabase t;
    QString error;
    QCOMPARE(db::paymentmethods::isRiba(t.db(), description, &error), riba);
    QCOMPARE(db::paymentmethods::code(t.db(), description, &error), code);
    // No row is saved, so these are the defaults, and reaching them leaves the error empty.
    QVERIFY(error.isEmpty());
}

void OwnTablesTest::savedMethodOverridesDefault()
{
    test::TempDatabase t;
    const QString d = QStringLiteral("Ri.Ba. 30 gg");
    // A RiBa of -1 leaves that flag to the default, so only the code is stored against the
    // description.
    QVERIFY(db::paymentmethods::save(t.db(), {d, QStringLiteral("MP05"), -1}));
    QCOMPARE(db::paymentmethods::code(t.db(), d), QStringLiteral("MP05"));
    QVERIFY(db::paymentmethods::isRiba(t.db(), d)); // still the default
    QVERIFY(db::paymentmethods::save(t.db(), {d, QStringLiteral("MP05"), 0}));
    QVERIFY(!db::paymentmethods::isRiba(t.db(), d));
    bool ok = false;
    // Saving the same description twice keeps a single row.
    QCOMPARE(db::paymentmethods::all(t.db(), &ok).size(), 1);
    QVERIFY(ok);
    // Both back to their default: the row goes.
    QVERIFY(db::paymentmethods::save(t.db(), {d, QString(), -1}));
    QVERIFY(db::paymentmethods::all(t.db(), &ok).isEmpty());
    // A failed read is an error, not the default.
    t.exec(QStringLiteral("DROP TABLE MetodiPagamento"));
    QString error;
    // With the table dropped, code returns an empty text and sets the error instead of falling
    // back to MP05.
    QCOMPARE(db::paymentmethods::code(t.db(), d, &error), QString());
    QVERIFY(!error.isEmpty());
}

// A line's Id is given again after the highest line is deleted: the nature
// the old line left must not pass to the new one; a copied line keeps its own.
void OwnTablesTest::lineNatureGoesWithItsLine()
{
    test::TempDatabase t;
    // This row plays the nature left behind by a deleted line whose Id 7 is about to be given
    // again.
    t.exec(QStringLiteral("INSERT INTO NatureRighe (IdRiga, Natura) VALUES (7, 'N2.2')"));
    const QVariantList values{QStringLiteral("3"),
                              0,
                              2026,
                              0,
                              QStringLiteral("AN"),
                              QStringLiteral("Anta"),
                              1.0,
                              0.0,
                              0.0,
                              QStringLiteral("Pezzi"),
                              0.0,
                              10.0,
                              0.0,
                              0.0};
    // insertLine is asked for Id 7 and must clear the stale nature, so the lookup below gives
    // null.
    QVERIFY(db::succeeded(db::ddtlines::insertLine(t.db(), values, 7)));
    auto nature = [&](qint64 id) {
        return db::firstValue(t.db(), QStringLiteral("SELECT Natura FROM NatureRighe WHERE IdRiga = ?"), {id});
    };
    QVERIFY(nature(7).isNull());
    t.exec(QStringLiteral("INSERT INTO NatureRighe (IdRiga, Natura) VALUES (7, 'N3.1')"));
    t.exec(QStringLiteral("INSERT INTO NatureRighe (IdRiga, Natura) VALUES (8, 'N4')"));
    QVERIFY(db::succeeded(db::ddtlines::copyLine(t.db(), 8, QStringLiteral("4"), 2026, 7)));
    QCOMPARE(nature(8).toString(), QStringLiteral("N3.1"));
}

QTEST_GUILESS_MAIN(OwnTablesTest)
#include "tst_owntables.moc"
