#include "widgets/Glyphs.h"

#include "desktop/formular-48.xpm"
#include "glyphs/document.xpm"
#include "glyphs/eraser.xpm"
#include "glyphs/flags.xpm"
#include "glyphs/help.xpm"
#include "glyphs/logo.xpm"


#include <QPixmap>

namespace Glyphs {

namespace {

QImage glyph(const char *const *xpm, const char *name, qreal ratio)
{
    if (ratio > 1) {
        QImage twice(QStringLiteral(":/glyphs/%1@2x.png").arg(QLatin1StringView(name)));
        if (!twice.isNull()) {
            twice.setDevicePixelRatio(2);
            return twice;
        }
    }
    return QImage(xpm);
}

} // namespace

QImage flagStrip(qreal ratio) { return glyph(flags_xpm, "flags", ratio); }
QImage eraser(qreal ratio) { return glyph(eraser_xpm, "eraser", ratio); }
QImage document(qreal ratio) { return glyph(document_xpm, "document", ratio); }
QImage help(qreal ratio) { return glyph(help_xpm, "help", ratio); }
QImage vendorLogo(qreal ratio) { return glyph(logo_xpm, "logo", ratio); }

QIcon quickWindowIcon()
{
    return QIcon(QPixmap::fromImage(QImage(formular_48_xpm)));
}

QIcon windowIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/desktop/formular-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace Glyphs
