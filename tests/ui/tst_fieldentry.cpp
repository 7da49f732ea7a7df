// Typing into the entry windows, offscreen: a field holding the placeholder
// "-" selects it on focus so that typing replaces it; a field takes no more
// characters than its column holds (a line end of a note counting two); the
// information line says why the save button is disabled.
#include "testsupport.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InvoiceHeaderWindow.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/registry/ArticleEditor.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/registry/PriceListRegister.h"
#include "ui/registry/SupplierEditor.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/shell/MainWindow.h"
#include "uiworld.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace brevano;
using namespace brevano::ui;

namespace {

// The entry windows openEntry can open, and how the focus reaches a field.
enum class Entry { Customer, Supplier, DocumentHeader, InvoiceHeader, Article };
enum class Arrival { Mouse, Tab };

} // namespace

// Both enums are registered as metatypes so they can be QTest data columns read by QFETCH.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Arrival)

class FieldEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placeholderIsReplacedByTyping_data();
    void placeholderIsReplacedByTyping();
    void fieldHoldsWhatItsColumnHolds_data();
    void fieldHoldsWhatItsColumnHolds();
    void infoLineSaysWhySaveIsDisabled_data();
    void infoLineSaysWhySaveIsDisabled();
    void mainWindowGoesWithAFieldInUse_data();
    void mainWindowGoesWithAFieldInUse();

private:
    // The window of that kind, new and active.
    QWidget *openEntry(Entry kind);
    // Its information line and its save button.
    static QString infoText(Entry kind, QWidget *w);
    static QPushButton *saveButton(Entry kind, QWidget *w);
    // Triggers the main action, then casts the register window it opened to T; the result is
    // nullptr if it is of another type.
    template <typename T>
    T *openRegister(ui::MainAction button)
    {
        m_w->main->trigger(button);
        return qobject_cast<T *>(m_w->main->openRegister(button));
    }

    std::unique_ptr<test::UiWorld> m_w;
};

void FieldEntryTest::init()
{
    // One customer, Rossi, whose payment terms "Bonifico~30~~" are the same ones the invoice
    // header test passes to setCustomer.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addCustomer(db, {1, "Rossi", {}, {}, {}, {}, {}, {}, "Bonifico~30~~"});
    });
}

void FieldEntryTest::cleanup()
{
    m_w.reset();
}

// Opens the register for the kind and its new-record window. The registry kinds return the
// register's editor(); the header kinds return what nuova returns.
QWidget *FieldEntryTest::openEntry(Entry kind)
{
    QWidget *w = nullptr;
    switch (kind) {
    case Entry::Customer: {
        auto *reg = openRegister<CustomerRegister>(ui::MainAction::Customers);
        reg->nuovo();
        w = reg->editor();
        break;
    }
    case Entry::Supplier: {
        auto *reg = openRegister<SupplierRegister>(ui::MainAction::Suppliers);
        reg->aggiungiF();
        w = reg->editor();
        break;
    }
    case Entry::DocumentHeader: w = openRegister<DocumentRegister>(ui::MainAction::Documents)->nuova(); break;
    case Entry::InvoiceHeader: w = openRegister<InvoiceRegister>(ui::MainAction::Invoices)->nuova(); break;
    case Entry::Article: {
        auto *reg = openRegister<PriceListRegister>(ui::MainAction::PriceList);
        reg->nuovo();
        w = reg->editor();
        break;
    }
    }
    if (!w)
        return nullptr;
    // The window is activated and awaited because, offscreen, focus and typed keys only reach the
    // widgets of the active window. nullptr is returned if it never becomes active.
    w->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(w->window()))
        return nullptr;
    return w;
}

void FieldEntryTest::placeholderIsReplacedByTyping_data()
{
    QTest::addColumn<Entry>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Arrival>("arrival");
    // Fields are found by object name. The DDT notes row leaves the name empty because that test
    // reads the field through noteField().
    QTest::newRow("customer name, clicked") << Entry::Customer << QStringLiteral("Text1") << Arrival::Mouse;
    QTest::newRow("customer VAT number, clicked") << Entry::Customer << QStringLiteral("Text2") << Arrival::Mouse;
    QTest::newRow("customer notes, by Tab") << Entry::Customer << QStringLiteral("Text8") << Arrival::Tab;
    QTest::newRow("supplier address, clicked") << Entry::Supplier << QStringLiteral("Text3") << Arrival::Mouse;
    QTest::newRow("DDT notes, clicked") << Entry::DocumentHeader << QString() << Arrival::Mouse;
    QTest::newRow("invoice notes, by Tab") << Entry::InvoiceHeader << QStringLiteral("Text3") << Arrival::Tab;
}

void FieldEntryTest::placeholderIsReplacedByTyping()
{
    QFETCH(Entry, kind);
    QFETCH(QString, field);
    QFETCH(Arrival, arrival);
    QWidget *w = openEntry(kind);
    QVERIFY(w);
    QWidget *edit = kind == Entry::DocumentHeader ? static_cast<DocumentHeaderWindow *>(w)->noteField()
                                                  : w->findChild<QWidget *>(field);
    QVERIFY(edit);
    auto *line = qobject_cast<QLineEdit *>(edit);
    auto *text = qobject_cast<QPlainTextEdit *>(edit);
    // Reads the field as either kind, a line edit or a plain text edit.
    auto content = [&] { return line ? line->text() : text->toPlainText(); };
    // The placeholder may be "-" alone or "-" followed by a line end.
    QVERIFY(content() == QLatin1String("-") || content() == QLatin1String("-\n"));

    if (arrival == Arrival::Mouse) {
        // Clicked after the "-": the press puts the cursor there.
        QWidget *target = text ? text->viewport() : edit;
        // The click lands near the right edge, halfway down, after the "-". Typing must still
        // replace the placeholder, so the field has to select it on focus rather than depend on
        // where the cursor was put.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 4, target->height() / 2));
    } else {
        edit->setFocus(Qt::TabFocusReason);
    }
    // Lets the focus events be delivered before hasFocus is checked.
    QCoreApplication::processEvents();
    QVERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("D'Amico & Figli"));
    QCOMPARE(content(), QStringLiteral("D'Amico & Figli"));
}

QString FieldEntryTest::infoText(Entry kind, QWidget *w)
{
    switch (kind) {
    case Entry::Customer: return static_cast<CustomerEditor *>(w)->info();
    case Entry::Supplier: return static_cast<SupplierEditor *>(w)->infoText();
    case Entry::DocumentHeader: return static_cast<DocumentHeaderWindow *>(w)->infoLine()->text();
    case Entry::InvoiceHeader: return static_cast<InvoiceHeaderWindow *>(w)->infoLine()->text();
    case Entry::Article: break;
    }
    return QString();
}

QPushButton *FieldEntryTest::saveButton(Entry kind, QWidget *w)
{
    switch (kind) {
    case Entry::DocumentHeader: return static_cast<DocumentHeaderWindow *>(w)->saveButton();
    case Entry::InvoiceHeader: return static_cast<InvoiceHeaderWindow *>(w)->saveButton();
    // The registry editors' save button is found by its object name "Command1".
    default: return w->findChild<QPushButton *>(QStringLiteral("Command1"));
    }
}

void FieldEntryTest::fieldHoldsWhatItsColumnHolds_data()
{
    QTest::addColumn<Entry>("kind");
    QTest::addColumn<QString>("field"); // "" for the DDT number
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");        // where the cursor stands; -1 at the end
    QTest::addColumn<QString>("typed"); // "\n" is Return
    QTest::addColumn<QString>("after");

    // full is 255 characters, a note at its column limit; almost is one short of it.
    const QString full(255, u'a');
    const QString almost(254, u'a');
    // 55 sevens are typed into the DDT number and only the first 50 are kept.
    QTest::newRow("DDT number, 50 characters")
        << Entry::DocumentHeader << QString() << QString() << -1 << QString(55, u'7') << QString(50, u'7');
    QTest::newRow("customer notes, typed before a full note")
        << Entry::Customer << QStringLiteral("Text8") << full << 0 << QStringLiteral("b") << full;
    // With 254 characters, a line end counts two and would make 256, so Return is refused and the
    // note stays as it was.
    QTest::newRow("customer notes, a line end takes two")
        << Entry::Customer << QStringLiteral("Text8") << almost << -1 << QStringLiteral("\n") << almost;
    QTest::newRow("supplier notes, typed before a full note")
        << Entry::Supplier << QStringLiteral("Text8") << full << 0 << QStringLiteral("b") << full;
    QTest::newRow("article notes, typed before a full note")
        << Entry::Article << QStringLiteral("Text9") << full << 0 << QStringLiteral("b") << full;
    QTest::newRow("invoice notes, typed before a full note")
        << Entry::InvoiceHeader << QStringLiteral("Text3") << full << 0 << QStringLiteral("b") << full;
    // With 254 characters there is room for one more: of "bc" typed at the start, only "b" goes
    // in, for 255.
    QTest::newRow("invoice notes, room for one more") << Entry::InvoiceHeader << QStringLiteral("Text3") << almost << 0
                                                      << QStringLiteral("bc") << QStringLiteral("b") + almost;
}

void FieldEntryTest::fieldHoldsWhatItsColumnHolds()
{
    QFETCH(Entry, kind);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QWidget *w = openEntry(kind);
    QVERIFY(w);
    // An empty field name selects the DDT number line edit rather than a note.
    if (field.isEmpty()) {
        QLineEdit *number = static_cast<DocumentHeaderWindow *>(w)->numberField();
        number->setText(before);
        QTest::keyClicks(number, typed);
        QCOMPARE(number->text(), after);
        return;
    }
    auto *text = w->findChild<QPlainTextEdit *>(field);
    QVERIFY(text);
    text->setPlainText(before);
    QTextCursor cursor = text->textCursor();
    // An at of -1 puts the cursor after the last character of before.
    cursor.setPosition(at < 0 ? static_cast<int>(before.size()) : at);
    text->setTextCursor(cursor);
    // A line end is sent as the Return key, not as text.
    if (typed == QLatin1String("\n"))
        QTest::keyClick(text, Qt::Key_Return);
    else
        QTest::keyClicks(text, typed);
    QCOMPARE(text->toPlainText(), after);
}

void FieldEntryTest::infoLineSaysWhySaveIsDisabled_data()
{
    // The name editors open with the focus on the name: its line, then why.
    QTest::addColumn<Entry>("kind");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("reason");
    // noName ends in a space, exactly as the info text carries it.
    const QString noName = QStringLiteral("Attenzione: Ragione Sociale Assente! ");
    QTest::newRow("customer without a name")
        << Entry::Customer << QStringLiteral("Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 1 )\n") + noName
        << noName;
    QTest::newRow("supplier without a name")
        << Entry::Supplier << QStringLiteral("Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 0 )\n") + noName
        << noName;
    QTest::newRow("DDT without a customer")
        << Entry::DocumentHeader << QStringLiteral("Attenzione: Cliente Assente! ") << QString();
    QTest::newRow("invoice without a customer and its terms")
        << Entry::InvoiceHeader << QStringLiteral("Attenzione: Cliente Assente! Attenzione: Pagamento Assente! ")
        << QString();
}

void FieldEntryTest::infoLineSaysWhySaveIsDisabled()
{
    QFETCH(Entry, kind);
    QFETCH(QString, info);
    QFETCH(QString, reason);
    QWidget *w = openEntry(kind);
    QVERIFY(w);
    // Every kind opens with its save button disabled.
    QVERIFY(!saveButton(kind, w)->isEnabled());
    QCOMPARE(infoText(kind, w), info);

    // Given what was missing, the button is enabled and the reason goes.
    switch (kind) {
    case Entry::Customer:
    case Entry::Supplier: {
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("Text1"));
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Rossi"));
        // With a name typed, only the field's length line remains, counting the 5 characters of
        // "Rossi".
        QCOMPARE(infoText(kind, w), QStringLiteral("Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 5 )"));
        // Emptied again while typing: the field's line, and the reason under it.
        name->clear();
        QCOMPARE(infoText(kind, w),
                 QStringLiteral("Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 0 )\n") + reason);
        QVERIFY(!saveButton(kind, w)->isEnabled());
        // The name is typed again so that save is enabled at the end.
        QTest::keyClicks(name, QStringLiteral("Rossi"));
        break;
    }
    case Entry::DocumentHeader:
        static_cast<DocumentHeaderWindow *>(w)->setCustomer(1, QStringLiteral("Rossi"));
        QCOMPARE(infoText(kind, w), QString());
        break;
    case Entry::InvoiceHeader:
        // The invoice header needs both customer and payment terms. Giving both clears both
        // reasons at once.
        static_cast<InvoiceHeaderWindow *>(w)->setCustomer(1, QStringLiteral("Rossi"), QStringLiteral("Bonifico~30~~"));
        QCOMPARE(infoText(kind, w), QString());
        break;
    // QSKIP ends this row, so the final check does not run for articles.
    case Entry::Article: QSKIP("the article editor's error line has its own test");
    }
    QVERIFY(saveButton(kind, w)->isEnabled());
}

void FieldEntryTest::mainWindowGoesWithAFieldInUse_data()
{
    QTest::addColumn<Entry>("kind");
    QTest::newRow("customer") << Entry::Customer;
    QTest::newRow("supplier") << Entry::Supplier;
    QTest::newRow("DDT") << Entry::DocumentHeader;
    QTest::newRow("invoice") << Entry::InvoiceHeader;
    QTest::newRow("article") << Entry::Article;
}

void FieldEntryTest::mainWindowGoesWithAFieldInUse()
{
    // The main window destroyed while an entry window is shown with its focus
    // in a field: the field's focus leaves as the windows go, and the handlers
    // it runs reach back to windows that must still be whole (the sanitizer
    // build stops on a call into a half-destroyed one).
    QFETCH(Entry, kind);
    QWidget *w = openEntry(kind);
    QVERIFY(w);
    // The DDT header is reached through its number field; the other windows through the line edit
    // named "Text1".
    QLineEdit *edit = kind == Entry::DocumentHeader ? static_cast<DocumentHeaderWindow *>(w)->numberField()
                                                    : w->findChild<QLineEdit *>(QStringLiteral("Text1"));
    QVERIFY(edit);
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(edit->hasFocus());
    // The field holds an edit in progress when the main window is destroyed.
    QTest::keyClicks(edit, QStringLiteral("12"));
    // The QPointer clears once the entry window is destroyed.
    const QPointer<QWidget> entry = w;
    // Resetting main destroys the main window, and the entry window must go with it, leaving the
    // guard null.
    m_w->main.reset();
    QVERIFY(!entry);
}

QTEST_MAIN(FieldEntryTest)
#include "tst_fieldentry.moc"
