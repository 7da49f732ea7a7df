// A database that fails while it is read (a damaged page): every read that
// fails must come back as an error, never as an empty list, a number or a
// "not found" that the program would then act on.
#include "app/clock.h"
#include "documents/documenteditor.h"
#include "documents/documentheader.h"
#include "documents/documentline.h"
#include "documents/documentlookups.h"
#include "documents/documentnumbers.h"
#include "documents/documentregister.h"
#include "documents/duedateentry.h"
#include "documents/duedateplan.h"
#include "documents/invoicebody.h"
#include "documents/invoiceheader.h"
#include "documents/invoicenumbers.h"
#include "documents/invoiceregister.h"
#include "documents/lineentry.h"
#include "fixtures.h"
#include "registry/articleform.h"
#include "registry/customersearch.h"
#include "registry/paymentterms.h"
#include "registry/pricelistregister.h"
#include "registry/supplier.h"
#include "registry/supplierduedates.h"
#include "registry/supplierform.h"
#include "reports/invoiceprintdata.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

namespace {

// Prefix of every read-failure message. The tests check it with startsWith where a function
// returns the bare reason, and with contains where the reason sits inside a longer dialog text.
const QString kReadFailed = QStringLiteral("Lettura del database non riuscita: ");

// 170 DDTs of 2026 for customer 1 and then quotes P-1 to P-3 (on the last
// page of the table), 30 invoices with 3 instalments each and 30 receipts of
// 2026; DDT 5 with 40 lines is attached to invoice 1, quote P-1 has 3 lines.
struct Archive {
    // Each Archive makes its own database, so a test that damages it leaves every other test's
    // data whole.
    test::TempDatabase t;
    Archive()
    {
        test::addDdts(t, 170, 2026);
        QSqlDatabase db = t.db();
        // All rows go in one transaction, committed once at the end.
        db.transaction();
        for (int n = 1; n <= 3; ++n)
            test::addDdt(db, {QStringLiteral("P-%1").arg(n), 0, 1, QStringLiteral("2026-12-0%1").arg(n), 2026, 0,
                              QVariant(), QStringLiteral("Preventivo")});
        for (int i = 1; i <= 43; ++i) {
            test::DdtLineRow line;
            line.id = i;
            line.idDdt = i <= 40 ? QStringLiteral("5") : QStringLiteral("P-1");
            line.annoDdt = 2026;
            line.idFattura = i <= 40 ? 1 : 0;
            line.annoFattura = 2026;
            line.descrizione = QStringLiteral("Pannello in legno lamellare %1").arg(i);
            line.quantita = 2;
            line.prezzo = 10;
            line.sconto = 0;
            line.iva = 20;
            test::addDdtLine(db, line);
        }
        QSqlQuery q(db);
        // Links DDT 5's header to invoice 1 as well, so the invoice's DDT and its lines agree.
        q.exec(QStringLiteral("UPDATE DDT SET IdFattura = 1 WHERE Numero = '5'"));
        for (int n = 1; n <= 30; ++n) {
            // The day is zero-padded to two digits, so n = 7 gives day 07 of March.
            test::addInvoice(db, {n, QStringLiteral("2026-03-%1").arg(n, 2, 10, QLatin1Char('0')), 2026,
                                  QStringLiteral("Rimessa diretta~0~~"), 0, 1, QStringLiteral("Fattura di marzo")});
            test::addReceipt(db, {n, 2026, "2026-04-01", "Ricevuta di aprile"});
        }
        // Three instalments of 100 per invoice: ids 1 to 3 go to invoice 1 since (id − 1) / 3 + 1
        // is 1, and id 4 goes to invoice 2. Every third id is Insoluto and the rest are Pagato, so
        // each invoice has one unpaid instalment.
        for (int id = 1; id <= 90; ++id)
            test::addInstalment(db, {id, 2026, (id - 1) / 3 + 1, 1, QStringLiteral("2026-05-31"), 100,
                                     id % 3 == 0 ? QStringLiteral("Insoluto") : QStringLiteral("Pagato"),
                                     QStringLiteral("Rata della fattura di marzo")});
        // Sixty articles whose descriptions begin with Tavolo, the text the article search below
        // looks for.
        for (int n = 1; n <= 60; ++n)
            test::addArticle(db, {QStringLiteral("TAV%1").arg(n), QStringLiteral("Tavolo in rovere numero %1").arg(n),
                                  0, 50, 100, 20, "-"});
        db.commit();
    }
};

// The DDT on the damaged page (the last page of the table holds the last
// numbers) and one on a sound page.
DocumentRow ddtRow(int n)
{
    DocumentRow r;
    r.numero = QString::number(n);
    // Day offset (n − 1) × 365 / 170 in integer arithmetic: n = 5 gives 1460 / 170 = 8 days after
    // the first of January, and n = 170 gives 362.
    r.data = QDate(2026, 1, 1).addDays((n - 1) * 365 / 170);
    r.idCliente = 1;
    return r;
}

// Header for the insert, update and check calls; only its number changes between calls.
DocumentHeader ddtHeader(const QString &numero)
{
    DocumentHeader h;
    h.numero = numero;
    h.data = QDate(2026, 12, 31);
    h.idCliente = 1;
    h.cliente = QStringLiteral("Rossi Mario");
    h.note = QStringLiteral("-");
    return h;
}

// 300 rows of a register table, enough for several pages.
void fillTable(test::TempDatabase &t, const QString &table)
{
    // Three hundred rows with long names go in one transaction; a failed commit stops the run
    // rather than leaving a short table.
    QSqlDatabase db = t.db();
    db.transaction();
    for (int i = 1; i <= 300; ++i) {
        const QString name = QStringLiteral("Ditta numero %1 di prova con un nome lungo").arg(i);
        if (table == QLatin1String("Clienti")) {
            test::CustomerRow row{i, name};
            row.citta = QStringLiteral("Torino");
            test::addCustomer(db, row);
        } else if (table == QLatin1String("Fornitori")) {
            test::addSupplier(db, {i, QStringLiteral("F"), name});
        } else if (table == QLatin1String("Listino")) {
            test::addArticle(db, {QStringLiteral("A%1").arg(i), name, 0, 1, 2, 20, "-"});
        } else if (table == QLatin1String("Pagamenti")) {
            test::addPaymentTerm(db, i, name);
        } else {
            test::SupplierDueDateRow row;
            row.id = row.idFattura = i;
            row.idCliente = 1;
            row.scadenza = row.scadenza1 = QStringLiteral("2026-06-01");
            // Every due amount is 10 and unpaid, so a total read from only part of the table would
            // be a nonzero sum.
            row.avere = 10;
            row.stato = QStringLiteral("Insoluto");
            row.descrizione = name;
            test::addSupplierDueDate(db, row);
        }
    }
    if (!db.commit())
        qFatal("cannot fill %s", qPrintable(table));
}

// One value per read path exercised by failedReadIsAnError; the _data function pairs each with the
// table whose damage it must report.
enum class Read {
    DdtQuickSearch,
    DdtCustomerSearch,
    DdtMonthSearch,
    DdtRangeSearch,
    DdtEveryDocument,
    DdtSaved,
    NextDdt,
    NextQuote,
    NextReceipt,
    NextInvoice,
    InvoiceRegister,
    InvoiceCustomerSearch,
    InvoiceMonthSearch,
    InvoiceCustomers,
    InvoiceBody,
    AttachableDdts,
    InvoicePrintLookups,
    DocumentLines,
    ImportableQuotes,
    ArticleSearch,
    InvoiceTotal,
    Instalments,
    PaidSum,
    CustomerPicker,
    OpenDdtHeader,
};

} // namespace

// Registers the enum with the meta-type system, which QTest::addColumn and QFETCH need for a
// column of this type.
Q_DECLARE_METATYPE(Read)

class ReadErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void failedReadIsAnError_data();
    void failedReadIsAnError();
    void ddtNumberCheckRefusesUnknown();
    void invoiceNumberCheckRefusesUnknown();
    void deleteTellsReadError();
    void invoiceDeletionTellsReadError();
    void receiptTellsReadError();
    void quoteImportCopiesWholeOrNothing();
    void registryListsTellReadError_data();
    void registryListsTellReadError();
    void registryCodeChecksRefuseUnknown();
};

void ReadErrorsTest::failedReadIsAnError_data()
{
    QTest::addColumn<Read>("read");
    QTest::addColumn<QString>("table"); // damaged; with its indexes unless it is DDT
    QTest::newRow("DDT register: this year's DDTs") << Read::DdtQuickSearch << QStringLiteral("DDT");
    QTest::newRow("DDT register: by customer") << Read::DdtCustomerSearch << QStringLiteral("Clienti");
    QTest::newRow("DDT register: month") << Read::DdtMonthSearch << QStringLiteral("DDT");
    QTest::newRow("DDT register: numbers 1 to 10") << Read::DdtRangeSearch << QStringLiteral("DDT");
    QTest::newRow("DDT register: every document") << Read::DdtEveryDocument << QStringLiteral("DDT");
    QTest::newRow("DDT register: the saved DDT") << Read::DdtSaved << QStringLiteral("DDT");
    QTest::newRow("next DDT number") << Read::NextDdt << QStringLiteral("DDT");
    QTest::newRow("next quote number") << Read::NextQuote << QStringLiteral("DDT");
    QTest::newRow("next receipt number") << Read::NextReceipt << QStringLiteral("Ricevute");
    QTest::newRow("next invoice number") << Read::NextInvoice << QStringLiteral("Fatture");
    QTest::newRow("invoice register") << Read::InvoiceRegister << QStringLiteral("Fatture");
    QTest::newRow("invoice register: by customer") << Read::InvoiceCustomerSearch << QStringLiteral("Clienti");
    QTest::newRow("invoice register: month") << Read::InvoiceMonthSearch << QStringLiteral("Fatture");
    QTest::newRow("invoice entry: customers") << Read::InvoiceCustomers << QStringLiteral("Clienti");
    QTest::newRow("invoice editor and print: body") << Read::InvoiceBody << QStringLiteral("DDTd");
    QTest::newRow("invoice editor: DDTs to attach") << Read::AttachableDdts << QStringLiteral("DDT");
    QTest::newRow("invoice print: customer block") << Read::InvoicePrintLookups << QStringLiteral("Clienti");
    QTest::newRow("DDT editor: lines") << Read::DocumentLines << QStringLiteral("DDTd");
    QTest::newRow("DDT editor: quotes to import") << Read::ImportableQuotes << QStringLiteral("DDT");
    QTest::newRow("line entry: article search") << Read::ArticleSearch << QStringLiteral("Listino");
    QTest::newRow("instalment plan: invoice total") << Read::InvoiceTotal << QStringLiteral("DDTd");
    QTest::newRow("invoice entry: instalments") << Read::Instalments << QStringLiteral("Scadenze");
    QTest::newRow("invoice change: paid sum") << Read::PaidSum << QStringLiteral("Scadenze");
    QTest::newRow("DDT header: customer picker") << Read::CustomerPicker << QStringLiteral("Clienti");
    QTest::newRow("DDT header: opening a DDT") << Read::OpenDdtHeader << QStringLiteral("Clienti");
}

void ReadErrorsTest::failedReadIsAnError()
{
    // Skipped through BREVANO_SKIP_ON_SERVER, like every test here, because it damages the SQLite
    // file directly.
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    QFETCH(Read, read);
    QFETCH(QString, table);
    Archive a;
    a.t.damageTable(table, table != QLatin1String("DDT"));
    const QSqlDatabase db = a.t.db();

    QString error;
    // Starts true, so a case that never sets it fails. Each case below turns its function's own
    // sign of a result (an optional with a value, a nonzero number, a nonempty text or list, or a
    // flag) into answered.
    bool answered = true; // the read gave something the program would act on
    QuickSearch ddts;
    ddts.year = 2026;
    InvoiceQuickSearch invoices;
    invoices.year = 2026;
    switch (read) {
    // Year 2026 with no other filter asks for the year's DDTs, which include those on the damaged
    // page.
    case Read::DdtQuickSearch: answered = quickSearch(db, ddts, &error).has_value(); break;
    case Read::DdtCustomerSearch:
        ddts.field = SearchField::Cliente;
        ddts.text = QStringLiteral("Rossi");
        answered = quickSearch(db, ddts, &error).has_value();
        break;
    case Read::DdtMonthSearch: answered = monthSearch(db, 2026, 12, false, &error).has_value(); break;
    case Read::DdtRangeSearch:
        answered = rangeSearch(db, QStringLiteral("1"), QStringLiteral("10"), true, 2026, &error).has_value();
        break;
    case Read::DdtEveryDocument: answered = numberChoiceSearch(db, QString(), &error).has_value(); break;
    // DDT 170, the last number, lies on the damaged last page of the DDT table.
    case Read::DdtSaved: answered = savedDocument(db, QStringLiteral("170"), 2026, &error).has_value(); break;
    // The next-number functions give 0 or an empty text when the read fails, so any other value
    // would be a number the program could hand out.
    case Read::NextDdt: answered = ultimaDDT(db, 2026, &error) != 0; break;
    case Read::NextQuote: answered = !ultimaPREV(db, 2026, &error).isEmpty(); break;
    case Read::NextReceipt: answered = ultimaRIC(db, 2026, &error) != 0; break;
    case Read::NextInvoice: answered = ultimaFTT(db, 2026, &error) != 0; break;
    case Read::InvoiceRegister: {
        const InvoiceSearchResult r = documents::quickSearch(db, invoices);
        answered = r.run;
        error = r.error;
        break;
    }
    case Read::InvoiceCustomerSearch: {
        invoices.field = InvoiceSearchField::Cliente;
        invoices.text = QStringLiteral("Rossi");
        const InvoiceSearchResult r = documents::quickSearch(db, invoices);
        answered = r.run;
        error = r.error;
        break;
    }
    case Read::InvoiceMonthSearch:
        // The result is not used: only the error text tells success from failure.
        documents::monthSearch(db, 2026, 3, &error);
        answered = error.isEmpty();
        break;
    case Read::InvoiceCustomers: answered = invoiceCustomers(db, QString(), &error).has_value(); break;
    case Read::InvoiceBody: answered = !invoiceBody(db, {1, QDate(2026, 3, 1), 1}, &error).isEmpty(); break;
    case Read::AttachableDdts: answered = !attachableDdts(db, 1, QString(), &error).isEmpty(); break;
    case Read::InvoicePrintLookups: {
        // An empty customer block counts as no answer, and the reason comes from the lookups'
        // error field.
        const print::InvoicePrintLookups l = print::invoicePrintLookups(db, 1, 2026, 1);
        answered = !l.customerBlock.isEmpty();
        error = l.error;
        break;
    }
    case Read::DocumentLines: answered = !loadLines(db, QStringLiteral("5"), 2026, &error).isEmpty(); break;
    case Read::ImportableQuotes: answered = !importableQuotes(db, 1, &error).isEmpty(); break;
    case Read::ArticleSearch: {
        const ArticleSearch r =
            searchArticles(db, ArticleField::Descrizione, QStringLiteral("Tavolo"), SearchOption::Tutti, 1);
        answered = !r.rows.isEmpty();
        error = r.error;
        break;
    }
    case Read::InvoiceTotal: {
        // The plan needs the invoice total from its DDTd lines. The message may begin with other
        // text, so it is cut from the read-failure prefix onwards.
        const PlanResult r = creaScadenze(db, {1, 2026, 1}, QDate(2026, 3, 1), QStringLiteral("30"),
                                          QStringLiteral("60"), QString(), false);
        answered = r.ok;
        error = r.message.mid(r.message.indexOf(kReadFailed));
        break;
    }
    // Invoice 30 is the last one, so its three instalments are the last rows written to Scadenze;
    // an empty list counts as no answer.
    case Read::Instalments: answered = !instalments(db, 30, 2026, &error).isEmpty(); break;
    case Read::PaidSum: {
        InvoiceHeader h;
        h.numero = QStringLiteral("30");
        h.data = QDate(2026, 3, 30);
        h.clienteId = 1;
        h.note = QStringLiteral("-");
        h.pagamento.description = QStringLiteral("Rimessa diretta");
        // Saving invoice 30 under its own number needs the sum already paid from Scadenze, and a
        // read failure there must stop the save.
        const InvoiceSave r = invoice::aggiorna(db, h, QStringLiteral("30"));
        answered = r.saved;
        error = r.message;
        break;
    }
    case Read::CustomerPicker: answered = !pickCustomers(db, QString(), &error).isEmpty(); break;
    case Read::OpenDdtHeader: {
        // DDT 5 lies on a sound page. With Clienti damaged its customer cannot be read, and the
        // open must report that instead of found.
        const OpenedDocument d = openDocument(db, QStringLiteral("5"), ddtRow(5).data);
        answered = d.found;
        error = d.error;
        break;
    }
    }
    // Both must hold: nothing usable came back, and the error carries the read-failure prefix. The
    // error is printed when either check fails.
    QVERIFY2(!answered, qPrintable(error));
    QVERIFY2(error.startsWith(kReadFailed), qPrintable(error));
}

void ReadErrorsTest::ddtNumberCheckRefusesUnknown()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    Archive a;
    a.t.damageTable(QStringLiteral("DDT"));
    const QSqlDatabase db = a.t.db();
    test::RecordingStatusLine status;

    // DDT 170 lies on the damaged page: whether it exists cannot be told, so
    // a second DDT 170 is not written.
    const HeaderCheck check = ddt::controllo(db, ddtHeader(QStringLiteral("170")), QString());
    QVERIFY(!check.valid);
    QVERIFY2(check.message.startsWith(kReadFailed), qPrintable(check.message));
    const SaveResult saved = ddt::inserisci(db, ddtHeader(QStringLiteral("170")), status);
    QVERIFY(!saved.saved);
    QVERIFY2(saved.message.startsWith(kReadFailed), qPrintable(saved.message));
    QSqlQuery q(db);
    // The table still holds only the one DDT 170.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DDT WHERE Numero = '170'")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);

    // Renumbering onto it is refused the same way; sound pages answer as ever.
    QVERIFY(ddt::aggiorna(db, ddtHeader(QStringLiteral("170")), QStringLiteral("5"), status)
                .message.startsWith(kReadFailed));
    // DDT 5 lies on a sound page, so the usual duplicate message comes back, naming the number.
    QVERIFY(ddt::controllo(db, ddtHeader(QStringLiteral("5")), QString())
                .message.startsWith(QStringLiteral("Attenzione: Codice DDT Duplicato! (5 - ")));
}

void ReadErrorsTest::invoiceNumberCheckRefusesUnknown()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    Archive a;
    // Invoice 30 is the last one written. With Fatture damaged, checking it, inserting it,
    // renumbering 30 to 31 and opening it must each report the read failure.
    a.t.damageTable(QStringLiteral("Fatture"), true);
    InvoiceHeader invoice;
    invoice.numero = QStringLiteral("30");
    invoice.data = QDate(2026, 12, 31);
    invoice.clienteId = 1;
    invoice.note = QStringLiteral("-");
    invoice.pagamento.description = QStringLiteral("Rimessa diretta");
    const InvoiceCheck check = invoice::controllo(a.t.db(), invoice, QString());
    QVERIFY(!check.valid);
    QVERIFY2(check.message.startsWith(kReadFailed), qPrintable(check.message));
    QVERIFY(!invoice::inserisci(a.t.db(), invoice).saved);
    invoice.numero = QStringLiteral("31");
    QVERIFY(invoice::aggiorna(a.t.db(), invoice, QStringLiteral("30")).message.startsWith(kReadFailed));
    const OpenedInvoice opened = openInvoice(a.t.db(), 30, 2026);
    QVERIFY(!opened.found);
    QVERIFY2(opened.error.startsWith(kReadFailed), qPrintable(opened.error));
}

void ReadErrorsTest::deleteTellsReadError()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    Archive a;
    a.t.damageTable(QStringLiteral("DDT"));
    test::ScriptedDialogs dialogs;
    // Both yes/no questions are answered yes, so the refusal comes from the failed read and not
    // from a No.
    dialogs.yesNoAnswers = {true, true};
    test::RecordingStatusLine status;
    QCOMPARE(ddt::elimina(a.t.db(), dialogs, status, ddtRow(170)), DeleteOutcome::Failed);
    // One message, which holds the prefix inside a longer text.
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages()[0].contains(kReadFailed), qPrintable(dialogs.messages()[0]));
    const DocumentHeader opened = ddtHeader(QStringLiteral("170"));
    // DDT 170 still cannot be opened without an error afterwards.
    QVERIFY(!openDocument(a.t.db(), opened.numero, ddtRow(170).data).error.isEmpty());

    // Whether DDT 5 has lines cannot be told: its header is not deleted alone.
    Archive b;
    b.t.damageTable(QStringLiteral("DDTd"), true);
    test::ScriptedDialogs answers;
    answers.yesNoAnswers = {true, true};
    // DDT 5's header is on a sound page, but its 40 lines are in the damaged DDTd table: the
    // delete fails, and the header row is still there.
    QCOMPARE(ddt::elimina(b.t.db(), answers, status, ddtRow(5)), DeleteOutcome::Failed);
    QVERIFY(answers.messages().value(0).contains(kReadFailed));
    QSqlQuery q(b.t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DDT WHERE Numero = '5'")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void ReadErrorsTest::invoiceDeletionTellsReadError()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    // Invoice 1's lines (those of DDT 5) cannot all be read: deleting it then
    // would free only the DDTs it happened to read.
    Archive a;
    a.t.damageTable(QStringLiteral("DDTd"), true);
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {true, true};
    test::RecordingStatusLine status;
    InvoiceRow row;
    row.fattura = 1;
    row.data = QDate(2026, 3, 1);
    row.anno = 2026;
    row.clienteId = 1;
    // Invoice 1 is tied to DDT 5, whose lines are in the damaged DDTd table.
    QCOMPARE(invoice::elimina(a.t.db(), dialogs, status, row), InvoiceDeleteOutcome::Failed);
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages()[0].contains(kReadFailed), qPrintable(dialogs.messages()[0]));
    QSqlQuery q(a.t.db());
    // Afterwards invoice 1 still exists and DDT 5 still points to it.
    QVERIFY(q.exec(QStringLiteral("SELECT (SELECT count(*) FROM Fatture WHERE Fattura = 1), "
                                  "(SELECT IdFattura FROM DDT WHERE Numero = '5')"))
            && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 1);
}

void ReadErrorsTest::receiptTellsReadError()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    Archive a;
    a.t.damageTable(QStringLiteral("DDTd"), true);
    test::ScriptedDialogs dialogs;
    // A fixed clock keeps the receipt's date and time from depending on when the test runs.
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    // DDT 5's lines cannot be read, so no receipt is made; the single message is shown with the
    // critical icon.
    QVERIFY(!creaRicevuta(a.t.db(), dialogs, clock, ddtRow(5)).created);
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages()[0].contains(kReadFailed), qPrintable(dialogs.messages()[0]));
    QCOMPARE(dialogs.shown[0].icon, MessageIcon::Critical);
}

void ReadErrorsTest::quoteImportCopiesWholeOrNothing()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    // The quote's lines lie on the damaged page; the indexes are sound.
    Archive a;
    a.t.damageTable(QStringLiteral("DDTd"));
    QString error;
    // Returns 0 and fills the error when the quote's lines cannot all be read.
    QCOMPARE(inserisciPREV(a.t.db(), QStringLiteral("P-1"), 2026, QStringLiteral("7"), QDate(2026, 1, 13), &error), 0);
    QVERIFY2(error.startsWith(kReadFailed), qPrintable(error));
    // The quote keeps its note: it was not imported.
    QSqlQuery q(a.t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT note FROM DDT WHERE Numero = 'P-1'")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Preventivo"));
}

void ReadErrorsTest::registryListsTellReadError_data()
{
    // Each table holds enough rows for several pages; only its last page is
    // damaged, so the walk starts well and fails on the way.
    QTest::addColumn<QString>("table");
    QTest::newRow("customers") << QStringLiteral("Clienti");
    QTest::newRow("suppliers") << QStringLiteral("Fornitori");
    QTest::newRow("price list") << QStringLiteral("Listino");
    QTest::newRow("payment terms") << QStringLiteral("Pagamenti");
    QTest::newRow("supplier due dates") << QStringLiteral("ScadenzeF");
}

void ReadErrorsTest::registryListsTellReadError()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    QFETCH(QString, table);
    test::TempDatabase t;
    // The table is filled first and then damaged with only its name given.
    fillTable(t, table);
    t.damageTable(table);

    QString error;
    bool ok = false; // the list functions tell a failure by their error alone
    qsizetype shown = 0;
    if (table == QLatin1String("Clienti")) {
        QList<registry::Customer> rows;
        ok = registry::allCustomers(t.db(), &rows, &error);
        shown = rows.size();
    } else if (table == QLatin1String("Fornitori")) {
        shown = registry::allSuppliers(t.db(), &error).size();
    } else if (table == QLatin1String("Listino")) {
        shown = registry::allBaseArticles(t.db(), &error).size();
    } else if (table == QLatin1String("Pagamenti")) {
        QList<registry::PaymentTermRow> rows;
        ok = registry::allPaymentTerms(t.db(), &rows, &error);
        shown = rows.size();
    } else {
        const registry::SupplierDueDates d =
            registry::loadSupplierDueDates(t.db(), QDate(2026, 1, 1), QDate(2026, 12, 31), &ok, &error);
        shown = d.rows.size() - 1;    // the total row
        QCOMPARE(d.unpaidTotal, 0.0); // no total of a part of the movements
    }
    QVERIFY2(!error.isEmpty(), qPrintable(table));
    QVERIFY(!ok);
    // No partial list: every reader must show zero rows, and the due dates exactly the total row,
    // since an empty row list would make shown -1.
    QCOMPARE(shown, 0);
}

void ReadErrorsTest::registryCodeChecksRefuseUnknown()
{
    BREVANO_SKIP_ON_SERVER("damages or inspects the SQLite file itself");
    // The supplier code check: the code may exist on the damaged page.
    test::TempDatabase t;
    // Supplier 7 and one of its articles are written before the damage, so code 7 exists in the
    // file when the checks run.
    QVERIFY(test::addSupplier(t.db(), {7, QStringLiteral("F"), QStringLiteral("Legnami Srl")}));
    QVERIFY(test::addArticle(t.db(), {"TAV1", "Tavolo", 7, 1, 2, 20, "-"}));
    t.damageTable(QStringLiteral("Fornitori"), true);
    registry::SupplierForm supplier;
    supplier.rs = QStringLiteral("Legnami Srl");
    // Defining code 7 by hand makes validateSupplier ask whether that code is already used, which
    // the damaged table cannot answer.
    supplier.defineCode = true;
    supplier.codeText = QStringLiteral("7");
    const registry::SupplierValidation v = registry::validateSupplier(t.db(), supplier);
    QVERIFY(!v.valid);
    QVERIFY2(v.info.startsWith(kReadFailed), qPrintable(v.info));
    // The price list searched by supplier name: not an empty list.
    QString searchError;
    // Searching by supplier name reads Fornitori; with it damaged, the search must report an error
    // instead of an empty list.
    registry::searchBaseArticles(t.db(), QStringLiteral("Fornitore"), QStringLiteral("Leg"), QString(), &searchError);
    QVERIFY(!searchError.isEmpty());

    // The article code check says why it cannot tell.
    t.damageTable(QStringLiteral("Listino"), true);
    registry::ArticleForm article;
    article.codice = QStringLiteral("TAV1");
    QString error;
    // When it cannot tell, duplicato answers true, so the code is treated as taken, and it
    // explains why in error.
    QVERIFY(registry::duplicato(t.db(), article.codice, QString(), &error));
    QVERIFY(!error.isEmpty());
    // controllo returns the line to show, which starts with the read-failure prefix.
    const QString line = registry::controllo(t.db(), article);
    QVERIFY2(line.startsWith(kReadFailed), qPrintable(line));
}

QTEST_GUILESS_MAIN(ReadErrorsTest)
#include "tst_readerrors.moc"
