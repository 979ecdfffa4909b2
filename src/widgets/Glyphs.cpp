/*
 * Supplies each picture from one of two sources: XPM data compiled in for a ratio up to 1, a
 * double-size PNG from the resources above that. The picture functions hand a decoded plain image
 * and a base name to glyph(), which makes the choice. The window icons bypass it: the quick one
 * wraps the compiled-in image, the full one lists resource files by size.
 */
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

QImage glyph(const QImage &plain, const char *name, qreal ratio)
{
    if (ratio > 1) {
        QImage twice(QStringLiteral(":/glyphs/%1@2x.png").arg(QLatin1StringView(name)));
        if (!twice.isNull()) {
            twice.setDevicePixelRatio(2);
            return twice;
        }
    }
    return plain;
}

// The unscaled pictures are decoded once; preload() may do that on another
// thread, since a function's static is made once whichever thread comes first.
const QImage &plainFlags()
{
    static const QImage image(flags_xpm);
    return image;
}

const QImage &plainEraser()
{
    static const QImage image(eraser_xpm);
    return image;
}

const QImage &plainDocument()
{
    static const QImage image(document_xpm);
    return image;
}

const QImage &plainHelp()
{
    static const QImage image(help_xpm);
    return image;
}

const QImage &plainLogo()
{
    static const QImage image(logo_xpm);
    return image;
}

const QImage &plainIcon()
{
    static const QImage image(formular_48_xpm);
    return image;
}

} // namespace

QImage flagStrip(qreal ratio)
{
    return glyph(plainFlags(), "flags", ratio);
}
QImage eraser(qreal ratio)
{
    return glyph(plainEraser(), "eraser", ratio);
}
QImage document(qreal ratio)
{
    return glyph(plainDocument(), "document", ratio);
}
QImage help(qreal ratio)
{
    return glyph(plainHelp(), "help", ratio);
}
QImage vendorLogo(qreal ratio)
{
    return glyph(plainLogo(), "logo", ratio);
}

void preload()
{
    // Calling each function is enough to initialise its static; a picture left out of this list is
    // decoded on first use.
    for (auto picture : {plainFlags, plainEraser, plainDocument, plainHelp, plainLogo, plainIcon})
        picture();
}

QIcon quickWindowIcon()
{
    // QPixmap, unlike QImage, needs the application object, so preload() stops at the image and
    // the conversion waits until here.
    return QIcon(QPixmap::fromImage(plainIcon()));
}

QIcon windowIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/desktop/formular-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace Glyphs
