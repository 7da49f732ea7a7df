// Typing into the entry windows, offscreen: a field holding the placeholder
// "-" selects it on focus so that typing replaces it.
#include "testsupport.h"
#include "uiworld.h"
#include "ui/app/MainWindow.h"
#include "ui/documents/DocumentHeaderWindow.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/FattureIns.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/registry/Clienti.h"
#include "ui/registry/ClientiIns.h"
#include "ui/registry/SupplierEditor.h"
#include "ui/registry/SupplierRegister.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace brevano;
using namespace brevano::ui;

namespace {

enum class Entry { Customer, Supplier, DocumentHeader, InvoiceHeader };
enum class Arrival { Mouse, Tab };

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Arrival)

class FieldEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placeholderIsReplacedByTyping_data();
    void placeholderIsReplacedByTyping();

private:
    // The window of that kind, new and active.
    QWidget *openEntry(Entry kind);
    template <typename T>
    T *openRegister(const QString &caption)
    {
        m_w->main->toolbarClicked(caption);
        return qobject_cast<T *>(m_w->main->openRegister(caption));
    }

    std::unique_ptr<test::UiWorld> m_w;
};

void FieldEntryTest::init()
{
    m_w = std::make_unique<test::UiWorld>(
        QDateTime(QDate(2026, 3, 10), QTime(10, 0)),
        QStringList{QStringLiteral("INSERT INTO Clienti (Id, RS, Pagamento) VALUES (1, 'Rossi', 'Bonifico~30~~')")});
}

void FieldEntryTest::cleanup()
{
    m_w.reset();
}

QWidget *FieldEntryTest::openEntry(Entry kind)
{
    QWidget *w = nullptr;
    switch (kind) {
    case Entry::Customer: {
        auto *reg = openRegister<Clienti>(QStringLiteral("Clienti"));
        reg->nuovo();
        w = reg->editor();
        break;
    }
    case Entry::Supplier: {
        auto *reg = openRegister<SupplierRegister>(QStringLiteral("Fornitori"));
        reg->aggiungiF();
        w = reg->editor();
        break;
    }
    case Entry::DocumentHeader:
        w = openRegister<DocumentRegister>(QStringLiteral("DDT / Prev."))->nuova();
        break;
    case Entry::InvoiceHeader:
        w = openRegister<InvoiceRegister>(QStringLiteral("Fatture"))->nuova();
        break;
    }
    if (!w)
        return nullptr;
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
    auto content = [&] { return line ? line->text() : text->toPlainText(); };
    QVERIFY(content() == QLatin1String("-") || content() == QLatin1String("-\n"));

    if (arrival == Arrival::Mouse) {
        // Clicked after the "-": the press puts the cursor there.
        QWidget *target = text ? text->viewport() : edit;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 4, target->height() / 2));
    } else {
        edit->setFocus(Qt::TabFocusReason);
    }
    QCoreApplication::processEvents();
    QVERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("D'Amico & Figli"));
    QCOMPARE(content(), QStringLiteral("D'Amico & Figli"));
}

QTEST_MAIN(FieldEntryTest)
#include "tst_fieldentry.moc"
