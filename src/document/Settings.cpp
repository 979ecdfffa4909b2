/*
 * Builds the user's message for a failed load or save from the Failure record alone, so the
 * registry and the file store share it. The reason picks the text; the location goes into each
 * one, values and kind only where needed.
 */
#include "document/Settings.h"

#include "document/DocumentFile.h"
#include "i18n/Texts.h"

namespace {

using Failure = TSettings::Failure;
using Reason = Failure::Reason;

} // namespace

QString TSettings::describe(const Failure &failure, Language language)
{
    // The location is filled in before the reason is appended, so arg() never searches the
    // reason's text for place markers.
    const auto notWritten = [&](const LocalizedText &reason) {
        return Texts::SettingsNotWrittenTo.text(language).arg(failure.location)
               + reason.text(language);
    };

    switch (failure.reason) {
    case Reason::Unavailable:
        return Texts::SettingsUnavailable.text(language).arg(failure.location);
    case Reason::NotText: {
        // Czech opens with a low quotation mark: „Adress“, „Email“ against "Adress", "Email".
        const bool czech = language == Language::Czech;
        QStringList quoted;
        for (const QString &value : failure.values)
            quoted << (czech ? QChar(0x201E) + value + QChar(0x201C)
                             : QChar(u'"') + value + QChar(u'"'));
        const QString names = quoted.join(QStringLiteral(", "));
        const LocalizedText &text =
            failure.values.size() == 1 ? Texts::SettingsValueNotText : Texts::SettingsValuesNotText;
        // One arg() call fills both markers in a single pass, so a "%1" or "%2" inside a name
        // stays as it is.
        return text.text(language).arg(names, failure.location);
    }
    case Reason::Damaged:
        return Texts::SettingsDamaged.text(language).arg(failure.location);
    case Reason::FolderInPlace:
        return notWritten(Texts::SettingsFolderInPlace);
    case Reason::AccessDenied:
        return notWritten(Texts::SettingsAccessDenied);
    case Reason::ReadOnlyDisk:
        return notWritten(Texts::SettingsReadOnlyDisk);
    case Reason::DiskFull:
        return notWritten(Texts::SettingsDiskFull);
    case Reason::NotAFile:
        return Texts::SettingsNotAFile.text(language).arg(
            failure.location, DocumentFile::kindText(failure.kind, language));
    // Shares the general text below with any value outside the enum.
    case Reason::NotWritten:
        break;
    }
    return Texts::SettingsNotWritten.text(language).arg(failure.location);
}
