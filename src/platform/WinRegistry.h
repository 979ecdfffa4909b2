#pragma once

#include <string>
#include <vector>

struct HKEY__; // the Windows API's key handle, without all of <windows.h> in every includer

// Keys of HKEY_CURRENT_USER as the order form keeps its settings there: plain
// C++ on the Windows API, so that it builds and is tested on its own.
//
// Values are read and written as they are: a text goes in exactly as typed
// and comes back the same, whatever it begins with, and nothing is looked up
// anywhere but in the current user's hive.
namespace WinRegistry {

// What reading one value found.
struct Value
{
    enum class State {
        Text,    // a string (REG_SZ, or REG_EXPAND_SZ as stored, not expanded)
        Missing, // no value of that name
        NotText, // a value of another type: a number, bytes, a list
        Failed,  // the system refused to read it; error tells why
    };

    State state = State::Missing;
    std::wstring text; // for Text
    long error = 0;    // for Failed: the system's error code
};

// One key of HKEY_CURRENT_USER, open for reading and writing; closed when the
// object goes.
class Key
{
public:
    // Opens the key under HKEY_CURRENT_USER, creating it and every key above
    // it that does not exist yet. isOpen() tells whether that worked, and
    // error() the system's reason when it did not.
    static Key openOrCreate(const std::wstring &path);

    Key(Key &&other) noexcept;
    Key &operator=(Key &&other) noexcept;
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    ~Key();

    bool isOpen() const { return m_handle != nullptr; }
    long error() const { return m_error; }

    Value read(const std::wstring &name) const;
    // Stores text as a REG_SZ value. 0 on success, else the system's error code.
    long writeText(const std::wstring &name, const std::wstring &text);
    // Stores bytes with the given registry type (REG_DWORD, REG_BINARY, ...),
    // the way other programs may have left a value.
    long writeRaw(const std::wstring &name, unsigned long type, const void *data,
                  unsigned long size);
    // Removes a value; 0 also when there was none.
    long remove(const std::wstring &name);
    // The names of the key's values, in the registry's order.
    std::vector<std::wstring> valueNames() const;

private:
    Key() = default;

    HKEY__ *m_handle = nullptr;
    long m_error = 0;
};

// Removes a key of HKEY_CURRENT_USER with everything below it; 0 also when it
// did not exist. Tests use it on keys of their own.
long deleteTree(const std::wstring &path);

} // namespace WinRegistry
