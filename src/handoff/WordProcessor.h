#pragma once

#include <QString>

#include <chrono>
#include <optional>

// Hands the order document to the word processor and watches for its window.
//
// On Windows that is WordPad, started by its file name; where it cannot be
// started (current Windows no longer has it) the document opens with the
// program associated with RTF files. Elsewhere the document opens in the
// desktop's application for RTF through xdg-open. On every system a program
// the caller names is started instead. The document's window is a top-level
// window of another process whose title begins with "formular" (WordPad's
// "formular - WordPad" and "formular.rtf - WordPad", and "formular.rtf -
// <word processor>" of the others); on Windows every window is seen, on X11
// through the X server.
//
// Where the application cannot see other programs' windows (Wayland, also
// through Xwayland) or has none on the screen (the offscreen platform) the
// wait answers CannotTell at once: a missing window proves nothing there, so
// the caller should neither keep the user waiting nor warn, and judge only by
// whether the program could be started. An offscreen application on Windows
// starts no word processor of its own choosing, only a program named.
namespace WordProcessor {

enum class WaitResult {
    Found,      // the document's window is there
    NotFound,   // it did not appear within the limit
    CannotTell, // no way to see it, or the wait was cut short by the application quitting
    Failed,     // the watched program ended with a failure before the window appeared
};

// How a started program ended: its exit status, or the signal that ended it.
struct Ending
{
    bool signalled = false;
    int code = 0;

    bool failed() const { return signalled || code != 0; }
};

inline constexpr std::chrono::milliseconds WaitLimit{7500};
inline constexpr std::chrono::milliseconds PollInterval{50};

// Starts the word processor on the document and returns at once. program
// empty: WordPad, else the RTF association, on Windows (maximised), the
// desktop's application for the document elsewhere; otherwise that program
// with the document's absolute path as its one argument. False when nothing
// could be started, with the system's reason in *error; pid, if given, gets
// the started process's id (xdg-open's when it is the one started; 0 on
// Windows, where nothing can be watched).
bool startWordProcessor(const QString &documentPath, const QString &program = {},
                        QString *error = nullptr, qint64 *pid = nullptr);

// The program that startWordProcessor starts for program, as the user may
// look for it: "xdg-open" for the desktop's application, "WordPad.exe" on
// Windows.
QString programName(const QString &program);

// How a process that startWordProcessor started has ended, if it has;
// nothing while it runs or when that cannot be told. Asking collects it.
std::optional<Ending> ending(qint64 pid);

// Whether the document's window exists now; nothing when that cannot be told.
std::optional<bool> documentWindowExists();

// Waits until the document's window exists, at most limit (measured on the
// elapsed time); a window that is there already ends the wait at once. On
// X11 the server's events tell of new windows and title changes, so the wait
// costs nothing however many windows the desktop has; elsewhere the windows
// are looked at every interval. The event loop runs meanwhile, so the
// windows stay responsive and every timer, user input and queued call is
// delivered: guard against re-entering the caller.
WaitResult waitForDocumentWindow(std::chrono::milliseconds limit = WaitLimit,
                                 std::chrono::milliseconds interval = PollInterval);

// The same, watching the started process pid as well: when it ends with a
// failure before the window appears the wait ends at once with Failed, and
// *ended tells how. One that ends successfully has handed the document on
// (as xdg-open does), and the wait goes on.
WaitResult waitForDocumentWindow(qint64 pid, Ending *ended,
                                 std::chrono::milliseconds limit = WaitLimit,
                                 std::chrono::milliseconds interval = PollInterval);

} // namespace WordProcessor
