#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The top-level windows of the X server that the application runs on, as far
// as their titles go. Used to notice the word processor's window.
namespace X11Windows {

struct TopLevelWindow
{
    quint32 id = 0;
    QString title;   // _NET_WM_NAME (UTF-8), else WM_NAME
    QString wmName;  // WM_NAME alone, in case it differs
    qint64 pid = 0;  // _NET_WM_PID, 0 when not set
    QString machine; // WM_CLIENT_MACHINE, empty when not set
};

// Whether the application shows its windows on an X server that lets it see
// every other program's windows: the xcb platform, and not Xwayland, where
// the programs that talk to the compositor directly stay out of sight.
bool available();

// The top-level windows: those in the root window's _NET_CLIENT_LIST, kept
// by a window manager, and the root window's direct children, which is where
// the programs' windows are when no window manager runs. Each window once.
// Nothing when not available().
std::optional<QList<TopLevelWindow>> topLevelWindows();

// Whether a window belongs to this process, going by _NET_WM_PID (and the
// machine, when the window names one).
bool isOwn(const TopLevelWindow &window);

// Tells when a top-level window passes a test: one that is there when the
// watch starts, or one that comes or is renamed while it runs. It has a
// connection to the X server of its own and reacts to the server's events:
// new top-level windows, changes of the window manager's list of them, and
// the title changes of the windows it knows; it looks at each window once
// when it comes and again only when its title changes, never at the whole
// list again, so that waiting costs nothing however many windows there are.
// The event loop must run for it to notice anything.
class TitleWatch
{
public:
    using Test = std::function<bool(const TopLevelWindow &)>;

    explicit TitleWatch(Test test);
    ~TitleWatch();
    TitleWatch(const TitleWatch &) = delete;
    TitleWatch &operator=(const TitleWatch &) = delete;

    // False when it could not start watching (no X server it can see).
    bool watching() const;
    // Whether a window passed the test.
    bool found() const;
    // Whether the connection to the server broke.
    bool broken() const;
    // Called from the event loop whenever found() or broken() has become true.
    void setOnChange(std::function<void()> onChange);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace X11Windows
