#pragma once

#include <QString>

// Paths of what the program ships inside itself.
namespace Resources {

inline QString picture(int number)
{
    return QStringLiteral(":/pictures/%1.jpg").arg(number);
}

inline const QString FlagStrip = QStringLiteral(":/glyphs/flags.png");
inline const QString EraserGlyph = QStringLiteral(":/glyphs/eraser.png");
inline const QString DocumentGlyph = QStringLiteral(":/glyphs/document.png");
inline const QString HelpGlyph = QStringLiteral(":/glyphs/help.png");
inline const QString VendorLogo = QStringLiteral(":/glyphs/logo.png");
inline const QString AppIcon = QStringLiteral(":/desktop/formular-48.png");

} // namespace Resources
