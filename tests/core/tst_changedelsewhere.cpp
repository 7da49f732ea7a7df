// A record saved from an editor while another desk changed or deleted it
// since the editor read it: the save refuses and writes nothing; a record
// left alone elsewhere saves. Two connections on the same database stand for
// the two desks.
#include "db/connection.h"
#include "db/rowsnapshot.h"
#include "documents/documentheader.h"
#include "documents/invoiceheader.h"
#include "documents/ledger.h"
#include "documents/receipt.h"
#include "fixtures.h"
#include "registry/articleform.h"
#include "registry/customerform.h"
#include "registry/customerregister.h"
#include "registry/supplierduedates.h"
#include "registry/supplierform.h"
#include "testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <map>

using namespace brevano;

namespace {

// The four results every editor's save is reduced to, so one int column can hold the expected
// result for any kind; Other stands for anything that is neither a save nor a detected change or
// deletion, such as a failed write.
enum class Outcome { Saved, Changed, Deleted, Other };

// What the editor of one kind does: reads the record as its window does and
// gives the save of a typed change ("qui" in the field probed).
using Save = std::function<Outcome(const QSqlDatabase &)>;
// One editor's recipe. add seeds the record at the editor's connection. open reads it as the
// window would and returns the save to run later, or an empty Save when the read fails. probe is
// run afterwards at the other connection to see what was stored.
struct Kind {
    std::function<bool(const QSqlDatabase &)> add;
    std::function<Save(const QSqlDatabase &)> open;
    QString probe; // the stored value of the field the save changes, "~" aside
};

// Reduces a document save's report to an Outcome. A change or deletion detected elsewhere wins
// over the saved flag, and Unread, a snapshot that could not be compared, counts as Other. Only
// None lets the saved flag decide between Saved and Other.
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

// Built once, on the first call, as a function-local static; the keys are the kind names used in
// the data rows, and kinds().at throws std::out_of_range for a name missing here. Each open lambda
// captures its form and snapshot by value, so the save compares against the state read before the
// other desk acted.
const std::map<QString, Kind> &kinds()
{
    static const std::map<QString, Kind> all{
        {QStringLiteral("cliente"),
         {[](const QSqlDatabase &db) {
              // Every field but note is set to "-" so the form below can repeat them exactly;
              // "prima" is the note that rows expecting a refused save still find afterwards.
              test::CustomerRow row{1, QStringLiteral("Rossi")};
              row.pi = row.indirizzo = row.cap = row.citta = row.telefono = row.email = row.art9 = "-";
              row.note = "prima";
              row.pagamento = "Rimessa diretta~30~~";
              return test::addCustomer(db, row);
          },
          [](const QSqlDatabase &db) -> Save {
              registry::CustomerForm f;
              f.editedId = 1;
              // The snapshot is taken before the row is read into the form; if either read fails,
              // the empty Save makes QVERIFY(saveHere) fail the row.
              if (!registry::snapshotCustomer(db, 1, &f.loaded, nullptr))
                  return {};
              const auto c = registry::findCustomer(db, 1);
              if (!c)
                  return {};
              f.rs = c->rs;
              // These repeat the stored values, with the payment "Rimessa diretta~30~~" given as
              // pagamento plus sca1, so that note is the only field the save changes.
              f.pi = f.indirizzo = f.cap = f.citta = f.telefono = f.email = f.art9 = QStringLiteral("-");
              f.pagamento = QStringLiteral("Rimessa diretta");
              f.sca1 = QStringLiteral("30");
              f.note = QStringLiteral("qui");
              // Captured by copy: the returned Save runs only after the other desk's statements,
              // still holding the snapshot read here.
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
              // DDT number "5" of 2026-03-10 with note "prima" for customer 1; open finds it by
              // that number and date, which the renumbering and redating rows then change under
              // it.
              return test::addCustomer(db, 1, QStringLiteral("Rossi"))
                     && test::addDdt(db, {QStringLiteral("5"),
                                          0,
                                          1,
                                          QStringLiteral("2026-03-10"),
                                          2026,
                                          0,
                                          {},
                                          QStringLiteral("prima")});
          },
          [](const QSqlDatabase &db) -> Save {
              // The date {2026, 3, 10} must match the stored "2026-03-10", or found is false and
              // the row fails before the other desk acts.
              const documents::OpenedDocument d = documents::openDocument(db, QStringLiteral("5"), {2026, 3, 10});
              if (!d.found)
                  return {};
              documents::DocumentHeader h = d.header;
              h.note = QStringLiteral("qui");
              return [h, loaded = d.loaded](const QSqlDatabase &db) {
                  test::RecordingStatusLine status;
                  // The number text "5" is the one read above, so a DDT renumbered to 6 elsewhere
                  // is no longer the document this save targets.
                  const documents::SaveResult r = documents::ddt::aggiorna(db, h, QStringLiteral("5"), status, loaded);
                  return outcomeOf(r.elsewhere, r.saved);
              };
          },
          QStringLiteral("SELECT note FROM DDT")}},
        {QStringLiteral("fattura"),
         {[](const QSqlDatabase &db) {
              // Invoice 7 of 2026 paid by "Rimessa diretta" with note "prima"; openInvoice finds
              // it by number 7 and year 2026.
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
        {QStringLiteral("fornitore"),
         {[](const QSqlDatabase &db) {
              // Supplier 1 with "-" in every contact field and note "prima", the same values the
              // form below writes back except note.
              return test::addSupplier(db, {1, QStringLiteral("F"), QStringLiteral("Bianchi"), "-", "-", "-", "-", "-",
                                            "-", QStringLiteral("prima")});
          },
          [](const QSqlDatabase &db) -> Save {
              const registry::LoadedSupplier loaded = registry::loadSupplier(db, 1);
              if (!loaded.row)
                  return {};
              registry::SupplierForm f;
              f.rs = loaded.row->rs;
              f.pi = f.indirizzo = f.cap = f.citta = f.telefono = f.email = QStringLiteral("-");
              f.note = QStringLiteral("qui");
              // isNew false with editedId 1 makes the save an update of the supplier read, checked
              // against loaded.
              f.isNew = false;
              f.editedId = 1;
              f.loaded = loaded.snapshot;
              return [f](const QSqlDatabase &db) {
                  switch (registry::saveSupplier(db, f).outcome) {
                  case registry::SupplierSaveOutcome::Updated: return Outcome::Saved;
                  case registry::SupplierSaveOutcome::ChangedElsewhere: return Outcome::Changed;
                  case registry::SupplierSaveOutcome::DeletedElsewhere: return Outcome::Deleted;
                  default: return Outcome::Other;
                  }
              };
          },
          QStringLiteral("SELECT note FROM Fornitori")}},
        {QStringLiteral("articolo"),
         {[](const QSqlDatabase &db) {
              // Article A1 of supplier 1 with cost 1.5, price 2.75, VAT 20, note "prima", unit
              // Pezzi and stock 12. The form below repeats them as typed text, with a decimal
              // comma ("1,50", "2,75"), so only note differs. The probe reads only the row whose
              // Idcliente is NULL.
              return test::addSupplier(db, {1, QStringLiteral("F"), QStringLiteral("Ferramenta")})
                     && test::addArticle(db, {"A1", "Vite", 1, 1.5, 2.75, 20, "prima", {}, 0, "Pezzi", 12});
          },
          [](const QSqlDatabase &db) -> Save {
              const registry::LoadedArticle loaded = registry::loadArticle(db, QStringLiteral("A1"));
              if (!loaded.row)
                  return {};
              registry::ArticleForm f;
              f.codice = f.loadedCode = loaded.row->code;
              f.descrizione = f.loadedDescription = loaded.row->description;
              f.fornitore = loaded.row->supplier;
              f.idFornitore = 1;
              f.costo = QStringLiteral("1,50");
              f.prezzo = QStringLiteral("2,75");
              f.iva = QStringLiteral("20");
              f.note = QStringLiteral("qui");
              f.valoreMinimo = QStringLiteral("0");
              f.unita = QStringLiteral("Pezzi");
              f.attuali = QStringLiteral("12");
              f.loaded = loaded.snapshot;
              // mutable lets the captured copy of f be modified inside the call; every call of
              // this Save works on the same captured copy.
              return [f](const QSqlDatabase &db) mutable {
                  test::RecordingStatusLine status;
                  switch (registry::saveArticle(db, f, status).outcome) {
                  case registry::ArticleSaveOutcome::Saved: return Outcome::Saved;
                  case registry::ArticleSaveOutcome::ChangedElsewhere: return Outcome::Changed;
                  case registry::ArticleSaveOutcome::DeletedElsewhere: return Outcome::Deleted;
                  default: return Outcome::Other;
                  }
              };
          },
          QStringLiteral("SELECT note FROM Listino WHERE Idcliente IS NULL")}},
        {QStringLiteral("pagamento"),
         {[](const QSqlDatabase &db) { return test::addPaymentTerm(db, 1, QStringLiteral("prima")); },
          [](const QSqlDatabase &db) -> Save {
              // Payment term 1 described "prima"; a failed read leaves descrizione empty and the
              // row fails on the empty Save.
              const registry::LoadedPaymentTerm loaded = registry::loadPaymentTerm(db, 1);
              if (!loaded.descrizione)
                  return {};
              return [snapshot = loaded.snapshot](const QSqlDatabase &db) {
                  // The new value is description "qui" with three empty parts. These are stored
                  // with "~" separators, which save strips before comparing the probe.
                  switch (registry::aggiornaPagamento(db, 1, {QStringLiteral("qui"), {}, {}, {}}, snapshot, nullptr)) {
                  case registry::PaymentTermSave::Saved: return Outcome::Saved;
                  case registry::PaymentTermSave::ChangedElsewhere: return Outcome::Changed;
                  case registry::PaymentTermSave::DeletedElsewhere: return Outcome::Deleted;
                  default: return Outcome::Other;
                  }
              };
          },
          QStringLiteral("SELECT Descrizione FROM Pagamenti")}},
        {QStringLiteral("ricevuta"),
         {[](const QSqlDatabase &db) {
              // Receipt 4 of 2026 with one line: "prima", quantity 1, amount 10.0, VAT 8.2, total
              // 10.0.
              test::ReceiptRow row{4, 2026, QStringLiteral("2026-05-02"), QStringLiteral("-")};
              row.descr0 = QStringLiteral("prima");
              row.q0 = 1;
              row.importo0 = 10.0;
              row.iva0 = 8.2;
              row.totale0 = 10.0;
              return test::addReceipt(db, row);
          },
          [](const QSqlDatabase &db) -> Save {
              const std::optional<documents::Receipt> r = documents::loadReceipt(db, 4, 2026);
              if (!r)
                  return {};
              documents::ReceiptSave entry;
              entry.numberText = QStringLiteral("4");
              entry.date = r->date;
              // Every line is copied as the window holds it, the amount turned to text with
              // QString::number, so only the first line's description changes.
              for (int k = 0; k < documents::kReceiptLines; ++k)
                  entry.lines[k] = {r->lines[k].descr, r->lines[k].quantity, r->lines[k].unitPrice,
                                    QString::number(r->lines[k].amount)};
              entry.lines[0].descr = QStringLiteral("qui");
              // opened carries the number and year read, and loaded the snapshot taken with them.
              entry.opened = std::make_pair(qint64(4), 2026);
              entry.loaded = r->snapshot;
              return [entry](const QSqlDatabase &db) {
                  test::ScriptedDialogs dialogs; // "No" to the question
                  // The receipt save reports a change or deletion only through a dialog. The
                  // result is therefore told by the single text shown, either the changed question
                  // or the deleted message for the receipt noun. No dialog or more than one counts
                  // as Other.
                  if (documents::saveReceipt(db, dialogs, entry).saved)
                      return Outcome::Saved;
                  if (dialogs.shown.size() != 1)
                      return Outcome::Other;
                  if (dialogs.shown[0].text == db::changedElsewhereQuestion(documents::kReceiptNoun))
                      return Outcome::Changed;
                  if (dialogs.shown[0].text == db::deletedElsewhereMessage(documents::kReceiptNoun))
                      return Outcome::Deleted;
                  return Outcome::Other;
              };
          },
          QStringLiteral("SELECT descr0 FROM Ricevute")}},
        {QStringLiteral("movimento"),
         {[](const QSqlDatabase &db) {
              // Customer instalment 3 of 2026, due 2026-06-01, amount 10.0, state "Insoluto",
              // description "prima"; read back below as a Customers ledger movement from Scadenze.
              return test::addInstalment(db, {3, 2026, 0, 1, QStringLiteral("2026-06-01"), 10.0,
                                              QStringLiteral("Insoluto"), QStringLiteral("prima")});
          },
          [](const QSqlDatabase &db) -> Save {
              const documents::LoadedMovement loaded =
                  documents::loadLedgerMovement(db, documents::LedgerKind::Customers, 3);
              if (!loaded.row)
                  return {};
              // The edit is built from the row just read, so every field but description keeps its
              // stored value.
              documents::LedgerMovementEdit e = documents::editOf(*loaded.row, 1);
              e.description = QStringLiteral("qui");
              e.loaded = loaded.snapshot;
              return [e](const QSqlDatabase &db) {
                  switch (documents::saveLedgerMovement(db, documents::LedgerKind::Customers, e)) {
                  case documents::LedgerOutcome::Done: return Outcome::Saved;
                  case documents::LedgerOutcome::ChangedElsewhere: return Outcome::Changed;
                  case documents::LedgerOutcome::DeletedElsewhere: return Outcome::Deleted;
                  default: return Outcome::Other;
                  }
              };
          },
          QStringLiteral("SELECT Descrizione FROM Scadenze")}},
        {QStringLiteral("scadenza fornitore"),
         {[](const QSqlDatabase &db) {
              // Supplier due date 5, value date 2026-06-01, due 2026-06-30, amount 10.0, state
              // "Insoluto", description "prima".
              return test::addSupplierDueDate(db, {5, 0, 2026, 0, 1, QStringLiteral("2026-06-01"),
                                                   QStringLiteral("2026-06-30"), 10.0, QStringLiteral("Insoluto"),
                                                   QStringLiteral("prima")});
          },
          [](const QSqlDatabase &db) -> Save {
              // Only the id of the listed row is filled in; that is enough here for
              // loadSupplierMovement to read row 5.
              registry::SupplierDueDateRow listed;
              listed.id = 5;
              const registry::LoadedSupplierMovement loaded = registry::loadSupplierMovement(db, listed);
              if (!loaded.row)
                  return {};
              registry::SupplierMovementEdit e;
              e.id = 5;
              e.valueDate = loaded.row->valueDate;
              e.dueDate = loaded.row->dueDate;
              // "10" is the stored 10.0 as typed, so the amount is not a change.
              e.amountText = QStringLiteral("10");
              e.stato = loaded.row->stato;
              e.description = QStringLiteral("qui");
              e.loaded = loaded.snapshot;
              return [e](const QSqlDatabase &db) {
                  switch (registry::updateSupplierMovement(db, e)) {
                  case registry::MovementSaveOutcome::Saved: return Outcome::Saved;
                  case registry::MovementSaveOutcome::ChangedElsewhere: return Outcome::Changed;
                  case registry::MovementSaveOutcome::DeletedElsewhere: return Outcome::Deleted;
                  default: return Outcome::Other;
                  }
              };
          },
          QStringLiteral("SELECT Descrizione FROM ScadenzeF")}},
    };
    return all;
}

// Runs a single statement at the given connection and prints the statement with the driver's error
// text on failure, so a failing data row shows which SQL broke; save splits cells holding several
// statements before calling it.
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

// Rows expecting a refused save expect the other desk's value, "altrove", or the untouched
// "prima". Rows expecting a deletion expect an empty string, since the probe then finds no row.
void TestChangedElsewhere::save_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("elsewhere"); // run at the other desk after the editor opened
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("stored"); // the probed value afterwards

    // Outcomes are stored as int so the column needs no metatype registration for the enum class.
    const auto saved = int(Outcome::Saved), changed = int(Outcome::Changed), deleted = int(Outcome::Deleted);
    const QString qui = QStringLiteral("qui"), altrove = QStringLiteral("altrove");
    QTest::newRow("cliente intatto") << "cliente"
                                     << "" << saved << qui;
    QTest::newRow("cliente cambiato") << "cliente"
                                      << "UPDATE Clienti SET note = 'altrove'" << changed << altrove;
    // A case-only change to RS still counts, so stored text is compared exactly, not
    // case-insensitively.
    QTest::newRow("cliente: solo maiuscole") << "cliente"
                                             << "UPDATE Clienti SET RS = 'ROSSI'" << changed << "prima";
    // Expected Saved: the other desk's value is put back before the save, and only the stored
    // values at save time are compared with what the editor read.
    QTest::newRow("cliente: cambiato e rimesso")
        << "cliente"
        << "UPDATE Clienti SET note = 'x'; UPDATE Clienti SET note = 'prima'" << saved << qui;
    // Expected Changed: a bank row added for customer 1 counts as a change to that customer even
    // though Clienti is untouched.
    QTest::newRow("cliente: banca aggiunta")
        << "cliente"
        << "INSERT INTO BancheClienti (IdCliente, ABI, CAB, Banca) VALUES (1, '03069', '01234', 'B')" << changed
        << "prima";
    QTest::newRow("cliente eliminato") << "cliente"
                                       << "DELETE FROM Clienti" << deleted << QString();
    // A new customer 2 leaves customer 1 as read, so the save goes through.
    QTest::newRow("altro cliente cambiato")
        << "cliente"
        << "INSERT INTO Clienti (Id, RS, PI, Indirizzo, CAP, Citta, Telefono, email, Pagamento, note, art9) "
           "VALUES (2, 'Verdi', '-', '-', '-', '-', '-', '-', '-', '-', '-')"
        << saved << qui;

    QTest::newRow("DDT intatto") << "DDT"
                                 << "" << saved << qui;
    QTest::newRow("DDT cambiato") << "DDT"
                                  << "UPDATE DDT SET note = 'altrove'" << changed << altrove;
    // A new date or number is a change, and the refused save leaves the note at "prima".
    QTest::newRow("DDT: data cambiata") << "DDT"
                                        << "UPDATE DDT SET Data = '2026-03-11'" << changed << "prima";
    QTest::newRow("DDT rinumerato") << "DDT"
                                    << "UPDATE DDT SET Numero = '6'" << changed << "prima";
    QTest::newRow("DDT eliminato") << "DDT"
                                   << "DELETE FROM DDT" << deleted << QString();

    QTest::newRow("fattura intatta") << "fattura"
                                     << "" << saved << qui;
    QTest::newRow("fattura cambiata") << "fattura"
                                      << "UPDATE Fatture SET note = 'altrove'" << changed << altrove;
    // The payment method changed elsewhere refuses the save, unlike Pagata in the next row.
    QTest::newRow("fattura: pagamento cambiato") << "fattura"
                                                 << "UPDATE Fatture SET Metodo = 'Bonifico'" << changed << "prima";
    // Pagata follows the instalments paid, which the save sums again.
    QTest::newRow("fattura: rata pagata altrove") << "fattura"
                                                  << "UPDATE Fatture SET Pagata = 5" << saved << qui;
    QTest::newRow("fattura eliminata") << "fattura"
                                       << "DELETE FROM Fatture" << deleted << QString();

    // The other editors, each: left alone, changed, deleted.
    const struct {
        // Kinds whose only rows are the three made below, with the table and the column their
        // probe reads.
        const char *kind, *table, *column;
    } others[] = {{"fornitore", "Fornitori", "note"},        {"articolo", "Listino", "note"},
                  {"pagamento", "Pagamenti", "Descrizione"}, {"ricevuta", "Ricevute", "descr0"},
                  {"movimento", "Scadenze", "Descrizione"},  {"scadenza fornitore", "ScadenzeF", "Descrizione"}};
    for (const auto &o : others) {
        const QString table = QLatin1String(o.table);
        // addRow formats the kind into the row name, e.g. "fornitore intatto"; each kind gets a
        // row left alone, one with the probed column set to "altrove", and one with its table
        // emptied.
        QTest::addRow("%s intatto", o.kind) << o.kind << "" << saved << qui;
        QTest::addRow("%s cambiato", o.kind)
            << o.kind << QStringLiteral("UPDATE %1 SET %2 = 'altrove'").arg(table, QLatin1String(o.column)) << changed
            << altrove;
        QTest::addRow("%s eliminato", o.kind)
            << o.kind << QStringLiteral("DELETE FROM %1").arg(table) << deleted << QString();
    }
    // A customer price for A1 (Idcliente 5) does not count as a change to the general article row,
    // so the save goes through.
    QTest::newRow("articolo: prezzo cliente aggiunto")
        << "articolo"
        << "INSERT INTO Listino (CO, Descrizione, Prezzo, Idcliente) VALUES ('A1', 'Vite', 2, 5)" << saved << qui;
    // A changed due date refuses the save even though the description is untouched.
    QTest::newRow("movimento: altra data") << "movimento"
                                           << "UPDATE Scadenze SET Scadenza = '2026-06-02'" << changed << "prima";
}

// The order matters: seed and read at the editor's connection, then run the other desk's SQL at a
// second connection, then save at the first. The stored value is read back from the second
// connection.
void TestChangedElsewhere::save()
{
    QFETCH(QString, kind);
    QFETCH(QString, elsewhere);
    QFETCH(int, expected);
    QFETCH(QString, stored);

    // A fresh database per data row keeps one row's writes out of the next.
    test::TempDatabase t;
    const Kind &k = kinds().at(kind);
    QVERIFY(k.add(t.db()));
    const Save saveHere = k.open(t.db());
    QVERIFY(saveHere);

    // A second connection to the same database file stands for the other desk.
    db::ScopedConnection otherDesk(t.path());
    QVERIFY2(otherDesk.isOpen(), qPrintable(otherDesk.error()));
    // SkipEmptyParts makes an empty cell run nothing, as in the rows left alone, while "a; b" runs
    // both statements in order.
    for (const QString &sql : elsewhere.split(u';', Qt::SkipEmptyParts))
        QVERIFY(execOn(otherDesk.database(), sql.trimmed()));

    QCOMPARE(int(saveHere(t.db())), expected);
    // Seen from the other desk: what the save left.
    QSqlQuery q(otherDesk.database());
    QVERIFY(q.exec(k.probe));
    // (A payment term is stored with the "~" of its empty day counts.)
    QCOMPARE(q.next() ? q.value(0).toString().remove(u'~') : QString(), stored);
}

// Compares a snapshot of both Listino rows keyed A1, one general and one for customer 3, after one
// write at the other desk.
void TestChangedElsewhere::snapshotValues_data()
{
    // A value stored again at the other desk: the same value is no change,
    // the least different one is.
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<int>("expected");
    QTest::newRow("same double") << "UPDATE Listino SET Prezzo = 0.1" << int(db::StoredChange::None);
    // 0.10000000000000002 is the next double above 0.1, so values are compared exactly, with no
    // tolerance.
    QTest::newRow("next double") << "UPDATE Listino SET Prezzo = 0.10000000000000002" << int(db::StoredChange::Changed);
    QTest::newRow("same text") << "UPDATE Listino SET note = 'n'" << int(db::StoredChange::None);
    // NULL differs from the stored 'n', so a null is not taken as equal to text.
    QTest::newRow("null text") << "UPDATE Listino SET note = NULL" << int(db::StoredChange::Changed);
    // A new row with the snapshot's key A1 changes it, while a row keyed B1 does not.
    QTest::newRow("row added") << "INSERT INTO Listino (CO, Descrizione) VALUES ('A1', 'altro')"
                               << int(db::StoredChange::Changed);
    QTest::newRow("row of another key") << "INSERT INTO Listino (CO, Descrizione) VALUES ('B1', 'altro')"
                                        << int(db::StoredChange::None);
    // Removing one of the two A1 rows is Changed; Deleted is expected only when no row with the
    // key is left.
    QTest::newRow("one of two rows gone")
        << "DELETE FROM Listino WHERE Idcliente = 3" << int(db::StoredChange::Changed);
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
    // The same article again with idCliente 3 gives a second Listino row with CO A1.
    base.idCliente = 3;
    QVERIFY(test::addArticle(t.db(), base));

    db::RowSnapshot snapshot;
    QString error;
    // The snapshot takes every Listino row whose CO is A1; found() then confirms at least one row
    // was read.
    QVERIFY2(snapshot.add(t.db(), QStringLiteral("Listino"), {QStringLiteral("CO")}, {QStringLiteral("A1")}, &error),
             qPrintable(error));
    QVERIFY(snapshot.found());
    db::ScopedConnection otherDesk(t.path());
    QVERIFY(execOn(otherDesk.database(), elsewhere));
    // Compared from the editor's connection after the other desk's write.
    QCOMPARE(int(snapshot.compare(t.db(), &error)), expected);
}

// add fails for a system table, for a column name with SQL appended, and for a sixth argument
// listing "nessuna". The first failure fills error, and after all three the snapshot is still
// empty, so a refused add leaves nothing behind.
void TestChangedElsewhere::undeclaredNames()
{
    test::TempDatabase t;
    db::RowSnapshot snapshot;
    QString error;
    QVERIFY(!snapshot.add(t.db(), QStringLiteral("sqlite_master"), {QStringLiteral("name")}, {1}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!snapshot.add(t.db(), QStringLiteral("Clienti"), {QStringLiteral("Id; DROP TABLE Clienti")}, {1}, &error));
    QVERIFY(!snapshot.add(t.db(), QStringLiteral("Clienti"), {QStringLiteral("Id")}, {1}, &error,
                          {QStringLiteral("nessuna")}));
    QVERIFY(snapshot.isEmpty());
}

// QTEST_GUILESS_MAIN runs the test under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestChangedElsewhere)
#include "tst_changedelsewhere.moc"
