// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Which display platform the program starts Qt on (platform-internal).
//
// Through X11 (XWayland inside a Wayland session) the window is centred
// and can be kept above the others; on a scaled Wayland screen, though,
// XWayland either enlarges the window's pixels (coarse at 2, blurred at
// 1.5) or leaves it at half the size of everything else (GNOME without
// Xft.dpi). There Qt draws natively, sharp and at the desktop's size.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// What the start finds, before Qt is asked anything.
struct StartSituation {
    // A platform was named, on the command line or in QT_QPA_PLATFORM.
    bool platformNamed = false;
    // An X server was named on the command line (-display).
    bool x11Named = false;
    bool displaySet = false;         // DISPLAY
    bool waylandDisplaySet = false;  // WAYLAND_DISPLAY
    // Qt's Wayland platform plugin is installed.
    bool waylandPlugin = false;
    // The largest scale of the Wayland screens, asked only where it decides;
    // nothing where the compositor could not be asked.
    std::function<std::optional<int>()> waylandScale;
};

// The sentences said at the start, each behind the program's name.
inline constexpr const char* kNoDisplay =
    " cannot start: no graphical display is available (set DISPLAY to an X server).\n";
inline constexpr const char* kOnWayland =
    ": running on Wayland without X11; window placement and stay-on-top are not available "
    "there.\n";
inline constexpr const char* kOnScaledWayland =
    ": running on Wayland, where the scaled screen shows it sharp; window placement and "
    "stay-on-top are not available there (QT_QPA_PLATFORM=xcb runs it through X11).\n";

struct PlatformChoice {
    enum class Platform { AsNamed, X11, Wayland, NoDisplay };
    Platform platform = Platform::AsNamed;
    // What is said on standard error, behind the program's name; empty for
    // nothing.
    std::string said;
};

PlatformChoice ChoosePlatform(const StartSituation& situation);

// The largest integer scale among the outputs of the Wayland compositor at
// `socketPath` (a fractional scale is told rounded up), 1 where none tells
// one; nothing where it does not answer in time or breaks the protocol.
std::optional<int> LargestWaylandScale(const std::string& socketPath,
                                       std::chrono::milliseconds timeout);

// The compositor's socket as libwayland finds it: WAYLAND_DISPLAY, an
// absolute path or a name in XDG_RUNTIME_DIR; nothing without either.
std::optional<std::string> WaylandSocketPath();

}  // namespace platform
