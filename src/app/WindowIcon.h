#pragma once

class QEvent;
class QWidget;

// Every size of the icon, once the window is up: it is for the task bar and
// the window switcher, and handing it over earlier would hold up the
// window's first appearance. The window starts with the quick icon alone.
class TWindowIcon
{
public:
    explicit TWindowIcon(QWidget &window) : m_window(window) { }

    // Shown each of the window's events; hands the full set over once.
    void windowEvent(const QEvent *event);

private:
    QWidget &m_window;
    bool m_fullIconSet = false;
    bool m_fullIconPending = false; // the fallback for no window manager is set
};
