// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "clipboardkeeper.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <sys/wait.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

// What the keeper answers once it has tried to take the clipboard.
constexpr char kOwns = 'y';
constexpr char kNoServer = 's';
constexpr char kRefused = 'r';

// How long the program waits for the keeper: a round trip or three to the
// X server.
constexpr int kAnswerMilliseconds = 5000;

constexpr xcb_atom_t kNone = XCB_ATOM_NONE;

// How long a Wayland program's read of the clipboard may take, and how
// often wl-copy's hold is looked for.
constexpr int kWaylandReadMilliseconds = 1000;
constexpr int kWaylandTries = 30;
constexpr int kBridgeTries = 5;
constexpr unsigned kWaylandPauseMicroseconds = 100'000;

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string text;
    std::array<char, 256> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return text;
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : kNone;
    std::free(reply);
    return atom;
}

// The keeper itself: a forked copy of the program with one thread, which
// must end by _exit, never by returning into the program.
class Keeper {
public:
    explicit Keeper(xcb_connection_t* connection) : m_connection(connection) {}

    // Takes the clipboard; false where the server gave it to another.
    bool Own(int screenNumber) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
            xcb_screen_next(&screens);
        m_clipboard = Intern(m_connection, "CLIPBOARD");
        m_targets = Intern(m_connection, "TARGETS");
        m_timestamp = Intern(m_connection, "TIMESTAMP");
        m_utf8 = Intern(m_connection, "UTF8_STRING");
        m_text = Intern(m_connection, "TEXT");
        m_plain = Intern(m_connection, "text/plain");
        m_plainUtf8 = Intern(m_connection, "text/plain;charset=utf-8");

        m_window = xcb_generate_id(m_connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, -1, -1,
                          1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &events);
        // The clipboard is owned from a time of the server's, which the
        // note of a change to the window's own property gives (a client
        // owning "now" could be told of requests made before it owned).
        constexpr std::string_view kName = "Tintora clipboard";
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(kName.size()),
                            kName.data());
        xcb_flush(m_connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            const bool noted = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
            if (noted)
                m_since = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            if (noted)
                break;
        }
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, m_since);
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr);
        const bool owns = owner && owner->owner == m_window;
        std::free(owner);
        return owns;
    }

    // Hands the text to whoever asks, until another program owns the
    // clipboard or the server goes away.
    [[noreturn]] void Serve(const std::string& text) {
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            const std::uint8_t type = event->response_type & 0x7F;
            if (type == XCB_SELECTION_CLEAR &&
                reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection == m_clipboard)
                ::_exit(0);
            if (type == XCB_SELECTION_REQUEST)
                Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event), text);
            std::free(event);
        }
        ::_exit(0);
    }

private:
    void Answer(const xcb_selection_request_event_t& request, const std::string& text) {
        // An old client names no property: the target is the property.
        const xcb_atom_t property =
            request.property == XCB_ATOM_NONE ? request.target : request.property;
        // A request from before the clipboard was ours is another owner's.
        const bool ours = request.selection == m_clipboard &&
                          (request.time == XCB_CURRENT_TIME || request.time >= m_since);
        bool given = ours;
        if (!ours) {
            given = false;
        } else if (request.target == m_targets) {
            const std::array<xcb_atom_t, 7> offered{
                m_targets, m_timestamp, m_utf8, m_text, XCB_ATOM_STRING, m_plain, m_plainUtf8};
            Put(request.requestor, property, XCB_ATOM_ATOM, 32, offered.size(), offered.data());
        } else if (request.target == m_timestamp) {
            Put(request.requestor, property, XCB_ATOM_INTEGER, 32, 1, &m_since);
        } else if (request.target == m_utf8 || request.target == m_plain ||
                   request.target == m_plainUtf8) {
            Put(request.requestor, property, request.target, 8, text.size(), text.data());
        } else if (request.target == XCB_ATOM_STRING || request.target == m_text) {
            // The codes are ASCII, which Latin-1 is too.
            Put(request.requestor, property, XCB_ATOM_STRING, 8, text.size(), text.data());
        } else {
            given = false;
        }
        // Sent as the 32 bytes every event has.
        std::array<char, 32> sent{};
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = given ? property : kNone;
        static_assert(sizeof notify <= sizeof sent);
        std::memcpy(sent.data(), &notify, sizeof notify);
        xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, sent.data());
        xcb_flush(m_connection);
    }

    void Put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
             std::size_t count, const void* data) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, format,
                            static_cast<std::uint32_t>(count), data);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_timestamp_t m_since = XCB_CURRENT_TIME;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_timestamp = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_text = XCB_ATOM_NONE;
    xcb_atom_t m_plain = XCB_ATOM_NONE;
    xcb_atom_t m_plainUtf8 = XCB_ATOM_NONE;
};

[[noreturn]] void RunKeeper(int fromProgram, int toProgram, const std::string& display) {
    const std::string text = ReadAll(fromProgram);
    ::close(fromProgram);
    // No text: the pick was given up, and there is nothing to keep.
    if (text.empty())
        ::_exit(0);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        WriteAll(toProgram, &kNoServer, 1);
        ::_exit(1);
    }
    Keeper keeper(connection);
    const bool owns = keeper.Own(screenNumber);
    WriteAll(toProgram, owns ? &kOwns : &kRefused, 1);
    ::close(toProgram);
    if (!owns)
        ::_exit(1);
    keeper.Serve(text);
}

// A program run with no shell, its standard input and error /dev/null, its
// output `output` (or /dev/null); in a session of its own where it is to
// outlive the program.
pid_t Spawn(const char* const* argv, int output, bool ownSession) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (ownSession)
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, &attributes, const_cast<char* const*>(argv),
                       environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Whether a Wayland program reads the text from the clipboard, as wl-paste
// does; nothing where wl-paste cannot be run.
std::optional<bool> WaylandReads(std::string_view text) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    const char* const argv[] = {"wl-paste", "--no-newline", nullptr};
    const pid_t pid = Spawn(argv, out[1], false);
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string read;
    std::array<char, 256> buffer;
    pollfd ready{out[0], POLLIN, 0};
    while (read.size() <= text.size() && ::poll(&ready, 1, kWaylandReadMilliseconds) == 1) {
        const ssize_t got = ::read(out[0], buffer.data(), buffer.size());
        if (got <= 0)
            break;
        read.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 127: no wl-paste to run.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return std::nullopt;
    return read == text;
}

// wl-copy holding the text in the foreground of a session of its own, so
// that it is the one process left, until another program copies; -1 where
// it cannot be run.
pid_t SpawnWlCopy(std::string_view text) {
    const std::string copied(text);
    const char* const argv[] = {"wl-copy", "--foreground", "--", copied.c_str(), nullptr};
    return Spawn(argv, -1, true);
}

}  // namespace

ClipboardKeeper::ClipboardKeeper(std::string_view x11Display) : m_display(x11Display) {
    if (m_display.empty())
        return;
    int toKeeper[2];
    int fromKeeper[2];
    if (::pipe2(toKeeper, O_CLOEXEC) != 0)
        return;
    if (::pipe2(fromKeeper, O_CLOEXEC) != 0) {
        ::close(toKeeper[0]);
        ::close(toKeeper[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(toKeeper[1]);
        ::close(fromKeeper[0]);
        // Out of the terminal's session, so that closing it does not end the
        // keeper, and holding none of the program's output.
        ::setsid();
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd)
            ::dup2(null, fd);
        if (null > 2)
            ::close(null);
        RunKeeper(toKeeper[0], fromKeeper[1], m_display);
    }
    ::close(toKeeper[0]);
    ::close(fromKeeper[1]);
    if (m_pid < 0) {
        ::close(toKeeper[1]);
        ::close(fromKeeper[0]);
        return;
    }
    m_toKeeper = toKeeper[1];
    m_fromKeeper = fromKeeper[0];
}

ClipboardKeeper::~ClipboardKeeper() {
    // Handed nothing, the keeper ends at once, and is waited for.
    if (m_toKeeper >= 0) {
        CloseFd(m_toKeeper);
        CloseFd(m_fromKeeper);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool ClipboardKeeper::Keep(std::string_view text, std::string& why) {
    const bool onX11 = KeepOnX11(text, why);
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland)
        return onX11;
    // A Wayland compositor hands the clipboard of an X11 program on to its
    // Wayland programs, or not: KWin does only while an X11 window has the
    // keyboard, which a pick with no window of its own leaves to another.
    // Where wl-paste cannot tell, the X11 clipboard is what there is.
    // The compositor takes a moment to hand it on.
    for (int tries = 0; onX11 && tries < kBridgeTries; ++tries) {
        const std::optional<bool> read = WaylandReads(text);
        if (!read || *read)
            return true;
        ::usleep(kWaylandPauseMicroseconds);
    }
    const pid_t wlCopy = SpawnWlCopy(text);
    bool taken = false;
    for (int tries = 0; wlCopy >= 0 && tries < kWaylandTries && !taken; ++tries) {
        taken = WaylandReads(text).value_or(true);
        if (!taken)
            ::usleep(kWaylandPauseMicroseconds);
    }
    if (taken) {
        // wl-copy keeps it now; a keeper on X11 beside it would be left
        // running where the desktop hands the Wayland clipboard on to X11
        // only for an X11 window with the keyboard.
        if (onX11) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        return true;
    }
    // Given up, it must not take the clipboard later after all. The keeper
    // on X11 stays: X11 programs read the code from it.
    if (wlCopy >= 0) {
        ::kill(wlCopy, SIGTERM);
        ::waitpid(wlCopy, nullptr, 0);
    }
    const std::string_view copy =
        wlCopy < 0 ? "wl-copy (wl-clipboard) cannot be run" : "wl-copy did not take the clipboard";
    why = onX11 ? "wl-paste does not read it back from the X11 clipboard here, and " +
                      std::string(copy) + "; X11 programs read it"
                : why + ", and " + std::string(copy);
    return false;
}

bool ClipboardKeeper::KeepOnX11(std::string_view text, std::string& why) {
    if (m_pid < 0 || m_toKeeper < 0) {
        why = m_display.empty() ? "there is no X11 display to keep it on"
                                : "no process could be started to keep it";
        return false;
    }
    const bool handed = !text.empty() && WriteAll(m_toKeeper, text.data(), text.size());
    CloseFd(m_toKeeper);
    char answer = 0;
    pollfd ready{m_fromKeeper, POLLIN, 0};
    const bool answered = handed && ::poll(&ready, 1, kAnswerMilliseconds) == 1 &&
                          ::read(m_fromKeeper, &answer, 1) == 1;
    CloseFd(m_fromKeeper);
    if (answered && answer == kOwns)
        return true;
    // Nothing of the program is left behind.
    if (!answered)
        ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    why = !answered             ? "the process keeping it did not answer"
          : answer == kNoServer ? "the X server " + m_display + " cannot be reached"
                                : "the X server gave the clipboard to another program";
    return false;
}

}  // namespace platform
