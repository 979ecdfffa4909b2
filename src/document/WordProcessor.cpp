#include "document/WordProcessor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#ifdef Q_OS_WIN
#include "platform/WinError.h"
#include "platform/WinShell.h"
#include "platform/WinWindows.h"

#include <qt_windows.h>
#else
#include "document/X11Windows.h"
#endif

#include <algorithm>

namespace WordProcessor {

#ifdef Q_OS_WIN

namespace {

// Nothing of an offscreen application is on the screen: a word processor
// opened for it would be the user's to close, and its window is none of the
// application's business. The tests run there.
bool offscreen()
{
    return QGuiApplication::platformName() == u"offscreen";
}

} // namespace

bool startWordProcessor(const QString &documentPath, const QString &program, QString *error,
                        qint64 *pid)
{
    if (pid)
        *pid = 0;
    // A program named is started all the same: tests name one of their own.
    if (program.isEmpty() && offscreen()) {
        if (error)
            *error = QStringLiteral("no word processor is opened for the offscreen platform");
        return false;
    }
    HWND owner = nullptr;
    if (QWindow *window = QGuiApplication::focusWindow())
        owner = reinterpret_cast<HWND>(window->winId());
    const std::wstring document =
        QDir::toNativeSeparators(QFileInfo(documentPath).absoluteFilePath()).toStdWString();
    const WinShell::Opened opened =
        program.isEmpty()
            ? WinShell::openDocument(owner, document)
            : WinShell::openWith(owner, QDir::toNativeSeparators(program).toStdWString(), document);
    if (opened.by != WinShell::Opened::By::Nothing)
        return true;
    if (error)
        *error = QString::fromStdWString(WinError::text(
            opened.associationError != 0 ? opened.associationError : opened.wordPadError));
    return false;
}

std::optional<bool> documentWindowExists()
{
    if (offscreen())
        return std::nullopt;
    return WinWindows::documentWindowExists(GetCurrentProcessId());
}

WaitResult waitForDocumentWindow(std::chrono::milliseconds limit,
                                 std::chrono::milliseconds interval)
{
    if (!documentWindowExists())
        return WaitResult::CannotTell;
    WinWindows::Wait wait;
    wait.limitMs = static_cast<unsigned long>(std::max<qint64>(limit.count(), 0));
    wait.intervalMs = static_cast<unsigned long>(std::max<qint64>(interval.count(), 1));
    // Qt's event loop runs the messages meanwhile, so that its own timers and
    // queued calls are delivered as well; it sleeps until the next look.
    wait.idle = [](unsigned long ms) {
        QEventLoop loop;
        bool slept = false;
        QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, &loop, [&] {
            slept = true;
            loop.quit();
        });
        loop.exec();
        return slept; // else the loop was ended from outside: the application quits
    };
    switch (WinWindows::waitForDocumentWindow(wait)) {
    case WinWindows::WaitResult::Found:
        return WaitResult::Found;
    case WinWindows::WaitResult::NotFound:
        return WaitResult::NotFound;
    case WinWindows::WaitResult::Stopped:
        break;
    }
    return WaitResult::CannotTell;
}

#else

bool startWordProcessor(const QString &documentPath, const QString &program, QString *error,
                        qint64 *pid)
{
    // No shell in between: the path goes to the program as it is, whatever
    // characters the folder's name holds.
    QProcess process;
    process.setProgram(program.isEmpty() ? QStringLiteral("xdg-open") : program);
    process.setArguments({QFileInfo(documentPath).absoluteFilePath()});
    if (process.startDetached(pid))
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

std::optional<bool> documentWindowExists()
{
    // Only X11 lets one program see the others' windows. On Wayland (and the
    // offscreen platform) nothing can be told.
    const auto windows = X11Windows::topLevelWindows();
    if (!windows)
        return std::nullopt;
    const QString prefix = QStringLiteral("formular");
    return std::any_of(windows->cbegin(), windows->cend(), [&](const auto &window) {
        return (window.title.startsWith(prefix) || window.wmName.startsWith(prefix)) &&
               !X11Windows::isOwn(window);
    });
}

WaitResult waitForDocumentWindow(std::chrono::milliseconds limit,
                                 std::chrono::milliseconds interval)
{
    const QDeadlineTimer deadline(limit, Qt::PreciseTimer);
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
        const std::optional<bool> seen = documentWindowExists();
        if (!seen)
            verdict = WaitResult::CannotTell; // the connection to the display broke
        else if (*seen)
            verdict = WaitResult::Found;
        else if (deadline.hasExpired())
            verdict = WaitResult::NotFound;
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

#endif

} // namespace WordProcessor
