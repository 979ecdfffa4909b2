#pragma once

#include <QIcon>
#include <QImage>

// The window's own small pictures, each for a device pixel ratio: as drawn
// for an unscaled screen (compiled in as XPM data, which Qt reads directly,
// so opening the window decodes no image file), and at twice the size,
// marked with a device pixel ratio of 2, for any scaled one (1.25, 1.5, 2,
// ...) so that they stay sharp there. Sizes below are in device-independent
// pixels.
namespace Glyphs {

QImage flagStrip(qreal ratio = 1);  // Czech, United Kingdom, Czech; 120 x 25
QImage eraser(qreal ratio = 1);     // 16 x 16
QImage document(qreal ratio = 1);   // 15 x 18
QImage help(qreal ratio = 1);       // 16 x 16
QImage vendorLogo(qreal ratio = 1); // 154 x 87, transparent background

// Decodes the unscaled pictures, which takes a moment; safe on any thread,
// also before the application object exists.
void preload();

// The application icon in the sizes window managers and task bars ask for,
// 16 to 256; each is read only when it is first asked for.
QIcon windowIcon();
// The icon in one size, compiled in, for the first moment: the window
// system is handed every size at once, which takes a good part of the
// time that showing the window does.
QIcon quickWindowIcon();

} // namespace Glyphs
