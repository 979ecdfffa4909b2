#include "platform/WinLocale.h"

#include <windows.h>

namespace WinLocale {

std::optional<std::wstring> userLanguageEnglishName()
{
    // Language names are short; one that does not fit is not one we look for.
    wchar_t buffer[64];
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, buffer, 64);
    if (length <= 0)
        return std::nullopt;
    return std::wstring(buffer, std::size_t(length - 1)); // without the terminating zero
}

} // namespace WinLocale
