#include "app/Application.h"

#include "app/MainForm.h"
#include "document/DocumentFile.h"
#include "document/OrderDocument.h"
#include "document/Settings.h"
#include "i18n/StartLanguage.h"
#include "i18n/Texts.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"
#include "widgets/Glyphs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <fontconfig/fontconfig.h>

#include <thread>
#define FORMULAR_FONTCONFIG_WARM_UP
#endif

namespace {

// The first text drawn makes fontconfig read the system's font configuration,
// several dozen files, which takes about as long as connecting to the display.
// Reading it on a second thread meanwhile takes it off the start-up path;
// fontconfig is safe to initialise from any thread, and the main thread waits
// for it before it draws anything.
class FontConfigWarmUp
{
public:
#ifdef FORMULAR_FONTCONFIG_WARM_UP
    FontConfigWarmUp() : m_thread([] { FcInit(); }) {}
    ~FontConfigWarmUp() { wait(); }
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
#else
    void wait() {}
#endif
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


void setNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Talvaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Formular"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FORMULAR_VERSION));
}

// One line for the user on standard error.
void complain(const QString &message)
{
    QString line = message;
    line.replace(u'\n', u' ');
    fprintf(stderr, "formular: %s\n", line.toLocal8Bit().constData());
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

struct Options
{
    bool document = false;
    QString output;
    QString config;
    QString language;
};

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Order form for RV8 and RV8W data loggers. Without options it opens the "
                       "window, with FILE that saved order."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("document"),
                      QStringLiteral("Write the order document for the saved order CONFIG to "
                                     "OUTPUT, without a window, with the stored contact details."),
                      QStringLiteral("OUTPUT")});
    parser.addOption({QStringLiteral("language"),
                      QStringLiteral("The document's language with --document: cs or en "
                                     "(the saved order's own unless given)."),
                      QStringLiteral("cs|en")});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A saved order (CONFIG with --document)."),
                                 QStringLiteral("[FILE]"));
}

// The order document of a saved order, as the window would make it after
// opening that order and confirming the stored contact details.
int writeDocument(const QCommandLineParser &parser)
{
    const Language messages =
        StartLanguage::fromLocaleLanguageName(StartLanguage::userLocaleLanguageName());
    const QStringList positional = parser.positionalArguments();
    const QString output = parser.value(QStringLiteral("document"));
    if (positional.size() != 1 || output.isEmpty()) {
        complain(QStringLiteral("usage: formular --document OUTPUT CONFIG [--language cs|en]"));
        return 1;
    }
    const QString config = positional.first();
    OrderFile::Problem problem;
    std::optional<Order> order = OrderFile::load(config, &problem);
    if (!order) {
        complain(Texts::OrderNotOpened.text(messages).arg(shownPath(config),
                                                          problem.message(messages)));
        return 1;
    }
    if (parser.isSet(QStringLiteral("language"))) {
        const QString language = parser.value(QStringLiteral("language"));
        if (language != u"cs" && language != u"en") {
            complain(QStringLiteral("--language takes cs or en, not \"%1\"").arg(language));
            return 1;
        }
        order->language = language == u"cs" ? Language::Czech : Language::English;
        *order = OrderRules::normalized(*order);
    }
    // What the contact dialog would show; a store that cannot be read leaves
    // the details blank, as the dialog's edits would be on a first run.
    TSettings::Contact contact;
    TSettings().loadContact(contact);
    const QByteArray document =
        OrderDocument::generate(*order, OrderDocument::contactDetails(contact, order->language));
    QString error;
    if (!DocumentFile::write(output, document, &error)) {
        complain(Texts::DocumentNotSaved.text(messages).arg(shownPath(output), error));
        return 1;
    }
    return 0;
}

bool asksForNoWindow(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "--")
            break;
        if (argument.startsWith("--document") || argument == "--help" || argument == "-h"
            || argument == "--help-all" || argument == "--version" || argument == "-v"
            || argument == "-?")
            return true;
    }
    return false;
}

// Qt would abort with a message about platform plugins; say what is missing.
bool hasDisplay(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (QByteArrayView(argv[i]) == "-platform")
            return true;
    }
    return false;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

} // namespace

namespace Application {

void setUp()
{
    setNames();
    QGuiApplication::setDesktopFileName(QStringLiteral("formular"));
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(Glyphs::appIcon())));

    // The window is laid out to the pixel; one style and its own palette
    // keep it looking the same on every desktop.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        auto *style = new FormStyle(fusion);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
}

int main(int argc, char *argv[])
{
    setNames();
    if (asksForNoWindow(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCommandLineParser parser;
        addOptions(parser);
        parser.process(app); // --help and --version print and exit here
        return writeDocument(parser);
    }
    if (!hasDisplay(argc, argv)) {
        complain(QStringLiteral("the order form needs a graphical desktop, and neither DISPLAY "
                                "nor WAYLAND_DISPLAY is set (--document OUTPUT CONFIG makes "
                                "the order document without one)"));
        return 1;
    }
    if (argc <= 1)
        return run(argc, argv);

    QString file;
    return run(argc, argv, [&file](QWidget &form) {
        QCommandLineParser parser;
        addOptions(parser);
        parser.process(*QCoreApplication::instance());
        const QStringList positional = parser.positionalArguments();
        if (positional.size() > 1) {
            complain(QStringLiteral("one saved order at a time, not %1").arg(positional.size()));
            ::exit(1);
        }
        if (positional.isEmpty())
            return;
        // Opened once the window is up, so that a refusal has it to stand on.
        auto *mainForm = static_cast<TMainForm *>(&form);
        QTimer::singleShot(0, mainForm, [mainForm, path = positional.first()] {
            mainForm->openOrderFile(path);
        });
    });
}

int run(int argc, char *argv[], const std::function<void(QWidget &)> &beforeShow)
{
    FontConfigWarmUp warmUp;
    QApplication app(argc, argv);
    warmUp.wait();
    setUp();

    TMainForm mainForm;
    if (beforeShow)
        beforeShow(mainForm);
    mainForm.show();
    return app.exec();
}

} // namespace Application
