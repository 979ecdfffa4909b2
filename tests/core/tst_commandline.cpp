// The program's command line, run as the user would: --help and --version,
// the order document made without a window, and the refusal to start the
// window without a display. Every run has no display and a settings folder
// of its own.
#include "OtherUser.h"

#include "document/OrderDocument.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Each test starts the program as a child process and judges it by its exit code, by its two
// output streams and by what it leaves in a temporary folder. init() makes that folder anew, so no
// test sees the files of another.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void helpAndVersion_data();
    void helpAndVersion();
    void noDisplay();
    void badOption_data();
    void badOption();
    void librariesOnlyFromTheSystem();
    void document_data();
    void document();
    void failures_data();
    void failures();
    void controlCharactersEscaped_data();
    void controlCharactersEscaped();
    void documentInPlaceOfItsOrder_data();
    void documentInPlaceOfItsOrder();
    void lockLeftByAnotherUser();
    void windowsModule_data();
    void windowsModule();

private:
    // What a run of the program gave. The exit code stays -1 when the program did not start, did
    // not end in time or crashed; the tests expect 0, 1 or 42, so such a run fails their first
    // comparison.
    struct Run
    {
        int exitCode = -1;
        QByteArray out, err;
    };
    // How a run differs from the usual one. Left as it is, it starts the program under test in the
    // test's folder, with no display and with the user's full rights.
    struct How
    {
        QString program = QStringLiteral(FORMULAR_PROGRAM);
        QString folder; // the working folder; the test's own unless given
        bool withoutOwnerRights = false;
        bool display = false;    // an offscreen one
        QStringList environment; // NAME=value to set as well
    };
    // An overload in place of a default argument How{}, which GCC and Clang refuse here: the
    // initialisers of How's members cannot be used yet inside the enclosing class, but they can in
    // a function's body.
    Run run(const QStringList &arguments) { return run(arguments, How{}); }
    Run run(const QStringList &arguments, const How &how);
    static void expectOneLine(const Run &result);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    Order sampleOrder() const;

    // Replaced by init() before each run of a test; the folder before it is then deleted with all
    // it holds.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Starts from this process's environment, takes the display away, adds what the run asks for and
// waits up to 30 seconds for the end. When that time runs out, the destructor of QProcess kills
// the child, so none is left running.
TestCommandLine::Run TestCommandLine::run(const QStringList &arguments, const How &how)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The desktop on which the tests are run must not lend the program its display. They are
    // removed first, so that the lines below can still set QT_QPA_PLATFORM again.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1StringView(name));
    if (how.display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // On Unix this is where QSettings looks for a user's settings, so the program reads the file
    // that init() wrote and not the user's own.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    // Names and messages are then UTF-8 whatever the user's locale, and the tests can compare
    // letters such as é byte for byte.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Split at the first = only, since a value may hold more of them:
    // "ASAN_OPTIONS=detect_leaks=0" sets ASAN_OPTIONS to "detect_leaks=0". Coming last, these win
    // over the settings above.
    for (const QString &setting : how.environment)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(how.folder.isEmpty() ? m_dir->path() : how.folder);
    // The modifier runs in the child between fork and exec, so the test process keeps its own
    // rights.
    if (how.withoutOwnerRights)
        process.setChildProcessModifier(&OtherUser::dropOwnerRightsOnExec);
    process.start(how.program, arguments);
    Run result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// An order with something in each place that can go wrong: a channel with a module only, one with
// a module and a note, one with a note only, three accessories and an adapter variant. The note
// has a letter outside ASCII and braces, which have a meaning of their own in RTF.
Order TestCommandLine::sampleOrder() const
{
    Order order;
    order.language = Language::Czech;
    order.model = Catalogue::Model::KX203;
    order.channels[0].module = 1;
    order.channels[4] = {36, QStringLiteral("Kotel č. 2 {sever}")};
    order.channels[9].note = QStringLiteral("jen poznámka");
    for (const int tag : {2, 5, 29})
        order.accessories[tag] = true;
    order.adapterVariant = 2;
    // Normalized before it is saved or compared, so that both sides of a comparison have the same
    // form. Whoever changes the result, as document() does with the language, must normalize it
    // again.
    return OrderRules::normalized(order);
}

// What most refusals have in common: exit code 1, nothing on standard output and a single, ended
// line that begins with the program's name. A check that fails here leaves only this function; the
// caller goes on, though the test is already counted as failed.
void TestCommandLine::expectOneLine(const Run &result)
{
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err.count('\n'), 1);
    QVERIFY2(result.err.startsWith("formular: ") && result.err.endsWith('\n'),
             result.err.constData());
}

// Qt Test calls this before each test function and, where there are data rows, before each row. It
// leaves two things in the new folder: the stored contact details, which document() expects to
// find in the document, and order.rv8order, the sample order.
void TestCommandLine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The file name that QSettings derives from the organisation and the application under
    // XDG_CONFIG_HOME, which run() sets to the config folder.
    QSettings stored(path(QStringLiteral("config/Talvaro/Formular.conf")), QSettings::IniFormat);
    stored.setValue("CompanyName", QStringLiteral("Šroubárna s.r.o."));
    stored.setValue("Adress", QStringLiteral("Dlouhá 1, Brno"));
    stored.setValue("ContactPerson", QStringLiteral("Jana Nováková"));
    stored.setValue("Telephone", QStringLiteral("+420 123"));
    stored.setValue("Email", QStringLiteral("jana@example.cz"));
    // Writes the file now, so that status() can tell whether it could be written before a program
    // is started to read it.
    stored.sync();
    QCOMPARE(stored.status(), QSettings::NoError);
    QString error;
    QVERIFY2(OrderFile::save(path(QStringLiteral("order.rv8order")), sampleOrder(), &error),
             qPrintable(error));
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("shows");
    QTest::newRow("--help") << "--help" << QByteArray("--document <OUTPUT>");
    QTest::newRow("-h") << "-h" << QByteArray("--language <cs|en>");
    // A new version of the program needs a change here and in librariesOnlyFromTheSystem, which
    // looks for the same text.
    QTest::newRow("--version") << "--version" << QByteArray("Formular 1.4");
}

// run() gives no display, so exit code 0 also shows that these options are answered before one is
// needed. Only a piece of the text is looked for, and the help may grow around it.
void TestCommandLine::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, shows);
    const Run result = run({option});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(shows), result.out.constData());
}

// Without --document the program wants its window, with an order to open or without; both must end
// in one line that names the reason.
void TestCommandLine::noDisplay()
{
    for (const QStringList &arguments :
         {QStringList{}, QStringList{path(QStringLiteral("order.rv8order"))}}) {
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY2(result.err.contains("graphical desktop"), result.err.constData());
    }
}

// The messages are those of Qt's own command line parser, expected word for word. The rows ask for
// them in each way the program can be started: without a display, with the window and for a
// document.
void TestCommandLine::badOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("qtSays");
    QTest::newRow("unknown, no display") << QStringList{QStringLiteral("--bogus")} << QString()
                                         << QByteArray("Unknown option 'bogus'.");
    QTest::newRow("unknown, with the window")
        << QStringList{QStringLiteral("-x"), QStringLiteral("order.rv8order")}
        << QStringLiteral("offscreen") << QByteArray("Unknown option 'x'.");
    QTest::newRow("unknown beside --document")
        << QStringList{QStringLiteral("--document"), QStringLiteral("out.rtf"),
                       QStringLiteral("--bogus"), QStringLiteral("order.rv8order")}
        << QString() << QByteArray("Unknown option 'bogus'.");
    QTest::newRow("value missing") << QStringList{QStringLiteral("--document")} << QString()
                                   << QByteArray("Missing value after '--document'.");
}

// A wrong option gives two lines, not the one that expectOneLine asks for: Qt's message after the
// program's name, then a pointer to --help.
void TestCommandLine::badOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QByteArray, qtSays);
    How how;
    if (!platform.isEmpty()) // private (0700), as a session's own
        how.environment = {QStringLiteral("QT_QPA_PLATFORM=") + platform,
                           QStringLiteral("XDG_RUNTIME_DIR=") + m_dir->path()};
    const Run result = run(arguments, how);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    const QList<QByteArray> lines = result.err.split('\n');
    QCOMPARE(lines.size(), 3); // two lines, each ended
    QCOMPARE(lines[0], "formular: " + qtSays);
    QVERIFY2(lines[1].contains("\"formular --help\""), lines[1].constData());
    // The row with --document also names a usable order, so the file would be there if the program
    // made the document before it refused the option.
    QVERIFY(!QFile::exists(path(QStringLiteral("out.rtf"))));
}

void TestCommandLine::librariesOnlyFromTheSystem()
{
    // Started in a folder that holds files named like the libraries it
    // loads (a downloads folder, say), the program loads none of them.
    for (const char *name : {"libQt6Core.so.6", "libstdc++.so.6", "libc.so.6"}) {
        // Closed at the end of each turn, so the text is in the file before the program starts.
        QFile planted(path(QLatin1StringView(name)));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("not a library");
    }
    const Run result = run({QStringLiteral("--version")});
    // The run's working folder is the one with the planted files. A loader that took one of them
    // would complain on standard error that it is no library, so silence is the proof.
    QVERIFY2(result.err.isEmpty(), result.err.constData());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.contains("Formular 1.4"));
}

// The sample order is Czech, so "cs" must change nothing, while "en" must win over the language
// saved in the order.
void TestCommandLine::document_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<Language>("language");
    QTest::newRow("the order's own language") << QStringList{} << Language::Czech;
    QTest::newRow("--language en")
        << QStringList{QStringLiteral("--language"), QStringLiteral("en")} << Language::English;
    QTest::newRow("--language cs")
        << QStringList{QStringLiteral("--language"), QStringLiteral("cs")} << Language::Czech;
}

// Compares the program's file byte for byte with what OrderDocument makes in this process. It
// therefore checks the way from the arguments, the saved order and the stored contact details to
// the file, and not whether the RTF itself is right.
void TestCommandLine::document()
{
    QFETCH(QStringList, extra);
    QFETCH(Language, language);

    const QString output = path(QStringLiteral("out/document.rtf"));
    // The program is not expected to make the folder: failures() has a row where a missing one is
    // an error.
    QVERIFY(QDir().mkpath(path(QStringLiteral("out"))));
    const Run result = run(
        QStringList{QStringLiteral("--document"), output, path(QStringLiteral("order.rv8order"))}
        + extra);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err, QByteArray());

    Order expected = sampleOrder();
    expected.language = language;
    expected = OrderRules::normalized(expected); // English has no certificate
    // The values that init() stored, written out again.
    const TSettings::Contact contact{QStringLiteral("Šroubárna s.r.o."),
                                     QStringLiteral("Dlouhá 1, Brno"),
                                     QStringLiteral("Jana Nováková"), QStringLiteral("+420 123"),
                                     QStringLiteral("jana@example.cz")};
    QFile written(output);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(),
             OrderDocument::generate(expected, OrderDocument::contactDetails(contact, language)));
}

// The order and the output are names within the test's folder, not full paths: Qt Test calls this
// before init() has made the folder of the first row. An empty order name leaves that argument out
// altogether.
void TestCommandLine::failures_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QByteArray>("says");

    QTest::newRow("no such order") << "missing.rv8order"
                                   << "out.rtf" << QStringList{} << QByteArray("missing.rv8order");
    QTest::newRow("not an order") << "garbage.rv8order"
                                  << "out.rtf" << QStringList{} << QByteArray("JSON");
    QTest::newRow("output in no folder")
        << "order.rv8order"
        << "none/out.rtf" << QStringList{} << QByteArray("none/out.rtf");
    QTest::newRow("output is a folder") << "order.rv8order"
                                        << "folder" << QStringList{} << QByteArray("folder");
    QTest::newRow("output is a link")
        << "order.rv8order"
        << "link.rtf" << QStringList{} << QByteArray("link.rtf is a symbolic link, not a file");
    QTest::newRow("unknown language")
        << "order.rv8order"
        << "out.rtf" << QStringList{QStringLiteral("--language"), QStringLiteral("de")}
        << QByteArray("de");
    QTest::newRow("no config") << ""
                               << "out.rtf" << QStringList{} << QByteArray("usage");
}

// Each row gets the files of all the cases, then the program runs once. Besides the message, the
// test compares the folder before and after, so a document begun and not finished would show up as
// an extra name.
void TestCommandLine::failures()
{
    QFETCH(QString, config);
    QFETCH(QString, output);
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, says);

    QFile garbage(path(QStringLiteral("garbage.rv8order")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // The length is given because the data has zero bytes, at which a plain string would end: 8
    // bytes and 3 zeros make 11.
    garbage.write("\x89PNG\r\n\x1a\n\0\0\0", 11);
    garbage.close();
    QVERIFY(QDir().mkpath(path(QStringLiteral("folder"))));
    // Someone else's file, and a link to it where the document might go.
    QFile other(path(QStringLiteral("someone-elses.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("not the order form's");
    other.close();
    QVERIFY(
        QFile::link(path(QStringLiteral("someone-elses.txt")), path(QStringLiteral("link.rtf"))));
    // Taken after the last file of the test's own is made, so that a difference can only come from
    // the program. entryList sorts by name, which makes the two lists comparable.
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QStringList arguments{QStringLiteral("--document"), path(output)};
    if (!config.isEmpty())
        arguments << path(config);
    const Run result = run(arguments + extra);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err.count('\n'), 1);
    QVERIFY2(result.err.startsWith("formular: "), result.err.constData());
    QVERIFY2(result.err.contains(says), result.err.constData());
    // Nothing partial is left anywhere.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The list above shows only the names at the top, so a file left inside the folder needs a
    // look of its own.
    QVERIFY(QDir(path(QStringLiteral("folder"))).isEmpty());
    // Writing through the link would change this file, and putting a new file at the link's name
    // would remove the link; the two checks tell that neither happened.
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("not the order form's"));
    QCOMPARE(QFileInfo(path(QStringLiteral("link.rtf"))).symLinkTarget(),
             path(QStringLiteral("someone-elses.txt")));
}

// Each row brings control characters into the message by another way: a file name, an option's
// value, an option's name or the text of the order file.
void TestCommandLine::controlCharactersEscaped_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("content"); // of the order file, when there is one
    QTest::addColumn<QByteArray>("shows");   // the escaped part of the line

    const QString out = QStringLiteral("out.rtf");
    // No file of these odd names is made, so the program fails on opening it and has to quote the
    // name.
    const auto document = [out](const QString &config) {
        return QStringList{QStringLiteral("--document"), out, config};
    };
    QTest::newRow("escape sequence in a file name")
        << document(QStringLiteral("a\x1b[31mred.rv8order")) << QByteArray()
        << QByteArray("a\\x1b[31mred.rv8order");
    QTest::newRow("line break and tab in a file name")
        << document(QStringLiteral("line\nnext\t.rv8order")) << QByteArray()
        << QByteArray("line\\x0anext\\x09.rv8order");
    // The escape goes by character and not by byte: U+009B is two bytes in UTF-8, C2 9B, but is
    // shown as the single \x9b.
    QTest::newRow("C1 control and DEL in a file name")
        << document(QStringLiteral("c1\u009b2J\u007f.rv8order")) << QByteArray()
        << QByteArray("c1\\x9b2J\\x7f.rv8order");
    // The escape has two digits, so \x07d reads as the bell followed by the letter d. The é is no
    // control character and must come through as its two bytes, C3 A9.
    QTest::newRow("bell in a value")
        << document(QStringLiteral("order.rv8order"))
               + QStringList{QStringLiteral("--language"), QStringLiteral("\adé")}
        << QByteArray() << QByteArray("not \"\\x07d\xc3\xa9\"");
    QTest::newRow("escape sequence in an unknown option")
        << document(QStringLiteral("order.rv8order")) + QStringList{QStringLiteral("--x\x1b]0;t\a")}
        << QByteArray() << QByteArray("x\\x1b]0;t\\x07");
    QTest::newRow("escape sequence inside the file")
        << document(QStringLiteral("bad.rv8order"))
        << QByteArray("{\"format\":\"rv8-order\",\"version\":1,\"language\":\"cs\",\"channels\":"
                      "[{\"channel\":1,\"module\":\"\\u001b[2J\\u009b\",\"order_code\":\"\"}]}")
        << QByteArray("\\x1b[2J\\x9b");
}

// Nothing on standard error can steer the terminal: every control character
// of a name, a value or a file's text is written as \x and its code.
void TestCommandLine::controlCharactersEscaped()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, shows);
    if (!content.isEmpty()) {
        QFile file(path(QStringLiteral("bad.rv8order")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const Run result = run(arguments);
    // An option it does not know is followed by the line naming --help.
    const bool unknownOption =
        std::any_of(arguments.begin(), arguments.end(),
                    [](const QString &a) { return a.startsWith(QLatin1String("--x")); });
    if (!unknownOption) {
        expectOneLine(result);
    } else {
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err.count('\n'), 2);
    }
    QVERIFY2(result.err.contains(shows), result.err.constData());
    // The line ends are taken away first, as they are below 0x20 themselves. chopped(1) needs at
    // least one byte, which the check before it ensures.
    for (const QByteArray &line : result.err.chopped(1).split('\n')) {
        // Decoded before the check, because single bytes from 0x80 to 0x9f are also parts of
        // ordinary letters: č is C4 8D in UTF-8.
        for (const QChar c : QString::fromUtf8(line))
            QVERIFY2(c.unicode() >= 0x20 && (c.unicode() < 0x7f || c.unicode() > 0x9f),
                     qPrintable(QString::number(c.unicode(), 16)));
    }
}

// The rows name one file in ways that differ as text, so comparing the two arguments as strings
// would miss most of them.
void TestCommandLine::documentInPlaceOfItsOrder_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("config");
    QTest::newRow("the same name") << "order.rv8order"
                                   << "order.rv8order";
    QTest::newRow("./ before it") << "./order.rv8order"
                                  << "order.rv8order";
    // The config folder is there because init() keeps the settings in it; the path could not be
    // followed otherwise.
    QTest::newRow("through a folder and back") << "config/../order.rv8order"
                                               << "order.rv8order";
    // An empty order name stands for the full path. It can only be filled in by the test, since
    // init() has not yet made the row's folder when this runs.
    QTest::newRow("its full path") << "order.rv8order" << QString();
    QTest::newRow("a link to the order") << "link.rv8order"
                                         << "order.rv8order";
    QTest::newRow("the order through a link") << "order.rv8order"
                                              << "link.rv8order";
    QTest::newRow("a hard link of the order") << "hard.rv8order"
                                              << "order.rv8order";
}

// The document never takes the place of the saved order it is made from,
// under whatever name the order is given.
void TestCommandLine::documentInPlaceOfItsOrder()
{
    QFETCH(QString, output);
    QFETCH(QString, config);
    if (config.isEmpty())
        config = path(QStringLiteral("order.rv8order"));
    // The target is relative and so counts from the link's own folder. symLinkTarget() gives it
    // back as a full path, which is what the check near the end compares.
    QVERIFY(QFile::link(QStringLiteral("order.rv8order"), path(QStringLiteral("link.rv8order"))));
    // QFile::link makes symbolic links only, so the hard link needs the system call.
    QVERIFY(::link(QFile::encodeName(path(QStringLiteral("order.rv8order"))).constData(),
                   QFile::encodeName(path(QStringLiteral("hard.rv8order"))).constData())
            == 0);
    const QByteArray saved = OrderFile::toJson(sampleOrder());
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Run result = run({QStringLiteral("--document"), output, config});
    expectOneLine(result);
    QVERIFY2(result.err.contains("is the saved order"), result.err.constData());
    // Each name is read, as replacing the file under one of them would leave the others untouched:
    // a document renamed over order.rv8order would still leave the order under hard.rv8order.
    for (const char *name : {"order.rv8order", "hard.rv8order", "link.rv8order"}) {
        QFile file(path(QLatin1StringView(name)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
    }
    QCOMPARE(QFileInfo(path(QStringLiteral("link.rv8order"))).symLinkTarget(),
             path(QStringLiteral("order.rv8order")));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// In a shared folder, the lock that another user's order form left when it
// ended: the program, run as any user but root, says whose it is.
void TestCommandLine::lockLeftByAnotherUser()
{
    if (!OtherUser::available())
        QSKIP("only root can make a file of another user here");
    const QString shared = path(QStringLiteral("shared"));
    QVERIFY(OtherUser::makeSharedFolder(shared));
    const QString lockPath = shared + QStringLiteral("/formular.rtf.lock");
    // A process that has run and ended supplies the number of a process that is no longer there,
    // as a lock left behind has. The number is taken while it is still known: processId() is 0
    // once QProcess has noticed the end.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 pid = ended.processId();
    QVERIFY(ended.waitForFinished());
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // One item a line: the process, the program's name and the host. A process number means
    // something only on its own machine, so the host named is this one.
    lock.write(QByteArray::number(pid) + "\nformular\n" + QSysInfo::machineHostName().toUtf8()
               + "\n");
    lock.close();
    QVERIFY(OtherUser::giveAway(lockPath));

    How asAnyUser;
    asAnyUser.withoutOwnerRights = true;
    const Run result = run({QStringLiteral("--document"), shared + QStringLiteral("/formular.rtf"),
                            path(QStringLiteral("order.rv8order"))},
                           asAnyUser);
    expectOneLine(result);
    // The message gives the lock's own time of last change, to the minute, and not the time of the
    // run.
    const QString stamp =
        QFileInfo(lockPath).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QVERIFY2(result.err.contains(QStringLiteral("the lock %1, left behind by the user nobody (%2)")
                                     .arg(lockPath, stamp)
                                     .toUtf8()),
             result.err.constData());
    // The refusal must leave things as they were: the lock stays and no document is made beside
    // it.
    QVERIFY(QFileInfo::exists(lockPath));
    QVERIFY(!QFileInfo::exists(shared + QStringLiteral("/formular.rtf")));
}

// The windows' module is loaded from beside the program only: where the
// build leaves it, or where it is installed, both from the program's own
// path. A copy of the program is run in each layout, with modules planted
// that leave a mark in the working folder and end with 42. Where the program
// cannot tell where it is (no /proc, hidden here in a mount namespace of the
// run's own), it says so instead of looking in the working folder.
void TestCommandLine::windowsModule_data()
{
    QTest::addColumn<QString>("program"); // where the copy is; empty: hide /proc
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("says");
    const QString installed = QStringLiteral(FORMULAR_WINDOW_MODULE_INSTALLED);
    // Both layouts once more, but starting from the working folder. A program that looked for its
    // module by a relative path would find one of these and end with 42.
    const QStringList inWorkingFolder = {QStringLiteral("work/formular_window.so"),
                                         QStringLiteral("work/") + installed};
    QTest::newRow("build tree") << "build/formular" << QStringList{"build/formular_window.so"} << 42
                                << QByteArray();
    QTest::newRow("installed tree")
        << "usr/bin/formular" << QStringList{QStringLiteral("usr/bin/") + installed} << 42
        << QByteArray();
    QTest::newRow("missing module") << "usr/bin/formular" << QStringList() << 1
                                    << QByteArray("the order form's windows cannot be loaded: ");
    QTest::newRow("module only in the working folder")
        << "usr/bin/formular" << inWorkingFolder << 1
        << QByteArray("the order form's windows cannot be loaded: ");
    QTest::newRow("no /proc") << QString() << inWorkingFolder << 1
                              << QByteArray("cannot be read from /proc/self/exe");
}

// Builds the row's layout, runs the program in the work folder and tells by the mark whether a
// planted module ran. With 42 expected that is success and there must be no message; otherwise one
// line has to give the reason.
void TestCommandLine::windowsModule()
{
    QFETCH(QString, program);
    QFETCH(QStringList, modules);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, says);
    QVERIFY(QDir().mkpath(path(QStringLiteral("work"))));
    for (const QString &module : modules) {
        // The installed path is joined to the program's folder and may lead up out of it. It is
        // cleaned first, so that only the folder it ends in has to be made.
        const QString planted = QDir::cleanPath(path(module));
        QVERIFY(QDir().mkpath(QFileInfo(planted).path()));
        QVERIFY(QFile::copy(QStringLiteral(PLANTED_WINDOW), planted));
    }
    How how;
    how.folder = path(QStringLiteral("work"));
    // With a display at hand, the want of one cannot be the reason for exit code 1.
    how.display = true;
    QStringList arguments;
    if (program.isEmpty()) {
        // Many systems forbid a plain user to make namespaces, so this is tried with a harmless
        // command, and the row is skipped where it fails.
        QProcess probe;
        probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
        if (!probe.waitForFinished() || probe.exitStatus() != QProcess::NormalExit
            || probe.exitCode() != 0)
            QSKIP("unshare -rm: this system gives no user and mount namespace to hide /proc in");
        how.program = QStringLiteral("unshare");
#ifdef __SANITIZE_ADDRESS__
        // The sanitizers' runtime reads /proc too: without it, it can only warn
        // on standard error (in lines of its own, "==pid==...") and check no
        // leaks at exit.
        how.environment << QStringLiteral("ASAN_OPTIONS=detect_leaks=0");
#endif
        // In unshare, -r makes the user root in a user namespace and -m gives a mount namespace,
        // so the empty tmpfs hides /proc from this run alone. The shell takes the first argument
        // after its script as $0, here the program's path, and exec puts the program in the
        // shell's place, so its exit code is the one that comes back.
        arguments = {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs none /proc && exec \"$0\""),
                     QStringLiteral(FORMULAR_PROGRAM)};
    } else {
        how.program = path(program);
        QVERIFY(QDir().mkpath(QFileInfo(how.program).path()));
        // A copy and not a link: /proc/self/exe would lead through a link to the build's own
        // folder, and the module beside the copy would not be looked for. QFile::copy keeps the
        // permissions, so the copy can be run.
        QVERIFY(QFile::copy(QStringLiteral(FORMULAR_PROGRAM), how.program));
    }
    Run result = run(arguments, how);
#ifdef __SANITIZE_ADDRESS__
    // Keeps the program's own lines and drops the sanitizer's and the empty ones, so that the
    // checks below see the same text as in an ordinary build.
    QByteArray own;
    for (const QByteArray &line : result.err.split('\n')) {
        if (!line.isEmpty() && !line.startsWith("=="))
            own += line + '\n';
    }
    result.err = own;
#endif
    // Checked in both directions: the mark must be there when the planted module is to run, and
    // missing when it is only bait in the working folder.
    QCOMPARE(QFileInfo::exists(path(QStringLiteral("work/planted-module-ran"))), exitCode == 42);
    if (exitCode == 42) {
        QCOMPARE(result.exitCode, 42);
        QCOMPARE(result.err, QByteArray());
        return;
    }
    expectOneLine(result);
    QVERIFY2(result.err.contains(says), result.err.constData());
}

// The test shows no window itself and must run where there is no display, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
