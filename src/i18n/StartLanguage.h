#pragma once

#include "i18n/Language.h"

#include <QString>

#include <optional>

namespace StartLanguage {

// The English name of the language of the user's locale ("Czech",
// "Slovak", ...), or nothing when the system cannot tell.
std::optional<QString> userLocaleLanguageName();

// The window opens in Czech for a Czech locale and in English otherwise,
// a failed query included.
Language fromLocaleLanguageName(const std::optional<QString> &englishName);

} // namespace StartLanguage
