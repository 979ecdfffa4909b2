#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QEvent;
class QString;
class QWidget;

// Where the order form's windows go: by their frame, which on X11 the
// window manager tells before the window first appears (X11Frame), and
// elsewhere the toolkit knows once the window exists.
namespace WindowPlacement {

// The frame around a window as the toolkit knows it now.
QMargins knownFrameMargins(const QWidget *window);
// The frame the window will have once shown, asked of the window manager
// on X11, else as the toolkit knows it.
QMargins expectedFrameMargins(QWidget *window);

// Puts the window, frame and all, in the middle of the primary screen's
// free area, its title bar on the screen. fit is handed the room there is
// for the window's client first, and may make the window smaller.
void placeInScreenCentre(QWidget *window, const QMargins &frameMargins,
                         const std::function<void(const QSize &room)> &fit);

// When the room is smaller than clientSize: moves the window's controls into
// a client of that size, which scrolls in the window made as large as fits,
// and returns the client; otherwise nothing. The scroll area and the client
// carry accessibleName, so that nothing unnamed stands between the window
// and its controls.
QWidget *scrollWhenSmaller(QWidget *window, const QSize &clientSize, const QSize &room,
                           const QString &accessibleName);

// Centres a dialog over the window, as the toolkit does once it knows the
// dialog's frame, within the screen.
void centreDialog(const QWidget *window, QWidget *dialog);

} // namespace WindowPlacement

// Places the dialogs of a window by their frame. The toolkit centres a
// dialog over its window in its show handler, which on the dialog's first
// showing does not know its frame yet and puts it too high; this places it
// again by its frame right after. It watches what it is installed on, the
// application for all of the window's dialogs.
class TDialogPlacement : public QObject
{
public:
    explicit TDialogPlacement(QWidget &window) : m_window(window) { }

    // A dialog of the window that is placed by its own frame code.
    void leaveAlone(const QWidget *dialog) { m_leftAlone = dialog; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    const QWidget *m_leftAlone = nullptr;
    QPointer<QObject> m_showingDialog; // shown for the first time, to be placed by its frame
};
