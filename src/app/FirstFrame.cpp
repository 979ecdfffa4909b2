#include "app/FirstFrame.h"

#include "x11/X11Frame.h"

#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWidget>

void TFirstFrame::afterwards(std::function<void()> work)
{
    m_work.push_back(std::move(work));
}

void TFirstFrame::drawWhileMapped()
{
    // The map request goes out first, so that the window manager works while
    // this does.
    if (m_done || m_drawingAhead || !X11Frame::sendRequests())
        return;
    m_drawingAhead = true;
    const qreal ratio = m_window.devicePixelRatio();
    // The format the window's own picture has on a screen of 24 bits.
    QImage ahead(m_window.size() * ratio, QImage::Format_RGB32);
    ahead.setDevicePixelRatio(ratio);
    m_window.render(&ahead);
    m_drawingAhead = false;
}

void TFirstFrame::windowEvent(const QEvent *event)
{
    // The first appearance is complete when the window has been drawn as the
    // active window (the window manager focuses it, and the grid shows its
    // current cell then); the window manager, which reads the icon as it
    // comes, must not be kept from that. Without one, a second after the
    // first frame.
    if (event->type() != QEvent::Paint || m_done || m_drawingAhead)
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
