// The program's command line, run as the user would: --help and --version,
// the order document made without a window, and the refusal to start the
// window without a display. Every run has no display and a settings folder
// of its own.
#include "document/OrderDocument.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Starts the built program as a child process and judges it by its exit code, its two output
// streams and the files it leaves behind. QtTest calls init() before each data row, which makes a
// new temporary folder with stored contact settings and an order file. run() then starts the
// program inside that folder and hands back a Run. The tests compare it with literal texts or, for
// the document, with what OrderDocument::generate() returns in this process. The folder in m_dir
// is the shared state, so path() and run() work only once init() has set it.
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

private:
    // The outcome of one child process. An exitCode still at -1 means that the program did not
    // start, crashed or ran out of time, so a test that expects 0 or 1 fails in those cases too.
    struct Run
    {
        int exitCode = -1;
        QByteArray out, err;
    };
    Run run(const QStringList &arguments, const QString &platform = QString());
    QString path(const QString &name) const { return m_dir->filePath(name); }
    Order sampleOrder() const;

    // Assigning a new QTemporaryDir destroys the previous one, which removes that folder with its
    // contents. Paths from an earlier row are therefore dead in the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Without a display unless a Qt platform is given.
TestCommandLine::Run TestCommandLine::run(const QStringList &arguments, const QString &platform)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the desktop of whoever runs the tests, and noDisplay()
    // would open a real window instead of being refused.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1StringView(name));
    // Qt looks for the user's settings below XDG_CONFIG_HOME, so the child finds the file that
    // init() wrote under config/ and not the tester's own settings.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    // LC_ALL outranks the other locale variables, so the messages compared below do not depend on
    // the language of the machine.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // Qt warns on stderr when the runtime folder is not private to the user. badOption()
        // counts the lines of stderr, so one such warning would fail it.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path()); // private (0700)
    }
    process.setProcessEnvironment(environment);
    // Relative names in the arguments, such as out.rtf in badOption_data(), resolve here, which is
    // where the tests then look for the file.
    process.setWorkingDirectory(m_dir->path());
    // The arguments go to the program as a list without a shell, so blanks or special characters
    // in a path need no quoting.
    process.start(QStringLiteral(FORMULAR_PROGRAM), arguments);
    Run result;
    // waitForFinished() is false after 30 seconds and also when the program could not be started;
    // a crash shows up only in exitStatus(). Each of these returns the untouched Run with -1.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Called twice per document row: init() saves the result to disk and document() rebuilds it as the
// expected order. It has to give the same order on each call.
Order TestCommandLine::sampleOrder() const
{
    Order order;
    order.language = Language::Czech;
    order.model = Catalogue::Model::KX203;
    order.channels[0].module = 1;
    // Braces delimit groups in RTF and the accented letter is not ASCII, so this note puts the
    // conversion of typed text to the test.
    order.channels[4] = {36, QStringLiteral("Kotel č. 2 {sever}")};
    // A note on a channel for which no module is set here.
    order.channels[9].note = QStringLiteral("jen poznámka");
    for (const int tag : {2, 5, 29})
        order.accessories[tag] = true;
    order.adapterVariant = 2;
    return OrderRules::normalized(order);
}

void TestCommandLine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The path must stay in step with XDG_CONFIG_HOME in run(), and the values below with the
    // contact in document(), or the documents no longer match.
    QSettings stored(path(QStringLiteral("config/Talvaro/Formular.conf")), QSettings::IniFormat);
    stored.setValue("CompanyName", QStringLiteral("Šroubárna s.r.o."));
    stored.setValue("Adress", QStringLiteral("Dlouhá 1, Brno"));
    stored.setValue("ContactPerson", QStringLiteral("Jana Nováková"));
    stored.setValue("Telephone", QStringLiteral("+420 123"));
    stored.setValue("Email", QStringLiteral("jana@example.cz"));
    // Writes the file now, so that status() reports a failed write here and not as a puzzling
    // difference in a later test.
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
    QTest::newRow("--version") << "--version" << QByteArray("Formular 1.4");
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, shows);
    const Run result = run({option});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(shows), result.out.constData());
}

// Both argument lists ask for the window, without and with an order to open. If Qt itself aborted
// for want of a display, run() would report -1, so exit code 1 with a single line shows that the
// program refused in an orderly way.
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

// An empty platform leaves the child without a display; "offscreen" is Qt's platform plugin that
// needs none, so the window could open there. The expected texts leave out the "formular: "
// prefix, which badOption() puts in front.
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

void TestCommandLine::badOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QByteArray, qtSays);
    const Run result = run(arguments, platform);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    const QList<QByteArray> lines = result.err.split('\n');
    QCOMPARE(lines.size(), 3); // two lines, each ended
    QCOMPARE(lines[0], "formular: " + qtSays);
    QVERIFY2(lines[1].contains("\"formular --help\""), lines[1].constData());
    // Counts for the row that names out.rtf beside the unknown option: the error has to stop the
    // program before it writes a document.
    QVERIFY(!QFile::exists(path(QStringLiteral("out.rtf"))));
}

void TestCommandLine::librariesOnlyFromTheSystem()
{
    // Started in a folder that holds files named like the libraries it
    // loads (a downloads folder, say), the program loads none of them.
    for (const char *name : {"libQt6Core.so.6", "libstdc++.so.6", "libc.so.6"}) {
        // Each file is closed when it leaves the loop body, so its bytes are on disk before the
        // program starts. A loader that picked one up would fail on the plain text and complain on
        // stderr.
        QFile planted(path(QLatin1StringView(name)));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("not a library");
    }
    const Run result = run({QStringLiteral("--version")});
    QVERIFY2(result.err.isEmpty(), result.err.constData());
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.contains("Formular 1.4"));
}

// The sample order is Czech, so the "en" row is the one where the option has to override the
// language stored in the file.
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

void TestCommandLine::document()
{
    QFETCH(QStringList, extra);
    QFETCH(Language, language);

    const QString output = path(QStringLiteral("out/document.rtf"));
    // The folder must exist beforehand, since a missing output folder is an error, as the "output
    // in no folder" row in failures_data() expects.
    QVERIFY(QDir().mkpath(path(QStringLiteral("out"))));
    const Run result = run(
        QStringList{QStringLiteral("--document"), output, path(QStringLiteral("order.rv8order"))}
        + extra);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err, QByteArray());

    Order expected = sampleOrder();
    expected.language = language;
    // Normalized again because the rules depend on the language, which has just changed.
    expected = OrderRules::normalized(expected); // English has no certificate
    const TSettings::Contact contact{QStringLiteral("Šroubárna s.r.o."),
                                     QStringLiteral("Dlouhá 1, Brno"),
                                     QStringLiteral("Jana Nováková"), QStringLiteral("+420 123"),
                                     QStringLiteral("jana@example.cz")};
    QFile written(output);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Compared byte for byte with the generator's own result. This checks the way through the
    // order file, the stored contact and the language option; a change of layout in the generator
    // alters both sides alike.
    QCOMPARE(written.readAll(),
             OrderDocument::generate(expected, OrderDocument::contactDetails(contact, language)));
}

// The config and output names are relative to the temporary folder, and "says" is a fragment that
// the error line must contain. An empty config means that no order file is passed.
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

// Sets up the obstacles of all rows each time, takes a listing, runs the program once and checks
// that it changed nothing.
void TestCommandLine::failures()
{
    QFETCH(QString, config);
    QFETCH(QString, output);
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, says);

    QFile garbage(path(QStringLiteral("garbage.rv8order")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // The length is passed because the data ends in zero bytes, at which a plain C string would
    // stop: 8 bytes and 3 zeros make 11.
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
    // Taken after the last fixture is made and before the run; anything created later would look
    // like a leftover of the program.
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QStringList arguments{QStringLiteral("--document"), path(output)};
    // path() of an empty name would pass the folder itself as the order, a different error from a
    // missing argument.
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
    // The listing above does not descend into folders, so this one is looked into separately.
    QVERIFY(QDir(path(QStringLiteral("folder"))).isEmpty());
    // Writing through the link would change this file while leaving all the names as they were, so
    // its content and the link's target are checked as well.
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("not the order form's"));
    QCOMPARE(QFileInfo(path(QStringLiteral("link.rtf"))).symLinkTarget(),
             path(QStringLiteral("someone-elses.txt")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
