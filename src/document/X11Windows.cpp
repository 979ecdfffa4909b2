/*
 * Lists the windows of the X server over the application's own xcb connection, with the titles,
 * process id and host name each one carries. topLevelWindows() first asks server(), which keeps
 * the atoms and the Xwayland answer for the current connection, then lets candidates() gather the
 * window ids, and last fetches four properties per window. Requests go out in batches before their
 * replies are read, so cookies and windows must stay in the same order. Built without xcb, the
 * same functions answer that nothing can be seen.
 */
#include "document/X11Windows.h"

#include <QGuiApplication>

#if defined(FORMULAR_HAVE_XCB) && QT_CONFIG(xcb)
#define FORMULAR_X11_WINDOWS 1
#else
#define FORMULAR_X11_WINDOWS 0
#endif

#if FORMULAR_X11_WINDOWS
#include <QByteArray>
#include <QCoreApplication>
#include <QSet>
#include <QSysInfo>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace X11Windows {

#if FORMULAR_X11_WINDOWS

namespace {

// xcb hands out replies as malloc'ed blocks that the caller owns, so they must go to free() and
// not to delete.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Window titles longer than this are cut; we only ever look at how they begin.
constexpr uint32_t TitleLongs = 256;
// More windows than a desktop ever has.
constexpr uint32_t ClientListLongs = 65536;

// The server assigns these numbers, so they hold only for the connection they were asked on. One
// whose request failed stays XCB_ATOM_NONE.
struct Atoms
{
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
};

// What we learn once about the connection of the application.
struct Server
{
    xcb_connection_t *connection = nullptr;
    Atoms atoms;
    bool xwayland = false;
};

// Null without a GUI application, on a platform other than xcb, or once the connection has broken.
// The connection belongs to Qt: it must not be closed here.
xcb_connection_t *applicationConnection()
{
    if (!qGuiApp)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    return connection;
}

// Blocks until the reply is there, so call it only after the whole batch of askAtom() requests is
// out.
xcb_atom_t atomOf(xcb_connection_t *connection, xcb_intern_atom_cookie_t cookie)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Only queues the request. The 0 lets the server create an atom that does not exist yet, and the
// length leaves out the terminating zero: 11 for "UTF8_STRING".
xcb_intern_atom_cookie_t askAtom(xcb_connection_t *connection, const char *name)
{
    return xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
}

// An X server run by a Wayland compositor shows only the programs that still
// talk X; the others' windows are out of its sight. Newer servers say so by
// an extension of that name; with older ones the compositor's socket in our
// environment is the sign.
bool isXwayland(xcb_connection_t *connection)
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    static const char name[] = "XWAYLAND";
    const auto cookie = xcb_query_extension(connection, uint16_t(std::strlen(name)), name);
    Reply<xcb_query_extension_reply_t> reply(
        xcb_query_extension_reply(connection, cookie, nullptr));
    return reply && reply->present;
}

// The connection's health is checked at every call, but the server is queried only when the
// pointer differs from the remembered one. The result points into a static that a later call may
// overwrite.
const Server *server()
{
    static Server known;
    xcb_connection_t *connection = applicationConnection();
    if (!connection)
        return nullptr;
    if (known.connection != connection) {
        // All four requests leave before the first reply is awaited, which costs one round trip
        // instead of four.
        const auto clientList = askAtom(connection, "_NET_CLIENT_LIST");
        const auto netWmName = askAtom(connection, "_NET_WM_NAME");
        const auto netWmPid = askAtom(connection, "_NET_WM_PID");
        const auto utf8String = askAtom(connection, "UTF8_STRING");
        known.atoms.clientList = atomOf(connection, clientList);
        known.atoms.netWmName = atomOf(connection, netWmName);
        known.atoms.netWmPid = atomOf(connection, netWmPid);
        known.atoms.utf8String = atomOf(connection, utf8String);
        known.xwayland = isXwayland(connection);
        known.connection = connection;
    }
    return &known;
}

// Reads from offset 0 without deleting the property. The length counts 32-bit units, so 256 allows
// 1024 bytes of title. Any type is accepted because WM_NAME comes as STRING or as UTF8_STRING.
xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window,
                                      xcb_atom_t property, uint32_t longs)
{
    return xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
}

// The property's reply; none when the window has no such property or is gone.
Reply<xcb_get_property_reply_t> propertyOf(xcb_connection_t *connection,
                                           xcb_get_property_cookie_t cookie)
{
    // A window may close between being listed and being asked about. The error that then arrives
    // is ours to free; free() accepts null when there was none.
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, &error));
    std::free(error);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return nullptr;
    return reply;
}

// Copies the bytes, so the result outlives the reply. The value has no terminating zero, hence the
// explicit length. Anything but 8-bit data gives an empty array.
QByteArray bytesOf(const xcb_get_property_reply_t *reply)
{
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
}

// WM_NAME is Latin-1 (STRING) by the rules, UTF-8 from some toolkits, and
// rarely compound text, whose ASCII part reads the same as Latin-1.
QString wmNameText(const xcb_get_property_reply_t *reply, const Atoms &atoms)
{
    const QByteArray bytes = bytesOf(reply);
    if (reply && reply->type == atoms.utf8String)
        return QString::fromUtf8(bytes);
    return QString::fromLatin1(bytes);
}

// One root per screen, read from the setup data the connection already holds, so nothing is sent.
QList<xcb_window_t> roots(xcb_connection_t *connection)
{
    QList<xcb_window_t> windows;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it))
        windows << it.data->root;
    return windows;
}

// Merges both sources, keeping the first occurrence of an id: a client list of A, B and children
// B, C give A, B, C.
QList<xcb_window_t> candidates(xcb_connection_t *connection, const Atoms &atoms)
{
    const QList<xcb_window_t> rootWindows = roots(connection);
    QList<xcb_get_property_cookie_t> lists;
    QList<xcb_query_tree_cookie_t> trees;
    for (xcb_window_t root : rootWindows) {
        lists << askProperty(connection, root, atoms.clientList, ClientListLongs);
        trees << xcb_query_tree(connection, root);
    }
    QList<xcb_window_t> windows;
    QSet<xcb_window_t> seen;
    auto take = [&](const xcb_window_t *first, int count) {
        for (int i = 0; i < count; ++i) {
            if (!seen.contains(first[i])) {
                seen.insert(first[i]);
                windows << first[i];
            }
        }
    };
    for (qsizetype i = 0; i < rootWindows.size(); ++i) {
        const auto list = propertyOf(connection, lists.at(i));
        // Ids are 32 bits wide while the length is in bytes: 12 bytes hold 3 windows.
        if (list && list->format == 32)
            take(static_cast<const xcb_window_t *>(xcb_get_property_value(list.get())),
                 xcb_get_property_value_length(list.get()) / 4);
        xcb_generic_error_t *error = nullptr;
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, trees.at(i), &error));
        std::free(error);
        if (tree)
            take(xcb_query_tree_children(tree.get()), xcb_query_tree_children_length(tree.get()));
    }
    return windows;
}

} // namespace

bool available()
{
    const Server *known = server();
    return known && !known->xwayland;
}

std::optional<QList<TopLevelWindow>> topLevelWindows()
{
    const Server *known = server();
    if (!known || known->xwayland)
        return std::nullopt;
    xcb_connection_t *connection = known->connection;
    const Atoms &atoms = known->atoms;

    // All questions first, then all answers: one round trip to the server.
    const QList<xcb_window_t> windows = candidates(connection, atoms);
    // The replies still owed for one window, at the same index as in windows. The initialiser
    // below fills the fields by position, so both orders must agree.
    struct Asked
    {
        xcb_get_property_cookie_t netWmName, wmName, pid, machine;
    };
    QList<Asked> asked;
    asked.reserve(windows.size());
    for (xcb_window_t window : windows) {
        asked << Asked{askProperty(connection, window, atoms.netWmName, TitleLongs),
                       askProperty(connection, window, XCB_ATOM_WM_NAME, TitleLongs),
                       askProperty(connection, window, atoms.netWmPid, 1),
                       askProperty(connection, window, XCB_ATOM_WM_CLIENT_MACHINE, TitleLongs)};
    }
    QList<TopLevelWindow> found;
    found.reserve(windows.size());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        TopLevelWindow window;
        window.id = windows.at(i);
        const auto netWmName = propertyOf(connection, asked.at(i).netWmName);
        const auto wmName = propertyOf(connection, asked.at(i).wmName);
        const auto pid = propertyOf(connection, asked.at(i).pid);
        const auto machine = propertyOf(connection, asked.at(i).machine);
        window.wmName = wmNameText(wmName.get(), atoms);
        // The fallback applies only when _NET_WM_NAME is missing; one that is set but empty leaves
        // the title empty.
        window.title = netWmName ? QString::fromUtf8(bytesOf(netWmName.get())) : window.wmName;
        // Both checks come before the four bytes are read as a number; a value of another shape
        // leaves pid at 0.
        if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4)
            window.pid = *static_cast<const uint32_t *>(xcb_get_property_value(pid.get()));
        window.machine = QString::fromLatin1(bytesOf(machine.get()));
        found << window;
    }
    // After a break the remaining replies are null and would pass for windows without titles, so
    // the partial list is dropped.
    if (xcb_connection_has_error(connection))
        return std::nullopt;
    return found;
}

// Process ids are unique only within one host, so a window with our number but another machine's
// name is not ours.
bool isOwn(const TopLevelWindow &window)
{
    if (window.pid == 0 || window.pid != QCoreApplication::applicationPid())
        return false;
    return window.machine.isEmpty() || window.machine == QSysInfo::machineHostName();
}

#else // no X11 here

bool available()
{
    return false;
}

// Nothing rather than an empty list, which would claim that no window is open.
std::optional<QList<TopLevelWindow>> topLevelWindows()
{
    return std::nullopt;
}

bool isOwn(const TopLevelWindow &)
{
    return false;
}

#endif

} // namespace X11Windows
