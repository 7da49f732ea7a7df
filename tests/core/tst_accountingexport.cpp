/*
 * Runs the invoice export dialogue through scripted dialogs, a recording status line and a fixed
 * clock, one data row per case. Each row gives the yes/no answer, the month and year typed, the
 * second status panel expected after a completed export, and the refusal message if any. A
 * completed export returns true and fills both panels. Otherwise the status line stays empty. The
 * proposed month in the input box comes from the clock, so the fixed month 4 gives the proposal
 * "4".
 */
#include "app/clock.h"
#include "exchange/accountingexport.h"
#include "testsupport.h"

#include <QTest>

using namespace brevano;

// "Esportazione Applicativo APRI - ZUCCHETTI tm(c)": the period asked and
// shown on the status line.
class AccountingExportTest : public QObject {
    Q_OBJECT
private slots:
    void dialogue_data();
    void dialogue();
};

void AccountingExportTest::dialogue_data()
{
    QTest::addColumn<bool>("sure");
    // ScriptedDialogs answers "" (cancel) once this list runs out, so a shorter list cancels the
    // later boxes.
    QTest::addColumn<QStringList>("answers"); // month, year
    QTest::addColumn<QString>("panel2");      // "" : the status line untouched
    QTest::addColumn<QString>("refusal");     // message shown, if any
    QTest::newRow("march 2024") << true << QStringList{"3", "2024"}
                                << "Esportazione fatture di marzo 2024 ad applicativo Zucchetti tm(c)"
                                << "";
    // Only the month is answered, so the year box gets "" and the export still runs: the panel
    // then names the month with an empty year, which leaves two spaces before "ad".
    QTest::newRow("year cancelled") << true << QStringList{"12"}
                                    << "Esportazione fatture di dicembre  ad applicativo Zucchetti tm(c)"
                                    << "";
    // Refusing the question ends the dialogue before any input box, with the status line untouched
    // and no message.
    QTest::newRow("not sure") << false << QStringList{"3", "2024"} << ""
                              << "";
    QTest::newRow("month cancelled") << true << QStringList{} << ""
                                     << "";
    // Matched by containment, since the message shown may hold more than this text.
    const QString refusal = QStringLiteral("scrivere un numero da 1 a 12");
    QTest::newRow("month 13") << true << QStringList{"13", "2024"} << "" << refusal;
    QTest::newRow("month 0") << true << QStringList{"0", "2024"} << "" << refusal;
    QTest::newRow("month in words") << true << QStringList{"marzo", "2024"} << "" << refusal;
}

void AccountingExportTest::dialogue()
{
    QFETCH(bool, sure);
    QFETCH(QStringList, answers);
    QFETCH(QString, panel2);
    QFETCH(QString, refusal);
    test::ScriptedDialogs dialogs;
    dialogs.yesNoAnswers = {sure};
    dialogs.inputAnswers = answers;
    test::RecordingStatusLine status;
    const FixedClock clock(QDateTime(QDate(2024, 4, 15), QTime(9, 0)));

    // The export's result is true exactly when a panel text is expected.
    QCOMPARE(exchange::esportaFattureZucchetti(dialogs, status, clock), !panel2.isEmpty());
    QCOMPARE(status.panels[1], panel2);
    QCOMPARE(status.panels[0], panel2.isEmpty() ? QString() : QStringLiteral("Operazione:"));
    QCOMPARE(dialogs.shown.first().text, QStringLiteral("Sei sicuro di esportare le fatture di vendita'?"));
    // The month box is the second dialogue shown, right after the question, and its proposal is
    // the clock's month.
    if (sure)
        QCOMPARE(dialogs.shown.at(1).proposed, QStringLiteral("4"));
    const QStringList messages = dialogs.messages();
    // messages() counts only message boxes, so the question and input boxes shown do not add to
    // this count.
    QCOMPARE(messages.size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QVERIFY2(messages.first().contains(refusal), qPrintable(messages.first()));
}

QTEST_GUILESS_MAIN(AccountingExportTest)
#include "tst_accountingexport.moc"
