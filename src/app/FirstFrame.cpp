#include "app/FirstFrame.h"

#include "x11/X11Frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void TFirstFrame::afterwards(std::function<void()> work)
{
    m_work.push_back(std::move(work));
}

void TFirstFrame::drawWhileMapped()
{
    // The map request goes out first, so that the window manager works while
    // the window draws.
    if (m_done || !X11Frame::sendRequests())
        return;
    // The toolkit draws a window only once it counts as mapped, which it
    // does when the window manager has framed and mapped it and the server
    // says it is exposed. Counted as mapped now, the window draws its first
    // picture into its buffer at once; once exposed it only shows that
    // buffer. The toolkit sets the mark anew from then on, as the window is
    // exposed or hidden.
    m_window.setAttribute(Qt::WA_Mapped);
}

void TFirstFrame::windowEvent(const QEvent *event)
{
    // The first appearance is complete when the window has been drawn as the
    // active window (the window manager focuses it, and the grid shows its
    // current cell then); the window manager, which reads the icon as it
    // comes, must not be kept from that. Without one, a second after the
    // first frame.
    if (event->type() != QEvent::Paint || m_done)
        return;
    if (m_window.isActiveWindow())
        QTimer::singleShot(0, &m_window, [this] { runWork(); });
    else if (!m_fallbackPending)
        QTimer::singleShot(1000, &m_window, [this] { runWork(); });
    m_fallbackPending = true;
}

void TFirstFrame::runWork()
{
    if (m_done)
        return;
    m_done = true;
    for (const std::function<void()> &work : std::exchange(m_work, {}))
        work();
}
