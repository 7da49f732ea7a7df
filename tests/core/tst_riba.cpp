// The Ri.Ba. batches: which instalments may be presented, the CBI file of a
// batch record by record, cancelling, the outcomes and their effect on the
// invoice's residual, missing company data, two batches made at once, and
// the command-line job.
#include "app/commandline.h"
#include "db/connection.h"
#include "db/tables/companybanktable.h"
#include "db/tables/customerbankstable.h"
#include "documents/duedates.h"
#include "fixtures.h"
#include "riba/cbifile.h"
#include "riba/ribabatch.h"
#include "session/session.h"
#include "session/settings.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>

using namespace brevano;
using namespace brevano::riba;

namespace {

const QDate kFrom(2024, 4, 1);
const QDate kTo(2024, 5, 31);
const QDateTime kNow(QDate(2024, 3, 25), QTime(10, 30, 0));

Settings company()
{
    Settings s;
    s.companyName = QStringLiteral("Brevano S.r.l.");
    s.companyAddress = QStringLiteral("Via Garibaldi 10");
    s.companyPostcode = QStringLiteral("40121");
    s.companyCity = QStringLiteral("Bologna");
    s.companyVatNumber = QStringLiteral("02345678901");
    return s;
}

db::CompanyBankRow companyBank()
{
    // ABI and CAB come from the IBAN.
    return {QStringLiteral("A1B2C"), {}, {}, QStringLiteral("IT60 X054 2811 1010 0000 0123 456"), {}, {}};
}

// Three instalments of two customers may be presented from April to May;
// around them what may not: a customer without bank data, an amount of
// zero, another payment term, a ledger movement, a paid instalment, and
// one due in June.
bool fill(const QSqlDatabase &db)
{
    bool ok =
        test::addCustomer(db, {1, QStringLiteral("Caffè Bellò & C."), QStringLiteral("01234567890"),
                               QStringLiteral("Via Roma 1"), QStringLiteral("20100"), QStringLiteral("Milano (MI)")})
        && test::addCustomer(db,
                             {2, QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA70A01F205X"),
                              QStringLiteral("Corso Italia 5"), QStringLiteral("10121"), QStringLiteral("Torino TO")})
        && test::addCustomer(db, {3, QStringLiteral("Verdi"), QStringLiteral("-")})
        && db::customerbanks::save(
            db, {1, QStringLiteral("03069"), QStringLiteral("01600"), QStringLiteral("Intesa Sanpaolo")})
        && db::customerbanks::save(db, {2, QStringLiteral("05034"), QStringLiteral("01000"), {}})
        && db::companybank::save(db, companyBank());
    ok = ok && test::addInvoice(db, {176, "2024-03-31", 2024, "Ri.Ba. 30-60 gg~30~60~", {}, 1})
         && test::addInvoice(db, {12, "2024-03-15", 2024, "RIBA 30~30~~", {}, 2})
         && test::addInvoice(db, {13, "2024-03-15", 2024, "Ri.Ba. 30~30~~", {}, 3})
         && test::addInvoice(db, {14, "2024-03-15", 2024, "Bonifico~30~~", {}, 1});
    const struct {
        int id, invoice, customer;
        const char *due;
        double amount;
        const char *state;
    } rows[] = {{1, 176, 1, "2024-04-30", 500, "Insoluto"},    {2, 176, 1, "2024-05-31", 250.5, "Insoluto"},
                {3, 12, 2, "2024-04-15", 1234.56, "Insoluto"}, {4, 13, 3, "2024-04-30", 100, "Insoluto"},
                {5, 14, 1, "2024-04-30", 80, "Insoluto"},      {6, 0, 1, "2024-04-30", 70, "Insoluto"},
                {7, 176, 1, "2024-04-10", 60, "Pagato"},       {8, 12, 2, "2024-05-02", 0, "Insoluto"},
                {9, 12, 2, "2024-06-30", 40, "Insoluto"}};
    for (const auto &r : rows)
        ok = ok
             && test::addInstalment(db, {r.id, 2024, r.invoice, r.customer, QString::fromLatin1(r.due), r.amount,
                                         QString::fromLatin1(r.state),
                                         QStringLiteral("%1 fattura: %2").arg(r.state).arg(r.invoice)});
    return ok;
}

QList<qint64> ids(const QList<RibaCandidate> &list)
{
    QList<qint64> out;
    for (const RibaCandidate &c : list)
        out << c.instalmentId;
    return out;
}

RibaBatchResult create(const QSqlDatabase &db, const QString &path, const QList<RibaCandidate> &chosen)
{
    RibaBatchRequest request;
    request.from = kFrom;
    request.to = kTo;
    request.chosen = chosen;
    request.now = kNow;
    request.path = path;
    return createRibaBatch(db, company(), request);
}

RibaBatchResult createAll(const QSqlDatabase &db, const QString &path)
{
    return create(db, path, ribaInstalments(db, kFrom, kTo).eligible);
}

QString sp(int n)
{
    return QString(n, u' ');
}

// A record from its fields, in order.
QString rec(const QStringList &fields)
{
    return fields.join(QString());
}

// A text field: left-aligned, blanks after.
QString a(const QString &text, int width)
{
    return text.leftJustified(width, u' ');
}

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("no CR LF at the end")};
    QStringList lines = QString::fromLatin1(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    return lines;
}

double residual(const QSqlDatabase &db, qint64 invoice)
{
    return documents::residuo(db, invoice, 2024);
}

QString stateOf(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT Stato FROM Scadenze WHERE Id = %1").arg(id));
    return q.next() ? q.value(0).toString() : QString();
}

int count(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class RibaTest : public QObject {
    Q_OBJECT
private slots:
    void foldsToPlainAscii_data();
    void foldsToPlainAscii();
    void chosenAndListedApart();
    void fileOfThreeInstalments();
    void presentedNotOfferedUntilCancelled();
    void reusedInstalmentIdIsNotHeld();
    void outcomes();
    void missingCompanyData_data();
    void missingCompanyData();
    void twoCreatorsNeverShare();
    void commandLineJob();
};

void RibaTest::foldsToPlainAscii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("accents") << "Caffè Bellò & C."
                             << "Caffe Bello & C.";
    QTest::newRow("capitals and apostrophes") << "PERCHÉ L’Aquila d'Italia"
                                              << "PERCHE L'Aquila d'Italia";
    QTest::newRow("dropped") << "Ditta “Alfa” (€ 5) n°3; ß"
                             << "Ditta Alfa  5 n3 ";
    QTest::newRow("line break") << "Via Roma\r\n1"
                                << "Via Roma  1";
}

void RibaTest::foldsToPlainAscii()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(foldAscii(text), folded);
}

void RibaTest::chosenAndListedApart()
{
    test::TempDatabase t;
    QVERIFY(fill(t.db()));
    const RibaSelection s = ribaInstalments(t.db(), kFrom, kTo);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(ids(s.eligible), (QList<qint64>{3, 1, 2}));
    QCOMPARE(ids(s.apart), (QList<qint64>{4, 8}));
    QCOMPARE(s.apart.at(0).customerName, QStringLiteral("Verdi"));
    QCOMPARE(s.apart.at(0).missing, QStringLiteral("Mancano: ABI, CAB, codice fiscale o partita IVA"));
    QCOMPARE(s.apart.at(1).missing, QStringLiteral("importo non positivo"));
}

void RibaTest::fileOfThreeInstalments()
{
    test::TempDatabase t;
    QVERIFY(fill(t.db()));
    const QString path = QDir(t.folder()).filePath(QStringLiteral("riba.txt"));
    const RibaBatchResult r = createAll(t.db(), path);
    QCOMPARE(r.outcome, RibaBatchResult::Created);
    QCOMPARE(r.summary(), QStringLiteral("Distinta Ri.Ba. n. 1/2024: 3 scadenze, totale 1.985,06 euro."));

    const QString env = QStringLiteral("A1B2C") + "05428" + "250324" + a("250324103000A1B2C", 20) + sp(6);
    const QString creditor =
        a("Brevano S.r.l.", 24) + a("Via Garibaldi 10", 24) + a("40121 Bologna", 24) + a("02345678901", 24) + sp(14);
    const QString account = QStringLiteral("05428") + "11101" + "000000123456";
    auto seven = [&](const QString &n, const QString &due, const QString &cents, const QString &debtorBank,
                     const QString &code, const QString &name, const QString &taxCode, const QString &place,
                     const QString &reason, const QString &invoice) {
        return QStringList{
            rec({" 14", n, sp(12), due, "30000", cents, "-", account, debtorBank, sp(12), "A1B2C", "4", a(code, 16),
                 sp(6), "E"}),
            rec({" 20", n, creditor}),
            rec({" 30", n, name, a(taxCode, 16), sp(34)}),
            rec({" 40", n, place}),
            rec({" 50", n, a(reason, 40), sp(40), sp(10), a("02345678901", 16), sp(4)}),
            rec({" 51", n, invoice, a("Brevano S.r.l.", 20), sp(80)}),
            rec({" 70", n, sp(110)}),
        };
    };
    QStringList expected;
    expected << rec({" IB", env, sp(68), "E", sp(6)});
    expected << seven("0000001", "150424", "0000000123456", "0503401000", "2", a("Rossi Mario", 60), "RSSMRA70A01F205X",
                      a("Corso Italia 5", 30) + "10121" + a("Torino", 23) + "TO" + sp(50), "Fatt. 12 del 15/03/24",
                      "0000000012");
    expected << seven("0000002", "300424", "0000000050000", "0306901600", "1", a("Caffe Bello & C.", 60), "01234567890",
                      a("Via Roma 1", 30) + "20100" + a("Milano", 23) + "MI" + a("Intesa Sanpaolo", 50),
                      "Fatt. 176 del 31/03/24", "0000000176");
    expected << seven("0000003", "310524", "0000000025050", "0306901600", "1", a("Caffe Bello & C.", 60), "01234567890",
                      a("Via Roma 1", 30) + "20100" + a("Milano", 23) + "MI" + a("Intesa Sanpaolo", 50),
                      "Fatt. 176 del 31/03/24", "0000000176");
    expected << rec({" EF", env, "0000003", "000000000198506", QString(15, u'0'), "0000023", sp(24), "E", sp(6)});
    for (const QString &line : std::as_const(expected))
        QCOMPARE(line.size(), 120);

    const QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    // No temporary file is left beside it.
    QCOMPARE(QDir(t.folder()).entryList({QStringLiteral("riba*")}, QDir::Files), QStringList{"riba.txt"});
}

void RibaTest::presentedNotOfferedUntilCancelled()
{
    test::TempDatabase t;
    QVERIFY(fill(t.db()));
    QVERIFY(
        create(t.db(), QDir(t.folder()).filePath("1.txt"), {ribaInstalments(t.db(), kFrom, kTo).eligible.at(1)}).outcome
        == RibaBatchResult::Created);
    QCOMPARE(ids(ribaInstalments(t.db(), kFrom, kTo).eligible), (QList<qint64>{3, 2}));
    QCOMPARE(createAll(t.db(), QDir(t.folder()).filePath("2.txt")).number, 2);
    QVERIFY(ribaInstalments(t.db(), kFrom, kTo).eligible.isEmpty());

    QString error;
    QVERIFY2(cancelRibaBatch(t.db(), 2024, 1, &error), qPrintable(error));
    QCOMPARE(ids(ribaInstalments(t.db(), kFrom, kTo).eligible), (QList<qint64>{1}));
    QVERIFY(!cancelRibaBatch(t.db(), 2024, 1, &error)); // already cancelled
    QVERIFY(!recordRibaOutcome(t.db(), 2024, 1, 1, RibaOutcome::Paid, QDate(2024, 5, 2), &error));

    // Once an outcome is recorded the batch stays.
    QVERIFY2(recordRibaOutcome(t.db(), 2024, 2, 1, RibaOutcome::Paid, QDate(2024, 5, 2), &error), qPrintable(error));
    QVERIFY(!cancelRibaBatch(t.db(), 2024, 2, &error));
    QVERIFY(error.contains(QStringLiteral("esiti registrati")));
    const RibaBatchList list = ribaBatches(t.db());
    QCOMPARE(list.batches.size(), 2);
    QCOMPARE(list.batches.at(0).state, QStringLiteral("Aperta"));
    QCOMPARE(list.batches.at(1).state, QStringLiteral("Annullata"));
}

// An instalment's Id is given again once the highest one is deleted: the
// new instalment, of another invoice, is not held by the old one's batch.
void RibaTest::reusedInstalmentIdIsNotHeld()
{
    test::TempDatabase t;
    QVERIFY(fill(t.db()));
    QCOMPARE(createAll(t.db(), QDir(t.folder()).filePath("1.txt")).outcome, RibaBatchResult::Created);
    QVERIFY(ribaInstalments(t.db(), kFrom, kTo).eligible.isEmpty());
    t.exec(QStringLiteral("DELETE FROM Scadenze WHERE Id = 2"));
    QVERIFY(test::addInstalment(t.db(), {2, 2024, 12, 2, QStringLiteral("2024-05-20"), 90, QStringLiteral("Insoluto"),
                                         QStringLiteral("Insoluto fattura: 12")}));
    QCOMPARE(ids(ribaInstalments(t.db(), kFrom, kTo).eligible), (QList<qint64>{2}));
    const RibaBatchResult second = createAll(t.db(), QDir(t.folder()).filePath("2.txt"));
    QCOMPARE(second.outcome, RibaBatchResult::Created);
    QVERIFY(ribaInstalments(t.db(), kFrom, kTo).eligible.isEmpty());
    QString error;
    QVERIFY(!returnedInstalments(t.db(), &error).contains(2));
}

void RibaTest::outcomes()
{
    test::TempDatabase t;
    QVERIFY(fill(t.db()));
    QVERIFY(createAll(t.db(), QDir(t.folder()).filePath("r.txt")).outcome == RibaBatchResult::Created);
    QCOMPARE(residual(t.db(), 176), 750.5);
    QString error;
    QString note;
    // Receipt 2 is instalment 1 (500,00 of invoice 176): paid.
    QVERIFY2(recordRibaOutcome(t.db(), 2024, 1, 2, RibaOutcome::Paid, QDate(2024, 5, 3), &error, &note),
             qPrintable(error));
    QCOMPARE(stateOf(t.db(), 1), QStringLiteral("Pagato"));
    QCOMPARE(residual(t.db(), 176), 250.5);
    QVERIFY(note.isEmpty());
    QVERIFY(!recordRibaOutcome(t.db(), 2024, 1, 2, RibaOutcome::Returned, QDate(2024, 5, 3), &error));

    // Receipt 3 (250,50) comes back unpaid: the residual stays, the mark is
    // kept and the instalment may go into a later batch.
    QVERIFY2(recordRibaOutcome(t.db(), 2024, 1, 3, RibaOutcome::Returned, QDate(2024, 6, 3), &error),
             qPrintable(error));
    QCOMPARE(stateOf(t.db(), 2), QStringLiteral("Insoluto"));
    QCOMPARE(residual(t.db(), 176), 250.5);
    QCOMPARE(returnedInstalments(t.db()), QSet<qint64>{2});
    const RibaSelection again = ribaInstalments(t.db(), kFrom, kTo);
    QCOMPARE(ids(again.eligible), QList<qint64>{2});
    QCOMPARE(again.eligible.at(0).timesReturned, 1);

    QCOMPARE(ribaBatches(t.db()).batches.at(0).state, QStringLiteral("Aperta"));
    QVERIFY(recordRibaOutcome(t.db(), 2024, 1, 1, RibaOutcome::Paid, QDate(2024, 5, 3), &error));
    const RibaBatch done = ribaBatches(t.db()).batches.at(0);
    QCOMPARE(done.state, QStringLiteral("Esitata"));
    QCOMPARE(done.pending, 0);
    const RibaBatchItems items = ribaBatchItems(t.db(), 2024, 1);
    QCOMPARE(items.items.at(2).outcomeText(), QStringLiteral("Insoluta (respinta)"));
    QCOMPARE(items.items.at(1).outcomeDate, QDate(2024, 5, 3));
}

void RibaTest::missingCompanyData_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("said");
    QTest::newRow("SIA") << "sia"
                         << "il codice SIA (Opzioni generali, scheda \"Banca\")";
    QTest::newRow("account") << "conto"
                             << "il conto o l'IBAN (Opzioni generali, scheda \"Banca\")";
    QTest::newRow("ABI without IBAN") << "abi"
                                      << "l'ABI della banca (Opzioni generali, scheda \"Banca\")";
    QTest::newRow("wrong CAB") << "cab"
                               << "CAB: servono 5 cifre (Opzioni generali, scheda \"Banca\")";
    QTest::newRow("company name") << "name"
                                  << "la ragione sociale (Opzioni generali, scheda \"Generali\")";
}

void RibaTest::missingCompanyData()
{
    QFETCH(QString, field);
    QFETCH(QString, said);
    test::TempDatabase t;
    QVERIFY(fill(t.db()));
    db::CompanyBankRow bank = companyBank();
    Settings s = company();
    if (field == QLatin1String("sia"))
        bank.codiceSia.clear();
    else if (field == QLatin1String("conto"))
        bank.conto.clear(), bank.abi = "05428", bank.cab = "11101";
    else if (field == QLatin1String("abi"))
        bank.conto = "123456", bank.cab = "11101";
    else if (field == QLatin1String("cab"))
        bank.cab = "1110";
    else
        s.companyName = "-";
    QVERIFY(db::companybank::save(t.db(), bank));
    RibaBatchRequest request{kFrom, kTo, ribaInstalments(t.db(), kFrom, kTo).eligible, kNow,
                             QDir(t.folder()).filePath("riba.txt")};
    const RibaBatchResult r = createRibaBatch(t.db(), s, request);
    QCOMPARE(r.outcome, RibaBatchResult::CompanyData);
    QCOMPARE(r.message, QStringLiteral("Dati dell'azienda mancanti per la distinta Ri.Ba.:\n- ") + said);
    QVERIFY(!QFileInfo::exists(request.path));
    QCOMPARE(count(t.db(), "RibaDistinte"), 0);
    QCOMPARE(count(t.db(), "RibaEffetti"), 0);
}

void RibaTest::twoCreatorsNeverShare()
{
    // Two windows list the same instalments; the first creates its batch,
    // the second then tries with the list it shows.
    test::TempDatabase t;
    QVERIFY(fill(t.db()));
    db::ScopedConnection second(t.path());
    QVERIFY(second.isOpen());
    const QList<RibaCandidate> firstList = ribaInstalments(t.db(), kFrom, kTo).eligible;
    const QList<RibaCandidate> secondList = ribaInstalments(second.database(), kFrom, kTo).eligible;
    QCOMPARE(secondList.size(), 3);
    QCOMPARE(create(t.db(), QDir(t.folder()).filePath("a.txt"), firstList.mid(0, 2)).outcome, RibaBatchResult::Created);
    const QString path = QDir(t.folder()).filePath("b.txt");
    const RibaBatchResult r = create(second.database(), path, secondList);
    QCOMPARE(r.outcome, RibaBatchResult::Taken);
    QVERIFY2(r.message.contains(QStringLiteral("fattura 12/2024, Rossi Mario, scadenza 15/04/2024, 1.234,56")),
             qPrintable(r.message));
    QVERIFY(!r.message.contains(QStringLiteral("scadenza 31/05/2024")));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(count(t.db(), "RibaDistinte"), 1);
    QCOMPARE(count(t.db(), "RibaImpegni"), 2);
    // The one left is still free.
    QCOMPARE(create(second.database(), path, {secondList.at(2)}).number, 2);
}

void RibaTest::commandLineJob()
{
    test::TempDatabase t;
    QVERIFY(fill(t.db()));
    QVERIFY(writeSettingsFile(QDir(t.folder()).filePath(QString::fromLatin1(kSettingsFileName)), company()));
    const QString path = QDir(t.folder()).filePath(QStringLiteral("distinta.txt"));
    auto run = [&](const QStringList &args, QString *out, QString *err) {
        Session session;
        session.setWorkingFolder(t.folder());
        session.setApplicationFolder(QDir(t.folder()).filePath(QStringLiteral("bin")));
        QTextStream o(out), e(err);
        const cli::Outcome outcome =
            cli::handle(QStringList{"brevano", "--database", t.path(), "riba"} + args, session, o, e);
        o.flush();
        e.flush();
        return outcome.exitCode;
    };
    QString out, err;
    QCOMPARE(run({"2024-04-01", "2024-05-31", path}, &out, &err), 0);
    // The batch takes today's date.
    QCOMPARE(out, QStringLiteral("Distinta Ri.Ba. n. 1/%1: 3 scadenze, totale 1.985,06 euro.\nFile: ")
                          .arg(QDate::currentDate().year())
                      + QDir::toNativeSeparators(path) + u'\n');
    QCOMPARE(err, QStringLiteral("Non presentata: fattura 13/2024, Verdi, scadenza 30/04/2024 - Mancano: ABI, CAB, "
                                 "codice fiscale o partita IVA\n"
                                 "Non presentata: fattura 12/2024, Rossi Mario, scadenza 02/05/2024 - importo non "
                                 "positivo\n"));
    const QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), 23);
    QVERIFY(lines.last().startsWith(QStringLiteral(" EFA1B2C05428")));

    // Everything is presented now.
    out.clear(), err.clear();
    QVERIFY(QFile::remove(path));
    QCOMPARE(run({"2024-04-01", "2024-04-30", path}, &out, &err), 1);
    QVERIFY(out.isEmpty());
    QVERIFY2(err.endsWith(QStringLiteral("Nessuna scadenza Ri.Ba. da presentare dal 01/04/2024 al 30/04/2024.\n")),
             qPrintable(err));
    QVERIFY(!QFileInfo::exists(path));

    // Wrong dates.
    out.clear(), err.clear();
    QCOMPARE(run({"2024-05-31", "2024-04-01", path}, &out, &err), 2);
    QVERIFY(err.startsWith(QStringLiteral("Uso: brevano riba DAL AL FILE")));

    // Missing company data: the message and no file.
    db::CompanyBankRow bank = companyBank();
    bank.codiceSia.clear();
    QVERIFY(db::companybank::save(t.db(), bank));
    out.clear(), err.clear();
    QCOMPARE(run({"2024-06-01", "2024-06-30", path}, &out, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("- il codice SIA (Opzioni generali, scheda \"Banca\")")), qPrintable(err));
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(RibaTest)
#include "tst_riba.moc"
