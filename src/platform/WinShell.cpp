#include "platform/WinShell.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace WinShell {

namespace {

// The shell may hand the verb to an extension that needs COM on this thread;
// the application's GUI thread has it already, a plain caller may not.
class ComForShell
{
public:
    ComForShell()
        : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
    { }
    ~ComForShell()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    ComForShell(const ComForShell &) = delete;
    ComForShell &operator=(const ComForShell &) = delete;

private:
    HRESULT m_result;
};

// A path as one argument of a command line. Windows paths hold no quotes.
std::wstring quoted(const std::wstring &path)
{
    return L"\"" + path + L"\"";
}

// 0 when the shell started something, else the system's error code.
long execute(HWND owner, const wchar_t *verb, const std::wstring &file,
             const std::wstring &parameters)
{
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // No error box of the shell's: the caller decides what the user is told.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpVerb = verb;
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWMAXIMIZED;
    if (ShellExecuteExW(&info))
        return 0;
    const DWORD error = GetLastError();
    return error != 0 ? long(error) : long(ERROR_FILE_NOT_FOUND);
}

} // namespace

Opened openDocument(HWND__ *owner, const std::wstring &document)
{
    const ComForShell com;
    Opened opened;
    opened.wordPadError = execute(owner, L"open", L"WordPad.exe", quoted(document));
    if (opened.wordPadError == 0) {
        opened.by = Opened::By::WordPad;
        return opened;
    }
    // The type's default verb, whatever its program calls it.
    opened.associationError = execute(owner, nullptr, document, {});
    if (opened.associationError == 0)
        opened.by = Opened::By::Association;
    return opened;
}

Opened openWith(HWND__ *owner, const std::wstring &program, const std::wstring &document)
{
    const ComForShell com;
    Opened opened;
    opened.wordPadError = execute(owner, L"open", program, quoted(document));
    if (opened.wordPadError == 0)
        opened.by = Opened::By::Program;
    return opened;
}

long openUrl(HWND__ *owner, const std::wstring &url)
{
    const ComForShell com;
    return execute(owner, L"open", url, {});
}

} // namespace WinShell
