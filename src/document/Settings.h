#pragma once

#include "document/DocumentFile.h"
#include "i18n/Language.h"

#include <QString>
#include <QStringList>

// The per-user settings of the order form: the contact details remembered
// from one order to the next, and the word processor chosen for the order
// document. On Windows they are string values of the registry key
// HKEY_CURRENT_USER\Software\Talvaro\Formular; elsewhere they are the user's
// settings file for the same organisation and application names.
//
// Every value name is spelt in SettingsUnix.cpp (platform/WinSettings.cpp for
// the registry) and nowhere else; stored files depend on them, the address's
// one "d" included.
//
// Each call reads the store afresh from the disk, so another instance of the
// program that saved meanwhile is seen, and nothing is held open between
// calls.
class TSettings
{
public:
    struct Contact
    {
        QString company, address, person, telephone, email;

        bool operator==(const Contact &) const = default;
    };

    // Why settings could not be read or written.
    struct Failure
    {
        enum class Reason {
            Unavailable,   // the store cannot be opened or created; nothing was read or written
            NotText,       // the values named in `values` hold something other than text
            Damaged,       // the store's file cannot be understood whole
            FolderInPlace, // a folder stands where the store's file belongs
            AccessDenied,  // the system refuses this user
            ReadOnlyDisk,  // the disk holding the store is read-only
            DiskFull,      // no room left on the disk holding the store
            NotWritten,    // refused for a reason the system does not tell
            NotAFile,      // a device, FIFO, socket or dangling link stands in a file's place;
                           // it is neither opened nor replaced
        };

        Reason reason = Reason::NotWritten;
        QStringList values; // for NotText
        QString location; // the store's file, or its registry key; for NotAFile the one in the way
        DocumentFile::Kind kind = DocumentFile::Kind::None; // for NotAFile
    };

    // Reads the stored details into contact. A value that does not exist
    // reads as empty text. A value that cannot be read leaves its field as it
    // was, and so does every field when the store cannot be opened: what the
    // caller showed last is better than blanks. False when anything could not
    // be read, with the reason in *failure.
    bool loadContact(Contact &contact, Failure *failure = nullptr) const;

    // Stores the five texts as they are, empty ones included, and removes the
    // stale "ContaktPerson" value that earlier versions left. A file store is
    // written whole or not at all: the old file stays until every byte of the
    // new one is on the disk. False when nothing was stored, with the reason
    // in *failure. A file whose rewrite would drop a line it holds (one that
    // cannot be read, a comment, a value that is not UTF-8 text) is first
    // copied beside itself with its own permissions; *keptCopy then names the
    // copy.
    bool saveContact(const Contact &contact, Failure *failure = nullptr,
                     QString *keptCopy = nullptr);

    // The program that opens the order document where there is no WordPad;
    // empty for the desktop's default, also when the value is missing or is
    // not text.
    QString wordProcessor() const;

    // Where the settings are kept, for the user; nothing is opened to tell.
    static QString location();

    // The reason of a failure for the user, in their language: one sentence
    // naming the values concerned and where the settings are kept.
    static QString describe(const Failure &failure, Language language);

#ifdef Q_OS_WIN
    // The key under HKEY_CURRENT_USER that holds the settings,
    // "Software\Talvaro\Formular" unless tests hand over one of their own
    // (empty: that one again). QSettings::setPath has no say over the registry.
    static void setRegistryKey(const QString &key);
    static QString registryKey();
#endif
};
