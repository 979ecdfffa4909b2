#pragma once

// The window manager of the tests that run under tests/with-window-manager:
// frames, placement and activation are then the window manager's, as on a
// desktop.
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>

namespace WindowManager {

inline xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t rootWindow()
{
    xcb_connection_t *c = connection();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : 0;
}

inline xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

// Whether a window manager has announced itself on the root window.
inline bool running()
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c,
        xcb_get_property(c, false, rootWindow(), atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW,
                         0, 1),
        nullptr);
    const bool found = reply && xcb_get_property_value_length(reply) == 4;
    free(reply);
    return found;
}

// Makes another window the active one the way a pager or xdotool does: by
// asking the window manager, without a click.
inline void activate(xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2; // source: a pager, which window managers obey
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection(), false, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection());
}

} // namespace WindowManager
