// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string_view>
#include <unistd.h>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>

#include "platformchoice_p.h"

namespace platform {

PlatformChoice ChoosePlatform(const StartSituation& situation) {
    using Platform = PlatformChoice::Platform;
    if (situation.platformNamed)
        return {Platform::AsNamed, {}};
    if (situation.x11Named)
        return {Platform::X11, {}};
    if (!situation.displaySet) {
        if (situation.waylandDisplaySet)
            return {Platform::Wayland, kOnWayland};
        return {Platform::NoDisplay, kNoDisplay};
    }
    // Both: X11 keeps the window centred and above the others where asked,
    // unless the Wayland screen is scaled and Qt can draw on it itself.
    if (situation.waylandDisplaySet && situation.waylandPlugin && situation.waylandScale) {
        const std::optional<int> scale = situation.waylandScale();
        if (scale && *scale > 1)
            return {Platform::Wayland, kOnScaledWayland};
    }
    return {Platform::X11, {}};
}

std::optional<std::string> WaylandSocketPath() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display)
        return std::nullopt;
    if (display[0] == '/')
        return std::string(display);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return std::nullopt;
    return std::string(runtime) + "/" + display;
}

namespace {

// Just enough of the Wayland wire protocol to read the outputs' scales:
// messages of 32-bit words in the host's order, an object id, then the
// size in bytes (header included) in the high half and the opcode in the
// low half of the second word.
class WaylandWire {
public:
    explicit WaylandWire(int fd) : m_fd(fd) {}

    bool Send(std::uint32_t object, std::uint16_t opcode, const std::vector<std::uint32_t>& args) {
        std::vector<std::uint32_t> message{object, 0};
        message.insert(message.end(), args.begin(), args.end());
        const auto bytes = static_cast<std::uint32_t>(message.size() * 4);
        message[1] = (bytes << 16) | opcode;
        const char* data = reinterpret_cast<const char*>(message.data());
        std::size_t left = bytes;
        while (left > 0) {
            const ssize_t sent = ::send(m_fd, data, left, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            left -= static_cast<std::size_t>(sent);
        }
        return true;
    }

    struct Event {
        std::uint32_t object;
        std::uint16_t opcode;
        std::vector<std::uint32_t> args;
    };

    // The next whole event, waiting at most until the deadline.
    std::optional<Event> Next(std::chrono::steady_clock::time_point deadline) {
        while (true) {
            if (m_buffer.size() >= 8) {
                std::uint32_t header[2];
                std::memcpy(header, m_buffer.data(), 8);
                const std::size_t size = header[1] >> 16;
                if (size < 8 || size % 4 != 0)
                    return std::nullopt;
                if (m_buffer.size() >= size) {
                    Event event{header[0], static_cast<std::uint16_t>(header[1] & 0xffff), {}};
                    for (std::size_t at = 8; at < size; at += 4) {
                        std::uint32_t word;
                        std::memcpy(&word, m_buffer.data() + at, 4);
                        event.args.push_back(word);
                    }
                    m_buffer.erase(m_buffer.begin(),
                                   m_buffer.begin() + static_cast<std::ptrdiff_t>(size));
                    return event;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd readable{m_fd, POLLIN, 0};
            if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char data[4096];
            const ssize_t got = ::recv(m_fd, data, sizeof data, 0);
            if (got <= 0)
                return std::nullopt;
            m_buffer.insert(m_buffer.end(), data, data + got);
        }
    }

private:
    int m_fd;
    std::vector<char> m_buffer;
};

// A string argument: its length with the closing NUL, then its bytes
// padded to whole words.
void AppendString(std::vector<std::uint32_t>& args, std::string_view text) {
    args.push_back(static_cast<std::uint32_t>(text.size() + 1));
    for (std::size_t at = 0; at <= text.size(); at += 4) {
        char word[4] = {};
        text.substr(at, 4).copy(word, 4);
        std::uint32_t packed;
        std::memcpy(&packed, word, 4);
        args.push_back(packed);
    }
}

// The string at the start of an event's arguments, and the words after it.
std::optional<std::string> StringAt(const std::vector<std::uint32_t>& args, std::size_t at,
                                    std::size_t& after) {
    if (at >= args.size())
        return std::nullopt;
    const std::size_t length = args[at];
    const std::size_t words = (length + 3) / 4;
    if (length == 0 || at + 1 + words > args.size())
        return std::nullopt;
    const char* bytes = reinterpret_cast<const char*>(&args[at + 1]);
    after = at + 1 + words;
    return std::string(bytes, length - 1);
}

constexpr std::uint32_t kDisplay = 1;
constexpr std::uint16_t kDisplaySync = 0;
constexpr std::uint16_t kDisplayGetRegistry = 1;
constexpr std::uint16_t kDisplayError = 0;
constexpr std::uint16_t kRegistryBind = 0;
constexpr std::uint16_t kRegistryGlobal = 0;
constexpr std::uint16_t kCallbackDone = 0;
constexpr std::uint16_t kOutputScale = 3;
// wl_output tells its scale from version 2.
constexpr std::uint32_t kOutputVersion = 2;

// Waits for a sync's callback, handing every other event to `seen`; false
// where the compositor breaks off, reports an error or takes too long.
template <typename Seen>
bool Roundtrip(WaylandWire& wire, std::uint32_t callback,
               std::chrono::steady_clock::time_point deadline, Seen seen) {
    if (!wire.Send(kDisplay, kDisplaySync, {callback}))
        return false;
    while (const std::optional<WaylandWire::Event> event = wire.Next(deadline)) {
        if (event->object == kDisplay && event->opcode == kDisplayError)
            return false;
        if (event->object == callback && event->opcode == kCallbackDone)
            return true;
        seen(*event);
    }
    return false;
}

}  // namespace

std::optional<int> LargestWaylandScale(const std::string& socketPath,
                                       std::chrono::milliseconds timeout) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    WaylandWire wire(fd);
    std::uint32_t nextId = 2;
    const std::uint32_t registry = nextId++;
    if (!wire.Send(kDisplay, kDisplayGetRegistry, {registry}))
        return std::nullopt;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> outputs;  // name, version
    const bool listed = Roundtrip(wire, nextId++, deadline, [&](const WaylandWire::Event& event) {
        if (event.object != registry || event.opcode != kRegistryGlobal || event.args.empty())
            return;
        std::size_t after = 0;
        const std::optional<std::string> interface = StringAt(event.args, 1, after);
        if (interface == "wl_output" && after < event.args.size())
            outputs.emplace_back(event.args[0], event.args[after]);
    });
    if (!listed)
        return std::nullopt;

    std::map<std::uint32_t, int> scales;  // each bound output's, 1 until told
    for (const auto& [name, version] : outputs) {
        if (version < kOutputVersion)
            continue;
        const std::uint32_t output = nextId++;
        std::vector<std::uint32_t> args{name};
        AppendString(args, "wl_output");
        args.push_back(kOutputVersion);
        args.push_back(output);
        if (!wire.Send(registry, kRegistryBind, args))
            return std::nullopt;
        scales[output] = 1;
    }
    const bool told = Roundtrip(wire, nextId++, deadline, [&](const WaylandWire::Event& event) {
        const auto found = scales.find(event.object);
        if (found != scales.end() && event.opcode == kOutputScale && !event.args.empty())
            found->second = static_cast<int>(static_cast<std::int32_t>(event.args[0]));
    });
    if (!told)
        return std::nullopt;
    int largest = 1;
    for (const auto& [output, scale] : scales)
        largest = std::max(largest, scale);
    return largest;
}

}  // namespace platform
