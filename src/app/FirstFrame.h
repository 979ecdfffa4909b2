#pragma once

#include <functional>
#include <vector>

class QEvent;
class QWidget;

// The window's first appearance. Work that it does not show is done once it
// is complete, so that it does not hold the picture up: the full icon set
// (for the task bar and the window switcher; the window starts with the
// quick icon alone), the viewer's frame. And the first picture is drawn
// while the window manager maps the window.
class TFirstFrame
{
public:
    explicit TFirstFrame(QWidget &window) : m_window(window) { }

    // Called once the window has asked to be mapped. On X11 the window would
    // draw only when the window manager has framed and mapped it, some
    // milliseconds later; it draws meanwhile instead, and only shows what it
    // drew once it is mapped. Elsewhere the window draws at once, and this
    // does nothing.
    void drawWhileMapped();

    // Done in the order given, once, after the first complete picture.
    void afterwards(std::function<void()> work);
    // Shown each of the window's events.
    void windowEvent(const QEvent *event);

private:
    void runWork();

    QWidget &m_window;
    std::vector<std::function<void()>> m_work;
    bool m_done = false;
    bool m_fallbackPending = false; // the fallback for no window manager is set
};
