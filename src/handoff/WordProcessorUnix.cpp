#include "handoff/WordProcessor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include "x11/X11Windows.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif

#include <map>
#include <vector>

extern char **environ;

#include <algorithm>
#include <functional>

namespace WordProcessor {

namespace {

// The programs started and not yet collected. The word processor is a child
// of the order form, so that how it ended can be told; each is collected
// once it has ended, so that none lingers as a zombie.
std::vector<pid_t> &unfinished()
{
    static std::vector<pid_t> pids;
    return pids;
}

// How the programs collected the moment they ended did end, until asked.
std::map<pid_t, Ending> &collectedEndings()
{
    static std::map<pid_t, Ending> endings;
    return endings;
}

std::optional<Ending> reap(pid_t pid)
{
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return std::nullopt;
    std::erase(unfinished(), pid);
    if (result < 0)
        return std::nullopt; // not ours, or collected already
    if (WIFSIGNALED(status))
        return Ending{true, WTERMSIG(status)};
    return Ending{false, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
}

std::optional<Ending> collect(pid_t pid)
{
    if (const auto found = collectedEndings().find(pid); found != collectedEndings().end()) {
        const Ending ended = found->second;
        collectedEndings().erase(found);
        return ended;
    }
    return reap(pid);
}

void collectFinished()
{
    collectedEndings().clear(); // of earlier documents, whose waits are over
    const std::vector<pid_t> pids = unfinished();
    for (const pid_t pid : pids)
        reap(pid);
}

// Collects the program the moment it ends (its process descriptor becomes
// readable then), keeping how it ended for ending(). Without process
// descriptors (a kernel before 5.3) it is collected at the next start.
void collectWhenEnded(pid_t pid)
{
#ifdef Q_OS_LINUX
    if (!QCoreApplication::instance())
        return;
    const int descriptor = int(::syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0)
        return;
    auto *notifier =
        new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, descriptor, pid] {
        if (const std::optional<Ending> ended = reap(pid))
            collectedEndings()[pid] = *ended;
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(descriptor);
    });
#else
    Q_UNUSED(pid);
#endif
}

} // namespace

QString programName(const QString &program)
{
    return program.isEmpty() ? QStringLiteral("xdg-open") : program;
}

bool startWordProcessor(const QString &documentPath, const QString &program, QString *error,
                        qint64 *pid)
{
    collectFinished();
    if (pid)
        *pid = 0;
    // No shell in between: the path goes to the program as it is, whatever
    // characters the folder's name holds.
    const QByteArray file = QFile::encodeName(programName(program));
    const QByteArray document = QFile::encodeName(QFileInfo(documentPath).absoluteFilePath());
    // The system refuses a folder as "permission denied", which would send
    // the user looking at the wrong thing.
    struct stat info;
    if (file.contains('/') && ::stat(file.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        if (error)
            *error = qt_error_string(EISDIR);
        return false;
    }

    // A session of its own, as a program started from the desktop has, with
    // the signals as a freshly started program has them.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes,
                               POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char *const arguments[] = {const_cast<char *>(file.constData()),
                               const_cast<char *>(document.constData()), nullptr};
    pid_t started = 0;
    const int result =
        ::posix_spawnp(&started, file.constData(), nullptr, &attributes, arguments, environ);
    ::posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        if (error)
            *error = qt_error_string(result);
        return false;
    }
    unfinished().push_back(started);
    collectWhenEnded(started);
    if (pid)
        *pid = started;
    return true;
}

std::optional<Ending> ending(qint64 pid)
{
    if (pid <= 0)
        return std::nullopt;
    return collect(pid_t(pid));
}

namespace {

bool isDocumentWindow(const X11Windows::TopLevelWindow &window)
{
    const QString prefix = QStringLiteral("formular");
    return (window.title.startsWith(prefix) || window.wmName.startsWith(prefix))
           && !X11Windows::isOwn(window);
}

// What a look at the windows (nothing when they cannot be seen) and at the
// started program tells; nothing while the wait goes on. A program that has
// ended is collected also when its window is there.
std::optional<WaitResult> verdictOf(std::optional<bool> seen, const QDeadlineTimer &deadline,
                                    const std::function<std::optional<Ending>()> &failure,
                                    Ending *ended)
{
    if (!seen)
        return WaitResult::CannotTell;
    if (*seen) {
        failure();
        return WaitResult::Found;
    }
    if (const std::optional<Ending> end = failure()) {
        if (ended)
            *ended = *end;
        return WaitResult::Failed;
    }
    if (deadline.hasExpired())
        return WaitResult::NotFound;
    return std::nullopt;
}

// Waits for the server to tell of the window; meanwhile only the started
// program is looked after, every interval, which costs a system call.
WaitResult waitWithWatch(X11Windows::TitleWatch &watch, const QDeadlineTimer &deadline,
                         std::chrono::milliseconds interval,
                         const std::function<std::optional<Ending>()> &failure, Ending *ended)
{
    std::optional<WaitResult> verdict;
    QEventLoop loop;
    const auto decide = [&] {
        const std::optional<bool> seen =
            watch.found() ? std::optional(true)
                          : (watch.broken() ? std::nullopt : std::optional(false));
        verdict = verdictOf(seen, deadline, failure, ended);
        if (verdict)
            loop.quit();
    };
    decide();
    if (verdict)
        return *verdict;
    watch.setOnChange(decide);
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, decide);
    limit.start(std::max<qint64>(0, deadline.remainingTime()));
    QTimer program;
    QObject::connect(&program, &QTimer::timeout, &loop, decide);
    program.start(interval);
    loop.exec();
    watch.setOnChange({});
    // Without a verdict the loop was ended from outside: the application quits.
    return verdict.value_or(WaitResult::CannotTell);
}

} // namespace

std::optional<bool> documentWindowExists()
{
    // Only X11 lets one program see the others' windows. On Wayland (and the
    // offscreen platform) nothing can be told.
    const auto windows = X11Windows::topLevelWindows();
    if (!windows)
        return std::nullopt;
    return std::any_of(windows->cbegin(), windows->cend(), isDocumentWindow);
}

WaitResult waitForDocumentWindow(std::chrono::milliseconds limit,
                                 std::chrono::milliseconds interval)
{
    return waitForDocumentWindow(0, nullptr, limit, interval);
}

WaitResult waitForDocumentWindow(qint64 pid, Ending *ended, std::chrono::milliseconds limit,
                                 std::chrono::milliseconds interval)
{
    const QDeadlineTimer deadline(limit, Qt::PreciseTimer);
    // Once the program has ended successfully it is not asked again.
    bool watching = pid > 0;
    const auto failure = [&]() -> std::optional<Ending> {
        if (!watching)
            return std::nullopt;
        const std::optional<Ending> end = ending(pid);
        if (end)
            watching = false;
        if (end && end->failed())
            return end;
        return std::nullopt;
    };
    // On X11 the server says when a window comes or changes its title.
    if (X11Windows::available()) {
        X11Windows::TitleWatch watch(isDocumentWindow);
        if (watch.watching())
            return waitWithWatch(watch, deadline, interval, failure, ended);
    }
    // Without a connection of its own the windows are looked at every
    // interval.
    const std::optional<bool> now = documentWindowExists();
    if (!now)
        return WaitResult::CannotTell;
    if (*now)
        return WaitResult::Found;

    // Between the looks the event loop runs and the thread sleeps until the
    // next one is due, so the wait neither freezes the windows nor burns a core.
    std::optional<WaitResult> verdict;
    QEventLoop loop;
    QTimer poll;
    poll.setSingleShot(true);
    poll.setTimerType(Qt::PreciseTimer);
    auto schedule = [&] {
        const auto remaining = std::chrono::milliseconds(deadline.remainingTime());
        poll.start(std::clamp(remaining, std::chrono::milliseconds(0), interval));
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // No answer means the connection to the display broke.
        verdict = verdictOf(documentWindowExists(), deadline, failure, ended);
        if (verdict)
            loop.quit();
        else
            schedule();
    });
    schedule();
    loop.exec();
    // Without a verdict the loop was ended from outside: the application quits.
    return verdict.value_or(WaitResult::CannotTell);
}

} // namespace WordProcessor
