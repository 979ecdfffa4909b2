#pragma once

#include <QFont>

// The fonts of the order form. Sizes are in pixels because the whole window
// is laid out in pixels: 11 pixels is the 8-point dialog font at 96 dpi.
namespace Fonts {

QFont dialog();       // every control unless told otherwise
QFont typedText();    // what the user types: the dialog font with fallbacks for any script
QFont dialogBold();   // bold captions and the width-measuring label
QFont model();        // the three model check boxes
QFont versionLabel(); // the version mark

} // namespace Fonts
