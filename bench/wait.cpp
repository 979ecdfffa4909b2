// The wait for the word processor's window on a full desktop:
//   bench/desktop.sh build/bench/bench_wait [windows]
// Puts the given number of top-level windows (1,000 unless told) on the X
// server, from a connection of its own, each mapped and titled as a
// program's window would be; lets the window manager take them in; then
// waits the whole 7.5 seconds for a document window that never comes, as the
// order form does after starting the word processor, and prints the
// processor time of this process and of the X server during the wait. A
// second wait ends when a window named like the document appears 2 seconds
// in, and tells how long after its appearance the wait noticed it.
#include "handoff/WordProcessor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

double processCpuMs(pid_t pid)
{
    clockid_t clock;
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

void sync(xcb_connection_t *c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    auto *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

xcb_window_t createWindow(xcb_connection_t *c, const QByteArray &title)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_NAME"),
                        atom(c, "UTF8_STRING"), 8, uint32_t(title.size()), title.constData());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(title.size()), title.constData());
    xcb_map_window(c, window);
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (QGuiApplication::platformName() != u"xcb")
        qFatal("run it on an X server (bench/desktop.sh)");
    const int count = argc > 1 ? std::max(0, std::atoi(argv[1])) : 1000;

    xcb_connection_t *others = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(others))
        qFatal("cannot connect to the X server");
    ucred server{};
    socklen_t size = sizeof server;
    getsockopt(xcb_get_file_descriptor(others), SOL_SOCKET, SO_PEERCRED, &server, &size);

    for (int i = 0; i < count; ++i)
        createWindow(others, "Document " + QByteArray::number(i) + " - Some Editor");
    sync(others);
    // The window manager frames and places them all; wait until it is done.
    for (double last = processCpuMs(server.pid);;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const double now = processCpuMs(server.pid);
        if (now - last < 5)
            break;
        last = now;
    }
    std::printf("%d windows of other programs on display %s\n", count, std::getenv("DISPLAY"));

    const double serverBefore = processCpuMs(server.pid);
    const double ownBefore = processCpuMs(getpid());
    QElapsedTimer elapsed;
    elapsed.start();
    const WordProcessor::WaitResult result = WordProcessor::waitForDocumentWindow();
    const double wall = elapsed.nsecsElapsed() / 1e6;
    const double own = processCpuMs(getpid()) - ownBefore;
    const double serverUsed = processCpuMs(server.pid) - serverBefore;
    std::printf("waiting %.2f s for a window that never comes%s: this process %.1f ms of processor "
                "time (%.2f%% of one core), X server %.1f ms\n",
                wall / 1000,
                result == WordProcessor::WaitResult::NotFound ? "" : " [not a full wait]", own,
                100 * own / wall, serverUsed);

    QElapsedTimer appeared;
    QTimer::singleShot(2000, [&] {
        createWindow(others, "formular.rtf - Some Editor");
        xcb_flush(others);
        appeared.start();
    });
    const WordProcessor::WaitResult second = WordProcessor::waitForDocumentWindow();
    std::printf("a document window that comes after 2 s: %s %.1f ms after it appeared\n",
                second == WordProcessor::WaitResult::Found ? "found" : "NOT found",
                appeared.isValid() ? appeared.nsecsElapsed() / 1e6 : -1.0);
    xcb_disconnect(others);
    return 0;
}
