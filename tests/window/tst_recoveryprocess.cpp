// Unsaved work across the end of the whole program, as a user meets it: the
// program runs on the test's X server with a settings and data folder of
// its own, a note is typed with real keys (xdotool), the program is killed
// or told to end by the session, and started again, which offers the work.
#include "document/OrderDocument.h"
#include "order/OrderFile.h"
#include "order/RecoveryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QByteArray documentOf(const Order &order)
{
    return OrderDocument::generate(order, OrderDocument::contactDetails({}, order.language));
}

// Where a note cell of channel 1 is in the window.
constexpr int NoteX = 449, NoteY = 136;

} // namespace

class TestRecoveryProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void endedAndStartedAgain_data();
    void endedAndStartedAgain();
    void startsOnAFileOfferNothing();

private:
    QString recoveryFolder() const
    {
        return m_dir->filePath(QStringLiteral("data/Talvaro/Formular/recovery"));
    }
    QStringList copies() const
    {
        return QDir(recoveryFolder()).entryList({QStringLiteral("*.rv8order")}, QDir::Files);
    }
    // The note of channel 1 in the one copy there is, or why not.
    QString noteInCopy() const;
    QProcess *start(const QStringList &arguments = {});
    QByteArray xdotool(const QStringList &arguments);
    // The window of the process whose title matches, once it is shown.
    QString waitForWindow(QProcess *process, const QString &title);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

void TestRecoveryProcess::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRecoveryProcess::cleanup()
{
    for (const auto &process : m_processes) {
        process->kill();
        process->waitForFinished();
    }
    m_processes.clear();
    m_dir.reset();
}

QProcess *TestRecoveryProcess::start(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_dir->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(m_dir->path());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(FORMULAR_PROGRAM), arguments);
    if (!process->waitForStarted())
        return nullptr;
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

QByteArray TestRecoveryProcess::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit)
        return {};
    return tool.readAllStandardOutput().trimmed();
}

QString TestRecoveryProcess::waitForWindow(QProcess *process, const QString &title)
{
    QString found;
    const auto shown = [&] {
        found = QString::fromLatin1(
            xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                     QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(process->processId()), QStringLiteral("--name"), title})
                .split('\n')
                .value(0));
        return !found.isEmpty();
    };
    return QTest::qWaitFor(shown, 20000) ? found : QString();
}

QString TestRecoveryProcess::noteInCopy() const
{
    const QStringList found = copies();
    if (found.size() != 1)
        return QStringLiteral("%1 copies").arg(found.size());
    OrderFile::Problem problem;
    const std::optional<Order> order =
        OrderFile::load(QDir(recoveryFolder()).filePath(found.first()), &problem);
    return order ? order->channels[0].note : problem.message(Language::English);
}

void TestRecoveryProcess::endedAndStartedAgain_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGKILL") << int(SIGKILL);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestRecoveryProcess::endedAndStartedAgain()
{
    QFETCH(int, signal);
    QProcess *first = start();
    QVERIFY(first);
    const QString window = waitForWindow(first, QStringLiteral("RV8"));
    QVERIFY(!window.isEmpty());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
             QString::number(NoteX), QString::number(NoteY)});
    xdotool({QStringLiteral("type"), QStringLiteral("kotel 3")});

    if (signal == SIGKILL) {
        // A kill gives no warning: what is lost is at most the last second.
        QTRY_COMPARE_WITH_TIMEOUT(noteInCopy(), QStringLiteral("kotel 3"), 5000);
    } else {
        // The session's end comes while a question waits for the user: the
        // reset button's, after the note was taken with Enter.
        xdotool({QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("Escape")});
        QVERIFY(!waitForWindow(first, QStringLiteral("Confirm")).isEmpty());
    }
    ::kill(pid_t(first->processId()), signal);
    QVERIFY(first->waitForFinished(20000));
    if (signal == SIGKILL) {
        QCOMPARE(first->exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
    }
    QCOMPARE(noteInCopy(), QStringLiteral("kotel 3"));
    const QString left = copies().value(0);

    // Started again, it offers the order, and Enter restores it.
    QProcess *second = start();
    QVERIFY(second);
    const QString question = waitForWindow(second, QStringLiteral("Confirm"));
    QVERIFY(!question.isEmpty());
    // Enter is pressed once the question has the keyboard, as a user sees it.
    QVERIFY(QTest::qWaitFor(
        [&] { return xdotool({QStringLiteral("getwindowfocus")}) == question.toLatin1(); }, 10000));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    // The restored order is unsaved work of the new window, in its own copy.
    const QString own = QString::number(second->processId()) + u'-';
    QTRY_VERIFY_WITH_TIMEOUT(copies().size() == 1 && copies().first().startsWith(own), 10000);
    Order expected;
    expected.language = Language::English;
    expected.channels[0].note = QStringLiteral("kotel 3");
    const std::optional<Order> restored =
        OrderFile::load(QDir(recoveryFolder()).filePath(copies().first()), nullptr);
    QVERIFY(restored);
    QCOMPARE(documentOf(*restored), documentOf(expected));
    QVERIFY(!QFileInfo::exists(QDir(recoveryFolder()).filePath(left)));
}

void TestRecoveryProcess::startsOnAFileOfferNothing()
{
    // A copy that a killed window left.
    Order unsaved;
    unsaved.channels[4].note = QStringLiteral("neuloženo");
    QVERIFY(QDir().mkpath(recoveryFolder()));
    const QString left = QDir(recoveryFolder()).filePath(QStringLiteral("1-2-1.rv8order"));
    QVERIFY(OrderFile::saveText(
        left, RecoveryStore::encode(unsaved, {}, QDateTime::currentDateTime()), nullptr));
    const QByteArray text = [&] {
        QFile file(left);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString order = m_dir->filePath(QStringLiteral("zakazka.rv8order"));
    Order saved;
    saved.model = Catalogue::Model::RV8;
    QVERIFY(OrderFile::save(order, saved, nullptr));

    QProcess *document =
        start({QStringLiteral("--document"), m_dir->filePath(QStringLiteral("out.rtf")), order});
    QVERIFY(document && document->waitForFinished(20000));
    QCOMPARE(document->exitCode(), 0);

    QProcess *opened = start({order});
    QVERIFY(opened);
    // Once the window shows the file, an offer would have come already.
    QVERIFY(!waitForWindow(opened, QStringLiteral("zakazka")).isEmpty());
    QCOMPARE(xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                      QString::number(opened->processId()), QStringLiteral("--name"),
                      QStringLiteral("Confirm")}),
             QByteArray());
    QVERIFY(!QFileInfo::exists(RecoveryStore::lockPath(left))); // never taken
    QFile file(left);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
}

// An X client of its own all along: the server would reset whenever its last
// client leaves, between one program and the next.
QTEST_MAIN(TestRecoveryProcess)
#include "tst_recoveryprocess.moc"
