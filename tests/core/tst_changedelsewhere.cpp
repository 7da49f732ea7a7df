// A record saved from an editor while another desk changed or deleted it
// since the editor read it: the save refuses and writes nothing; a record
// left alone elsewhere saves. Two connections on the same database stand for
// the two desks.
#include "db/connection.h"
#include "db/rowsnapshot.h"
#include "documents/documentheader.h"
#include "documents/invoiceheader.h"
#include "fixtures.h"
#include "registry/customerform.h"
#include "testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <map>

using namespace brevano;

namespace {

enum class Outcome { Saved, Changed, Deleted, Other };

// What the editor of one kind does: reads the record as its window does and
// gives the save of a typed change ("qui" in the field probed).
using Save = std::function<Outcome(const QSqlDatabase &)>;
struct Kind {
    std::function<bool(const QSqlDatabase &)> add;
    std::function<Save(const QSqlDatabase &)> open;
    QString probe; // the stored value of the field the save changes
};

Outcome outcomeOf(db::StoredChange elsewhere, bool saved)
{
    switch (elsewhere) {
    case db::StoredChange::Changed: return Outcome::Changed;
    case db::StoredChange::Deleted: return Outcome::Deleted;
    case db::StoredChange::Unread: return Outcome::Other;
    case db::StoredChange::None: break;
    }
    return saved ? Outcome::Saved : Outcome::Other;
}

const std::map<QString, Kind> &kinds()
{
    static const std::map<QString, Kind> all{
        {QStringLiteral("cliente"),
         {[](const QSqlDatabase &db) {
              test::CustomerRow row{1, QStringLiteral("Rossi")};
              row.pi = row.indirizzo = row.cap = row.citta = row.telefono = row.email = row.art9 = "-";
              row.note = "prima";
              row.pagamento = "Rimessa diretta~30~~";
              return test::addCustomer(db, row);
          },
          [](const QSqlDatabase &db) -> Save {
              registry::CustomerForm f;
              f.editedId = 1;
              if (!registry::snapshotCustomer(db, 1, &f.loaded, nullptr))
                  return {};
              const auto c = registry::findCustomer(db, 1);
              if (!c)
                  return {};
              f.rs = c->rs;
              f.pi = f.indirizzo = f.cap = f.citta = f.telefono = f.email = f.art9 = QStringLiteral("-");
              f.pagamento = QStringLiteral("Rimessa diretta");
              f.sca1 = QStringLiteral("30");
              f.note = QStringLiteral("qui");
              return [f](const QSqlDatabase &db) {
                  test::RecordingStatusLine status;
                  switch (registry::saveCustomer(db, f, status, f.rs).outcome) {
                  case registry::CustomerSave::Updated: return Outcome::Saved;
                  case registry::CustomerSave::ChangedElsewhere: return Outcome::Changed;
                  case registry::CustomerSave::DeletedElsewhere: return Outcome::Deleted;
                  default: return Outcome::Other;
                  }
              };
          },
          QStringLiteral("SELECT note FROM Clienti WHERE Id = 1")}},
        {QStringLiteral("DDT"),
         {[](const QSqlDatabase &db) {
              return test::addCustomer(db, 1, QStringLiteral("Rossi"))
                     && test::addDdt(db, {QStringLiteral("5"), 0, 1, QStringLiteral("2026-03-10"), 2026, 0, {},
                                          QStringLiteral("prima")});
          },
          [](const QSqlDatabase &db) -> Save {
              const documents::OpenedDocument d = documents::openDocument(db, QStringLiteral("5"), {2026, 3, 10});
              if (!d.found)
                  return {};
              documents::DocumentHeader h = d.header;
              h.note = QStringLiteral("qui");
              return [h, loaded = d.loaded](const QSqlDatabase &db) {
                  test::RecordingStatusLine status;
                  const documents::SaveResult r =
                      documents::ddt::aggiorna(db, h, QStringLiteral("5"), status, loaded);
                  return outcomeOf(r.elsewhere, r.saved);
              };
          },
          QStringLiteral("SELECT note FROM DDT")}},
        {QStringLiteral("fattura"),
         {[](const QSqlDatabase &db) {
              return test::addCustomer(db, 1, QStringLiteral("Rossi"))
                     && test::addInvoice(db, {7, QStringLiteral("2026-04-01"), 2026, QStringLiteral("Rimessa diretta"),
                                              0.0, 1, QStringLiteral("prima")});
          },
          [](const QSqlDatabase &db) -> Save {
              const documents::OpenedInvoice o = documents::openInvoice(db, 7, 2026);
              if (!o.found)
                  return {};
              documents::InvoiceHeader h = o.header;
              h.note = QStringLiteral("qui");
              return [h, loaded = o.loaded](const QSqlDatabase &db) {
                  const documents::InvoiceSave r = documents::invoice::aggiorna(db, h, QStringLiteral("7"), loaded);
                  return outcomeOf(r.elsewhere, r.saved);
              };
          },
          QStringLiteral("SELECT note FROM Fatture")}},
    };
    return all;
}

bool execOn(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

} // namespace

class TestChangedElsewhere : public QObject {
    Q_OBJECT
private slots:
    void save_data();
    void save();
    void snapshotValues_data();
    void snapshotValues();
    void undeclaredNames();
};

void TestChangedElsewhere::save_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("elsewhere"); // run at the other desk after the editor opened
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("stored"); // the probed value afterwards

    const auto saved = int(Outcome::Saved), changed = int(Outcome::Changed), deleted = int(Outcome::Deleted);
    const QString qui = QStringLiteral("qui"), altrove = QStringLiteral("altrove");
    QTest::newRow("cliente intatto") << "cliente" << "" << saved << qui;
    QTest::newRow("cliente cambiato") << "cliente" << "UPDATE Clienti SET note = 'altrove'" << changed << altrove;
    QTest::newRow("cliente: solo maiuscole") << "cliente" << "UPDATE Clienti SET RS = 'ROSSI'" << changed
                                             << "prima";
    QTest::newRow("cliente: cambiato e rimesso") << "cliente"
                                                 << "UPDATE Clienti SET note = 'x'; UPDATE Clienti SET note = 'prima'"
                                                 << saved << qui;
    QTest::newRow("cliente: banca aggiunta")
        << "cliente" << "INSERT INTO BancheClienti (IdCliente, ABI, CAB, Banca) VALUES (1, '03069', '01234', 'B')"
        << changed << "prima";
    QTest::newRow("cliente eliminato") << "cliente" << "DELETE FROM Clienti" << deleted << QString();
    QTest::newRow("altro cliente cambiato")
        << "cliente"
        << "INSERT INTO Clienti (Id, RS, PI, Indirizzo, CAP, Citta, Telefono, email, Pagamento, note, art9) "
           "VALUES (2, 'Verdi', '-', '-', '-', '-', '-', '-', '-', '-', '-')"
        << saved << qui;

    QTest::newRow("DDT intatto") << "DDT" << "" << saved << qui;
    QTest::newRow("DDT cambiato") << "DDT" << "UPDATE DDT SET note = 'altrove'" << changed << altrove;
    QTest::newRow("DDT: data cambiata") << "DDT" << "UPDATE DDT SET Data = '2026-03-11'" << changed << "prima";
    QTest::newRow("DDT rinumerato") << "DDT" << "UPDATE DDT SET Numero = '6'" << changed << "prima";
    QTest::newRow("DDT eliminato") << "DDT" << "DELETE FROM DDT" << deleted << QString();

    QTest::newRow("fattura intatta") << "fattura" << "" << saved << qui;
    QTest::newRow("fattura cambiata") << "fattura" << "UPDATE Fatture SET note = 'altrove'" << changed << altrove;
    QTest::newRow("fattura: pagamento cambiato")
        << "fattura" << "UPDATE Fatture SET Metodo = 'Bonifico'" << changed << "prima";
    // Pagata follows the instalments paid, which the save sums again.
    QTest::newRow("fattura: rata pagata altrove") << "fattura" << "UPDATE Fatture SET Pagata = 5" << saved << qui;
    QTest::newRow("fattura eliminata") << "fattura" << "DELETE FROM Fatture" << deleted << QString();
}

void TestChangedElsewhere::save()
{
    QFETCH(QString, kind);
    QFETCH(QString, elsewhere);
    QFETCH(int, expected);
    QFETCH(QString, stored);

    test::TempDatabase t;
    const Kind &k = kinds().at(kind);
    QVERIFY(k.add(t.db()));
    const Save saveHere = k.open(t.db());
    QVERIFY(saveHere);

    db::ScopedConnection otherDesk(t.path());
    QVERIFY2(otherDesk.isOpen(), qPrintable(otherDesk.error()));
    for (const QString &sql : elsewhere.split(u';', Qt::SkipEmptyParts))
        QVERIFY(execOn(otherDesk.database(), sql.trimmed()));

    QCOMPARE(int(saveHere(t.db())), expected);
    // Seen from the other desk: what the save left.
    QSqlQuery q(otherDesk.database());
    QVERIFY(q.exec(k.probe));
    QCOMPARE(q.next() ? q.value(0).toString() : QString(), stored);
}

void TestChangedElsewhere::snapshotValues_data()
{
    // A value stored again at the other desk: the same value is no change,
    // the least different one is.
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<int>("expected");
    QTest::newRow("same double") << "UPDATE Listino SET Prezzo = 0.1" << int(db::StoredChange::None);
    QTest::newRow("next double") << "UPDATE Listino SET Prezzo = 0.10000000000000002" << int(db::StoredChange::Changed);
    QTest::newRow("same text") << "UPDATE Listino SET note = 'n'" << int(db::StoredChange::None);
    QTest::newRow("null text") << "UPDATE Listino SET note = NULL" << int(db::StoredChange::Changed);
    QTest::newRow("row added") << "INSERT INTO Listino (CO, Descrizione) VALUES ('A1', 'altro')"
                               << int(db::StoredChange::Changed);
    QTest::newRow("row of another key") << "INSERT INTO Listino (CO, Descrizione) VALUES ('B1', 'altro')"
                                        << int(db::StoredChange::None);
    QTest::newRow("one of two rows gone") << "DELETE FROM Listino WHERE Idcliente = 3" << int(db::StoredChange::Changed);
    QTest::newRow("all gone") << "DELETE FROM Listino" << int(db::StoredChange::Deleted);
}

void TestChangedElsewhere::snapshotValues()
{
    QFETCH(QString, elsewhere);
    QFETCH(int, expected);
    test::TempDatabase t;
    test::ArticleRow base{QStringLiteral("A1")};
    base.descrizione = QStringLiteral("Vite");
    base.prezzo = 0.1;
    base.note = QStringLiteral("n");
    QVERIFY(test::addArticle(t.db(), base));
    base.idCliente = 3;
    QVERIFY(test::addArticle(t.db(), base));

    db::RowSnapshot snapshot;
    QString error;
    QVERIFY2(snapshot.add(t.db(), QStringLiteral("Listino"), {QStringLiteral("CO")}, {QStringLiteral("A1")}, &error),
             qPrintable(error));
    QVERIFY(snapshot.found());
    db::ScopedConnection otherDesk(t.path());
    QVERIFY(execOn(otherDesk.database(), elsewhere));
    QCOMPARE(int(snapshot.compare(t.db(), &error)), expected);
}

void TestChangedElsewhere::undeclaredNames()
{
    test::TempDatabase t;
    db::RowSnapshot snapshot;
    QString error;
    QVERIFY(!snapshot.add(t.db(), QStringLiteral("sqlite_master"), {QStringLiteral("name")}, {1}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!snapshot.add(t.db(), QStringLiteral("Clienti"), {QStringLiteral("Id; DROP TABLE Clienti")}, {1},
                          &error));
    QVERIFY(!snapshot.add(t.db(), QStringLiteral("Clienti"), {QStringLiteral("Id")}, {1}, &error,
                          {QStringLiteral("nessuna")}));
    QVERIFY(snapshot.isEmpty());
}

QTEST_GUILESS_MAIN(TestChangedElsewhere)
#include "tst_changedelsewhere.moc"
