/*
 * Checks the functions behind the logo miniature: a twips measure typed as text becomes the
 * miniature's top and left, a height and width become the drawn size, and a dropped picture's
 * pixels and resolution become a measure in the same text form. The groups connect: the
 * dropped-picture measures "176,4" and "529,2" are the height and width that the size test scales
 * to 143 x 54.
 */
#include "app/logopreview.h"

#include <QTest>

using namespace brevano;

// The options window's logo miniature: 11160 x 3240 twips of header drawn
// as 3015 x 990 at (720, 360), and the size a dropped picture sets.
class LogoPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void position_data();
    void position();
    void size_data();
    void size();
    void droppedPicture_data();
    void droppedPicture();
};

void LogoPreviewTest::position_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("top"); // -1: left where it was
    QTest::addColumn<int>("left");
    // 3240 is the whole header height, so top is 360 + 990 = 1350. Read as a width, the same text
    // gives 720 + 9768600 / 11160 = 720 + 875 = 1595 with integer division.
    QTest::newRow("full header") << "3240" << 1350 << 720 + 3015 * 3240 / 11160;
    QTest::newRow("full width") << "11160" << 360 + 990 * 11160 / 3240 << 3735;
    QTest::newRow("zero") << "00000" << 360 << 720;
    QTest::newRow("blanks around") << " 3240 " << 1350 << 720 + 3015 * 3240 / 11160;
    // A text that does not parse completely gives no value, which value_or turns into -1.
    QTest::newRow("not a number") << "12a" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void LogoPreviewTest::position()
{
    QFETCH(QString, text);
    QFETCH(int, top);
    QFETCH(int, left);
    QCOMPARE(miniatureLogoTop(text).value_or(-1), top);
    QCOMPARE(miniatureLogoLeft(text).value_or(-1), left);
}

void LogoPreviewTest::size_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QSize>("size"); // invalid: not resized
    QTest::newRow("whole header") << "3240"
                                  << "11160" << QSize(3015, 990);
    // 529,2 x 3015 / 11160 is about 142.97 and 176,4 x 990 / 3240 about 53.9, so the expected size
    // is rounded to 143 x 54; the comma is read as the decimal separator.
    QTest::newRow("dropped picture") << "176,4"
                                     << "529,2" << QSize(143, 54);
    QTest::newRow("height 0") << "0"
                              << "500" << QSize();
    QTest::newRow("width not a number") << "300"
                                        << "x" << QSize();
}

void LogoPreviewTest::size()
{
    QFETCH(QString, height);
    QFETCH(QString, width);
    QFETCH(QSize, size);
    QCOMPARE(miniatureLogoSize(height, width).value_or(QSize()), size);
}

void LogoPreviewTest::droppedPicture_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("dotsPerMeter");
    QTest::addColumn<int>("himetric");
    QTest::addColumn<QString>("measure");
    // 300 px at 96 dpi is 3.125 in, and 3.125 x 2540 = 7937.5 himetric, expected as 7938; the
    // measure is then 7938 / 15 = 529.2, written with a comma.
    QTest::newRow("300 px at 96 dpi") << 300 << 3780 << 7938 << "529,2";
    QTest::newRow("100 px at 96 dpi") << 100 << 3780 << 2646 << "176,4";
    QTest::newRow("300 px at 300 dpi") << 300 << 11811 << 2540 << "169,333333333333";
    // A resolution of 0 gives the same 7938 as the 96 dpi row.
    QTest::newRow("no resolution") << 300 << 0 << 7938 << "529,2";
}

void LogoPreviewTest::droppedPicture()
{
    QFETCH(int, pixels);
    QFETCH(int, dotsPerMeter);
    QFETCH(int, himetric);
    QFETCH(QString, measure);
    QCOMPARE(pictureHimetric(pixels, dotsPerMeter), himetric);
    QCOMPARE(droppedPictureMeasure(himetric), measure);
}

QTEST_GUILESS_MAIN(LogoPreviewTest)
#include "tst_logopreview.moc"
