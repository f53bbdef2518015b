// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// One pick of a color from the screen with no window of the program shown,
// for a command that picks a color and ends: the desktop is asked how it
// lets a program pick, and the pick then goes as the program's own does
// (the loupe on X11, the desktop portal's picker on a Wayland desktop).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct PickOnceHandlers {
    // The code the loupe shows for a color R + 256 * G + 65536 * B.
    std::function<std::string(std::int32_t)> describe;
    // The color taken; nothing when the pick was given up, or could not
    // run here, which has then been said in one sentence on standard error.
    // The event loop ends after it.
    std::function<void(std::optional<std::int32_t>)> ended;
};

// Starts the pick once the event loop runs; `ended` is told later, never
// before returning.
void PickOnce(PickOnceHandlers handlers);

}  // namespace platform
