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
#include <qt_windows.h>
#include <shellapi.h>
#else
#include "document/X11Windows.h"
#endif

#include <algorithm>

namespace WordProcessor {

#ifdef Q_OS_WIN

bool startWordProcessor(const QString &documentPath, const QString &program, QString *error,
                        qint64 *pid)
{
    Q_UNUSED(program);
    if (pid)
        *pid = 0;
    HWND owner = nullptr;
    if (QWindow *window = QGuiApplication::focusWindow())
        owner = reinterpret_cast<HWND>(window->winId());
    const QString parameter =
        QLatin1Char('"') + QDir::toNativeSeparators(documentPath) + QLatin1Char('"');
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", L"WordPad.exe", reinterpret_cast<LPCWSTR>(parameter.utf16()),
                      nullptr, SW_SHOWMAXIMIZED));
    if (result > 32)
        return true;
    if (error)
        *error = QStringLiteral("ShellExecute: error %1").arg(result);
    return false;
}

std::optional<bool> documentWindowExists()
{
    return FindWindowW(nullptr, L"formular - WordPad") != nullptr ||
           FindWindowW(nullptr, L"formular.rtf - WordPad") != nullptr;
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

#endif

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

} // namespace WordProcessor
