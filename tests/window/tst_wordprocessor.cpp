// The hand-off of the order document to the word processor, under a virtual
// X server without a window manager: a stand-in viewer plays the word
// processor, and one case plays the window manager's part itself.
#include "handoff/WordProcessor.h"
#include "x11/X11Windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

using namespace std::chrono_literals;
using WordProcessor::WaitResult;

namespace QTest {
// QCOMPARE uses this to print a WaitResult by name when a comparison fails. QTest frees the text
// with delete[], hence qstrdup() rather than a plain literal.
template<>
char *toString(const WaitResult &result)
{
    switch (result) {
    case WaitResult::Found:
        return qstrdup("Found");
    case WaitResult::NotFound:
        return qstrdup("NotFound");
    case WaitResult::CannotTell:
        return qstrdup("CannotTell");
    case WaitResult::Failed:
        return qstrdup("Failed");
    }
    // Reached only by a value outside the enumeration. With no default label in the switch, a
    // compiler can warn when a new result lacks its name here.
    return qstrdup("?");
}
} // namespace QTest

namespace {

const QString Viewer = QStringLiteral(STANDIN_VIEWER);
const char *const ViewerSettings[] = {"STANDIN_VIEWER_WINDOW", "STANDIN_VIEWER_TITLE",
                                      "STANDIN_VIEWER_DELAY", "STANDIN_VIEWER_FIRST_TITLE",
                                      "STANDIN_VIEWER_LOG"};

// CPU time of this process (every thread), user and system, in milliseconds.
double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A timeval holds whole seconds and microseconds: 1 s and 250000 us come to 1250 ms.
    auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Compares the whole title. The result is also false when the list of windows could not be had, so
// a false answer does not prove that the window is absent.
bool hasWindowTitled(const QString &title)
{
    const auto windows = X11Windows::topLevelWindows();
    return windows && std::any_of(windows->cbegin(), windows->cend(), [&](const auto &window) {
               return window.title == title;
           });
}

} // namespace

// Cases that need a viewer set its variables first, start it through
// WordProcessor::startWordProcessor() and then look at what waitForDocumentWindow() returns. They
// share one document, formular.rtf, by whose name its window is recognised. Process ids gather in
// started, and cleanup() stops those programs and waits for their windows to go, so that no window
// left over satisfies the next case's wait.
class tst_WordProcessor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingProgramFailsToStart();
    void endedProgramIsCollectedAtOnce();
    void defaultHandsTheAbsolutePathToXdgOpen();
    void viewerWindowIsFound();
    void launcherThatHandsOnIsWaitedOut();
    void retitledWindowIsFound();
    void otherTitlesAreNotTaken_data();
    void otherTitlesAreNotTaken();
    void ownWindowsAreSkipped();
    void windowManagersClientListIsRead();
    void withoutWindowTheWaitEndsAtTheLimit();

private:
    bool startViewer();

    QTemporaryDir dir;
    QString document;
    // Process ids that cleanup() still has to stop. A program started by other means than
    // startViewer() has to be added by the case itself.
    QList<qint64> started;
};

// A failed check here ends the run before the first case, as none of them could work without the X
// server or the document.
void tst_WordProcessor::initTestCase()
{
    QVERIFY2(X11Windows::available(), "the tests need an X server of their own (xvfb-run)");
    QVERIFY(dir.isValid());
    document = dir.filePath(QStringLiteral("formular.rtf"));
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 }\r\n");
}

void tst_WordProcessor::init()
{
    for (const char *name : ViewerSettings)
        qunsetenv(name);
}

// QTest calls this after a failed case too, so viewers are stopped even when a check returned
// early. An unknown answer about the document window counts as "still there", so the wait goes on
// until its absence is certain.
void tst_WordProcessor::cleanup()
{
    for (qint64 pid : std::as_const(started))
        ::kill(pid_t(pid), SIGTERM);
    started.clear();
    // Let the windows of the stopped viewers go before the next case looks.
    QTRY_VERIFY(!WordProcessor::documentWindowExists().value_or(true));
}

// Reports failure through its result, so that the caller can wrap it in QVERIFY and stop its own
// case.
bool tst_WordProcessor::startViewer()
{
    qint64 pid = 0;
    QString error;
    const bool ok = WordProcessor::startWordProcessor(document, Viewer, &error, &pid);
    if (ok)
        started << pid;
    else
        qWarning() << "the stand-in viewer did not start:" << error;
    return ok;
}

void tst_WordProcessor::missingProgramFailsToStart()
{
    QString error;
    QVERIFY(!WordProcessor::startWordProcessor(
        document, dir.filePath(QStringLiteral("no-such-viewer")), &error));
    QVERIFY(!error.isEmpty());
}

void tst_WordProcessor::defaultHandsTheAbsolutePathToXdgOpen()
{
    // An xdg-open of our own first in the search path: the stand-in, which
    // writes down what it was given.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    const QString fake = dir.filePath(QStringLiteral("bin/xdg-open"));
    // The link may be there already from an earlier run of this case, which is as good as a new
    // one.
    QVERIFY(QFile::exists(fake) || QFile::link(Viewer, fake));
    const QString log = dir.filePath(QStringLiteral("xdg-open.log"));
    // An old log would end the wait below before the new program has written anything.
    QFile::remove(log);
    qputenv("STANDIN_VIEWER_LOG", QFile::encodeName(log));
    qputenv("STANDIN_VIEWER_WINDOW", "none");
    const QByteArray path = qgetenv("PATH");
    const QString directory = QDir::currentPath();
    // The directory is put in front of the search path rather than in its place, so other programs
    // are still found.
    qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + path);
    // The document is passed as a bare file name, which leads to it only from this directory. The
    // program must nevertheless be given the absolute path.
    QDir::setCurrent(dir.path());

    qint64 pid = 0;
    const bool ok =
        WordProcessor::startWordProcessor(QStringLiteral("formular.rtf"), {}, nullptr, &pid);
    // Directory and search path are restored before the result is checked, because a failing
    // QVERIFY returns at once and would leave both changed for the cases that follow.
    QDir::setCurrent(directory);
    qputenv("PATH", path);
    QVERIFY(ok);
    started << pid;

    QFile file(log);
    // The program writes its log in its own time, and the file can exist for a moment before it
    // has any content.
    QTRY_VERIFY(file.exists() && file.size() > 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing with a list of one entry also demands that nothing but the path was logged.
    QCOMPARE(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList{QDir(dir.path()).absoluteFilePath(QStringLiteral("formular.rtf"))});
}

void tst_WordProcessor::viewerWindowIsFound()
{
    // Holds the viewer's window back, so that the wait has to go on looking instead of succeeding
    // at first sight.
    qputenv("STANDIN_VIEWER_DELAY", "1000");
    QVERIFY(startViewer());
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(WordProcessor::waitForDocumentWindow(), WaitResult::Found);
    // It stops as soon as the window is there, not at the end of the time.
    QVERIFY2(elapsed.elapsed() < WordProcessor::WaitLimit.count(),
             qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(hasWindowTitled(QStringLiteral("formular.rtf - Stand-in Viewer")));
}

// A launcher (xdg-open) starts the word processor and ends successfully
// before the document's window is there: that is no failure, the wait goes
// on for the window.
void tst_WordProcessor::launcherThatHandsOnIsWaitedOut()
{
    const QString launcher = dir.filePath(QStringLiteral("launcher"));
    const QString viewerPid = dir.filePath(QStringLiteral("viewer.pid"));
    QFile script(launcher);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script starts the viewer in the background with the document, writes the viewer's
    // process id to a file and ends with 0. The id that startWordProcessor() returns is therefore
    // the launcher's, not the viewer's.
    script.write("#!/bin/sh\n'" + QFile::encodeName(Viewer) + "' \"$1\" &\necho $! > '"
                 + QFile::encodeName(viewerPid) + "'\nexit 0\n");
    // Closed before it is run: the content has to be on its way out of the buffer, and Linux
    // refuses to execute a file that is still open for writing.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("STANDIN_VIEWER_DELAY", "1000");

    qint64 pid = 0;
    QVERIFY(WordProcessor::startWordProcessor(document, launcher, nullptr, &pid));
    WordProcessor::Ending ended;
    const WaitResult result = WordProcessor::waitForDocumentWindow(pid, &ended);
    QFile pidFile(viewerPid);
    // Noted before the result is checked, so that cleanup() stops the viewer in any case.
    // trimmed() takes off the line end that echo adds.
    if (pidFile.open(QIODevice::ReadOnly))
        started << pidFile.readAll().trimmed().toLongLong();
    QCOMPARE(result, WaitResult::Found);
    const std::optional<WordProcessor::Ending> launcherEnded = WordProcessor::ending(pid);
    QVERIFY(!launcherEnded); // the wait collected it: no zombie is left behind
}

// A word processor that ends leaves no zombie behind until the next
// document, and how it ended is still told.
void tst_WordProcessor::endedProgramIsCollectedAtOnce()
{
    qint64 pid = 0;
    QVERIFY(WordProcessor::startWordProcessor(QStringLiteral("formular.rtf"),
                                              QStringLiteral("/bin/false"), nullptr, &pid));
    QVERIFY(pid > 0);
    const QString process = QStringLiteral("/proc/%1").arg(pid);
    // The entry in /proc stays for as long as a process is a zombie. Nothing in this case has
    // asked for the ending yet, so the program must have been collected unprompted.
    QTRY_VERIFY2(!QFileInfo::exists(process), "the ended program is still a zombie");
    // Collecting the process must not lose its status: /bin/false ends by itself with code 1.
    const std::optional<WordProcessor::Ending> ended = WordProcessor::ending(pid);
    QVERIFY(ended);
    QVERIFY(!ended->signalled);
    QCOMPARE(ended->code, 1);
}

// Word processors show their window first and name it after the document
// once it is loaded.
void tst_WordProcessor::retitledWindowIsFound()
{
    qputenv("STANDIN_VIEWER_FIRST_TITLE", "Stand-in Viewer");
    qputenv("STANDIN_VIEWER_DELAY", "1500");
    QVERIFY(startViewer());
    // The wait must begin while the window still bears its first title; otherwise the case would
    // not show that a later change of title is noticed.
    QTRY_VERIFY(hasWindowTitled(QStringLiteral("Stand-in Viewer")));
    QCOMPARE(WordProcessor::waitForDocumentWindow(), WaitResult::Found);
}

// The document's name has to stand at the start of the title. The first row has another name
// there, the second has the right name only after "Copy of ".
void tst_WordProcessor::otherTitlesAreNotTaken_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("another document") << QStringLiteral("objednavka.rtf - Stand-in Viewer");
    QTest::newRow("not at the start") << QStringLiteral("Copy of formular.rtf - Stand-in Viewer");
}

void tst_WordProcessor::otherTitlesAreNotTaken()
{
    QFETCH(QString, title);
    qputenv("STANDIN_VIEWER_TITLE", title.toUtf8());
    QVERIFY(startViewer());
    // Once the window is known to be there, a result of NotFound comes from its title and not from
    // a viewer that is slow to start. That is also why 500 ms are enough.
    QTRY_VERIFY(hasWindowTitled(title));
    QCOMPARE(WordProcessor::waitForDocumentWindow(500ms), WaitResult::NotFound);
}

void tst_WordProcessor::ownWindowsAreSkipped()
{
    QWidget own;
    own.setWindowTitle(QStringLiteral("formular.rtf - Preview"));
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    const auto windows = X11Windows::topLevelWindows();
    QVERIFY(windows);
    // The title fits the document, so first the window is shown to be in the list and known as
    // this program's own. Only then does NotFound prove that it was skipped.
    QVERIFY(std::any_of(windows->cbegin(), windows->cend(), [](const auto &window) {
        return window.title == QStringLiteral("formular.rtf - Preview")
               && X11Windows::isOwn(window);
    }));
    QCOMPARE(WordProcessor::waitForDocumentWindow(500ms), WaitResult::NotFound);
}

// A window manager puts each program's window into a frame of its own and
// lists the programs' windows on the root window. Here another connection
// plays it: a client window inside an untitled frame.
void tst_WordProcessor::windowManagersClientListIsRead()
{
    xcb_connection_t *wm = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(wm));
    auto sync = [wm] {
        // Requests are buffered and the server handles those of one connection in order, so the
        // reply to this one means that all earlier ones have been carried out. The reply is
        // allocated by xcb and has to be freed.
        std::free(xcb_get_input_focus_reply(wm, xcb_get_input_focus(wm), nullptr));
    };
    auto atom = [wm](const char *name) {
        // The 0 asks the server to create the atom if it does not exist yet, so a name that nobody
        // has used so far works too.
        auto *reply = xcb_intern_atom_reply(
            wm, xcb_intern_atom(wm, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    const xcb_atom_t clientList = atom("_NET_CLIENT_LIST");
    const xcb_atom_t netWmName = atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(wm)).data;
    const xcb_window_t frame = xcb_generate_id(wm);
    const xcb_window_t client = xcb_generate_id(wm);
    xcb_create_window(wm, XCB_COPY_FROM_PARENT, frame, screen->root, 0, 0, 420, 340, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // The client's parent is the frame, not the root window. At 10, 30 with 400 x 300 inside 420 x
    // 340 it leaves 10 pixels at the left, right and bottom and 30 at the top.
    xcb_create_window(wm, XCB_COPY_FROM_PARENT, client, frame, 10, 30, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const QByteArray title = "formular.rtf - Framed Viewer";
    // The title goes on the client alone. In format 8 the length counts bytes, which is what
    // QByteArray::size() gives.
    xcb_change_property(wm, XCB_PROP_MODE_REPLACE, client, netWmName, utf8, 8,
                        uint32_t(title.size()), title.constData());
    xcb_map_window(wm, client);
    xcb_map_window(wm, frame);
    sync();

    // Out of sight while nobody lists it: it is no child of the root window.
    QCOMPARE(WordProcessor::waitForDocumentWindow(300ms), WaitResult::NotFound);

    // The list on the root window has one entry, the client's id, in format 32. Nothing else
    // changes between the two waits, so this entry alone makes the difference.
    xcb_change_property(wm, XCB_PROP_MODE_REPLACE, screen->root, clientList, XCB_ATOM_WINDOW, 32, 1,
                        &client);
    sync();
    const WaitResult listed = WordProcessor::waitForDocumentWindow(300ms);

    // Tidied up before the comparison, which returns on failure: a list left on the root window
    // would still name a window that is gone. Disconnecting removes frame and client.
    xcb_delete_property(wm, screen->root, clientList);
    xcb_disconnect(wm);
    QCOMPARE(listed, WaitResult::Found);
}

void tst_WordProcessor::withoutWindowTheWaitEndsAtTheLimit()
{
    qputenv("STANDIN_VIEWER_WINDOW", "none");
    QVERIFY(startViewer());

    int ticks = 0;
    QTimer ticker;
    // Ticks are counted only if the event loop keeps running during the wait, so they show whether
    // the program stays responsive.
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(100);

    const double cpuBefore = cpuMilliseconds();
    QElapsedTimer elapsed;
    elapsed.start();
    const WaitResult result = WordProcessor::waitForDocumentWindow();
    // Both times are read straight after the wait, so that the printing and checking below do not
    // count.
    const qint64 waited = elapsed.elapsed();
    const double cpu = cpuMilliseconds() - cpuBefore;
    ticker.stop();

    // For example, 80 ms of CPU time in 8000 ms of waiting are 1 percent of one core.
    const double share = 100.0 * cpu / double(waited);
    qInfo("waited %lld ms, %.1f ms of CPU time (%.2f %% of one core), %d timer ticks meanwhile",
          waited, cpu, share, ticks);
    QCOMPARE(result, WaitResult::NotFound);
    // The lower bound shows that the wait did not give up early, the upper one that it ends soon
    // after its limit.
    QVERIFY2(waited >= 7500 && waited < 9000, qPrintable(QString::number(waited)));
    QVERIFY(ticks > 0);
    // A wait that kept looking without a pause would come close to 100 percent.
    QVERIFY2(share < 10.0, qPrintable(QString::number(share)));
}

QTEST_MAIN(tst_WordProcessor)
#include "tst_wordprocessor.moc"
