// Takes the order document as a word processor would and does nothing with
// it: the tests that make a document without wanting a word processor name
// this program, so that none opens on the developer's desktop.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
