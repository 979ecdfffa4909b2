/*
 * Places windows by their outer frame instead of their client area alone. The frame's margins come
 * from X11Frame where that has an answer, otherwise from the toolkit's own two rectangles.
 * Centring on the screen hands a callback the room left inside the frame, and a window too large
 * for its room can have its controls moved into a scroll area. The event filter at the end notes a
 * dialog's first show and answers the move that follows by centring the dialog again.
 */
#include "x11/WindowPlacement.h"

#include "x11/X11Frame.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace WindowPlacement {

// QRect's right() and bottom() lie one pixel inside the edge, but they do so in both rectangles,
// so the differences are exact. While no frame is known the rectangles are equal and all margins
// are 0.
QMargins knownFrameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QMargins expectedFrameMargins(QWidget *window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (const auto margins = X11Frame::expectedMargins(window))
            return *margins;
    window->winId(); // elsewhere the frame is known once the window exists
    return knownFrameMargins(window);
}

void placeInScreenCentre(QWidget *window, const QMargins &frameMargins,
                         const std::function<void(const QSize &room)> &fit)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    // Must come before the window's size is read below, since fit may change it. A free area of
    // 1920x1040 with margins 4, 30, 4 and 4 leaves a room of 1912x1006.
    fit(desktop.size().shrunkBy(frameMargins));
    QRect frame(QPoint(), window->size().grownBy(frameMargins));
    frame.moveCenter(desktop.center());
    // On a screen lower than the window the title bar stays on it.
    if (frame.top() < desktop.top())
        frame.moveTop(desktop.top());
    // A frame 1200 wide centred on a desktop 1000 wide would start at -100; it starts at 0 instead
    // and runs over on the right.
    if (frame.left() < desktop.left())
        frame.moveLeft(desktop.left());
    // Placed by the window itself: move() would take the frame the toolkit
    // knows of, which on X11 is none until the window manager has framed it.
    window->setGeometry(
        QRect(frame.topLeft() + QPoint(frameMargins.left(), frameMargins.top()), window->size()));
}

QWidget *scrollWhenSmaller(QWidget *window, const QSize &clientSize, const QSize &room,
                           const QString &accessibleName)
{
    if (room.width() >= clientSize.width() && room.height() >= clientSize.height())
        return nullptr;
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(clientSize);
    const auto children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // The list already holds the new client, which cannot become its own child. Child windows
        // such as dialogs stay with the window.
        if (child == client || child->isWindow())
            continue;
        // setParent() hides the child and moves it to the origin, so both are noted first.
        // isHidden() also tells the right thing while the window itself is not shown yet, when
        // isVisible() is false for every child.
        const bool hidden = child->isHidden();
        const QRect geometry = child->geometry();
        child->setParent(client);
        child->setGeometry(geometry);
        child->setVisible(!hidden);
    }

    auto *area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("ClientArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(client);
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // A scroll bar takes its space from the other direction. With a client of 800x600, a room of
    // 1000x500 and a bar of 16, the size becomes 816x600, then 816x500, and no horizontal bar is
    // needed.
    QSize size = clientSize;
    if (room.height() < size.height())
        size.rwidth() += bar;
    if (room.width() < size.width())
        size.rheight() += bar;
    size = size.boundedTo(room);
    area->setGeometry(QRect(QPoint(), size));
    area->show();
    client->show();
    window->setFixedSize(size);
    for (QWidget *widget : {static_cast<QWidget *>(area), area->viewport(), client})
        widget->setAccessibleName(accessibleName);
    return client;
}

void centreDialog(const QWidget *window, QWidget *dialog)
{
    // As the toolkit centres a dialog over its window once it knows the
    // dialog's frame: the client in the middle of the window's client.
    const QPoint centre = window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2));
    QRect client(centre - QPoint(dialog->width() / 2, dialog->height() / 2), dialog->size());
    const QMargins frame = expectedFrameMargins(dialog);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry().marginsRemoved(frame);
        // The free area is already less the frame, so holding the client inside it holds the frame
        // on the screen. For an area from 0 to 1911 and a width of 400 the last left edge is 1512.
        // std::max keeps the upper limit from falling below the lower one, which std::clamp
        // forbids; a dialog too large starts at the left or top edge.
        client.moveLeft(std::clamp(client.left(), desktop.left(),
                                   std::max(desktop.left(), desktop.right() - client.width() + 1)));
        client.moveTop(std::clamp(client.top(), desktop.top(),
                                  std::max(desktop.top(), desktop.bottom() - client.height() + 1)));
    }
    dialog->setGeometry(client);
}

} // namespace WindowPlacement

bool TDialogPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && watched != m_leftAlone) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        // Equal frame and client rectangles mean that the toolkit knows no frame yet, so its
        // centring will be off.
        if (dialog && dialog->isWindow() && dialog->parentWidget()
            && dialog->parentWidget()->window() == &m_window && dialog->windowHandle()
            && !dialog->windowHandle()->isExposed()
            && dialog->frameGeometry() == dialog->geometry()) {
            m_showingDialog = dialog;
            // Only the move of this showing: the user's later ones stay.
            QTimer::singleShot(0, this, [this] { m_showingDialog = nullptr; });
        }
    } else if (event->type() == QEvent::Move && watched == m_showingDialog) {
        auto *dialog = static_cast<QWidget *>(m_showingDialog.data());
        // Cleared before placing, because centreDialog moves the dialog itself and that move must
        // not come back here.
        m_showingDialog = nullptr;
        WindowPlacement::centreDialog(&m_window, dialog);
    }
    return false;
}
