#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame that the X11 window manager puts around a top-level window.
namespace X11Frame {

// The frame the window manager will give the window once it is shown, asked
// while it is not mapped yet (_NET_REQUEST_FRAME_EXTENTS), so that the
// window can be placed by its frame before it first appears. Nothing when
// the program does not run on X11, no window manager runs, or it does not
// answer such requests.
std::optional<QMargins> expectedMargins(QWidget *window);

// Sends the question of expectedMargins() ahead, so that the window manager
// answers while the window is still being built and expectedMargins() finds
// the answer there. The window's flags and its fixed size must be set by
// then: the frame depends on both.
void askMargins(QWidget *window);

// Hands the X server the requests made so far (a window's map among them)
// at once, rather than when the event loop next runs; false when the
// program does not run on X11.
bool sendRequests();

} // namespace X11Frame
