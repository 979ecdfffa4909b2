#pragma once

#include <QImage>

// The window's own small pictures. They are compiled in as XPM data, which
// Qt reads directly, so opening the window reads and decodes no image file.
namespace Glyphs {

QImage flagStrip(); // Czech, United Kingdom, Czech; 120 x 25
QImage eraser();    // 16 x 16
QImage document();  // 15 x 18
QImage help();      // 16 x 16
QImage vendorLogo(); // 154 x 87, transparent background
QImage appIcon();   // 48 x 48

} // namespace Glyphs
