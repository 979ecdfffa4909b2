#include "app/Application.h"

#include "app/Accessibility.h"
#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/ShutdownSignals.h"
#include "app/TextMeasure.h"
#include "widgets/Glyphs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <fontconfig/fontconfig.h>
#define FORMULAR_FONTCONFIG_WARM_UP
#endif

#include <thread>

namespace {

// Work that start-up needs but that needs neither the display nor the
// application object, done on a second thread while the main thread
// connects to the display: the first text drawn makes fontconfig read the
// system's font configuration, several dozen files, and the window's own
// pictures are decoded. fontconfig is safe to initialise from any thread and
// the pictures are made once whichever thread asks first; the main thread
// waits for this before it draws anything.
class WarmUp
{
public:
    WarmUp()
        : m_thread([] {
#ifdef FORMULAR_FONTCONFIG_WARM_UP
              FcInit();
#endif
              Glyphs::preload();
          })
    { }
    ~WarmUp()
    {
        wait();
    }
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

// Drop-down lists open below the control, as the order form's picker needs
// (Fusion would centre the list on the current item).
class FormStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

namespace Application {

void setUp()
{
    CommandLine::setApplicationNames();
    QGuiApplication::setDesktopFileName(QStringLiteral("formular"));
    // The window appears with the icon of one size; the main window hands
    // the window system every size once it is on the screen.
    QGuiApplication::setWindowIcon(Glyphs::quickWindowIcon());
    Accessibility::installFactories();

    // The window is laid out to the pixel; one style and its own palette
    // keep it looking the same on every desktop.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        auto *style = new FormStyle(fusion);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
}

namespace {

// Only a window started on no saved order offers the orders that other
// windows left unsaved; they wait for the next such start.
bool offerRecoveredOrders(QWidget &form)
{
    auto *mainForm = static_cast<TMainForm *>(&form);
    QTimer::singleShot(0, mainForm, [mainForm] { mainForm->offerRecoveredOrders(); });
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc <= 1)
        return run(argc, argv, offerRecoveredOrders);

    QString file;
    return run(argc, argv, [&file](QWidget &form) {
        QCommandLineParser parser;
        CommandLine::addOptions(parser);
        if (!CommandLine::process(parser))
            return false;
        const QStringList positional = parser.positionalArguments();
        if (positional.size() > 1) {
            CommandLine::complain(
                QStringLiteral("one saved order at a time, not %1").arg(positional.size()));
            return false;
        }
        if (positional.isEmpty())
            return offerRecoveredOrders(form);
        // Opened once the window is up, so that a refusal has it to stand on.
        auto *mainForm = static_cast<TMainForm *>(&form);
        QTimer::singleShot(
            0, mainForm, [mainForm, path = positional.first()] { mainForm->openOrderFile(path); });
        return true;
    });
}

int run(int argc, char *argv[], const std::function<bool(QWidget &)> &beforeShow)
{
    WarmUp warmUp;
    QApplication app(argc, argv);
    warmUp.wait();
    setUp();

    TextMeasure::measureAhead();
    TMainForm mainForm;
    const TShutdownSignals shutdown([&mainForm](int) { mainForm.endForShutdown(); });
    if (beforeShow && !beforeShow(mainForm))
        return 1;
    mainForm.show();
    return app.exec();
}

} // namespace Application
