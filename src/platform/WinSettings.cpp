/*
 * Moves the contact details between a Contact and text values under one registry key, and looks up
 * the word processor stored under such a key. Loading and saving walk the same table, so a field
 * has one value name in both directions. Each call opens the key for itself and keeps nothing for
 * the next; loading and saving report failures in a Result, while the lookup turns them into an
 * empty string.
 */
#include "platform/WinSettings.h"

#include "platform/WinRegistry.h"

#include <windows.h>

namespace WinSettings {

namespace {

struct ContactValue
{
    const wchar_t *name;
    std::wstring Contact::*text;
};

// In the order in which they are read and written.
const ContactValue ContactValues[] = {
    {L"CompanyName", &Contact::company},  {L"Adress", &Contact::address},
    {L"ContactPerson", &Contact::person}, {L"Telephone", &Contact::telephone},
    {L"Email", &Contact::email},
};

// The contact person's name as a version long ago misspelt it; saving drops it.
const wchar_t StaleContactPerson[] = L"ContaktPerson";

const wchar_t WordProcessorValue[] = L"WordProcessor";

Result failed(Result::Status status, long error, std::vector<std::wstring> values = {})
{
    Result result;
    result.status = status;
    result.error = error;
    result.values = std::move(values);
    return result;
}

} // namespace

Result loadContact(Contact &contact, const std::wstring &key)
{
    WinRegistry::Key store = WinRegistry::Key::openOrCreate(key);
    if (!store.isOpen())
        return failed(Result::Status::Unavailable, store.error());

    // Collected instead of returned at once, so that one bad value does not keep the later ones
    // from being read.
    std::vector<std::wstring> unreadable;
    for (const ContactValue &value : ContactValues) {
        WinRegistry::Value stored = store.read(value.name);
        switch (stored.state) {
        case WinRegistry::Value::State::Text:
            contact.*value.text = std::move(stored.text);
            break;
        // Cleared, so that a text the caller's Contact held before does not pass for a stored one.
        case WinRegistry::Value::State::Missing:
            (contact.*value.text).clear();
            break;
        case WinRegistry::Value::State::NotText:
        case WinRegistry::Value::State::Failed: // as unreadable to the user as a number
            unreadable.push_back(value.name);
            break;
        }
    }
    if (!unreadable.empty())
        return failed(Result::Status::NotText, 0, std::move(unreadable));
    return {};
}

Result saveContact(const Contact &contact, const std::wstring &key)
{
    WinRegistry::Key store = WinRegistry::Key::openOrCreate(key);
    if (!store.isOpen())
        return failed(Result::Status::Unavailable, store.error());

    for (const ContactValue &value : ContactValues) {
        // Any code but 0 ends the save: if Email is refused, the four texts before it stay written
        // and the stale name is not removed.
        if (const long error = store.writeText(value.name, contact.*value.text))
            return failed(Result::Status::NotWritten, error, {value.name});
    }
    // Comes last, so the misspelt value goes only after all five texts are stored.
    if (const long error = store.remove(StaleContactPerson))
        return failed(Result::Status::NotWritten, error, {StaleContactPerson});
    return {};
}

std::wstring wordProcessor(const std::wstring &key)
{
    const WinRegistry::Key store = WinRegistry::Key::openOrCreate(key);
    WinRegistry::Value value = store.read(WordProcessorValue);
    return value.state == WinRegistry::Value::State::Text ? std::move(value.text) : std::wstring();
}

} // namespace WinSettings
