#include "app/CommandLine.h"

#include "catalogue/Product.h"
#include "document/DocumentFile.h"
#include "document/OrderDocument.h"
#include "document/Settings.h"
#include "i18n/StartLanguage.h"
#include "i18n/Texts.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace CommandLine {

void setApplicationNames()
{
    // The settings are kept under these names; stored files depend on them.
    QCoreApplication::setOrganizationName(QLatin1StringView(Product::OrganizationName));
    QCoreApplication::setApplicationName(QLatin1StringView(Product::ApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(FORMULAR_VERSION));
}

QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f))
            shown += QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

void complain(const QString &message, const QStringList &values)
{
    QString line;
    for (qsizetype i = 0; i < message.size(); ++i) {
        const QChar c = message[i];
        const int placeholder =
            c == u'%' && i + 1 < message.size() ? message[i + 1].digitValue() : -1;
        if (placeholder >= 1 && placeholder <= values.size()) {
            line += printable(values[placeholder - 1]);
            ++i;
        } else {
            line += c == u'\n' ? QStringLiteral(" ") : printable(QString(c));
        }
    }
    fprintf(stderr, "formular: %s\n", line.toLocal8Bit().constData());
}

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

bool process(QCommandLineParser &parser)
{
    if (!parser.parse(QCoreApplication::arguments())) {
        complain(QStringLiteral("%1"), {parser.errorText()}); // it quotes what was typed
        complain(QStringLiteral("see \"formular --help\" for the options"));
        return false;
    }
    parser.process(QCoreApplication::arguments());
    return true;
}

namespace {

#ifdef Q_OS_WIN
// The program is a window program and has no console of its own. Started
// from one for a command, it writes its lines there, except those that go
// elsewhere already (redirected to a file or a pipe).
void useParentConsole()
{
    const auto unset = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    const bool outputFree = unset(STD_OUTPUT_HANDLE);
    const bool errorFree = unset(STD_ERROR_HANDLE);
    if ((!outputFree && !errorFree) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    FILE *stream = nullptr;
    if (outputFree)
        freopen_s(&stream, "CONOUT$", "w", stdout);
    if (errorFree)
        freopen_s(&stream, "CONOUT$", "w", stderr);
}
#else
void useParentConsole() { }
#endif

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

void tell(const DocumentFile::Message &message, Language language)
{
    complain(message.text->text(language), message.arguments);
}

// --language over the saved order's own; false for a language it does not
// know (the user was told).
bool takeLanguage(const QCommandLineParser &parser, Order &order)
{
    if (!parser.isSet(QStringLiteral("language")))
        return true;
    const QString language = parser.value(QStringLiteral("language"));
    if (language != u"cs" && language != u"en") {
        complain(QStringLiteral("--language takes cs or en, not \"%1\""), {language});
        return false;
    }
    order.language = language == u"cs" ? Language::Czech : Language::English;
    order = OrderRules::normalized(order);
    return true;
}

// The saved order that the command line names, in the language it asks
// for; nothing when there is none to take (the user was told).
std::optional<Order> orderToWrite(const QCommandLineParser &parser, Language messages)
{
    const QStringList positional = parser.positionalArguments();
    const QString output = parser.value(QStringLiteral("document"));
    if (positional.size() != 1 || output.isEmpty()) {
        complain(QStringLiteral("usage: formular --document OUTPUT CONFIG [--language cs|en]"));
        return std::nullopt;
    }
    const QString config = positional.first();
    // The document would take the order's place, also under another name.
    if (DocumentFile::sameFile(output, config)) {
        complain(Texts::DocumentIsOrder.text(messages), {shownPath(output), shownPath(config)});
        return std::nullopt;
    }
    OrderFile::Problem problem;
    std::optional<Order> order = OrderFile::load(config, &problem);
    if (!order) {
        complain(Texts::OrderNotOpened.text(messages),
                 {shownPath(config), problem.message(messages)});
        return std::nullopt;
    }
    if (!takeLanguage(parser, *order))
        return std::nullopt;
    return order;
}

// An order form handing a document of that name off keeps it for a moment;
// the other rules are the window's as well: nothing is written through a
// link or over what is not a file. False when nothing was written (the user
// was told).
bool writeLocked(const QString &output, const QByteArray &document, Language messages)
{
    DocumentFile::Lock lock(output);
    switch (const DocumentFile::Lock::Status status =
                lock.acquire(std::chrono::milliseconds(2000))) {
    case DocumentFile::Lock::Status::Busy:
    case DocumentFile::Lock::Status::LeftBehind:
    case DocumentFile::Lock::Status::InTheWay:
        tell(lock.explain(status, output, messages), messages);
        return false;
    case DocumentFile::Lock::Status::Locked:
    case DocumentFile::Lock::Status::NotTaken:
        break;
    }
    const DocumentFile::Result result = DocumentFile::write(output, document);
    if (result.status != DocumentFile::Result::Status::Written) {
        tell(DocumentFile::explain(result, output, messages), messages);
        return false;
    }
    return true;
}

// The order document of a saved order, as the window would make it after
// opening that order and confirming the stored contact details.
int writeDocument(const QCommandLineParser &parser)
{
    const Language messages =
        StartLanguage::fromLocaleLanguageName(StartLanguage::userLocaleLanguageName());
    const std::optional<Order> order = orderToWrite(parser, messages);
    if (!order)
        return 1;
    // What the contact dialog would show; a store that cannot be read leaves
    // the details blank, as the dialog's edits would be on a first run.
    TSettings::Contact contact;
    TSettings().loadContact(contact);
    const QByteArray document =
        OrderDocument::generate(*order, OrderDocument::contactDetails(contact, order->language));
    return writeLocked(parser.value(QStringLiteral("document")), document, messages) ? 0 : 1;
}

} // namespace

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

int runWithoutWindow(int argc, char *argv[])
{
    useParentConsole();
    setApplicationNames();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    addOptions(parser);
    if (!process(parser)) // --help and --version print and exit here
        return 1;
    return writeDocument(parser);
}

int runWithoutDisplay(int argc, char *argv[])
{
    setApplicationNames();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    addOptions(parser);
    if (!process(parser))
        return 1;
    complain(QStringLiteral("the order form needs a graphical desktop, and neither DISPLAY nor "
                            "WAYLAND_DISPLAY is set (--document OUTPUT CONFIG makes the order "
                            "document without one)"));
    return 1;
}

} // namespace CommandLine
