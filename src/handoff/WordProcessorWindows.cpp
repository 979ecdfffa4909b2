#include "handoff/WordProcessor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include "platform/WinError.h"
#include "platform/WinShell.h"
#include "platform/WinWindows.h"

#include <qt_windows.h>

#include <algorithm>
#include <functional>

namespace WordProcessor {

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

QString programName(const QString &)
{
    return QStringLiteral("WordPad.exe");
}

std::optional<Ending> ending(qint64)
{
    return std::nullopt; // ShellExecute gives nothing to watch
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

WaitResult waitForDocumentWindow(qint64, Ending *, std::chrono::milliseconds limit,
                                 std::chrono::milliseconds interval)
{
    return waitForDocumentWindow(limit, interval); // the shell gives nothing to watch
}

} // namespace WordProcessor
