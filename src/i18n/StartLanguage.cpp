#include "i18n/StartLanguage.h"

#include <QLocale>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace StartLanguage {

std::optional<QString> userLocaleLanguageName()
{
#ifdef Q_OS_WIN
    wchar_t buffer[64];
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, buffer, 64);
    if (length <= 0)
        return std::nullopt;
    return QString::fromWCharArray(buffer, length - 1); // without the terminating zero
#else
    // LC_ALL, then LC_MESSAGES, then LANG, as the user set them.
    const QLocale::Language language = QLocale::system().language();
    if (language == QLocale::AnyLanguage)
        return std::nullopt;
    return QLocale::languageToString(language);
#endif
}

Language fromLocaleLanguageName(const std::optional<QString> &englishName)
{
    if (englishName && *englishName == u"Czech")
        return Language::Czech;
    return Language::English;
}

} // namespace StartLanguage
