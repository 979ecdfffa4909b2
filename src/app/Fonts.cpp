#include "app/Fonts.h"

#include <QStringList>

namespace Fonts {

QFont dialog()
{
    QFont font;
    // Liberation Sans has the metrics of the Windows dialog font family the
    // layout was measured with, so every caption fits where it was meant to.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica")});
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
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(29);
    return font;
}

QFont versionLabel()
{
    QFont font = model();
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

} // namespace Fonts
