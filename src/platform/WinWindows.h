#pragma once

#include <functional>

// The top-level windows of the desktop, as far as telling that the order
// document has been opened goes.
namespace WinWindows {

// Whether a top-level window of another process has a title that begins with
// "formular": "formular - WordPad" and "formular.rtf - WordPad" as WordPad
// titles the document, and "formular.rtf - <program>" as other word
// processors do.
bool documentWindowExists(unsigned long ownProcessId);

// Runs the calling thread's window messages for up to ms milliseconds,
// sleeping while there are none; false when the program was asked to quit
// (the quit message is posted again for the program's own loop).
bool pumpMessages(unsigned long ms);

enum class WaitResult {
    Found,    // the window is there
    NotFound, // it did not appear within the limit
    Stopped,  // idle returned false: the program quits
};

struct Wait
{
    unsigned long limitMs = 7500;
    // Between two looks the thread runs its messages and otherwise sleeps,
    // so that waiting costs next to no processor time.
    unsigned long intervalMs = 50;
    // Lets the program's messages run for up to the given time; false when
    // the wait must end.
    std::function<bool(unsigned long)> idle = pumpMessages;
    // The millisecond tick counter; GetTickCount when empty. The wait goes by
    // the time elapsed since it began, so the counter may wrap around.
    std::function<unsigned long()> ticks;
};

// Looks whether found() holds at once and then every interval until it does
// or the limit has passed.
WaitResult waitFor(const std::function<bool()> &found, const Wait &wait = {});

// The wait for the order document's window, looking past the caller's own.
WaitResult waitForDocumentWindow(const Wait &wait = {});

} // namespace WinWindows
