// Two desks on one database at the same moment: two processes (this program
// started again as a "desk") save documents with the same proposed numbers
// through the core's own save functions. Each number is given once, every
// clash gets the duplicate-number refusal, and no Id is given twice.
#include "app/statusline.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "db/writelock.h"
#include "documents/documentheader.h"
#include "documents/invoiceheader.h"
#include "documents/lineentry.h"
#include "documents/receipt.h"
#include "fixtures.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>

#include <cstdlib>
#include <cstring>

using namespace brevano;
using namespace brevano::documents;

namespace {

constexpr int kYear = 2026;
const QDate kDate(kYear, 3, 1);

// What one desk does with number n: "saved", or "refused" with the text the
// user is shown; anything else is a failure.
struct DeskResult {
    QString outcome;
    QString text;
};

// The DDT's header, then a line on DDT n whichever desk saved it (as a
// second desk adding to a document open at both), so that both desks take
// line Ids at once.
DeskResult saveDdtWithLine(const QSqlDatabase &db, qint64 n)
{
    DocumentHeader h;
    h.numero = QString::number(n);
    h.data = kDate;
    h.idCliente = 1;
    h.cliente = QStringLiteral("Rossi Mario");
    h.note = QStringLiteral("nota");
    test::RecordingStatusLine status;
    const SaveResult saved = ddt::inserisci(db, h, status);
    // "Inserisci" in the line window.
    const LineContext c{h.numero, 0, kYear, 0, 1, 0, false};
    LineEntry e;
    e.articolo = QStringLiteral("Posa");
    e.importo = QStringLiteral("10");
    e.iva = QStringLiteral("Esente");
    const SaveLineResult line = saveLine(db, c, e);
    if (!line.saved)
        return {QStringLiteral("failed"), QStringLiteral("riga: ") + line.message + line.warning};
    return saved.saved ? DeskResult{QStringLiteral("saved"), QString()}
                       : DeskResult{QStringLiteral("refused"), saved.message};
}

DeskResult saveInvoice(const QSqlDatabase &db, qint64 n)
{
    InvoiceHeader h;
    h.numero = QString::number(n);
    h.data = kDate;
    h.clienteId = 1;
    h.cliente = QStringLiteral("Rossi Mario");
    h.pagamento.description = QStringLiteral("Bonifico");
    h.note = QStringLiteral("-");
    const InvoiceSave saved = invoice::inserisci(db, h);
    return saved.saved ? DeskResult{QStringLiteral("saved"), QString()}
                       : DeskResult{QStringLiteral("refused"), saved.message};
}

DeskResult saveNewReceipt(const QSqlDatabase &db, qint64 n)
{
    ReceiptSave entry;
    entry.numberText = QString::number(n);
    entry.date = kDate;
    entry.lines[0] = {QStringLiteral("Caffè"), 1, 1.2, QStringLiteral("1,2")};
    test::ScriptedDialogs dialogs;
    const ReceiptSaveResult saved = saveReceipt(db, dialogs, entry);
    return saved.saved ? DeskResult{QStringLiteral("saved"), QString()}
                       : DeskResult{QStringLiteral("refused"), dialogs.messages().join(u'|')};
}

// The refusal the user sees when number n was taken by the other desk.
QString expectedRefusal(const QString &kind, qint64 n)
{
    if (kind == QLatin1String("ddt"))
        return QStringLiteral("Attenzione: Codice DDT Duplicato! (%1 - 01/03/2026)").arg(n);
    if (kind == QLatin1String("invoice"))
        return QStringLiteral("Attenzione: Codice Fattura Duplicato! (%1 - 01/03/2026)").arg(n);
    return QStringLiteral("Esiste già la ricevuta N. %1 del 2026: scegliere un altro numero. Nessuna ricevuta salvata.")
        .arg(n);
}

// The desk itself: saves numbers 1 to count of its kind, one line of output
// per number. Before each it says "ready" and waits for "go" on its input,
// so that both desks try the same number at the same moment.
int runDesk(const QString &kind, const QString &address, int count)
{
    QTextStream out(stdout);
    QString error;
    if (!db::openConnection(QStringLiteral("desk"), address, &error)) {
        out << "open failed\t0\t" << error << Qt::endl;
        return 2;
    }
    const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("desk"), false);
    QTextStream in(stdin);
    for (int n = 1; n <= count; ++n) {
        out << "ready\t" << n << Qt::endl;
        if (in.readLine() != QLatin1String("go"))
            return 3;
        const DeskResult r = kind == QLatin1String("ddt")       ? saveDdtWithLine(db, n)
                             : kind == QLatin1String("invoice") ? saveInvoice(db, n)
                                                                : saveNewReceipt(db, n);
        out << r.outcome << '\t' << n << '\t' << QString(r.text).replace(u'\n', u' ') << Qt::endl;
    }
    return 0;
}

// The desk's output up to its next "ready" (or its end), without it.
bool readUntilReady(QProcess &desk, QStringList *lines)
{
    for (;;) {
        while (desk.canReadLine()) {
            const QString line = QString::fromUtf8(desk.readLine()).chopped(1);
            if (line.startsWith(QLatin1String("ready\t")))
                return true;
            lines->append(line);
        }
        // Not a measure of time: only what keeps a desk that hangs from
        // hanging the test.
        if (!desk.waitForReadyRead(120000))
            return false;
    }
}

QVariant scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        qFatal("%s", qPrintable(sql));
    return q.value(0);
}

} // namespace

class ConcurrentDesksTest : public QObject {
    Q_OBJECT

private slots:
    void sameNumbersAtOnce_data();
    void sameNumbersAtOnce();
    void busyPastTheTimeout();
};

void ConcurrentDesksTest::sameNumbersAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("number");
    const auto row = [](const char *name, const char *kind, int count, const char *table, const char *number) {
        QTest::newRow(name) << QString::fromLatin1(kind) << count << QString::fromLatin1(table)
                            << QString::fromLatin1(number);
    };
    row("DDTs and their lines", "ddt", 200, "DDT", "Numero");
    row("invoices", "invoice", 100, "Fatture", "Fattura");
    row("receipts", "receipt", 100, "Ricevute", "ricevuta");
}

void ConcurrentDesksTest::sameNumbersAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QString, table);
    QFETCH(QString, number);
    test::TempDatabase t;
    QVERIFY(test::addCustomer(t.db(), 1, QStringLiteral("Rossi Mario")));

    QProcess desks[2];
    for (QProcess &desk : desks) {
        desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--desk"), kind, t.path(), QString::number(count)});
        QVERIFY2(desk.waitForStarted(), qPrintable(desk.errorString()));
    }
    // Number by number, both desks go when both are ready.
    QStringList lines[2];
    for (int n = 1; n <= count; ++n) {
        for (int d = 0; d < 2; ++d)
            QVERIFY2(readUntilReady(desks[d], &lines[d]), qPrintable(lines[d].join(u'\n')));
        // Written out to both at once (QProcess would otherwise send it when
        // the test next waits on that desk).
        for (QProcess &desk : desks)
            desk.write("go\n");
        for (QProcess &desk : desks)
            QVERIFY(desk.waitForBytesWritten());
    }
    QMap<qint64, QStringList> outcomes; // number → what each desk got
    for (int d = 0; d < 2; ++d) {
        QProcess &desk = desks[d];
        QVERIFY(desk.waitForFinished(120000));
        QCOMPARE(desk.exitStatus(), QProcess::NormalExit);
        QCOMPARE(desk.exitCode(), 0);
        QVERIFY(!readUntilReady(desk, &lines[d]));
        QCOMPARE(lines[d].size(), count);
        for (const QString &line : lines[d]) {
            const QStringList f = line.split(u'\t');
            QCOMPARE(f.size(), 3);
            const qint64 n = f[1].toLongLong();
            if (f[0] == QLatin1String("saved"))
                outcomes[n].append(f[0]);
            else if (f[0] == QLatin1String("refused") && f[2] == expectedRefusal(kind, n))
                outcomes[n].append(f[0]);
            else
                QFAIL(qPrintable(QStringLiteral("number %1: %2 %3").arg(n).arg(f[0], f[2])));
        }
    }
    // Every number saved by one desk and refused to the other.
    QCOMPARE(outcomes.size(), count);
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
        QStringList got = it.value();
        got.sort();
        QVERIFY2(got == QStringList({QStringLiteral("refused"), QStringLiteral("saved")}),
                 qPrintable(QStringLiteral("number %1: %2").arg(it.key()).arg(got.join(u' '))));
    }
    // As stored: each number once, each row its own.
    const QSqlDatabase db = t.db();
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), count);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2").arg(number, table)).toInt(), count);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(DISTINCT rowid) FROM %1").arg(table)).toInt(), count);
    // Two lines on each DDT, one from each desk, each its own Id.
    if (kind == QLatin1String("ddt")) {
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM DDTd")).toInt(), 2 * count);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(DISTINCT Id) FROM DDTd")).toInt(), 2 * count);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(DISTINCT IdDDT) FROM DDTd")).toInt(), count);
    }
}

// Another desk holds the write (on SQLite, the file's write lock; on the
// server, the lock of the year's DDT numbers) for longer than this desk waits:
// the save fails and says why in Italian, nothing is written, and once the
// other desk is done the same save goes through.
void ConcurrentDesksTest::busyPastTheTimeout()
{
    test::TempDatabase t;
    QVERIFY(test::addCustomer(t.db(), 1, QStringLiteral("Rossi Mario")));
    DocumentHeader h;
    h.numero = QStringLiteral("12");
    h.data = kDate;
    h.idCliente = 1;
    h.cliente = QStringLiteral("Rossi Mario");
    h.note = QStringLiteral("nota");
    test::RecordingStatusLine status;
    {
        QString error;
        QVERIFY2(db::openConnection(QStringLiteral("other desk"), t.path(), &error), qPrintable(error));
        const QSqlDatabase other = QSqlDatabase::database(QStringLiteral("other desk"), false);
        db::Transaction holding(other);
        QVERIFY2(holding.begun(), qPrintable(holding.error()));
        QVERIFY2(db::lockNumbers(other, QStringLiteral("DDT"), kYear, &error), qPrintable(error));

        const SaveResult r = ddt::inserisci(t.db(), h, status);
        QVERIFY(!r.saved);
        QCOMPARE(r.message, QStringLiteral("Documento non salvato: il database è occupato da un'altra postazione che "
                                           "sta salvando e non si è liberato in tempo: riprovare fra qualche istante"));
    }
    db::closeConnection(QStringLiteral("other desk"));
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM DDT")).toInt(), 0);
    QVERIFY(ddt::inserisci(t.db(), h, status).saved);
    QCOMPARE(scalar(t.db(), QStringLiteral("SELECT COUNT(*) FROM DDT")).toInt(), 1);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--desk") == 0)
        return runDesk(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    ConcurrentDesksTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrentdesks.moc"
