#include "widgets/Glyphs.h"

#include "desktop/formular-48.xpm"
#include "glyphs/document.xpm"
#include "glyphs/eraser.xpm"
#include "glyphs/flags.xpm"
#include "glyphs/help.xpm"
#include "glyphs/logo.xpm"

namespace Glyphs {

QImage flagStrip() { return QImage(flags_xpm); }
QImage eraser() { return QImage(eraser_xpm); }
QImage document() { return QImage(document_xpm); }
QImage help() { return QImage(help_xpm); }
QImage vendorLogo() { return QImage(logo_xpm); }
QImage appIcon() { return QImage(formular_48_xpm); }

} // namespace Glyphs
