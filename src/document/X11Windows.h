#pragma once

#include <QList>
#include <QString>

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

} // namespace X11Windows
