/*
 * Finds the language of the user's locale, through WinLocale on Windows and QLocale elsewhere, and
 * maps its English name to the language the form starts in.
 */
#include "i18n/StartLanguage.h"

#include <QLocale>

#ifdef Q_OS_WIN
#include "platform/WinLocale.h"
#endif

namespace StartLanguage {

std::optional<QString> userLocaleLanguageName()
{
#ifdef Q_OS_WIN
    if (const std::optional<std::wstring> name = WinLocale::userLanguageEnglishName())
        return QString::fromStdWString(*name);
    return std::nullopt;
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
    // The optional is tested before it is dereferenced; an empty one falls through to English.
    if (englishName && *englishName == u"Czech")
        return Language::Czech;
    return Language::English;
}

} // namespace StartLanguage
