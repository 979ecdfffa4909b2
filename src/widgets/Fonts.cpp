#include "widgets/Fonts.h"

#include <QStringList>

namespace Fonts {

namespace {

// The program's own texts are Czech and English, which these fonts cover;
// not looking for fallback fonts saves a good part of the start-up.
QFont withoutFallbacks(QFont font)
{
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace

QFont dialog()
{
    return withoutFallbacks(typedText());
}

QFont typedText()
{
    QFont font;
    // Liberation Sans has the metrics of the Windows dialog font family the
    // layout was measured with, so every caption fits where it was meant to.
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont dialogBold()
{
    QFont font = dialog();
    font.setBold(true);
    return font;
}

QFont model()
{
    QFont font;
    // Liberation Serif is metric-compatible with Times New Roman; asking for
    // it first spares the look-up of a family that is not installed.
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(29);
    return withoutFallbacks(font);
}

QFont versionLabel()
{
    QFont font = model();
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

} // namespace Fonts
