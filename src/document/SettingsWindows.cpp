#include "document/Settings.h"

#include "platform/WinSettings.h"

#include <qt_windows.h>

#include <iterator>
#include <vector>

namespace {

using Contact = TSettings::Contact;
using Failure = TSettings::Failure;
using Reason = Failure::Reason;

// The registry holds the values as typed, which QSettings would not: it
// marks a text that begins with "@" and decodes one written as "@ByteArray(...)",
// and it falls back on the machine's hive for a value the user lacks.

std::wstring &storeKey()
{
    static std::wstring key = WinSettings::FormularKey;
    return key;
}

QString registryLocation()
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromStdWString(storeKey());
}

// The contact's fields in the same order as the registry's.
QString Contact::*const ContactFields[] = {&Contact::company, &Contact::address, &Contact::person,
                                           &Contact::telephone, &Contact::email};
std::wstring WinSettings::Contact::*const WinContactFields[] = {
    &WinSettings::Contact::company, &WinSettings::Contact::address, &WinSettings::Contact::person,
    &WinSettings::Contact::telephone, &WinSettings::Contact::email};

WinSettings::Contact toRegistry(const Contact &contact)
{
    WinSettings::Contact stored;
    for (std::size_t i = 0; i < std::size(ContactFields); ++i)
        stored.*WinContactFields[i] = (contact.*ContactFields[i]).toStdWString();
    return stored;
}

void fromRegistry(const WinSettings::Contact &stored, Contact &contact)
{
    for (std::size_t i = 0; i < std::size(ContactFields); ++i)
        contact.*ContactFields[i] = QString::fromStdWString(stored.*WinContactFields[i]);
}

QStringList names(const std::vector<std::wstring> &values)
{
    QStringList list;
    for (const std::wstring &value : values)
        list << QString::fromStdWString(value);
    return list;
}

bool fail(Failure *failure, Reason reason, const QStringList &values = {})
{
    if (failure)
        *failure = Failure{reason, values, registryLocation()};
    return false;
}

Reason writeReason(long error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return Reason::AccessDenied;
    case ERROR_DISK_FULL:
        return Reason::DiskFull;
    default:
        return Reason::NotWritten;
    }
}

} // namespace

bool TSettings::loadContact(Contact &contact, Failure *failure) const
{
    WinSettings::Contact stored = toRegistry(contact);
    const WinSettings::Result result = WinSettings::loadContact(stored, storeKey());
    fromRegistry(stored, contact); // what could not be read is as it was
    switch (result.status) {
    case WinSettings::Result::Status::Done:
        return true;
    case WinSettings::Result::Status::Unavailable:
        return fail(failure, Reason::Unavailable);
    case WinSettings::Result::Status::NotText:
    case WinSettings::Result::Status::NotWritten:
        break;
    }
    return fail(failure, Reason::NotText, names(result.values));
}

bool TSettings::saveContact(const Contact &contact, Failure *failure, QString *)
{
    // Registry values are read whole or not at all: nothing is kept aside.
    const WinSettings::Result result = WinSettings::saveContact(toRegistry(contact), storeKey());
    switch (result.status) {
    case WinSettings::Result::Status::Done:
        return true;
    case WinSettings::Result::Status::Unavailable:
        // A key that is there but that this user may not write refuses the
        // details; one that cannot be made at all lets the order go on.
        if (result.error == ERROR_ACCESS_DENIED)
            return fail(failure, Reason::AccessDenied);
        return fail(failure, Reason::Unavailable);
    case WinSettings::Result::Status::NotText:
    case WinSettings::Result::Status::NotWritten:
        break;
    }
    return fail(failure, writeReason(result.error));
}

QString TSettings::wordProcessor() const
{
    return QString::fromStdWString(WinSettings::wordProcessor(storeKey()));
}

void TSettings::setRegistryKey(const QString &key)
{
    storeKey() = key.isEmpty() ? WinSettings::FormularKey : key.toStdWString();
}

QString TSettings::registryKey()
{
    return QString::fromStdWString(storeKey());
}

QString TSettings::location()
{
    return registryLocation();
}
