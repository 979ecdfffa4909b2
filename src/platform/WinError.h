#pragma once

#include <string>

namespace WinError {

// The system's message for an error code of the Windows API, in the language
// of the user's Windows, without the line break it ends with.
std::wstring text(long code);

} // namespace WinError
