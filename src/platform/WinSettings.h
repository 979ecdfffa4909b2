#pragma once

#include <string>
#include <vector>

// The order form's per-user settings in the registry of Windows: the contact
// details remembered from one order to the next, and the program named to open
// the order document. Plain C++ on WinRegistry; the Qt side converts.
//
// The value names are spelt here and nowhere else on Windows; stored keys
// depend on them, the address's one "d" included.
namespace WinSettings {

// The key under HKEY_CURRENT_USER that holds the settings. Every call takes
// the key to use, so that tests can hand it one of their own.
inline const std::wstring FormularKey = L"Software\\Talvaro\\Formular";

struct Contact
{
    std::wstring company, address, person, telephone, email;

    bool operator==(const Contact &) const = default;
};

struct Result
{
    enum class Status {
        Done,
        Unavailable, // the key cannot be opened or created; nothing was read or written
        NotText,     // the values named hold something other than text; the rest was read
        NotWritten,  // the system refused the first value named; those before it are stored
    };

    Status status = Status::Done;
    std::vector<std::wstring> values; // for NotText and NotWritten
    long error = 0;                   // the system's error code for Unavailable and NotWritten

    bool done() const { return status == Status::Done; }
};

// Opens the key, creating it when it does not exist, and reads the five
// values into contact. A value that does not exist reads as empty; one that
// cannot be read leaves its field as it was, and so does every field when the
// key cannot be opened.
Result loadContact(Contact &contact, const std::wstring &key = FormularKey);

// Opens the key, creating it when it does not exist, writes the five texts as
// they are, empty ones included, in their order, and removes the value
// "ContaktPerson" that an old version left. Stops at the first value that the
// system refuses.
Result saveContact(const Contact &contact, const std::wstring &key = FormularKey);

// The program named to open the order document instead of WordPad; empty when
// there is none, also when the value is not text or the key cannot be opened.
std::wstring wordProcessor(const std::wstring &key = FormularKey);

} // namespace WinSettings
