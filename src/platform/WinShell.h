#pragma once

#include <string>

struct HWND__; // the Windows API's window handle

// Hands the order document to a program of the system through the shell.
namespace WinShell {

struct Opened
{
    enum class By {
        WordPad,     // "WordPad.exe" was started on it
        Association, // the program associated with the document's type opens it
        Program,     // the program the caller named was started on it
        Nothing,     // nothing could be started
    };

    By by = By::Nothing;
    long wordPadError = 0;     // why WordPad (or the named program) did not start
    long associationError = 0; // why the association did not either
};

// Starts WordPad by its file name on the document, maximised, with owner as
// the owner of any window the shell shows. Current Windows has no WordPad;
// then the document opens with the program associated with its type, as a
// double click would open it. The shell shows no error box of its own:
// judging the failure is the caller's.
Opened openDocument(HWND__ *owner, const std::wstring &document);

// Starts program on the document, maximised, and nothing else when it
// cannot be started.
Opened openWith(HWND__ *owner, const std::wstring &program, const std::wstring &document);

// Asks the shell to open an address (the vendor's web page) with the
// program that opens such addresses, the default browser, maximised. 0 when
// something was started, else the system's error code; the shell shows no
// error box of its own.
long openUrl(HWND__ *owner, const std::wstring &url);

} // namespace WinShell
