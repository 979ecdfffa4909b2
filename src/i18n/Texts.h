#pragma once

#include "i18n/Language.h"

#include <QString>

#include <array>

// The Czech and English texts of the main window, exactly as shown.

struct LocalizedText
{
    const char *cz; // UTF-8
    const char *en; // UTF-8

    QString text(Language language) const
    {
        return QString::fromUtf8(language == Language::Czech ? cz : en);
    }
};

// One control whose caption the language switch sets.
struct ControlText
{
    const char *objectName;
    LocalizedText caption;
};

namespace Texts {

extern const LocalizedText WindowCaption;        // MainForm
extern const LocalizedText ModelGroupCaption;    // GroupBox1
extern const LocalizedText Kx203Hint;            // CheckBoxKX203 tool tip
extern const LocalizedText GridHeader0;          // column 0, lines joined by "\r"
extern const LocalizedText GridHeader1;          // column 1, lines joined by "\r"
extern const LocalizedText GridHeader3;          // column 3: "\r" then the word
extern const LocalizedText RemoveModule;         // Odebratmodul1
extern const LocalizedText ResetButton;          // BitBtn1
extern const LocalizedText GenerateButton;       // BitBtn2
extern const LocalizedText DiagramButton;        // BitBtn3
extern const LocalizedText AccessoriesCaption;   // GroupBox2
extern const LocalizedText PowerOptionsLabel;    // Label17

// The accessory section in layout order, top to bottom: the 31 check boxes
// CheckBox1..CheckBox31 and the section labels Label1..Label9 (Label17 is
// PowerOptionsLabel above).
extern const std::array<ControlText, 40> AccessorySection;

// Texts that are the same in both languages.
inline constexpr const char *LanguageGroupCaption = "Choose language: ";
inline constexpr const char *PriceGroupCaption = "Cenová kalkulace bez DPH: ";
inline constexpr const char *VersionLabel = "Version: 1. 4";

} // namespace Texts
