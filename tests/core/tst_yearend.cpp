// A document dated 31 December belongs to its own year: the numbering, the
// duplicate check, renumbering, attaching to an invoice, the quote copy and
// the look-ups by year all count that day.
#include "attachments/documentsearch.h"
#include "db/schema.h"
#include "documents/documenteditor.h"
#include "documents/documentheader.h"
#include "documents/documentlookups.h"
#include "documents/documentnumbers.h"
#include "documents/documentregister.h"
#include "documents/invoicebody.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::documents;

namespace {

// The last day of 2025, on which DDT 40 and quote P-2 are dated.
const QDate kLastDay(2025, 12, 31);

// DDT 39 of June and DDT 40 of 31 December 2025, quote P-1 of March and P-2
// of 31 December, one line each for 40 and P-2, and invoice 1 of January 2026.
struct Fixture {
    // Each test builds its own Fixture, and so its own database.
    test::TempDatabase t;

    Fixture()
    {
        // Quotes live in the DDT table next to DDTs and are told apart by their "P-" numbers.
        // P-2's Destinazione holds "Bonifico", which pagamento reads back below.
        for (const char *sql : {
                 "INSERT INTO Clienti (Id, RS) VALUES (1, 'Rossi')",
                 "INSERT INTO DDT (Numero, IdFattura, IdCliente, Data, Anno, IDvettore, note, Destinazione) VALUES "
                 "('39', 0, 1, '2025-06-01', 2025, 0, 'nota 39', NULL), "
                 "('40', 0, 1, '2025-12-31', 2025, 0, 'nota 40', 'Cantiere Via Po 3'), "
                 "('P-1', 0, 1, '2025-03-01', 2025, 0, 'nota P-1', NULL), "
                 "('P-2', 0, 1, '2025-12-31', 2025, 0, 'nota P-2', 'Bonifico')",
                 "INSERT INTO DDTd (Id, IdDDT, AnnoDDT, IdFattura, AnnoFattura, IdListino, Descrizione, Quantita, "
                 "Prezzo, Sconto, IVA) VALUES (1, '40', 2025, 0, 0, '0', 'riga 40', 1, 10, 0, 20), "
                 "(2, 'P-2', 2025, 0, 0, '0', 'riga P-2', 2, 5, 0, 10)",
                 "INSERT INTO Fatture (Fattura, Data, Anno, Metodo, Pagata, ClienteId, note) "
                 "VALUES (1, '2026-01-15', 2026, 'Bonifico~30~~', 0, 1, '-')",
             })
            if (!t.exec(QString::fromLatin1(sql)))
                qFatal("cannot prepare the year-end documents");
    }
    // Gives -1 when the query fails or returns no row. It also reads single values such as
    // IdFattura or Anno.
    int count(const QString &sql)
    {
        QSqlQuery q(t.db());
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
};

// A failed look-up (nullopt) gives an empty list, so it compares like a search that found nothing.
QStringList numbers(const std::optional<QList<DocumentRow>> &rows)
{
    QStringList out;
    for (const DocumentRow &r : rows.value_or(QList<DocumentRow>()))
        out.append(r.numero);
    return out;
}

} // namespace

class YearEndTest : public QObject {
    Q_OBJECT
private slots:
    void nextNumbersCountTheLastDay();
    void duplicateOnTheLastDay_data();
    void duplicateOnTheLastDay();
    void renumberOnTheLastDay();
    void attachToAnInvoiceOfTheNextYear();
    void quoteOfTheLastDayCopied();
    void lookUpsOfTheLastDay();
};

void YearEndTest::nextNumbersCountTheLastDay()
{
    Fixture f;
    // 2025 holds DDTs 39 and 40 (40 on 31 December), so the next is 41, and quotes P-1 and P-2
    // lead to P-3. 2026 holds none, so it starts from 1 and P-1.
    QCOMPARE(ultimaDDT(f.t.db(), 2025), qint64(41));
    QCOMPARE(ultimaPREV(f.t.db(), 2025), QStringLiteral("P-3"));
    QCOMPARE(ultimaDDT(f.t.db(), 2026), qint64(1));
    QCOMPARE(ultimaPREV(f.t.db(), 2026), QStringLiteral("P-1"));
}

void YearEndTest::duplicateOnTheLastDay_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("message");
    // The message names the stored document's number and date, whatever date the new header
    // carries.
    const QString ddt = QStringLiteral("Attenzione: Codice DDT Duplicato! (40 - 31/12/2025)");
    const QString quote = QStringLiteral("Attenzione: Codice Preventivo Duplicato! (P-2 - 31/12/2025)");
    QTest::newRow("DDT dated the same day") << "40" << kLastDay << ddt;
    QTest::newRow("DDT dated earlier") << "40" << QDate(2025, 2, 1) << ddt;
    QTest::newRow("quote dated the same day") << "P-2" << kLastDay << quote;
    QTest::newRow("quote dated earlier") << "P-2" << QDate(2025, 2, 1) << quote;
    // The same number in 2026 does not clash with 2025's 40, so the check passes with no message.
    QTest::newRow("DDT of the next year") << "40" << QDate(2026, 1, 1) << "";
}

void YearEndTest::duplicateOnTheLastDay()
{
    QFETCH(QString, numero);
    QFETCH(QDate, data);
    QFETCH(QString, message);
    Fixture f;
    DocumentHeader h;
    h.numero = numero;
    // Whether the header is a quote follows from its number.
    h.preventivo = isQuote(numero);
    h.data = data;
    h.idCliente = 1;
    h.cliente = QStringLiteral("Rossi");
    h.note = QStringLiteral("-");
    const HeaderCheck c = ddt::controllo(f.t.db(), h, QString());
    QCOMPARE(c.message, message);
    // valid must be true exactly when there is no message.
    QCOMPARE(c.valid, message.isEmpty());
}

void YearEndTest::renumberOnTheLastDay()
{
    Fixture f;
    // The document is opened by its number and date, so 31 December finds the 2025 DDT.
    const OpenedDocument opened = openDocument(f.t.db(), QStringLiteral("40"), kLastDay);
    QVERIFY(opened.found);
    DocumentHeader h = opened.header;
    h.numero = QStringLiteral("41");
    test::RecordingStatusLine status;
    const SaveResult r = ddt::aggiorna(f.t.db(), h, QStringLiteral("40"), status);
    QVERIFY2(r.saved, qPrintable(r.message));
    // The renumbered DDT keeps its date, its line moves to 41 with year 2025, and no row keeps
    // number 40.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDT WHERE Numero = '41' AND Data = '2025-12-31'")), 1);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = '41' AND AnnoDDT = 2025")), 1);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDT WHERE Numero = '40'")), 0);
}

void YearEndTest::attachToAnInvoiceOfTheNextYear()
{
    Fixture f;
    const InvoiceKey invoice{1, QDate(2026, 1, 15), 1};
    QString error;
    // DDT 40 of 2025 is attached to invoice 1 of 15 January 2026.
    QVERIFY2(inserisciDDT(f.t.db(), QStringLiteral("40"), 2025, invoice, &error), qPrintable(error));
    QCOMPARE(f.count(QStringLiteral("SELECT IdFattura FROM DDT WHERE Numero = '40'")), 1);
    // After attaching, the DDT's Anno holds the invoice's year, 2026, and fattann returns that
    // year for the 31 December date.
    QCOMPARE(f.count(QStringLiteral("SELECT Anno FROM DDT WHERE Numero = '40'")), 2026);
    QCOMPARE(f.count(QStringLiteral("SELECT IdFattura FROM DDTd WHERE IdDDT = '40'")), 1);
    QCOMPARE(fattann(f.t.db(), QStringLiteral("40"), kLastDay), qint64(2026));
    // The invoice body holds three rows: a header, the one line and a closing row.
    QCOMPARE(invoiceBody(f.t.db(), invoice).size(), 3); // header, line, closing row
}

void YearEndTest::quoteOfTheLastDayCopied()
{
    Fixture f;
    QString error;
    // Copying quote P-2 of 2025 into DDT 1 of 10 January 2026 returns 1 here with no error.
    QCOMPARE(inserisciPREV(f.t.db(), QStringLiteral("P-2"), 2025, QStringLiteral("1"), QDate(2026, 1, 10), &error), 1);
    QCOMPARE(error, QString());
    // The quote's line is copied under DDT 1 of 2026, and one DDT-table row then carries the note
    // of the import with its date.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDTd WHERE IdDDT = '1' AND AnnoDDT = 2026")), 1);
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM DDT WHERE note = 'Importato nella DDT 1 del 10/01/2026'")),
             1);
}

void YearEndTest::lookUpsOfTheLastDay()
{
    Fixture f;
    const QSqlDatabase db = f.t.db();
    // Each look-up by number and 31 December date finds the 2025 document. fattann gives 0 while
    // DDT 40 is not attached to any invoice.
    QCOMPARE(fornitoredest(db, QStringLiteral("40"), kLastDay), QStringLiteral("Cantiere Via Po 3"));
    QCOMPARE(destinazione(db, QStringLiteral("40"), kLastDay), QStringLiteral("Cantiere Via Po 3"));
    QCOMPARE(bollnote(db, QStringLiteral("40"), kLastDay), QStringLiteral("nota 40"));
    QCOMPARE(pagamento(db, QStringLiteral("P-2"), kLastDay), QStringLiteral("Bonifico"));
    QCOMPARE(fattann(db, QStringLiteral("40"), kLastDay), qint64(0));

    QCOMPARE(numbers(savedDocument(db, QStringLiteral("40"), 2025)), QStringList({"40"}));
    // The fourth field picks quotes: false lists DDTs 39 and 40, true lists P-1 and P-2, all of
    // 2025.
    QCOMPARE(numbers(documents::quickSearch(db, {QString(), SearchField::Numero, false, true, 2025})),
             QStringList({"39", "40"}));
    QCOMPARE(numbers(documents::quickSearch(db, {QString(), SearchField::Numero, true, true, 2025})),
             QStringList({"P-1", "P-2"}));

    attachments::DocumentSearch search;
    search.kind = attachments::LinkKind::DDT;
    search.by = attachments::SearchBy::Numero;
    search.text = QStringLiteral("40");
    search.year = 2025;
    QCOMPARE(attachments::searchDocuments(db, search).value_or(QList<attachments::FoundDocument>()).size(), 1);
    // The link names kind "D", number 40 and year 2025, and the linked DDT comes back with its one
    // line.
    const attachments::LinkedDocument linked =
        attachments::linkedDocument(db, {QStringLiteral("D"), QStringLiteral("40"), QStringLiteral("2025"), {}});
    QVERIFY(linked.found);
    QCOMPARE(linked.document.lines.size(), 1);
}

QTEST_GUILESS_MAIN(YearEndTest)
#include "tst_yearend.moc"
