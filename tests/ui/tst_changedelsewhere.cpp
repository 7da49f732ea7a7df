// Two desks on one database, offscreen: an editor whose record another desk
// changed since it was opened asks before anything is written and reads the
// record again on "Sì"; a deleted record is told and nothing is saved; a
// register brought forward again shows what the other desk wrote.
#include "db/connection.h"
#include "db/rowsnapshot.h"
#include "registry/customerform.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerRegister.h"
#include "uiworld.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace brevano;
using namespace brevano::ui;

namespace {

// Seeds the shared database before the windows open: customer 7, plus one DDT, one invoice and one
// article. Each of the three documents refers to customer 7. The && chain stops at the first
// insert that fails and returns false.
bool addRows(const QSqlDatabase &db)
{
    return test::addCustomer(db, {7, "Rossi", "-", "Via Roma 1", "-", "-", "0123", "-", "Bonifico~30~~", "-", "-"})
           && test::addDdt(db, {"3", 0, 7, "2026-02-01", 2026, 0, {}, "-"})
           && test::addInvoice(db, {1, "2026-01-10", 2026, "Bonifico~30~~", 0, 7, "-"})
           && test::addArticle(db, {"A1", "Staffa", 0, 1, 2, 20, "-"});
}

// Every cell of the register's list, row by row.
QStringList cells(QWidget *reg)
{
    // The list is found by its object name "lv1". A register without it gives a null view, and the
    // loop condition then yields an empty list instead of dereferencing null.
    auto *view = reg->findChild<QAbstractItemView *>(QStringLiteral("lv1"));
    QStringList out;
    for (int r = 0; view && r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c)
            out.append(view->model()->index(r, c).data().toString());
    return out;
}

} // namespace

// Lets QTest::addColumn<MainAction> and QFETCH store and read the enum in the data-driven rows.
Q_DECLARE_METATYPE(brevano::ui::MainAction)

class ChangedElsewhereTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before and cleanup after every test function, so each one starts with a
    // freshly seeded world and its own second connection.
    void init();
    void cleanup();
    void customerEditorAsksAndReloads();
    void customerDeletedElsewhere();
    void headerWindowsAskAndReload_data();
    void headerWindowsAskAndReload();
    void registerShowsOtherDesk_data();
    void registerShowsOtherDesk();

private:
    // A statement run at the other desk, on a connection of its own.
    void elsewhere(const QString &sql);
    // Returns nullptr when the register cannot be opened or has no first row. The seed leaves
    // exactly one customer, so row 0 is customer 7.
    CustomerEditor *openCustomer();
    // Reads column 0 of the first row through the other desk's connection, so it reports what is
    // committed rather than what the editor shows. It gives an empty QString when the query fails
    // or returns no rows.
    QString stored(const QString &sql);
    QLineEdit *field(CustomerEditor *ed, const char *name) { return ed->findChild<QLineEdit *>(QLatin1String(name)); }

    std::unique_ptr<test::UiWorld> m_w;
    std::unique_ptr<db::ScopedConnection> m_otherDesk;
};

void ChangedElsewhereTest::init()
{
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), addRows);
    // A second connection on the same database file stands in for the other workstation.
    m_otherDesk = std::make_unique<db::ScopedConnection>(m_w->db.path());
    QVERIFY2(m_otherDesk->isOpen(), qPrintable(m_otherDesk->error()));
}

void ChangedElsewhereTest::cleanup()
{
    // The other desk's connection is released before the world whose database file it opened.
    m_otherDesk.reset();
    m_w.reset();
}

void ChangedElsewhereTest::elsewhere(const QString &sql)
{
    QSqlQuery q(m_otherDesk->database());
    // A failing QVERIFY here returns only from this helper. The test is still marked failed, and
    // the calling test function carries on.
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

QString ChangedElsewhereTest::stored(const QString &sql)
{
    QSqlQuery q(m_otherDesk->database());
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}

CustomerEditor *ChangedElsewhereTest::openCustomer()
{
    m_w->main->trigger(MainAction::Customers);
    auto *reg = qobject_cast<CustomerRegister *>(m_w->main->openRegister(MainAction::Customers));
    if (!reg || !reg->selectRow(0))
        return nullptr;
    // The Change action opens the editor on the selected row; editor() hands back that window.
    reg->action(RegisterAction::Change)->trigger();
    return reg->editor();
}

void ChangedElsewhereTest::customerEditorAsksAndReloads()
{
    CustomerEditor *ed = openCustomer();
    QVERIFY(ed);
    field(ed, "Text3")->setText(QStringLiteral("Via Qui 2"));
    // The other desk writes after the editor has read the record and before it saves. This is the
    // window the conflict check must catch.
    elsewhere(QStringLiteral("UPDATE Clienti SET Telefono = '0456' WHERE Id = 7"));

    // "No": nothing written, the editor keeps what was typed.
    m_w->dialogs.yesNoAnswers = {false};
    ed->saveButton()->click();
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QCOMPARE(m_w->dialogs.shown[0].kind, QStringLiteral("yesno"));
    QCOMPARE(m_w->dialogs.shown[0].text,
             QStringLiteral("Il cliente è stato modificato da un'altra postazione dopo che è stato aperto qui. "
                            "Ricaricarlo? Le modifiche fatte qui andranno perse."));
    QVERIFY(ed->isVisible());
    QCOMPARE(field(ed, "Text3")->text(), QStringLiteral("Via Qui 2"));
    // The address still reads as seeded, so nothing was written. The other desk's phone number is
    // left intact.
    QCOMPARE(stored(QStringLiteral("SELECT Indirizzo FROM Clienti")), QStringLiteral("Via Roma 1"));
    QCOMPARE(stored(QStringLiteral("SELECT Telefono FROM Clienti")), QStringLiteral("0456"));

    // "Sì": the customer as stored now, what was typed here gone.
    m_w->dialogs.yesNoAnswers = {true};
    ed->saveButton()->click();
    // The second question is the one just answered; the editor stays open after reloading.
    QCOMPARE(m_w->dialogs.shown.size(), 2);
    QVERIFY(ed->isVisible());
    QCOMPARE(field(ed, "Text3")->text(), QStringLiteral("Via Roma 1"));
    QCOMPARE(field(ed, "Text6")->text(), QStringLiteral("0456"));
    QCOMPARE(stored(QStringLiteral("SELECT Indirizzo FROM Clienti")), QStringLiteral("Via Roma 1"));

    // Read again, it saves over what it now shows.
    field(ed, "Text3")->setText(QStringLiteral("Via Qui 2"));
    ed->saveButton()->click();
    // The dialog count stays at 2. After the reload the editor's copy matches the stored row, so
    // saving goes ahead without asking again.
    QCOMPARE(m_w->dialogs.shown.size(), 2);
    QCOMPARE(stored(QStringLiteral("SELECT Indirizzo FROM Clienti")), QStringLiteral("Via Qui 2"));
    QCOMPARE(stored(QStringLiteral("SELECT Telefono FROM Clienti")), QStringLiteral("0456"));
    QCOMPARE(m_w->main->panel(1), QStringLiteral("Aggiornato:"));
}

void ChangedElsewhereTest::customerDeletedElsewhere()
{
    CustomerEditor *ed = openCustomer();
    QVERIFY(ed);
    field(ed, "Text3")->setText(QStringLiteral("Via Qui 2"));
    // The record vanishes after the editor opened it. Saving must not re-create it, and the count
    // of 0 proves that.
    elsewhere(QStringLiteral("DELETE FROM Clienti WHERE Id = 7"));
    ed->saveButton()->click();
    // This is a plain message rather than a yes/no question, so no answer is scripted for it.
    QCOMPARE(m_w->dialogs.messages(),
             QStringList{QStringLiteral("Il cliente è stato eliminato da un'altra postazione dopo che è stato aperto "
                                        "qui: nessuna modifica salvata.")});
    QVERIFY(ed->isVisible());
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM Clienti")), QStringLiteral("0"));
}

void ChangedElsewhereTest::headerWindowsAskAndReload_data()
{
    QTest::addColumn<MainAction>("button");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("question");
    // The table column is spliced into the SQL with arg(), so each row needs a table name that
    // exists in the schema.
    QTest::newRow("DDT") << MainAction::Documents << "DDT"
                         << "Il DDT è stato modificato da un'altra postazione dopo che è stato aperto qui. "
                            "Ricaricarlo? Le modifiche fatte qui andranno perse.";
    QTest::newRow("fattura") << MainAction::Invoices << "Fatture"
                             << "La fattura è stata modificata da un'altra postazione dopo che è stata aperta qui. "
                                "Ricaricarla? Le modifiche fatte qui andranno perse.";
}

void ChangedElsewhereTest::headerWindowsAskAndReload()
{
    QFETCH(MainAction, button);
    QFETCH(QString, table);
    QFETCH(QString, question);
    m_w->main->trigger(button);
    QWidget *window = nullptr;
    QPlainTextEdit *note = nullptr;
    std::function<bool()> save;
    // The second cast runs only when the first fails, so the Documents button yields the DDT
    // window and the Invoices button the invoice window.
    if (auto *ddts = qobject_cast<DocumentRegister *>(m_w->main->openRegister(button))) {
        ddts->selectRow(0);
        DocumentHeaderWindow *w = ddts->modifica();
        QVERIFY(w);
        window = w;
        note = w->noteField();
        // The lambda hides the two unrelated window types behind one save call for the shared
        // steps below.
        save = [w] { return w->save(); };
    } else if (auto *invoices = qobject_cast<InvoiceRegister *>(m_w->main->openRegister(button))) {
        invoices->selectRow(0);
        InvoiceHeaderWindow *w = invoices->modifica();
        QVERIFY(w);
        window = w;
        note = w->noteField();
        save = [w] { return w->save(); };
    }
    // Both pointers stay null when neither cast matches, and this check then stops the row.
    QVERIFY(window && note);
    note->setPlainText(QStringLiteral("qui"));
    // There is no WHERE clause, so every row changes; the seed holds one row in each table.
    elsewhere(QStringLiteral("UPDATE %1 SET note = 'altrove'").arg(table));

    m_w->dialogs.yesNoAnswers = {true};
    // Saving reports false even when the answer is "Sì", because it reloads and writes nothing.
    QVERIFY(!save());
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QCOMPARE(m_w->dialogs.shown[0].text, question);
    QVERIFY(window->isVisible());
    QCOMPARE(note->toPlainText(), QStringLiteral("altrove"));
    QCOMPARE(stored(QStringLiteral("SELECT note FROM %1").arg(table)), QStringLiteral("altrove"));

    // Read again, it saves.
    note->setPlainText(QStringLiteral("qui"));
    // This save succeeds without a second question: the dialog count is still 1.
    QVERIFY(save());
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QCOMPARE(stored(QStringLiteral("SELECT note FROM %1").arg(table)), QStringLiteral("qui"));
}

void ChangedElsewhereTest::registerShowsOtherDesk_data()
{
    QTest::addColumn<MainAction>("button");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("shown");
    // Each row pairs the other desk's statement with a text that should appear in a list cell
    // afterwards.
    QTest::newRow("clienti") << MainAction::Customers << "UPDATE Clienti SET RS = 'Rossi Srl'"
                             << "Rossi Srl";
    QTest::newRow("listino") << MainAction::PriceList << "UPDATE Listino SET Descrizione = 'Staffa lunga'"
                             << "Staffa lunga";
    QTest::newRow("DDT") << MainAction::Documents << "UPDATE DDT SET Numero = '33'"
                         << "33";
    QTest::newRow("fatture") << MainAction::Invoices << "UPDATE Fatture SET Fattura = 11"
                             << "11";
}

void ChangedElsewhereTest::registerShowsOtherDesk()
{
    QFETCH(MainAction, button);
    QFETCH(QString, change);
    QFETCH(QString, shown);
    m_w->main->trigger(button);
    QWidget *reg = m_w->main->openRegister(button);
    QVERIFY(reg);
    // Checking that the text is absent first is what makes the later contains() prove a refresh.
    QVERIFY(!cells(reg).contains(shown));
    elsewhere(change);
    // Brought forward again from the main toolbar.
    m_w->main->trigger(button);
    // The same widget comes back, so it is the existing register that must have refreshed, not a
    // newly built one.
    QCOMPARE(m_w->main->openRegister(button), reg);
    // On failure the message lists every cell joined by '|'.
    QVERIFY2(cells(reg).contains(shown), qPrintable(cells(reg).join(u'|')));
}

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include is
// required because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ChangedElsewhereTest)
#include "tst_changedelsewhere.moc"
