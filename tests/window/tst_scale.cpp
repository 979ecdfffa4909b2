// The form on a scaled screen (run at QT_SCALE_FACTOR 1, 1.5 and 2): the
// glyphs, the logo and the window icon are drawn for the screen's pixels,
// not enlarged, and the grid's lines are one device pixel wide.
#include "TestSupport.h"

#include "widgets/Glyphs.h"
#include "widgets/Image.h"
#include "widgets/SpeedButton.h"

#include <QPushButton>

#include <cmath>

using namespace TestSupport;

namespace {

// How many 2 x 2 blocks of a picture are not one colour: none when the
// picture is a smaller one enlarged twice, many when it was drawn at size.
int detailedBlocks(const QImage &image)
{
    int count = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            if (image.pixel(x + 1, y) != pixel || image.pixel(x, y + 1) != pixel
                || image.pixel(x + 1, y + 1) != pixel)
                ++count;
        }
    }
    return count;
}

// The lengths of the runs of one colour along a row or a column of pixels.
QList<int> runsOf(const QImage &image, QRgb colour, QPoint from, QPoint step, int count)
{
    QList<int> runs;
    int run = 0;
    for (QPoint at = from; count-- > 0; at += step) {
        if (image.pixel(at) == colour) {
            ++run;
        } else if (run) {
            runs << run;
            run = 0;
        }
    }
    if (run)
        runs << run;
    return runs;
}

} // namespace

class TestScale : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();

    void glyphsForTheScreen();
    void drawnAtSizeNotEnlarged();
    void windowIconSizes();
    void gridLinesOneDevicePixel();

private:
    qreal ratio = 1;
    qreal glyphRatio = 1; // the pictures' own: 2 on any scaled screen
};

void TestScale::initTestCase()
{
    setUpApplication();
    ratio = qApp->devicePixelRatio();
    glyphRatio = ratio > 1 ? 2 : 1;
    qInfo("device pixel ratio %g", ratio);
}

void TestScale::glyphsForTheScreen()
{
    const QPixmap flag = child<TSpeedButton>(form.get(), "SpeedButton1")->glyph();
    QCOMPARE(flag.devicePixelRatio(), glyphRatio);
    QCOMPARE(flag.deviceIndependentSize().toSize(), QSize(40, 25));

    const QImage logo = child<TImage>(form.get(), "Image2")->picture();
    QCOMPARE(logo.devicePixelRatio(), glyphRatio);
    QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(154, 87));

    // The button's picture as painted: at the screen's resolution.
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
        auto *button = child<QPushButton>(form.get(), name);
        const QPixmap shown = button->icon().pixmap(button->iconSize(), ratio);
        QCOMPARE(shown.devicePixelRatio(), ratio);
        const QSizeF wanted = QSizeF(button->iconSize()) * ratio; // to a pixel
        QVERIFY(qAbs(shown.width() - wanted.width()) < 1
                && qAbs(shown.height() - wanted.height()) < 1);
    }
}

void TestScale::drawnAtSizeNotEnlarged()
{
    if (ratio < 2)
        QSKIP("compared at twice the size");
    // On the screen as the window shows them.
    const auto shot = [](QWidget *widget) { return widget->grab().toImage(); };
    const QImage flag = shot(child<QWidget>(form.get(), "SpeedButton1"));
    const QImage logo = shot(child<QWidget>(form.get(), "Image2"));
    QCOMPARE(flag.devicePixelRatio(), 2.0);
    // A glyph enlarged from the one drawn for an unscaled screen has next
    // to no 2 x 2 block with detail; one drawn at size has hundreds.
    const QImage enlarged = Glyphs::vendorLogo(1).scaled(308, 174);
    QVERIFY2(detailedBlocks(enlarged) < 50, "the measure tells enlarged pictures apart");
    QVERIFY2(detailedBlocks(logo) > 400, qPrintable(QString::number(detailedBlocks(logo))));
    QVERIFY2(detailedBlocks(flag) > 100, qPrintable(QString::number(detailedBlocks(flag))));
}

void TestScale::windowIconSizes()
{
    // Every size follows once the window is on the screen.
    QTRY_COMPARE(QApplication::windowIcon().availableSizes().size(), 7);
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size), 1);
        QCOMPARE(pixmap.size(), QSize(size, size));
        // Drawn for that size: not a larger one shrunk to a blur, which
        // would leave hardly a fully clear pixel in its corner.
        QCOMPARE(qAlpha(pixmap.toImage().pixel(0, 0)), 0);
    }
}

void TestScale::gridLinesOneDevicePixel()
{
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    grid->clearFocus();
    const QImage image = grid->grab().toImage();
    QCOMPARE(image.devicePixelRatio(), ratio);
    const QRgb line = grid->palette().color(QPalette::Dark).rgb();
    const QRgb frame = grid->palette().color(QPalette::WindowText).rgb();

    // Across channel 5's row: the lines after the channel number and after
    // the module; down the note column: a line below each row but the last.
    const int across = int((grid->clientOrigin().y() + grid->cellRect(3, 5).center().y()) * ratio);
    const int down = int((grid->clientOrigin().x() + grid->cellRect(3, 5).center().x()) * ratio);
    const QList<int> vertical = runsOf(image, line, {0, across}, {1, 0}, image.width());
    const QList<int> horizontal = runsOf(image, line, {down, 0}, {0, 1}, image.height());
    QCOMPARE(vertical, QList<int>(2, 1));
    QCOMPARE(horizontal, QList<int>(16, 1));
    // The frame around it is as fine.
    QCOMPARE(runsOf(image, frame, {0, across}, {1, 0}, image.width()), QList<int>({1, 1}));

    // In the window too, where the grid need not begin on a device pixel:
    // its frame shows on both sides, and the panel's bevel beside it.
    const QImage window = form->grab().toImage();
    const QPoint origin = grid->mapTo(form.get(), QPoint(0, 0));
    const int row =
        int((origin.y() + grid->clientOrigin().y() + grid->cellRect(3, 5).center().y()) * ratio);
    const int left = int(std::floor(origin.x() * ratio)) - 1;
    const int right = int(std::ceil((origin.x() + grid->width()) * ratio)) + 1;
    QCOMPARE(runsOf(window, frame, {left, row}, {1, 0}, right - left), QList<int>({1, 1}));
}

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
