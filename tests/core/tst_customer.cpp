// Customers: validation, code assignment, saving, searching, deleting, art9.
#include "fixtures.h"
#include "registry/customer.h"
#include "registry/customerform.h"
#include "registry/customerregister.h"
#include "registry/customersearch.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::registry;

namespace {

// Fills every text column with "-" and the payment with "-~~~", and takes the VAT number from pi,
// by default "-". A failed insert is recorded as a failure, but QVERIFY only returns from this
// helper, so the calling test goes on.
void addCustomer(test::TempDatabase &t, qint64 id, const QString &rs, const QString &pi = QStringLiteral("-"))
{
    test::CustomerRow row{id, rs, pi};
    row.indirizzo = row.cap = row.citta = row.telefono = row.email = row.note = row.art9 = "-";
    row.pagamento = "-~~~";
    QVERIFY(test::addCustomer(t.db(), row));
}

// A new-customer form (no editedId, no chosen code) that controlloCliente accepts. Its note
// "-\r\n" equals customerFieldDefault(Note). cancelQuestion counts its bytes.
CustomerForm validForm()
{
    CustomerForm f;
    f.rs = QStringLiteral("Bianchi");
    f.pi = f.indirizzo = f.cap = f.citta = f.telefono = f.email = f.pagamento = QStringLiteral("-");
    f.note = QStringLiteral("-\r\n");
    return f;
}

// Keeps the result order, so the search rows check the sort as well as which customers match.
QList<qint64> ids(const QList<Customer> &rows)
{
    QList<qint64> out;
    for (const Customer &c : rows)
        out.append(c.id);
    return out;
}

} // namespace

class TestCustomer : public QObject {
    Q_OBJECT
private slots:
    void controllo_data();
    void controllo();
    void fieldInfo();
    void nextCode();
    void saveNew();
    void saveNewWithDefinedCode();
    void saveExistingChangesCode();
    void saveExistingGone();
    void cancelQuestion();
    void search_data();
    void search();
    void searchUnknownField();
    void deleteKeepsDocuments();
    void deleteDeclinedAndGone();
    void art9cliente_data();
    void art9cliente();
    void statementDates_data();
    void statementDates();
};

// Every row runs against customers 3 (Verdi) and 7 (Rossi), added in controllo. When several
// messages apply, info is their plain concatenation in a fixed order: code before name, and name
// before VAT number.
void TestCustomer::controllo_data()
{
    QTest::addColumn<QString>("rs");
    QTest::addColumn<QString>("pi");
    QTest::addColumn<bool>("defineCode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("editedId"); // 0: new customer
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("info");

    const QString absent = QStringLiteral("Attenzione: Codice cliente Assente! ");
    QTest::newRow("valid new") << "Bianchi"
                               << "-" << false << "" << qint64(0) << true << "";
    const QString noName = QStringLiteral("Attenzione: Ragione Sociale Assente! ");
    QTest::newRow("empty name") << ""
                                << "-" << false << "" << qint64(0) << false << noName;
    QTest::newRow("dash name") << "-"
                               << "-" << false << "" << qint64(0) << false << noName;
    QTest::newRow("dash VAT accepted") << "Bianchi"
                                       << "-" << false << "" << qint64(0) << true << "";
    QTest::newRow("empty VAT") << "Bianchi"
                               << "" << false << "" << qint64(0) << false << "Attenzione: Partita Iva Assente! ";
    QTest::newRow("empty name and VAT") << ""
                                        << "" << false << "" << qint64(0) << false
                                        << noName + "Attenzione: Partita Iva Assente! ";
    // "0", an empty text and "abc" all give the code-absent message when defineCode is set. A code
    // that is zero or not a number counts as missing.
    QTest::newRow("code 0") << "Bianchi"
                            << "-" << true << "0" << qint64(0) << false << absent;
    QTest::newRow("code empty") << "Bianchi"
                                << "-" << true << "" << qint64(0) << false << absent;
    QTest::newRow("code not a number") << "Bianchi"
                                       << "-" << true << "abc" << qint64(0) << false << absent;
    // The duplicate message names the clashing code and that customer's name, here 7 and Rossi.
    QTest::newRow("code duplicate") << "Bianchi"
                                    << "-" << true << "7" << qint64(0) << false
                                    << "Attenzione: Codice cliente Duplicato! (7 - Rossi)";
    // While editing customer 3, choosing code 7 still clashes. In the next row customer 7 keeping
    // its own code 7 passes, so only the edited record itself is left out of the duplicate check.
    QTest::newRow("duplicate while editing another")
        << "Bianchi"
        << "-" << true << "7" << qint64(3) << false << "Attenzione: Codice cliente Duplicato! (7 - Rossi)";
    QTest::newRow("own code unchanged") << "Rossi"
                                        << "-" << true << "7" << qint64(7) << true << "";
    QTest::newRow("free code") << "Bianchi"
                               << "-" << true << "12" << qint64(0) << true << "";
    QTest::newRow("code absent and name missing") << "-"
                                                  << "-" << true << "" << qint64(0) << false << absent + noName;
}

// An editedId of 0 in the data leaves the form's own editedId untouched, so the row is checked as
// a new customer.
void TestCustomer::controllo()
{
    QFETCH(QString, rs);
    QFETCH(QString, pi);
    QFETCH(bool, defineCode);
    QFETCH(QString, code);
    QFETCH(qint64, editedId);
    QFETCH(bool, valid);
    QFETCH(QString, info);

    test::TempDatabase t;
    addCustomer(t, 3, QStringLiteral("Verdi"));
    addCustomer(t, 7, QStringLiteral("Rossi"));
    CustomerForm f = validForm();
    f.rs = rs;
    f.pi = pi;
    f.defineCode = defineCode;
    f.codeText = code;
    if (editedId)
        f.editedId = editedId;
    const CustomerCheck check = controlloCliente(t.db(), f);
    QCOMPARE(check.valid, valid);
    QCOMPARE(check.info, info);
}

void TestCustomer::fieldInfo()
{
    // Each hint gives the field's label, its maximum length and the count passed in. For example
    // Id cliente allows 6, and 2 are used.
    QCOMPARE(customerFieldInfo(CustomerField::RagioneSociale, 3),
             QStringLiteral("Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 3 )"));
    QCOMPARE(customerFieldInfo(CustomerField::Citta, 0),
             QStringLiteral("Città, massima lunghezza ( 50 ), spazi usati ( 0 )"));
    QCOMPARE(customerFieldInfo(CustomerField::IdCliente, 2),
             QStringLiteral("Id cliente, massima lunghezza ( 6 ), spazi usati ( 2 )"));
    QCOMPARE(customerFieldDefault(CustomerField::Note), QStringLiteral("-\r\n"));
}

void TestCustomer::nextCode()
{
    test::TempDatabase t;
    // ultimoforn gives 1 on an empty table and otherwise the highest Id plus one. With Ids 1, 7
    // and 2 it gives 8, whatever the insert order or the gaps.
    QCOMPARE(ultimoforn(t.db()), qint64(1));
    addCustomer(t, 1, QStringLiteral("A"));
    addCustomer(t, 7, QStringLiteral("C"));
    addCustomer(t, 2, QStringLiteral("B"));
    QCOMPARE(ultimoforn(t.db()), qint64(8));
}

// The highest existing Id is 4, so the new customer gets 5. The payment is stored as
// payment~sca1~~, here "Bonifico~30~~". An empty art9 is stored as "-". The status line shows
// "Inserito:" and the name.
void TestCustomer::saveNew()
{
    test::TempDatabase t;
    addCustomer(t, 4, QStringLiteral("Verdi"));
    test::RecordingStatusLine status;
    CustomerForm f = validForm();
    f.pagamento = QStringLiteral("Bonifico");
    f.sca1 = QStringLiteral("30");
    f.art9 = QString();
    const CustomerSaveResult r = saveCustomer(t.db(), f, status, QString());
    QCOMPARE(r.outcome, CustomerSave::Inserted);
    QCOMPARE(r.id, qint64(5));
    QCOMPARE(status.panels[0], QStringLiteral("Inserito:"));
    QCOMPARE(status.panels[1], QStringLiteral("Bianchi"));
    const auto c = findCustomer(t.db(), 5);
    QVERIFY(c);
    QCOMPARE(c->pagamento, QStringLiteral("Bonifico~30~~"));
    QCOMPARE(c->art9, QStringLiteral("-"));
    QCOMPARE(c->note, QStringLiteral("-\r\n"));

    // An invalid form writes nothing.
    f.rs = QStringLiteral("-");
    QCOMPARE(saveCustomer(t.db(), f, status, QString()).outcome, CustomerSave::Invalid);
    // 6 means the table still ends at customer 5, so the invalid form inserted nothing.
    QCOMPARE(ultimoforn(t.db()), qint64(6));
}

void TestCustomer::saveNewWithDefinedCode()
{
    test::TempDatabase t;
    test::RecordingStatusLine status;
    CustomerForm f = validForm();
    f.defineCode = true;
    f.codeText = QStringLiteral("42");
    // A chosen code becomes the Id even on an empty table, instead of ultimoforn's 1.
    QCOMPARE(saveCustomer(t.db(), f, status, QString()).id, qint64(42));
    QVERIFY(findCustomer(t.db(), 42));
    // The same code a second time is refused.
    QCOMPARE(saveCustomer(t.db(), f, status, QString()).outcome, CustomerSave::Invalid);
}

void TestCustomer::saveExistingChangesCode()
{
    test::TempDatabase t;
    addCustomer(t, 7, QStringLiteral("Rossi"));
    addCustomer(t, 8, QStringLiteral("Neri"));
    test::addInvoice(t.db(), {1, QVariant(), 2026, QVariant(), QVariant(), 7});
    test::RecordingStatusLine status;
    CustomerForm f = validForm();
    f.rs = QStringLiteral("Rossi Srl");
    f.editedId = 7;
    // The last argument is the old name. The status line shows it, "Rossi", rather than the new
    // "Rossi Srl".
    CustomerSaveResult r = saveCustomer(t.db(), f, status, QStringLiteral("Rossi"));
    QCOMPARE(r.outcome, CustomerSave::Updated);
    QCOMPARE(status.panels[0], QStringLiteral("Aggiornato:"));
    QCOMPARE(status.panels[1], QStringLiteral("Rossi"));
    QCOMPARE(findCustomer(t.db(), 7)->rs, QStringLiteral("Rossi Srl"));
    QCOMPARE(findCustomer(t.db(), 8)->rs, QStringLiteral("Neri"));

    f.defineCode = true;
    f.codeText = QStringLiteral("20");
    // Changing the code moves the customer's row to Id 20. The invoice added above still points at
    // 7, as the check below shows.
    r = saveCustomer(t.db(), f, status, QStringLiteral("Rossi Srl"));
    QCOMPARE(r.outcome, CustomerSave::Updated);
    QVERIFY(!findCustomer(t.db(), 7));
    QCOMPARE(findCustomer(t.db(), 20)->rs, QStringLiteral("Rossi Srl"));
    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT ClienteId FROM Fatture")) && q.next());
    QCOMPARE(q.value(0).toLongLong(), qint64(7)); // other tables keep the old code
}

void TestCustomer::saveExistingGone()
{
    test::TempDatabase t;
    test::RecordingStatusLine status;
    CustomerForm f = validForm();
    f.editedId = 9;
    // Editing an Id that no longer exists gives NotFound. The status line is left blank and
    // nothing is inserted, so ultimoforn stays at 1.
    QCOMPARE(saveCustomer(t.db(), f, status, QStringLiteral("X")).outcome, CustomerSave::NotFound);
    QVERIFY(status.panels[0].isEmpty());
    QCOMPARE(ultimoforn(t.db()), qint64(1));
}

void TestCustomer::cancelQuestion()
{
    CustomerForm f = validForm(); // 7 + 6 × 1 + 3
    // 16 is "Bianchi" (7), six one-byte "-" fields and the note "-\r\n" (3). Payment and art9 are
    // not counted, as the next lines show.
    QCOMPARE(customerFormBytes(f), 16);
    f.pagamento = QStringLiteral("not counted");
    f.art9 = QStringLiteral("not counted");
    QCOMPARE(customerFormBytes(f), 16);
    QCOMPARE(customerCancelQuestion(16), QStringLiteral("Sei sicuro di annullare l'inserimento - Bytes ( 16 )"));
    QCOMPARE(customerCancelInfo(16), QStringLiteral("Annulla l'inserimento dei dati: Bytes ( 16 )"));
}

void TestCustomer::search_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QList<qint64>>("expected");

    using L = QList<qint64>;
    // "ro" matches Romano (9) and Rossi (3) by prefix, ignoring case. Sorted by ID that gives 3,
    // 9; sorted by name, Romano comes first, giving 9, 3.
    QTest::newRow("prefix by code") << "Ragione Sociale"
                                    << "ro"
                                    << "ID" << L{3, 9};
    QTest::newRow("prefix by name") << "Ragione Sociale"
                                    << "R"
                                    << "Ragione Sociale" << L{9, 3};
    QTest::newRow("case ignored") << "Ragione Sociale"
                                  << "ROSSI"
                                  << "ID" << L{3};
    // An empty text returns all ten customers, including Id 0, in Id order.
    QTest::newRow("empty text lists all") << "Ragione Sociale"
                                          << ""
                                          << "ID" << L{0, 3, 5, 9, 12, 13, 14, 15, 16, 17};
    QTest::newRow("ID 12") << "ID"
                           << "12"
                           << "ID" << L{12};
    // Text that is not a number searches for code 0, so it finds the customer "Zero".
    QTest::newRow("ID abc is code 0") << "ID"
                                      << "abc"
                                      << "ID" << L{0};
    QTest::newRow("apostrophe") << "Ragione Sociale"
                                << "D'Amico"
                                << "ID" << L{12};
    // "%", "_" and "\" are matched literally. "50%" must not also find "500 Sconti AXB", and "A_B"
    // must not find "AXB Spa", as a LIKE wildcard would.
    QTest::newRow("percent literal") << "Ragione Sociale"
                                     << "50%"
                                     << "ID" << L{13};
    QTest::newRow("underscore literal") << "Ragione Sociale"
                                        << "A_B"
                                        << "ID" << L{14};
    QTest::newRow("backslash literal") << "Ragione Sociale"
                                       << "C\\"
                                       << "ID" << L{16};
    // Only customer 5 has a VAT number starting with "IT". Customer 9's PI is set to Null in
    // search and must not show up in any result.
    QTest::newRow("VAT field, Null never matches") << "PI"
                                                   << "IT"
                                                   << "ID" << L{5};
    QTest::newRow("Email field") << "Email"
                                 << "rossi@"
                                 << "ID" << L{3};
}

void TestCustomer::search()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, sort);
    QFETCH(QList<qint64>, expected);

    test::TempDatabase t;
    addCustomer(t, 9, QStringLiteral("Romano"));
    addCustomer(t, 3, QStringLiteral("Rossi"));
    // Customers 15 and 17 exist only to catch wildcard matching in the percent and underscore
    // rows.
    addCustomer(t, 5, QStringLiteral("Ferro"), QStringLiteral("IT0123"));
    addCustomer(t, 12, QStringLiteral("D'Amico"));
    addCustomer(t, 13, QStringLiteral("50% Sconti"));
    addCustomer(t, 14, QStringLiteral("A_B Srl"));
    addCustomer(t, 15, QStringLiteral("500 Sconti AXB"));
    addCustomer(t, 16, QStringLiteral("C\\D"));
    addCustomer(t, 17, QStringLiteral("AXB Spa"));
    addCustomer(t, 0, QStringLiteral("Zero"));
    t.exec(QStringLiteral("UPDATE Clienti SET email = 'rossi@example.it' WHERE Id = 3"));
    t.exec(QStringLiteral("UPDATE Clienti SET PI = NULL WHERE Id = 9"));

    QList<Customer> rows;
    QString error;
    QVERIFY2(searchCustomers(t.db(), field, text, sort, &rows, &error), qPrintable(error));
    QCOMPARE(ids(rows), expected);
}

void TestCustomer::searchUnknownField()
{
    test::TempDatabase t;
    QList<Customer> rows;
    QString error;
    // A field name that is not among the known fields is refused with an error text, and the
    // search fails instead of running.
    QVERIFY(!searchCustomers(t.db(), QStringLiteral("RS; DROP TABLE Clienti"), QStringLiteral("x"),
                             QStringLiteral("ID"), &rows, &error));
    QVERIFY(!error.isEmpty());
}

void TestCustomer::deleteKeepsDocuments()
{
    test::TempDatabase t;
    addCustomer(t, 7, QStringLiteral("Rossi"));
    addCustomer(t, 8, QStringLiteral("Neri"));
    test::addInvoice(t.db(), {1, QVariant(), 2026, QVariant(), QVariant(), 7});
    test::addDdt(t.db(), {"1", 1, 7, QVariant(), 2026, QVariant()});
    test::ArticleRow price{"A1"};
    price.prezzo = 3;
    price.idCliente = 7;
    test::addArticle(t.db(), price);
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {true};
    test::RecordingStatusLine status;
    QString error;
    // One scripted yes answers the confirmation. After deletion, the invoice, the DDT and the
    // price-list row of customer 7 must each still be there (count 1 each); only customer 7's own
    // row goes.
    QCOMPARE(eliminaCliente(t.db(), dialogs, status, 7, QStringLiteral("Rossi"), &error), DeleteOutcome::Deleted);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Sei sicuro di voler eliminare Rossi"));
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Avviso:"));
    QCOMPARE(status.panels[0], QStringLiteral("In eliminazione:"));
    QVERIFY(!findCustomer(t.db(), 7));
    QVERIFY(findCustomer(t.db(), 8));
    for (const char *sql :
         {"SELECT count(*) FROM Fatture WHERE ClienteId = 7", "SELECT count(*) FROM DDT WHERE IdCliente = 7",
          "SELECT count(*) FROM Listino WHERE Idcliente = 7"}) {
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QString::fromLatin1(sql)) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
}

void TestCustomer::deleteDeclinedAndGone()
{
    test::TempDatabase t;
    addCustomer(t, 7, QStringLiteral("Rossi"));
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {false, true};
    test::RecordingStatusLine status;
    // The first answer is no, so the customer stays. The status line shows "cliente:" and the
    // name.
    QCOMPARE(eliminaCliente(t.db(), dialogs, status, 7, QStringLiteral("Rossi"), nullptr), DeleteOutcome::Declined);
    QCOMPARE(status.panels[0], QStringLiteral("cliente:"));
    QCOMPARE(status.panels[1], QStringLiteral("Rossi"));
    QVERIFY(findCustomer(t.db(), 7));
    // Customer 99 does not exist, so NotFound is returned and customer 7 is still untouched.
    QCOMPARE(eliminaCliente(t.db(), dialogs, status, 99, QStringLiteral("Nessuno"), nullptr), DeleteOutcome::NotFound);
    QVERIFY(findCustomer(t.db(), 7));
}

void TestCustomer::art9cliente_data()
{
    // Stored values of one or five characters, and Null, give an empty text. Six characters come
    // back unchanged.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dash") << QVariant(QStringLiteral("-")) << "";
    QTest::newRow("five characters") << QVariant(QStringLiteral("abcde")) << "";
    QTest::newRow("six characters") << QVariant(QStringLiteral("abcdef")) << "abcdef";
    QTest::newRow("Null") << QVariant() << "";
}

void TestCustomer::art9cliente()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    test::TempDatabase t;
    addCustomer(t, 7, QStringLiteral("Rossi"));
    QSqlQuery q(t.db());
    q.prepare(QStringLiteral("UPDATE Clienti SET art9 = ? WHERE Id = 7"));
    q.addBindValue(stored);
    QVERIFY(q.exec());
    QCOMPARE(registry::art9cliente(t.db(), 7), expected);
    // An unknown customer id gives an empty text, the same as an unusable stored value.
    QCOMPARE(registry::art9cliente(t.db(), 8), QString()); // no such customer
}

void TestCustomer::statementDates_data()
{
    QTest::addColumn<QStringList>("answers");
    // "asked" counts the dialogs shown. A first answer that is no real date ("31/02/2026") or is a
    // word ends the questions after one dialog. An empty second answer gives no dates after two.
    // "31/3/2026" shows a one-digit month is accepted.
    QTest::addColumn<QDate>("from"); // invalid: no print
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("asked");
    QTest::newRow("both dates") << QStringList{"01/01/2026", "31/3/2026"} << QDate(2026, 1, 1) << QDate(2026, 3, 31)
                                << 2;
    QTest::newRow("first cancelled") << QStringList{} << QDate() << QDate() << 1;
    QTest::newRow("second empty") << QStringList{"01/01/2026", ""} << QDate() << QDate() << 2;
    QTest::newRow("not a date") << QStringList{"31/02/2026", "01/03/2026"} << QDate() << QDate() << 1;
    QTest::newRow("words") << QStringList{"ieri", "01/03/2026"} << QDate() << QDate() << 1;
}

void TestCustomer::statementDates()
{
    QFETCH(QStringList, answers);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, asked);
    test::ScriptedDialogs dialogs;
    dialogs.inputAnswers = answers;
    // The fixed clock on 5 April 2026 makes the first dialog propose "05/04/2026", in
    // day/month/year form with zero padding.
    const FixedClock clock(QDateTime(QDate(2026, 4, 5), QTime(10, 0)));
    const auto dates = askStatementDates(dialogs, clock);
    QCOMPARE(dates.has_value(), from.isValid());
    if (dates) {
        QCOMPARE(dates->first, from);
        QCOMPARE(dates->second, to);
    }
    QCOMPARE(dialogs.shown.size(), asked);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Dal..."));
    QCOMPARE(dialogs.shown[0].title, QStringLiteral("Richiesta"));
    QCOMPARE(dialogs.shown[0].proposed, QStringLiteral("05/04/2026"));
    if (asked == 2)
        QCOMPARE(dialogs.shown[1].text, QStringLiteral("Al..."));
}

// Builds main around a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestCustomer)
#include "tst_customer.moc"
