/*
 * Fetches the system's text for an error code, trimmed at the end, or the number itself if there
 * is none.
 */
#include "platform/WinError.h"

#include <windows.h>

namespace WinError {

std::wstring text(long code)
{
    wchar_t *message = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(code), 0, reinterpret_cast<wchar_t *>(&message), 0, nullptr);
    std::wstring said = length > 0 && message ? std::wstring(message, length) : std::wstring();
    // FormatMessageW allocated this buffer; after a failure it is null, which LocalFree accepts.
    LocalFree(message);
    while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L' '))
        said.pop_back();
    if (said.empty())
        said = L"error " + std::to_wstring(code);
    return said;
}

} // namespace WinError
