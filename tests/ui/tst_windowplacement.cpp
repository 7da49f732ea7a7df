// Where windows open: registers maximised, editors at their own size centred
// in the child-window area, boxes centred on the main window, Qt's own
// dialogs in Italian.
#include "documents/documentregister.h"
#include "ui/documents/DocumentEditor.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/registry/CustomerEditor.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/registry/SupplierEditor.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/QtDialogs.h"
#include "ui/shell/QtTranslations.h"
#include "ui/shell/twips.h"
#include "uiworld.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

using namespace brevano;
using namespace brevano::ui;

namespace {

// The child-window area of the main window, on screen.
QRect areaOnScreen(const MainWindow &main)
{
    const QWidget *viewport = main.mdiArea()->viewport();
    return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
}

// Centres within two pixels of each other on either axis (halves round
// either way, a layout may settle a pixel or two after the window shows).
bool sameCentre(const QRect &a, const QRect &b)
{
    // A difference of at most two pixels on each axis passes: centres at (600,450) and (601,452)
    // match, while (603,450) does not, so a layout that settles a pixel late or rounds a half the
    // other way still counts as centred.
    const QPoint d = a.center() - b.center();
    return qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2;
}

QMdiSubWindow *subWindowOf(QWidget *w)
{
    // Returns null when w is null or when its direct parent is not a QMdiSubWindow, so a widget
    // nested deeper inside the sub-window is not found.
    return w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
}

QStringList buttonTexts(const QDialogButtonBox *box)
{
    // The '&' mnemonic markers are stripped, so a button shown as "&Apri" compares as "Apri"; the
    // order is whatever buttons() returns.
    QStringList out;
    for (const QAbstractButton *b : box->buttons())
        out.append(b->text().remove(u'&'));
    return out;
}

} // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void editorsAtTheirSizeOverAMaximisedRegister();
    void customerEditorCentredOnTheArea();
    void boxesCentredOnTheMainWindow();
    void aboutWindowShowsItsTitle();
    void qtDialogsSpeakItalian();

private:
    // Rebuilt by init before each test slot and destroyed by cleanup after it, so no window or row
    // carries over between tests.
    std::unique_ptr<test::UiWorld> m_w;
};

void WindowPlacementTest::init()
{
    // The clock is fixed at the given moment, and the fill adds customer 1 and one DDT; if either
    // row is refused, UiWorld stops the run with qFatal.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), [](const QSqlDatabase &db) {
        return test::addCustomer(db, 1, "Rossi") && test::addDdt(db, {"3", 0, 1, "2026-06-01", 2026, 0, {}, "-"});
    });
}

void WindowPlacementTest::cleanup()
{
    // Destroying the world resets the main window first, in UiWorld's destructor, before the
    // session and database it uses go away.
    m_w.reset();
}

void WindowPlacementTest::editorsAtTheirSizeOverAMaximisedRegister()
{
    MainWindow &main = *m_w->main;
    // The resize comes before any editor opens so the fixed-size DDT editor fits, and qWait(0)
    // lets the resize be processed before anything is placed.
    main.resize(1200, 900); // room for the DDT editor
    QTest::qWait(0);

    main.trigger(ui::MainAction::Documents);
    auto *reg = qobject_cast<DocumentRegister *>(main.openRegister(ui::MainAction::Documents));
    QVERIFY(reg);
    QVERIFY(subWindowOf(reg)->isMaximized());
    reg->currentYearBox()->setChecked(false);
    // Reloads the rows from a search with an empty string, so row 0 exists for Manage to open in
    // an editor.
    reg->aggiorna(*documents::numberChoiceSearch(m_w->session.sharedDatabase(), QString()));
    reg->selectRow(0);
    reg->trigger(ui::RegisterAction::Manage);
    auto *editor = main.findChild<DocumentEditor *>();
    QVERIFY(editor);
    QMdiSubWindow *sub = subWindowOf(editor);
    QVERIFY(sub);
    QVERIFY(!sub->isMaximized());
    // 11500 by 8200 twips, converted to pixels by twipsToPixels; the sub-window geometry is then
    // compared with the viewport's local rect because the sub-window is positioned in viewport
    // coordinates.
    QCOMPARE(editor->size(), QSize(twipsToPixels(11500), twipsToPixels(8200)));
    QVERIFY(sameCentre(sub->geometry(), main.mdiArea()->viewport()->rect()));
    QVERIFY(subWindowOf(reg)->isMaximized()); // the register stays as it was

    // An editor without a fixed size takes the size its fields ask for, not
    // the whole area.
    main.trigger(ui::MainAction::Suppliers);
    auto *suppliers = qobject_cast<SupplierRegister *>(main.openRegister(ui::MainAction::Suppliers));
    QVERIFY(suppliers);
    suppliers->aggiungiF();
    QMdiSubWindow *supplierSub = subWindowOf(suppliers->editor());
    QVERIFY(supplierSub);
    QVERIFY(!supplierSub->isMaximized());
    // Equal to sizeHint, and narrower than the viewport, shows the editor took its fields' size
    // rather than filling the area.
    QCOMPARE(suppliers->editor()->size(), suppliers->editor()->sizeHint());
    QVERIFY(supplierSub->width() < main.mdiArea()->viewport()->width());
    QVERIFY(sameCentre(supplierSub->geometry(), main.mdiArea()->viewport()->rect()));

    // Brought forward again, a register is maximised again.
    main.trigger(ui::MainAction::Documents);
    QVERIFY(subWindowOf(reg)->isMaximized());
    QVERIFY(!sub->isMaximized());
}

void WindowPlacementTest::customerEditorCentredOnTheArea()
{
    MainWindow &main = *m_w->main;
    main.trigger(ui::MainAction::Customers);
    auto *reg = qobject_cast<CustomerRegister *>(main.openRegister(ui::MainAction::Customers));
    QVERIFY(reg);
    reg->nuovo();
    CustomerEditor *editor = reg->editor();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->width(), twipsToPixels(CustomerEditor::kNarrowTwips));
    QVERIFY(sameCentre(editor->geometry(), areaOnScreen(main)));
}

void WindowPlacementTest::boxesCentredOnTheMainWindow()
{
    MainWindow &main = *m_w->main;
    // Moving the window off the screen's centre keeps a box centred on the screen from passing by
    // chance.
    main.move(main.x() - 60, main.y() - 30); // away from the screen's centre
    QTest::qWait(0);
    QtDialogs dialogs(&main);
    QRect message;
    QRect input;
    // Each answer must be scheduled before the blocking call it answers: the zero timer fires
    // inside the box's modal loop, records its frame and closes it so the call returns. With no
    // modal widget, the rect stays a default QRect, and the isValid checks fail.
    auto answer = [](QRect *seen) {
        QTimer::singleShot(0, [seen] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            *seen = box->frameGeometry();
            box->close();
        });
    };
    answer(&message);
    dialogs.message(QStringLiteral("Prova"), QStringLiteral("Avviso:"), MessageIcon::Information);
    answer(&input);
    dialogs.inputBox(QStringLiteral("Inserire il nome del file"), QStringLiteral("Richiesta:"), QString());
    QVERIFY(message.isValid());
    QVERIFY(input.isValid());
    // Both sides use frame geometry in screen coordinates, so title bars and borders are counted
    // alike.
    QVERIFY(sameCentre(message, main.frameGeometry()));
    QVERIFY(sameCentre(input, main.frameGeometry()));
}

void WindowPlacementTest::aboutWindowShowsItsTitle()
{
    AboutWindow about(m_w->main.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowTitle(), QStringLiteral("About:"));
    // Room for the title beside the title bar's icon and buttons.
    QFont titleFont = about.font();
    titleFont.setBold(true);
    // The bold application font stands in for the title bar's font, and kTitleBarRoom adds the
    // space taken by the icon and buttons.
    QVERIFY(about.width()
            >= QFontMetrics(titleFont).horizontalAdvance(about.windowTitle()) + AboutWindow::kTitleBarRoom);
}

void WindowPlacementTest::qtDialogsSpeakItalian()
{
    // Fails with a message naming the translation package when installQtItalian returns false.
    QVERIFY2(installQtItalian(*qApp), "qtbase_it.qm not found: install qt6-translations-l10n");
    struct Case {
        QFileDialog::AcceptMode mode;
        QStringList buttons;
    };
    const Case cases[] = {{QFileDialog::AcceptOpen, {QStringLiteral("Apri"), QStringLiteral("Annulla")}},
                          {QFileDialog::AcceptSave, {QStringLiteral("Salva"), QStringLiteral("Annulla")}}};
    for (const Case &c : cases) {
        QFileDialog dialog(m_w->main.get(), QStringLiteral("Salva PDF"));
        // The non-native dialog is built from Qt widgets, so findChild can reach its
        // QDialogButtonBox.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The accept mode sets the accept button's text, which is expected in Italian: "Apri" for
        // open and "Salva" for save.
        dialog.setAcceptMode(c.mode);
        const auto *box = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(box);
        QCOMPARE(buttonTexts(box), c.buttons);
    }
}

// QTEST_MAIN creates the application and runs every private slot, calling init before each one and
// cleanup after it.
QTEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
