#include "platform/WinRegistry.h"

#include <windows.h>

#include <limits>
#include <utility>

namespace WinRegistry {

Key Key::openOrCreate(const std::wstring &path)
{
    Key key;
    HKEY handle = nullptr;
    // HKEY_CURRENT_USER only: what another user or the machine's hive holds
    // is not this user's.
    key.m_error =
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &handle, nullptr);
    if (key.m_error == ERROR_SUCCESS)
        key.m_handle = handle;
    return key;
}

Key::Key(Key &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_error(other.m_error)
{ }

Key &Key::operator=(Key &&other) noexcept
{
    if (this != &other) {
        if (m_handle)
            RegCloseKey(m_handle);
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = other.m_error;
    }
    return *this;
}

Key::~Key()
{
    if (m_handle)
        RegCloseKey(m_handle);
}

Value Key::read(const std::wstring &name) const
{
    Value value;
    if (!m_handle) {
        value.state = Value::State::Failed;
        value.error = ERROR_INVALID_HANDLE;
        return value;
    }
    // Asked twice at most in practice: once for the size, once for the text.
    // Another program may make the value longer in between; then again.
    std::wstring buffer;
    for (;;) {
        DWORD type = REG_NONE;
        DWORD got = DWORD(buffer.size() * sizeof(wchar_t));
        const LONG result = RegQueryValueExW(
            m_handle, name.c_str(), nullptr, &type,
            buffer.empty() ? nullptr : reinterpret_cast<BYTE *>(buffer.data()), &got);
        if (result == ERROR_FILE_NOT_FOUND) {
            value.state = Value::State::Missing;
            return value;
        }
        if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) {
            value.state = Value::State::Failed;
            value.error = result;
            return value;
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            value.state = Value::State::NotText;
            return value;
        }
        if (result == ERROR_MORE_DATA || buffer.empty()) {
            if (got == 0) {
                value.state = Value::State::Text; // a string with no data at all
                return value;
            }
            // Rounded up: a careless program may have stored an odd number of bytes.
            buffer.assign(got / sizeof(wchar_t) + 1, L'\0');
            continue;
        }
        // The stored string ends with its terminating zero, unless the
        // program that stored it left that out; the text is what precedes it.
        std::size_t length = got / sizeof(wchar_t);
        if (length > 0 && buffer[length - 1] == L'\0')
            --length;
        buffer.resize(length);
        value.state = Value::State::Text;
        value.text = std::move(buffer);
        return value;
    }
}

long Key::writeText(const std::wstring &name, const std::wstring &text)
{
    if (text.size() >= std::numeric_limits<DWORD>::max() / sizeof(wchar_t))
        return ERROR_ARITHMETIC_OVERFLOW;
    return writeRaw(name, REG_SZ, text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t)));
}

long Key::writeRaw(const std::wstring &name, unsigned long type, const void *data,
                   unsigned long size)
{
    if (!m_handle)
        return ERROR_INVALID_HANDLE;
    return RegSetValueExW(m_handle, name.c_str(), 0, type, static_cast<const BYTE *>(data), size);
}

long Key::remove(const std::wstring &name)
{
    if (!m_handle)
        return ERROR_INVALID_HANDLE;
    const LONG result = RegDeleteValueW(m_handle, name.c_str());
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

std::vector<std::wstring> Key::valueNames() const
{
    std::vector<std::wstring> names;
    if (!m_handle)
        return names;
    DWORD count = 0;
    DWORD longest = 0;
    if (RegQueryInfoKeyW(m_handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                         &longest, nullptr, nullptr, nullptr)
        != ERROR_SUCCESS)
        return names;
    std::wstring name;
    for (DWORD index = 0; index < count; ++index) {
        name.assign(longest + 1, L'\0');
        DWORD length = DWORD(name.size());
        if (RegEnumValueW(m_handle, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr)
            != ERROR_SUCCESS)
            break;
        name.resize(length);
        names.push_back(name);
    }
    return names;
}

long deleteTree(const std::wstring &path)
{
    const LONG result = RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

} // namespace WinRegistry
