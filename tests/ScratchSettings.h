#pragma once

// The settings of a test in a place of its own, never the user's; for the
// tests of the widget-free library as for the widget tests.
#include "document/Settings.h"

#ifdef Q_OS_WIN
#include "platform/WinRegistry.h"

#include <qt_windows.h>
#include <sddl.h>
#endif

#include <QCoreApplication>
#include <QSettings>
#include <QString>

#include <memory>

namespace TestSupport {

// Points the settings at an empty store of the test's own instead of the
// user's: the folder for the settings file, and on Windows, where the
// settings are in the registry, a fresh key of HKEY_CURRENT_USER that is
// removed with the next call or at the program's end.
inline void useScratchSettings(const QString &folder)
{
#ifdef Q_OS_WIN
    // The recent orders are kept in a file on Windows too.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    struct Scratch
    {
        QString key;
        int count = 0;
        ~Scratch() { drop(); }
        void drop()
        {
            if (!key.isEmpty())
                WinRegistry::deleteTree(key.toStdWString());
        }
    };
    static Scratch scratch;
    scratch.drop();
    scratch.key = QStringLiteral("Software\\Talvaro\\FormularTest-%1-%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(++scratch.count);
    TSettings::setRegistryKey(scratch.key);
#else
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
#endif
}

// The store that useScratchSettings chose, as another program sees it. The
// names are spelt out on purpose: files already stored rely on them.
inline std::unique_ptr<QSettings> storedSettings()
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\") + TSettings::registryKey(), QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Talvaro"), QStringLiteral("Formular"));
#endif
}

#ifdef Q_OS_WIN
// Gives the key of HKEY_CURRENT_USER that useScratchSettings chose an access
// list: ReadOnly lets everyone read it and nobody write a value or make a
// key below it (the test may still change the list and remove the key).
enum class KeyAccess { ReadOnly, Full };
inline bool setKeyAccess(KeyAccess access)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER,
                      reinterpret_cast<const wchar_t *>(TSettings::registryKey().utf16()), 0,
                      WRITE_DAC, &key)
        != ERROR_SUCCESS)
        return false;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    bool done = ConvertStringSecurityDescriptorToSecurityDescriptorW(
        access == KeyAccess::ReadOnly ? L"D:P(A;;KRWDSD;;;WD)" : L"D:P(A;;KA;;;WD)",
        SDDL_REVISION_1, &descriptor, nullptr);
    done = done && RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    LocalFree(descriptor);
    RegCloseKey(key);
    return done;
}
#endif

// A program that takes the document and does nothing, for tests that make
// one but have no use for a word processor.
inline QString doNothingProgram()
{
    return QStringLiteral(DO_NOTHING_PROGRAM);
}

} // namespace TestSupport
