/*
 * Lists the top-level windows of the X server with their titles, process and machine, and watches
 * for one that passes a caller's test. The list is made over the application's own connection:
 * window ids are gathered first, then described together. TitleWatch uses the same helpers on a
 * second connection, where it first asks for events and then looks at the windows already there;
 * later events lead to further looks. Requests go out in batches before their replies are read, so
 * that a batch costs about one wait for the server. Built without XCB, the same functions report
 * that nothing can be known.
 */
#include "x11/X11Windows.h"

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
#include <QSocketNotifier>
#include <QSysInfo>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace X11Windows {

#if FORMULAR_X11_WINDOWS

namespace {

// XCB allocates replies with malloc, so they must go back through free and not delete.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Window titles longer than this are cut; we only ever look at how they begin.
constexpr uint32_t TitleLongs = 256;
// More windows than a desktop ever has.
constexpr uint32_t ClientListLongs = 65536;

// Numbers the server gives to names. Names predefined by the protocol, such as WM_NAME, have
// constants and need no entry here.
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

// Null without an application object, on another platform than X11 and once the connection has
// failed. The connection belongs to the toolkit and must not be closed by callers.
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

// Waits for the reply to one askAtom(); a failed request gives XCB_ATOM_NONE.
xcb_atom_t atomOf(xcb_connection_t *connection, xcb_intern_atom_cookie_t cookie)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 0 has the server create an atom that does not exist yet. The number is therefore valid even
// if a window manager that uses the name starts only later.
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

// All four questions are sent before the first reply is awaited; asking and waiting in turn would
// cost four round trips.
Atoms atomsOf(xcb_connection_t *connection)
{
    const auto clientList = askAtom(connection, "_NET_CLIENT_LIST");
    const auto netWmName = askAtom(connection, "_NET_WM_NAME");
    const auto netWmPid = askAtom(connection, "_NET_WM_PID");
    const auto utf8String = askAtom(connection, "UTF8_STRING");
    Atoms atoms;
    atoms.clientList = atomOf(connection, clientList);
    atoms.netWmName = atomOf(connection, netWmName);
    atoms.netWmPid = atomOf(connection, netWmPid);
    atoms.utf8String = atomOf(connection, utf8String);
    return atoms;
}

// Kept in a static and worked out again only when the application's connection is a different one,
// so repeated calls cost no round trip. Null when there is no usable connection.
const Server *server()
{
    static Server known;
    xcb_connection_t *connection = applicationConnection();
    if (!connection)
        return nullptr;
    if (known.connection != connection) {
        known.atoms = atomsOf(connection);
        known.xwayland = isXwayland(connection);
        known.connection = connection;
    }
    return &known;
}

// The length counts units of four bytes: 256 longs are up to 1024 bytes of title. Any type is
// accepted because WM_NAME comes in several, and the type in the reply then tells how to decode
// it.
xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window,
                                      xcb_atom_t property, uint32_t longs)
{
    return xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
}

// The property's reply; none when the window has no such property or is gone.
Reply<xcb_get_property_reply_t> propertyOf(xcb_connection_t *connection,
                                           xcb_get_property_cookie_t cookie)
{
    // A window can vanish between question and answer, and the server then sends an error instead
    // of a reply. It is taken here and freed, which does nothing when it is null. A property that
    // is merely absent gives a reply of type none.
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, &error));
    std::free(error);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return nullptr;
    return reply;
}

// Copies the bytes, so the result outlives the reply. A null reply, or one not made of 8-bit
// units, gives an empty array.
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

// One root window for each screen of the server.
QList<xcb_window_t> roots(xcb_connection_t *connection)
{
    QList<xcb_window_t> windows;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it))
        windows << it.data->root;
    return windows;
}

// Window ids are 32-bit values and the length is in bytes, so 12 bytes are three windows. A null
// list or another format gives no windows.
QList<xcb_window_t> windowList(const xcb_get_property_reply_t *list)
{
    QList<xcb_window_t> windows;
    if (list && list->format == 32) {
        const auto *first = static_cast<const xcb_window_t *>(xcb_get_property_value(list));
        windows = QList<xcb_window_t>(first, first + xcb_get_property_value_length(list) / 4);
    }
    return windows;
}

// Joins two sources for each screen: the window manager's client list and the direct children of
// the root. A window manager may put programs' windows inside frames, where the children alone
// would miss them; without a window manager there is no client list and the children are all there
// is.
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
    // A window named by both sources is kept once, at the place where it was first seen.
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

// The titles, process and machine of the given windows, in one round trip
// for all of them; a window that is gone meanwhile comes back without any.
QList<TopLevelWindow> describe(xcb_connection_t *connection, const Atoms &atoms,
                               const QList<xcb_window_t> &windows)
{
    // The claims on the four replies for one window. The loops below run in the same order, so
    // entry i belongs to window i.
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
        // An empty _NET_WM_NAME still counts as a title; only a missing one falls back to WM_NAME.
        window.title = netWmName ? QString::fromUtf8(bytesOf(netWmName.get())) : window.wmName;
        // The length is checked before reading, since any program can set this property in any
        // shape. Otherwise pid keeps its initial value.
        if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4)
            window.pid = *static_cast<const uint32_t *>(xcb_get_property_value(pid.get()));
        window.machine = QString::fromLatin1(bytesOf(machine.get()));
        found << window;
    }
    return found;
}

} // namespace

// Under Xwayland this is false even though a connection exists, because the list of windows would
// be incomplete.
bool available()
{
    const Server *known = server();
    return known && !known->xwayland;
}

// No value means that the windows cannot be known; an empty list means that there are none.
std::optional<QList<TopLevelWindow>> topLevelWindows()
{
    const Server *known = server();
    if (!known || known->xwayland)
        return std::nullopt;
    xcb_connection_t *connection = known->connection;
    const QList<TopLevelWindow> found =
        describe(connection, known->atoms, candidates(connection, known->atoms));
    // Checked after the replies are in: on a connection that fails midway they come back empty,
    // and the result would pass for a short but complete list.
    if (xcb_connection_has_error(connection))
        return std::nullopt;
    return found;
}

// A process id counts only on its own machine: another host may well run a process with the same
// number, so the host name must match too. A window that names no machine is judged by its process
// id alone, and an id of 0 counts as unknown.
bool isOwn(const TopLevelWindow &window)
{
    if (window.pid == 0 || window.pid != QCoreApplication::applicationPid())
        return false;
    return window.machine.isEmpty() || window.machine == QSysInfo::machineHostName();
}

// State of a running watch. known holds the windows already asked for title events, so that each
// is taken once; found and broken are set once and not taken back.
struct TitleWatch::Private
{
    Test test;
    std::function<void()> onChange;
    xcb_connection_t *connection = nullptr;
    Atoms atoms;
    QList<xcb_window_t> roots;
    QSet<xcb_window_t> known;
    std::unique_ptr<QSocketNotifier> notifier;
    bool found = false;
    bool broken = false;

    ~Private()
    {
        // The notifier watches the connection's descriptor, which xcb_disconnect closes, so it has
        // to go first.
        notifier.reset();
        if (connection)
            xcb_disconnect(connection);
    }

    // From now on told of the window's title changes, then looked at once.
    void take(const QList<xcb_window_t> &windows)
    {
        QList<xcb_window_t> fresh;
        for (xcb_window_t window : windows) {
            if (known.contains(window))
                continue;
            known.insert(window);
            fresh << window;
            // The event mask goes out before the title is read, and the server handles one
            // connection's requests in order. A title set before the mask is seen by look(), one
            // set after it arrives as an event; the other way round a change could fall in
            // between.
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
        }
        look(fresh);
    }

    // Only sets found; telling the caller is left to readEvents(). After the first match no window
    // is described or tested any more.
    void look(const QList<xcb_window_t> &windows)
    {
        if (windows.isEmpty() || found)
            return;
        for (const TopLevelWindow &window : describe(connection, atoms, windows)) {
            if (test(window)) {
                found = true;
                return;
            }
        }
    }

    void handle(const xcb_generic_event_t *event)
    {
        // The top bit marks events that another client sent and is masked off, so both kinds are
        // handled alike: 0x9c becomes 0x1c, which is 28, a property change.
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            if (roots.contains(created->parent))
                take({created->window});
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto *moved = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            // A window put into a frame has that frame as its parent here and is passed over; if
            // taken before, it stays watched. One that comes back under the root is taken if it is
            // not known yet.
            if (roots.contains(moved->parent))
                take({moved->window});
            break;
        }
        case XCB_DESTROY_NOTIFY:
            // The server may give the same id to a later window, which would be skipped if the old
            // entry stayed.
            known.remove(reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *changed = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (roots.contains(changed->window)) {
                // A window manager lists the programs' windows, which it
                // may keep inside frames of its own.
                if (changed->atom == atoms.clientList) {
                    // Waits for the reply in the middle of event handling. Events that arrive
                    // meanwhile are queued by XCB and picked up by the loop in readEvents().
                    const auto list =
                        propertyOf(connection, askProperty(connection, changed->window,
                                                           atoms.clientList, ClientListLongs));
                    take(windowList(list.get()));
                }
            } else if (changed->atom == XCB_ATOM_WM_NAME || changed->atom == atoms.netWmName) {
                // The window is already known, so take() would skip it; it is looked at again
                // directly.
                look({changed->window});
            }
            break;
        }
        default:
            break;
        }
    }

    void readEvents()
    {
        // The callback runs only on the step from neither to found or broken. If the connection
        // breaks after a window was found, it is not called again.
        const bool before = found || broken;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            handle(event);
            std::free(event);
        }
        // take() may have left event masks in the output buffer, and the server knows nothing of
        // them until they are sent.
        xcb_flush(connection);
        if (xcb_connection_has_error(connection)) {
            broken = true;
            // The descriptor of a failed connection can stay readable, and the notifier would then
            // fire over and over.
            notifier->setEnabled(false);
        }
        if (!before && (found || broken) && onChange)
            onChange();
    }
};

// Does the whole first search before it returns. No callback is set by then, so a caller has to
// ask found() afterwards: a window found here is not reported through onChange. When X11 is not
// available or the second connection fails, the object stays idle.
TitleWatch::TitleWatch(Test test) : d(std::make_unique<Private>())
{
    d->test = std::move(test);
    if (!available())
        return;
    // A connection of its own: the events it asks for are its own, and the
    // application's connection and its event handling stay as they are.
    d->connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, and that too must be released with
    // xcb_disconnect. The null left behind tells watching() and the destructor that there is no
    // connection.
    if (xcb_connection_has_error(d->connection)) {
        xcb_disconnect(d->connection);
        d->connection = nullptr;
        return;
    }
    d->atoms = atomsOf(d->connection);
    d->roots = roots(d->connection);
    // First the events, then the windows there already, so that none comes
    // unseen in between.
    for (xcb_window_t root : d->roots) {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(d->connection, root, XCB_CW_EVENT_MASK, &mask);
    }
    d->take(candidates(d->connection, d->atoms));
    d->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(d->connection),
                                                    QSocketNotifier::Read);
    QObject::connect(d->notifier.get(), &QSocketNotifier::activated, d->notifier.get(),
                     [this] { d->readEvents(); });
    // While waiting for the replies above, XCB may already have read events from the socket into
    // its queue. The notifier sees only the socket and would not fire for them, so they are
    // handled here.
    d->readEvents();
}

// Defined here because destroying the unique_ptr needs the complete Private.
TitleWatch::~TitleWatch() = default;

// False both for a watch that never started and for one whose connection failed; broken() is true
// only for the second. A watch that has found its window still counts as watching.
bool TitleWatch::watching() const
{
    return d->connection && !d->broken;
}

bool TitleWatch::found() const
{
    return d->found;
}

bool TitleWatch::broken() const
{
    return d->broken;
}

void TitleWatch::setOnChange(std::function<void()> onChange)
{
    d->onChange = std::move(onChange);
}

#else // no X11 here

bool available()
{
    return false;
}

// No value rather than an empty list, so that callers do not conclude that no windows are open.
std::optional<QList<TopLevelWindow>> topLevelWindows()
{
    return std::nullopt;
}

bool isOwn(const TopLevelWindow &)
{
    return false;
}

// Empty, but complete, so that the unique_ptr can create and destroy it as in the X11 build.
struct TitleWatch::Private
{ };

TitleWatch::TitleWatch(Test) : d(std::make_unique<Private>()) { }
TitleWatch::~TitleWatch() = default;
bool TitleWatch::watching() const
{
    return false;
}
bool TitleWatch::found() const
{
    return false;
}
bool TitleWatch::broken() const
{
    return false;
}
void TitleWatch::setOnChange(std::function<void()>) { }

#endif

} // namespace X11Windows
