// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Picking a color from anywhere on the screen: over the program's own
// windows, other programs' and the desktop alike.

#include <functional>
#include <optional>
#include <string>

#include "units.h"

namespace tk {

class Form;

// What platform::PickHandlers is told, in the form's colours and texts.
struct PickHandlers {
    std::function<void(Color)> moved;
    std::function<std::string(Color)> describe;
    std::function<void(std::optional<Color>)> ended;
};

// Starts the platform's screen pick for the form's window and returns at
// once; false, and nothing happens, when a pick of the program's own runs
// already or none can work here. How it goes on each desktop (the portal's
// picker, or the crosshair and its loupe with the pointer and the keyboard
// the pick's alone) is said once, beside platform::PickScreenColor
// (platform/include/screenpick.h). While the colours under the pointer are
// shown, the focus rests on the window, and it goes back to its control
// once the pick ends.
bool PickScreenColor(Form& form, PickHandlers handlers);

}  // namespace tk
