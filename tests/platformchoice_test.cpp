// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Which display platform the start chooses, and the Wayland screens' scale
// as a compositor tells it, read from a stand-in compositor on a socket of
// the test's own.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "platformchoice_p.h"

namespace {

using platform::PlatformChoice;
using Platform = PlatformChoice::Platform;

// --- The choice ---------------------------------------------------------------------

struct ChoiceRow {
    const char* name;
    platform::StartSituation situation;
    std::optional<int> scale;  // what the compositor tells
    Platform platform;
    const char* said;  // nullptr: nothing
    bool asksTheScale;
};

void PrintTo(const ChoiceRow& row, std::ostream* os) {
    *os << row.name;
}

platform::StartSituation Situation(bool named, bool x11Named, bool display, bool wayland,
                                   bool plugin) {
    platform::StartSituation situation;
    situation.platformNamed = named;
    situation.x11Named = x11Named;
    situation.displaySet = display;
    situation.waylandDisplaySet = wayland;
    situation.waylandPlugin = plugin;
    return situation;
}

const ChoiceRow kChoiceRows[] = {
    {"NamedPlatformWinsOverAScaledScreen", Situation(true, false, true, true, true), 2,
     Platform::AsNamed, nullptr, false},
    {"NamedPlatformWithoutAnyDisplay",
     Situation(true, false, false, false, false),
     {},
     Platform::AsNamed,
     nullptr,
     false},
    {"NamedXServerWinsOverAScaledScreen", Situation(false, true, true, true, true), 2,
     Platform::X11, nullptr, false},
    {"X11Alone", Situation(false, false, true, false, true), {}, Platform::X11, nullptr, false},
    {"WaylandAtScaleOneKeepsX11", Situation(false, false, true, true, true), 1, Platform::X11,
     nullptr, true},
    {"ScaledWaylandScreenDrawsNatively", Situation(false, false, true, true, true), 2,
     Platform::Wayland, platform::kOnScaledWayland, true},
    {"ScaledWithoutQtsWaylandPluginKeepsX11", Situation(false, false, true, true, false), 2,
     Platform::X11, nullptr, false},
    {"CompositorNotAnsweringKeepsX11", Situation(false, false, true, true, true), std::nullopt,
     Platform::X11, nullptr, true},
    {"WaylandWithoutX11", Situation(false, false, false, true, true), 1, Platform::Wayland,
     platform::kOnWayland, false},
    {"NoDisplayAtAll",
     Situation(false, false, false, false, false),
     {},
     Platform::NoDisplay,
     platform::kNoDisplay,
     false},
};

class Choice : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(Choice, TakesThePlatformThatServesTheDesktop) {
    const ChoiceRow& row = GetParam();
    platform::StartSituation situation = row.situation;
    int asked = 0;
    situation.waylandScale = [&] {
        ++asked;
        return row.scale;
    };
    const PlatformChoice choice = platform::ChoosePlatform(situation);
    EXPECT_EQ(choice.platform, row.platform);
    EXPECT_EQ(choice.said, row.said ? row.said : "");
    // Asking costs a round trip to the compositor: only where it decides.
    EXPECT_EQ(asked, row.asksTheScale ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, Choice, ::testing::ValuesIn(kChoiceRows),
                         [](const auto& test) { return std::string(test.param.name); });

// --- The scale, from a stand-in compositor ---------------------------------------------

struct Output {
    std::uint32_t version;
    std::int32_t scale;
};

enum class Behaviour { Answers, Silent, Error, Closes };

struct ScaleRow {
    const char* name;
    std::vector<Output> outputs;
    Behaviour behaviour;
    bool byteByByte;  // every event sent a byte at a time
    std::optional<int> told;
};

void PrintTo(const ScaleRow& row, std::ostream* os) {
    *os << row.name;
}

// Speaks the compositor's side of the wire: a registry with a seat and the
// outputs, each output's scale once bound, and every sync answered.
class StandInCompositor {
public:
    explicit StandInCompositor(const ScaleRow& row) : m_row(row) {
        char folder[] = "/tmp/tintora-wayland-XXXXXX";
        m_folder = ::mkdtemp(folder);
        m_path = m_folder + "/wayland-test";
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_listener, 1), 0);
        m_thread = std::thread([this] { Serve(); });
    }

    ~StandInCompositor() {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_client >= 0)
            ::shutdown(m_client, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
        if (m_client >= 0)
            ::close(m_client);
        ::unlink(m_path.c_str());
        ::rmdir(m_folder.c_str());
    }

    const std::string& path() const { return m_path; }
    int boundOutputs() const { return m_bound; }

private:
    void Serve() {
        m_client = ::accept(m_listener, nullptr, nullptr);
        if (m_client < 0)
            return;
        if (m_row.behaviour == Behaviour::Closes) {
            ::shutdown(m_client, SHUT_RDWR);
            return;
        }
        std::vector<std::uint32_t> words;
        std::uint32_t registry = 0;
        int syncs = 0;
        std::vector<std::pair<std::uint32_t, std::size_t>> bound;  // id, output
        while (true) {
            std::uint32_t header[2];
            if (!Read(header, 8))
                return;
            const std::size_t size = header[1] >> 16;
            const auto opcode = static_cast<std::uint16_t>(header[1] & 0xffff);
            std::vector<std::uint32_t> args((size - 8) / 4);
            if (!args.empty() && !Read(args.data(), size - 8))
                return;
            if (header[0] == 1 && opcode == 1) {
                registry = args.at(0);
            } else if (header[0] == registry && opcode == 0) {
                // bind: name, interface, version, id
                ++m_bound;
                bound.emplace_back(args.back(), args.at(0) - 100);
            } else if (header[0] == 1 && opcode == 0) {
                if (m_row.behaviour == Behaviour::Silent)
                    continue;
                if (m_row.behaviour == Behaviour::Error) {
                    Send(1, 0, {1, 3, 4, Word("oop")});
                    continue;
                }
                if (++syncs == 1) {
                    Send(registry, 0, Global(1, "wl_seat", 7));
                    for (std::size_t i = 0; i < m_row.outputs.size(); ++i)
                        Send(registry, 0,
                             Global(static_cast<std::uint32_t>(100 + i), "wl_output",
                                    m_row.outputs[i].version));
                } else {
                    for (const auto& [id, output] : bound) {
                        Send(id, 1, {1, 1024, 768, 60000});  // mode
                        Send(id, 3, {static_cast<std::uint32_t>(m_row.outputs[output].scale)});
                        Send(id, 2, {});  // done
                    }
                }
                Send(args.at(0), 0, {0});  // the callback's done
            }
        }
    }

    static std::uint32_t Word(const char* four) {
        std::uint32_t word = 0;
        std::memcpy(&word, four, std::min<std::size_t>(std::strlen(four) + 1, 4));
        return word;
    }

    static std::vector<std::uint32_t> Global(std::uint32_t name, const std::string& interface,
                                             std::uint32_t version) {
        std::vector<std::uint32_t> args{name, static_cast<std::uint32_t>(interface.size() + 1)};
        for (std::size_t at = 0; at <= interface.size(); at += 4) {
            char word[4] = {};
            interface.copy(word, 4, at);
            std::uint32_t packed;
            std::memcpy(&packed, word, 4);
            args.push_back(packed);
        }
        args.push_back(version);
        return args;
    }

    void Send(std::uint32_t object, std::uint16_t opcode, const std::vector<std::uint32_t>& args) {
        std::vector<std::uint32_t> message{
            object, static_cast<std::uint32_t>((8 + args.size() * 4) << 16) | opcode};
        message.insert(message.end(), args.begin(), args.end());
        const char* bytes = reinterpret_cast<const char*>(message.data());
        const std::size_t length = message.size() * 4;
        if (!m_row.byteByByte) {
            (void)::send(m_client, bytes, length, MSG_NOSIGNAL);
            return;
        }
        for (std::size_t i = 0; i < length; ++i) {
            (void)::send(m_client, bytes + i, 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    bool Read(void* into, std::size_t length) {
        auto* bytes = static_cast<char*>(into);
        while (length > 0) {
            const ssize_t got = ::recv(m_client, bytes, length, 0);
            if (got <= 0)
                return false;
            bytes += got;
            length -= static_cast<std::size_t>(got);
        }
        return true;
    }

    const ScaleRow& m_row;
    std::string m_folder;
    std::string m_path;
    int m_listener = -1;
    int m_client = -1;
    int m_bound = 0;
    std::thread m_thread;
};

const ScaleRow kScaleRows[] = {
    {"NoOutputs", {}, Behaviour::Answers, false, 1},
    {"OneAtScaleOne", {{4, 1}}, Behaviour::Answers, false, 1},
    {"OneAtScaleTwo", {{4, 2}}, Behaviour::Answers, false, 2},
    {"TheLargestOfSeveral", {{2, 1}, {3, 3}, {4, 2}}, Behaviour::Answers, false, 3},
    // Version 1 tells no scale: the output is not bound and counts as 1.
    {"AnOutputTooOldToTell", {{1, 2}}, Behaviour::Answers, false, 1},
    // Regression guard for the reader's buffering: an event split across
    // reads is still read whole.
    {"EventsInPieces", {{4, 2}}, Behaviour::Answers, true, 2},
    {"SilentCompositor", {{4, 2}}, Behaviour::Silent, false, std::nullopt},
    {"ProtocolError", {{4, 2}}, Behaviour::Error, false, std::nullopt},
    {"ClosedAtOnce", {{4, 2}}, Behaviour::Closes, false, std::nullopt},
};

class Scale : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(Scale, IsTheLargestAnOutputTells) {
    const ScaleRow& row = GetParam();
    StandInCompositor compositor(row);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::LargestWaylandScale(compositor.path(), std::chrono::milliseconds(300)),
              row.told);
    // However the compositor behaves, the start waits no longer than that.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    if (row.behaviour == Behaviour::Answers) {
        int expected = 0;
        for (const Output& output : row.outputs)
            expected += output.version >= 2 ? 1 : 0;
        EXPECT_EQ(compositor.boundOutputs(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Scale, ::testing::ValuesIn(kScaleRows),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ScaleSocket, NoCompositorThereIsNothing) {
    EXPECT_EQ(
        platform::LargestWaylandScale("/nonexistent/wayland-0", std::chrono::milliseconds(300)),
        std::nullopt);
}

struct SocketRow {
    const char* name;
    const char* waylandDisplay;  // nullptr: unset
    const char* runtimeDir;
    std::optional<std::string> path;
};

void PrintTo(const SocketRow& row, std::ostream* os) {
    *os << row.name;
}

const SocketRow kSocketRows[] = {
    {"NameInTheRuntimeFolder", "wayland-1", "/run/user/1000",
     std::string("/run/user/1000/wayland-1")},
    {"AbsolutePath", "/tmp/w/wayland-9", "/run/user/1000", std::string("/tmp/w/wayland-9")},
    {"NameWithoutARuntimeFolder", "wayland-1", nullptr, std::nullopt},
    {"NoWaylandDisplay", nullptr, "/run/user/1000", std::nullopt},
};

class Socket : public ::testing::TestWithParam<SocketRow> {};

TEST_P(Socket, IsFoundAsLibwaylandFindsIt) {
    const SocketRow& row = GetParam();
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    set("WAYLAND_DISPLAY", row.waylandDisplay);
    set("XDG_RUNTIME_DIR", row.runtimeDir);
    EXPECT_EQ(platform::WaylandSocketPath(), row.path);
}

INSTANTIATE_TEST_SUITE_P(Rows, Socket, ::testing::ValuesIn(kSocketRows),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
