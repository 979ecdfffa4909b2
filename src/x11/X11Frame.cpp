#include "x11/X11Frame.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#if defined(FORMULAR_HAVE_XCB) && QT_CONFIG(xcb)
#include <QDeadlineTimer>

#include <algorithm>
#include <array>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace X11Frame {

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// A window manager answers within a few milliseconds; one that takes longer
// than this does not hold the window up any more.
constexpr std::chrono::milliseconds AnswerTime{150};

// The atoms that asking needs, interned together (one wait for the server)
// and kept: an atom stays what it is for as long as the server runs.
struct Atoms
{
    xcb_atom_t request = XCB_ATOM_NONE;      // _NET_REQUEST_FRAME_EXTENTS
    xcb_atom_t frameExtents = XCB_ATOM_NONE; // _NET_FRAME_EXTENTS
    xcb_atom_t supported = XCB_ATOM_NONE;    // _NET_SUPPORTED
};

Atoms atoms(xcb_connection_t *connection)
{
    static xcb_connection_t *internedFor = nullptr;
    static Atoms interned;
    if (connection == internedFor)
        return interned;
    // Only those that exist: a window manager that knows them has made them.
    const std::array<const char *, 3> names = {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
                                               "_NET_SUPPORTED"};
    std::array<xcb_intern_atom_cookie_t, 3> cookies;
    for (size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 1, uint16_t(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, 3> found;
    for (size_t i = 0; i < names.size(); ++i) {
        Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    const Atoms result{found[0], found[1], found[2]};
    // Missing ones are asked for again: a window manager may start later.
    if (std::find(found.begin(), found.end(), xcb_atom_t(XCB_ATOM_NONE)) == found.end()) {
        internedFor = connection;
        interned = result;
    }
    return result;
}

bool supports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t supported,
              xcb_atom_t wanted)
{
    if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

std::optional<QMargins> extents(xcb_connection_t *connection, xcb_window_t window,
                                xcb_atom_t property)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

} // namespace

namespace {

struct Asking
{
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
};

// The toolkit's connection to the X server; none when the program does not
// run on X11.
xcb_connection_t *serverConnection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    return connection && !xcb_connection_has_error(connection) ? connection : nullptr;
}

// What asking needs; nothing when the window manager cannot be asked.
std::optional<Asking> asking(QWidget *window)
{
    xcb_connection_t *connection = serverConnection();
    if (!connection)
        return std::nullopt;
    const Atoms names = atoms(connection);
    if (names.frameExtents == XCB_ATOM_NONE)
        return std::nullopt;
    // Asked once per window; a window asked has been asked of a window
    // manager that takes the question.
    static const char *const Asked = "formularFrameExtentsAsked";
    if (!window->property(Asked).toBool()) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        if (!supports(connection, root, names.supported, names.request))
            return std::nullopt;
        window->setProperty(Asked, true);
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window->winId());
        event.type = names.request;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(connection);
    }
    return Asking{connection, xcb_window_t(window->winId()), names.frameExtents};
}

} // namespace

void askMargins(QWidget *window)
{
    asking(window);
}

bool sendRequests()
{
    xcb_connection_t *connection = serverConnection();
    if (connection)
        xcb_flush(connection);
    return connection;
}

std::optional<QMargins> expectedMargins(QWidget *window)
{
    const std::optional<Asking> asked = asking(window);
    if (!asked)
        return std::nullopt;
    // The answer is a property of the window. Its change notification goes
    // to the toolkit's event queue, which does not run here; ask for the
    // property until it is there.
    const QDeadlineTimer deadline(AnswerTime);
    for (;;) {
        if (const auto answered = extents(asked->connection, asked->window, asked->frameExtents)) {
            // In the X server's pixels; the window is placed in the toolkit's,
            // rounded as the toolkit rounds the frame it knows of.
            const qreal ratio = window->devicePixelRatio();
            const auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
            return QMargins(logical(answered->left()), logical(answered->top()),
                            logical(answered->right()), logical(answered->bottom()));
        }
        if (deadline.hasExpired())
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace X11Frame

#else

namespace X11Frame {

void askMargins(QWidget *) { }

bool sendRequests()
{
    return false;
}

std::optional<QMargins> expectedMargins(QWidget *)
{
    return std::nullopt;
}

} // namespace X11Frame

#endif
