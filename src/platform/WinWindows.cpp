/*
 * Finds out whether another process shows a window titled like the order document, and waits for
 * one to appear. The wait alternates between looking and idling; idling by default runs the
 * thread's messages, so the program stays responsive meanwhile. Idling also carries a quit request
 * back, which ends the wait early.
 */
#include "platform/WinWindows.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace WinWindows {

namespace {

const wchar_t TitlePrefix[] = L"formular";
constexpr int TitlePrefixLength = int(sizeof TitlePrefix / sizeof TitlePrefix[0]) - 1;

struct Search
{
    DWORD ownProcessId;
    bool found = false;
};

BOOL CALLBACK lookAt(HWND window, LPARAM parameter)
{
    auto *search = reinterpret_cast<Search *>(parameter);
    // Only the beginning counts, and for another process's window the title
    // is read from what the system keeps, without asking that process.
    wchar_t title[TitlePrefixLength + 2];
    // The buffer takes nine characters and the terminator, so "formular.rtf - WordPad" arrives as
    // "formular.", enough for the comparison, which is case-sensitive.
    const int length = GetWindowTextW(window, title, int(std::size(title)));
    if (length < TitlePrefixLength || std::wcsncmp(title, TitlePrefix, TitlePrefixLength) != 0)
        return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search->ownProcessId)
        return TRUE;
    search->found = true;
    return FALSE; // no need to look further
}

} // namespace

bool documentWindowExists(unsigned long ownProcessId)
{
    Search search{ownProcessId};
    // The return value is no use here: it is FALSE also when lookAt stops the enumeration at a
    // match.
    EnumWindows(lookAt, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool pumpMessages(unsigned long ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(int(message.wParam));
                return false;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return true;
        // MWMO_INPUTAVAILABLE wakes it also for input already seen but still queued, which it
        // would otherwise sleep through. Why it woke does not matter, as the loop checks queue and
        // clock again.
        MsgWaitForMultipleObjectsEx(0, nullptr, ms - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

WaitResult waitFor(const std::function<bool()> &found, const Wait &wait)
{
    const auto now = [&wait]() -> DWORD {
        return wait.ticks ? DWORD(wait.ticks()) : GetTickCount();
    };
    const DWORD start = now();
    if (found())
        return WaitResult::Found;
    for (;;) {
        // Unsigned subtraction: right across the counter's wrap-around too.
        const DWORD elapsed = now() - start;
        if (elapsed >= wait.limitMs)
            return WaitResult::NotFound;
        // The last idle is cut to what is left: at 7480 of 7500 ms it gets 20, not 50. One more
        // look follows before the limit is tested.
        if (!wait.idle(std::min<DWORD>(wait.intervalMs, wait.limitMs - elapsed)))
            return WaitResult::Stopped;
        if (found())
            return WaitResult::Found;
    }
}

WaitResult waitForDocumentWindow(const Wait &wait)
{
    const DWORD self = GetCurrentProcessId();
    return waitFor([self] { return documentWindowExists(self); }, wait);
}

} // namespace WinWindows
