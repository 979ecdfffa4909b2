#include "app/WindowIcon.h"

#include "widgets/Glyphs.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void TWindowIcon::windowEvent(const QEvent *event)
{
    // The first appearance is complete when the window has been drawn as the
    // active window (the window manager focuses it, and the grid shows its
    // current cell then); the window manager, which reads the icon as it
    // comes, must not be kept from that. Without one, a second after the
    // first frame.
    if (event->type() != QEvent::Paint || m_fullIconSet)
        return;
    const auto setFullIcon = [this] {
        if (m_fullIconSet)
            return;
        m_fullIconSet = true;
        QApplication::setWindowIcon(Glyphs::windowIcon());
    };
    if (m_window.isActiveWindow())
        QTimer::singleShot(0, &m_window, setFullIcon);
    else if (!m_fullIconPending)
        QTimer::singleShot(1000, &m_window, setFullIcon);
    m_fullIconPending = true;
}
