// The bare window with one line of text: the bare Qt window of the order
// form's size (bench_startup_bare) plus one check box with a caption in the
// form's font, and the font configuration read on a second thread while the
// application starts, as the order form does. bench_startup measures it
// beside the other two, as what the first text in a Qt window costs by
// itself: reading the font configuration, the font database, one font,
// shaping and rasterising one caption.
#include <QApplication>
#include <QCheckBox>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char *argv[])
{
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    QWidget window;
    window.setFixedSize(830, 651);
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoFontMerging);
    window.setFont(font);
    auto *box = new QCheckBox(QStringLiteral("Calibration certificate"), &window);
    box->setGeometry(12, 12, 400, 17);
    window.show();
    return app.exec();
}
