// The attachment register and editor offscreen: a picture taken through the
// chooser, linked to a DDT found by customer, saved and opened again; and a
// DDT printed with its picture.
#include "attachments/attachmentfolder.h"
#include "attachments/linkfile.h"
#include "attachments/wholefile.h"
#include "print/printsink.h"
#include "testsupport.h"
#include "ui/attachments/AttachmentEditor.h"
#include "ui/attachments/AttachmentRegister.h"
#include "ui/print/PrintPreview.h"
#include "ui/shell/twips.h"
#include "uiworld.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace brevano;
using namespace brevano::ui;
using attachments::LinkKind;

namespace {

// A printer that takes one page per job and remembers the job names.
class RecordingSink : public print::PdfFileSink {
public:
    // Every job start is recorded before the work is handed to the PDF sink. m_jobs refers to the
    // caller's list, which must outlive the sink.
    RecordingSink(const QString &folder, QStringList &jobs) : PdfFileSink(folder), m_jobs(jobs) {}
    QPagedPaintDevice *begin(const QString &jobName, const QPageLayout &layout, QString *error) override
    {
        m_jobs << jobName;
        return PdfFileSink::begin(jobName, layout, error);
    }
    // With one page per job, a two-page DDT appears twice in the job list.
    bool onePagePerJob() const override { return true; }

private:
    QStringList &m_jobs;
};

// Customers Rossi and "Caffè & Co"; DDT 5 of Caffè with 19 lines (two
// pages), DDT 6 of Rossi.
bool fixture(const QSqlDatabase &db)
{
    // Customer 2's name has an è built from QChar 0xE8. DDT 5 belongs to customer 2 and DDT 6 to
    // customer 1, and loop stops at the first failed insert.
    bool ok =
        test::addCustomer(db, 1, "Rossi") && test::addCustomer(db, 2, QStringLiteral("Caff%1 & Co").arg(QChar(0xE8)))
        && test::addDdt(db, {"5", 0, 2, "2026-06-01", 2026, 0}) && test::addDdt(db, {"6", 0, 1, "2026-06-02", 2026, 0});
    for (int i = 1; ok && i <= 19; ++i)
        ok = test::addDdtLine(db, {i,
                                   "5",
                                   0,
                                   2026,
                                   0,
                                   QStringLiteral("C%1").arg(i),
                                   QStringLiteral("Riga %1").arg(i),
                                   1,
                                   10,
                                   0,
                                   0,
                                   "Pezzi",
                                   {},
                                   0,
                                   20});
    return ok;
}

} // namespace

class AttachmentWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void takeLinkSaveAndReopen();
    void printWithAttachmentAfterTwoDdtPages();
    void unreadableLinkFileReported();

private:
    AttachmentRegister *openRegister();
    // Gives null once the editor has closed, which the QTRY_VERIFY checks wait for.
    AttachmentEditor *editor() { return m_w->main->findChild<AttachmentEditor *>(); }
    QString folder() const { return m_w->session.attachmentsFolder(); }
    void savePicture(const QString &path, int width, int height);

    std::unique_ptr<test::UiWorld> m_w;
};

void AttachmentWindowsTest::init()
{
    // The world runs with a fixed clock (12 December 2026, 10:00) and the fixture rows above.
    m_w = std::make_unique<test::UiWorld>(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), fixture);
    // The attachments folder must exist before the register opens and lists it.
    QVERIFY(QDir().mkpath(folder()));
}

void AttachmentWindowsTest::cleanup()
{
    // Dropping the world between tests closes its windows and database, so the next init starts
    // clean.
    m_w.reset();
}

void AttachmentWindowsTest::savePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(path, "JPG"));
}

AttachmentRegister *AttachmentWindowsTest::openRegister()
{
    m_w->main->trigger(ui::MainAction::Attachments);
    // The action opens the register and openRegister fetches it. qobject_cast gives null if it is
    // not an AttachmentRegister, which the callers check.
    return qobject_cast<AttachmentRegister *>(m_w->main->openRegister(ui::MainAction::Attachments));
}

void AttachmentWindowsTest::takeLinkSaveAndReopen()
{
    // The scan lies outside the attachments folder and has an upper-case extension. Once saved, it
    // is copied in as "foto.jpg".
    const QString scan = m_w->dir.filePath(QStringLiteral("foto.JPG"));
    savePicture(scan, 400, 300);
    AttachmentRegister *reg = openRegister();
    QVERIFY(reg);
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Allegati, 0"));
    int asked = 0;
    // The chooser is replaced by one that counts its calls and always returns the scan.
    reg->setPictureChooser([&](QWidget *) {
        ++asked;
        return scan;
    });

    reg->trigger(ui::RegisterAction::New);
    AttachmentEditor *e = editor();
    QVERIFY(e);
    // The editor size and preview width are given in twips and turned into pixels the same way the
    // editor does.
    QCOMPARE(e->size(), QSize(twipsToPixels(10800), twipsToPixels(5400)));
    // Save stays disabled until a picture has been taken.
    QVERIFY(!e->button(AttachmentEditor::Button::Save)->isEnabled());
    QTest::mouseClick(e->dropArea(), Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(e->dropArea()->text(), QStringLiteral("foto.JPG"));
    QCOMPARE(e->preview()->pixmap().width(), twipsToPixels(3495));
    QVERIFY(e->button(AttachmentEditor::Button::Save)->isEnabled());
    // A picture has been taken: another click asks nothing.
    QTest::mouseClick(e->dropArea(), Qt::LeftButton);
    QCOMPARE(asked, 1);

    // Add opens the search frame on quotes, searching by customer. The test switches to DDT, and
    // "caff" then finds only DDT 5, whose customer is "Caffè & Co".
    QTest::mouseClick(e->button(AttachmentEditor::Button::Add), Qt::LeftButton);
    QVERIFY(e->searchFrame()->isVisible());
    QVERIFY(e->option(LinkKind::Preventivo)->isChecked());
    QCOMPARE(e->searchField()->currentText(), QStringLiteral("Cliente"));
    QTest::mouseClick(e->option(LinkKind::DDT), Qt::LeftButton);
    QTest::keyClicks(e->searchText(), QStringLiteral("caff"));
    QCOMPARE(e->results()->topLevelItemCount(), 1);
    QCOMPARE(e->results()->topLevelItem(0)->text(0), QStringLiteral("5"));
    // The signal is emitted directly rather than by a mouse double-click. Picking the result
    // closes the frame and adds one link.
    emit e->results()->itemDoubleClicked(e->results()->topLevelItem(0), 0);
    QVERIFY(!e->searchFrame()->isVisible());
    QCOMPARE(e->linkList()->topLevelItemCount(), 1);

    // Saving closes the editor without any dialog and stores the picture under a lower-case
    // extension, and the register lists it.
    QTest::mouseClick(e->button(AttachmentEditor::Button::Save), Qt::LeftButton);
    QTRY_VERIFY(!editor());
    QVERIFY(m_w->dialogs.shown.isEmpty());
    QVERIFY(QFile::exists(QDir(folder()).filePath(QStringLiteral("foto.jpg"))));
    QCOMPARE(reg->list()->topLevelItemCount(), 1);
    QCOMPARE(reg->list()->topLevelItem(0)->text(0), QStringLiteral("foto.jpg"));

    reg->selectRow(0);
    reg->trigger(ui::RegisterAction::Change);
    e = editor();
    QVERIFY(e);
    QCOMPARE(m_w->main->panel(1), QStringLiteral("In modifica:"));
    QVERIFY(m_w->dialogs.shown.isEmpty());
    QCOMPARE(e->linkList()->topLevelItemCount(), 1);
    const QTreeWidgetItem *link = e->linkList()->topLevelItem(0);
    // Link columns are number, kind, customer and year. The customer is read back as "Caffe' &
    // Co", with the è written as e'.
    QCOMPARE(QStringList({link->text(0), link->text(1), link->text(2), link->text(3)}),
             QStringList({"5", "D", "Caffe' & Co", "2026"}));
    QTest::mouseClick(e->button(AttachmentEditor::Button::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!editor());

    // Deleted after the question: the picture and its link file go.
    m_w->dialogs.yesNoAnswers = {true};
    reg->selectRow(0);
    reg->trigger(ui::RegisterAction::Delete);
    const QString question = m_w->dialogs.shown.last().text;
    QVERIFY(question.startsWith(QStringLiteral("Sei sicuro di voler eliminare foto.jpg - Bytes ")));
    QVERIFY(QDir(folder()).isEmpty());
    QCOMPARE(reg->list()->topLevelItemCount(), 0);
}

void AttachmentWindowsTest::printWithAttachmentAfterTwoDdtPages()
{
    const QString picture = QDir(folder()).filePath(QStringLiteral("bolla.jpg"));
    savePicture(picture, 1200, 900);
    // The picture and a link file to DDT 5 of 2026 are written straight into the folder, so the
    // register finds them when it opens.
    QVERIFY(attachments::writeWholeFile(
        picture + QStringLiteral(".xml"),
        attachments::linkFileContent(
            picture, QStringLiteral("bolla.jpg"),
            {{QStringLiteral("D"), QStringLiteral("5"), QStringLiteral("2026"), QStringLiteral("Caffe' & Co")}}),
        nullptr));
    QTemporaryDir printed;
    QStringList jobs;
    // Printing goes to the recording sink in a temporary folder, so job names can be checked
    // without a printer.
    PrintPreview::of(m_w->main->context()).setSinkFactory([&] {
        return std::make_unique<RecordingSink>(printed.path(), jobs);
    });

    AttachmentRegister *reg = openRegister();
    // Opened with its list filled.
    QCOMPARE(reg->list()->topLevelItemCount(), 1);
    QCOMPARE(m_w->main->panel(2), QStringLiteral("Allegati, 1"));
    reg->selectRow(0);
    reg->trigger(ui::RegisterAction::Change);
    AttachmentEditor *e = editor();
    QVERIFY(e);
    // Clicking the centre of the first link row selects it, and Print with attachment must be
    // enabled at that point.
    QTest::mouseClick(e->linkList()->viewport(), Qt::LeftButton, {},
                      e->linkList()->visualItemRect(e->linkList()->topLevelItem(0)).center());
    QVERIFY(e->button(AttachmentEditor::Button::PrintWithAttachment)->isEnabled());
    QTest::mouseClick(e->button(AttachmentEditor::Button::PrintWithAttachment), Qt::LeftButton);

    QVERIFY(m_w->dialogs.shown.isEmpty());
    // DDT 5's 19 lines print as two jobs, then the picture as a job named after its file.
    QCOMPARE(jobs, QStringList({"DDT-5-2026", "DDT-5-2026", "bolla.jpg"}));
    // After printing, the preview and the "AllegatoStampa" window are gone, the main toolbar is
    // shown again and the editor is again the active window.
    QVERIFY(!PrintPreview::of(m_w->main->context()).isOpen());
    QTRY_VERIFY(!m_w->main->findChild<QWidget *>(QStringLiteral("AllegatoStampa")));
    QVERIFY(m_w->main->mainToolbar()->isVisible());
    QCOMPARE(m_w->main->mdiArea()->activeSubWindow()->widget(), e);
}

void AttachmentWindowsTest::unreadableLinkFileReported()
{
    const QString picture = QDir(folder()).filePath(QStringLiteral("rotta.gif"));
    savePicture(picture, 50, 50);
    // The customer name in the link carries "<" and ">". The link file written from it must fail
    // to be read back.
    QVERIFY(attachments::writeWholeFile(
        picture + QStringLiteral(".xml"),
        attachments::linkFileContent(
            picture, QStringLiteral("rotta.gif"),
            {{QStringLiteral("D"), QStringLiteral("6"), QStringLiteral("2026"), QStringLiteral("Rossi <Spa>")}}),
        nullptr));
    AttachmentRegister *reg = openRegister();
    reg->selectRow(0);
    reg->trigger(ui::RegisterAction::Change);
    // Opening the attachment shows exactly one dialog, titled "Errore:". Its text is longer than
    // the bare "Errore: " prefix, so some detail follows.
    QCOMPARE(m_w->dialogs.shown.size(), 1);
    QVERIFY(m_w->dialogs.shown[0].text.startsWith(QStringLiteral("Errore: ")));
    QVERIFY(m_w->dialogs.shown[0].text.size() > 10);
    QCOMPARE(m_w->dialogs.shown[0].title, QStringLiteral("Errore:"));
    // The editor still opens, with no links but Save enabled, and the register keeps its one row.
    QCOMPARE(editor()->linkList()->topLevelItemCount(), 0);
    // The picture stays listed and shown.
    QVERIFY(editor()->button(AttachmentEditor::Button::Save)->isEnabled());
    QCOMPARE(reg->rows().size(), 1);
}

QTEST_MAIN(AttachmentWindowsTest)
#include "tst_attachments.moc"
