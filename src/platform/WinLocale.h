#pragma once

#include <optional>
#include <string>

namespace WinLocale {

// The English name of the language of the user's default locale, as Windows
// gives it ("Czech", "Slovak", "English", ...); nothing when it cannot tell.
std::optional<std::wstring> userLanguageEnglishName();

} // namespace WinLocale
