#pragma once

// What the benchmarks that watch a program from outside share: an X client
// of their own that starts the program as a whole process, finds its
// top-level window, follows that window's DAMAGE events, grabs its picture
// after each and tells when the picture has stopped changing; fakes real
// pointer and button events with XTEST; and reads another process's
// processor time and peak memory.
//
// Times are on the monotonic clock, in milliseconds. A grab is dated when
// it is asked for: by then the server has drawn everything that was
// reported damaged, so a grab equal to the settled picture proves that the
// picture was complete on the server at that moment at the latest.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace XSession {

inline double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

[[noreturn]] inline void fail(const std::string &what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(2);
}

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// A program started as its own process, with the environment of ours.
class Process
{
public:
    Process(const std::string &program, const std::vector<std::string> &arguments = {})
    {
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program.c_str()));
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        startMs = nowMs();
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            fail("cannot start " + program);
    }
    ~Process() { stop(); }

    // Processor time used so far, user and system, all threads.
    double cpuMs() const
    {
        clockid_t clock;
        timespec used{};
        if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
            return -1;
        return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
    }

    // The most resident memory the process has had, in KiB.
    long long peakKib() const
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0)
                return std::atoll(line.c_str() + 6);
        }
        return -1;
    }

    // The resident memory now, in KiB.
    long long residentKib() const
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0)
                return std::atoll(line.c_str() + 6);
        }
        return -1;
    }

    bool running() const { return !m_ended && waitpid(pid, nullptr, WNOHANG) == 0; }

    void stop()
    {
        if (m_ended)
            return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        m_ended = true;
    }

    pid_t pid = 0;
    double startMs = 0;

private:
    bool m_ended = false;
};

// A 64-bit hash of a picture; equal pictures have equal hashes, and two
// different pictures of one window practically never do.
inline uint64_t pictureHash(const uint8_t *data, size_t size)
{
    uint64_t hash = 0x9e3779b97f4a7c15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001b3ull;
    return hash;
}

struct Grab
{
    double atMs = 0;
    uint64_t hash = 0;
};

class Connection
{
public:
    Connection()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            fail("cannot connect to the X server (is DISPLAY set?)");
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        Reply<xcb_damage_query_version_reply_t> version(
            xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        const xcb_query_extension_reply_t *test = xcb_get_extension_data(c, &xcb_test_id);
        hasXTest = test && test->present;

        netWmPid = atom("_NET_WM_PID");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
    ~Connection() { xcb_disconnect(c); }

    xcb_atom_t atom(const char *name)
    {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Waits until the server has handled everything sent so far.
    void sync()
    {
        Reply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    // Real input as a user's hand makes it, through the server: the program
    // cannot tell these from a mouse's.
    void movePointer(int rootX, int rootY)
    {
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(rootX),
                            int16_t(rootY), 0);
        xcb_flush(c);
    }
    void click(int button = 1)
    {
        xcb_test_fake_input(c, XCB_BUTTON_PRESS, uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_test_fake_input(c, XCB_BUTTON_RELEASE, uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0,
                            0, 0);
        xcb_flush(c);
    }

    // A key as a keyboard makes it, pressed and let go; keysym as in
    // X11/keysymdef.h (XK_a is 0x61).
    void typeKey(uint32_t keysym)
    {
        const xcb_keycode_t code = keycode(keysym);
        if (!code)
            fail("no key makes keysym " + std::to_string(keysym));
        xcb_test_fake_input(c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    }

    xcb_keycode_t keycode(uint32_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr));
        if (!map)
            return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
        for (int key = 0; key < count; ++key) {
            // The first keysym of a key is the one it makes without a modifier.
            if (syms[key * map->keysyms_per_keycode] == keysym)
                return xcb_keycode_t(setup->min_keycode + key);
        }
        return 0;
    }

    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
    bool hasXTest = false;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
};

// Follows the windows created on the server from the moment it is made and
// picks out the top-level window that a process maps.
class WindowWatch
{
public:
    // Made before the process is started, so that its first window is seen
    // being created; the process is named once it runs.
    explicit WindowWatch(Connection &connection) : x(connection) { }
    ~WindowWatch()
    {
        for (const auto &[window, damage] : m_damages)
            xcb_damage_destroy(x.c, damage);
        xcb_flush(x.c);
        // Whatever was left of the process's events must not reach the next run.
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(x.c)}) { }
    }

    void setProcess(pid_t pid) { m_pid = pid; }
    xcb_window_t window() const { return m_window; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    double mappedMs() const { return m_mappedMs; }
    double firstDamageMs() const { return m_firstDamageMs; }
    double lastDamageMs() const { return m_lastDamageMs; }
    int damageEvents() const { return m_damageEvents; }
    const std::vector<Grab> &grabs() const { return m_grabs; }

    // Where the window's client area is on the screen.
    std::pair<int, int> rootPosition()
    {
        Reply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
            x.c, xcb_translate_coordinates(x.c, m_window, x.root, 0, 0), nullptr));
        return reply ? std::pair<int, int>{reply->dst_x, reply->dst_y} : std::pair<int, int>{};
    }

    // Handles the server's events until the deadline; grabs the picture
    // after each damage when asked to.
    void pump(double untilMs, bool grab = true)
    {
        for (;;) {
            while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(x.c)})
                handle(event.get());
            if (xcb_connection_has_error(x.c))
                fail("the connection to the X server broke");
            if (m_damaged && m_window) {
                m_damaged = false;
                if (grab) {
                    grabNow();
                } else {
                    // Counted only: taken off, so that the next change is reported.
                    xcb_damage_subtract(x.c, m_damages.at(m_window), XCB_NONE, XCB_NONE);
                    xcb_flush(x.c);
                }
                continue;
            }
            const double left = untilMs - nowMs();
            if (left <= 0)
                return;
            pollfd fd{xcb_get_file_descriptor(x.c), POLLIN, 0};
            const timespec timeout{time_t(left / 1000), long(std::fmod(left, 1000.0) * 1e6)};
            ppoll(&fd, 1, &timeout, nullptr);
        }
    }

    // Waits until the process has mapped its window.
    bool waitForWindow(double timeoutMs)
    {
        const double until = nowMs() + timeoutMs;
        while (!m_window && nowMs() < until)
            pump(std::min(until, nowMs() + 5));
        return m_window != 0;
    }

    // Waits until the window has been damaged and then left alone for
    // quietMs; false if that did not happen before the timeout.
    bool waitUntilSettled(double quietMs, double timeoutMs, bool grab = true)
    {
        const double until = nowMs() + timeoutMs;
        for (;;) {
            const double now = nowMs();
            if (m_window && m_lastDamageMs > 0 && now - m_lastDamageMs >= quietMs)
                return true;
            if (now >= until)
                return false;
            double next = now + 5;
            if (m_lastDamageMs > 0)
                next = std::min(next, m_lastDamageMs + quietMs);
            pump(std::min(until, next), grab);
        }
    }

    // The first grab, at or after fromMs, that shows the picture of the last
    // grab; nullopt without grabs.
    std::optional<double> firstSettledGrab(double fromMs = 0) const
    {
        if (m_grabs.empty())
            return std::nullopt;
        const uint64_t settled = m_grabs.back().hash;
        for (const Grab &grab : m_grabs) {
            if (grab.atMs >= fromMs && grab.hash == settled)
                return grab.atMs;
        }
        return std::nullopt;
    }

    // Forget what was seen so far (damage and grabs) and take one grab of
    // the picture as it is now, which later changes are compared with.
    void restart()
    {
        m_grabs.clear();
        m_firstDamageMs = m_lastDamageMs = 0;
        m_damageEvents = 0;
        m_damaged = false;
        if (m_window)
            grabNow();
    }

private:
    void handle(xcb_generic_event_t *event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent != x.root || created->override_redirect || m_window)
                return;
            // Watched from its creation, so that no drawing is missed.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(x.c, created->window, XCB_CW_EVENT_MASK, &mask);
            const xcb_damage_damage_t damage = xcb_generate_id(x.c);
            xcb_damage_create(x.c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            m_damages[created->window] = damage;
            xcb_flush(x.c);
        } else if (type == XCB_MAP_NOTIFY) {
            auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (m_window || !m_damages.count(mapped->window))
                return;
            if (!ownedByProcess(mapped->window)) {
                // Someone else's, a window manager's frame for instance.
                xcb_damage_destroy(x.c, m_damages.at(mapped->window));
                m_damages.erase(mapped->window);
            } else {
                m_window = mapped->window;
                m_mappedMs = nowMs();
                Reply<xcb_get_geometry_reply_t> geometry(
                    xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, m_window), nullptr));
                if (geometry) {
                    m_width = geometry->width;
                    m_height = geometry->height;
                }
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            auto *destroyed = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
            m_damages.erase(destroyed->window); // the server freed its damage with it
        } else if (type == x.damageEvent) {
            auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (damage->drawable != m_window || !m_window) {
                // Not ours: ask again for the next change.
                xcb_damage_subtract(x.c, damage->damage, XCB_NONE, XCB_NONE);
                return;
            }
            const double now = nowMs();
            if (m_firstDamageMs == 0)
                m_firstDamageMs = now;
            m_lastDamageMs = now;
            ++m_damageEvents;
            m_damaged = true;
        }
    }

    bool ownedByProcess(xcb_window_t window)
    {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            x.c, xcb_get_property(x.c, 0, window, x.netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4
               && *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()))
                      == uint32_t(m_pid);
    }

    void grabNow()
    {
        // Taken off first, so that drawing during the grab is reported anew.
        xcb_damage_subtract(x.c, m_damages.at(m_window), XCB_NONE, XCB_NONE);
        const double at = nowMs();
        xcb_generic_error_t *error = nullptr;
        Reply<xcb_get_image_reply_t> image(
            xcb_get_image_reply(x.c,
                                xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0,
                                              uint16_t(m_width), uint16_t(m_height), ~0u),
                                &error));
        std::free(error);
        if (!image)
            return; // not viewable yet
        m_grabs.push_back({at, pictureHash(xcb_get_image_data(image.get()),
                                           size_t(xcb_get_image_data_length(image.get())))});
    }

    Connection &x;
    pid_t m_pid = 0;
    std::map<xcb_window_t, xcb_damage_damage_t> m_damages;
    xcb_window_t m_window = 0;
    int m_width = 0;
    int m_height = 0;
    double m_mappedMs = 0;
    double m_firstDamageMs = 0;
    double m_lastDamageMs = 0;
    int m_damageEvents = 0;
    bool m_damaged = false;
    std::vector<Grab> m_grabs;
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return values[at];
}

} // namespace XSession
