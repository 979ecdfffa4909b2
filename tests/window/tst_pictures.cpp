// The pictures the program ships: all there, decodable, baseline JPEG, and
// of the sizes the window gives them.
#include "viewer/Pictures.h"
#include "widgets/Glyphs.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void glyphs();
};

void TestPictures::pictures_data()
{
    QTest::addColumn<int>("number");
    for (int number = 1; number <= 37; ++number)
        QTest::addRow("%d", number) << number;
}

void TestPictures::pictures()
{
    QFETCH(int, number);

    QFile file(Pictures::path(number));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();

    // Baseline: the first start-of-frame marker is SOF0, with 8-bit samples.
    QVERIFY(data.startsWith("\xFF\xD8"));
    qsizetype pos = 2;
    quint8 frameMarker = 0;
    quint8 precision = 0;
    while (pos + 4 < data.size() && !frameMarker) {
        QCOMPARE(quint8(data.at(pos)), quint8(0xFF));
        const quint8 marker = quint8(data.at(pos + 1));
        const int length = (quint8(data.at(pos + 2)) << 8) | quint8(data.at(pos + 3));
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC) {
            frameMarker = marker;
            precision = quint8(data.at(pos + 4));
        }
        pos += 2 + length;
    }
    QCOMPARE(frameMarker, quint8(0xC0));
    QCOMPARE(precision, quint8(8));

    QImageReader reader(Pictures::path(number));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    if (number == 34 || number == 35) {
        QCOMPARE(image.size(), QSize(525, 700)); // the block diagrams
    } else {
        QVERIFY(image.width() <= 200);
        QVERIFY(image.height() <= 152);
    }
}

void TestPictures::glyphs()
{
    QCOMPARE(Glyphs::flagStrip().size(), QSize(120, 25));
    QCOMPARE(Glyphs::eraser().size(), QSize(16, 16));
    QCOMPARE(Glyphs::document().size(), QSize(15, 18));
    QCOMPARE(Glyphs::help().size(), QSize(16, 16));
    QCOMPARE(
        Glyphs::windowIcon().availableSizes(),
        QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    const QImage logo = Glyphs::vendorLogo();
    QCOMPARE(logo.size(), QSize(154, 87));
    QCOMPARE(qAlpha(logo.pixel(153, 86)), 0); // drawn on the window's own background
    QVERIFY(qAlpha(logo.pixel(20, 20)) > 0);
    // The two flags on the button differ, and the strip's ends are the same flag.
    const QImage strip = Glyphs::flagStrip();
    QCOMPARE(strip.copy(0, 0, 40, 25), strip.copy(80, 0, 40, 25));
    QVERIFY(strip.copy(0, 0, 40, 25) != strip.copy(40, 0, 40, 25));
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
