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

struct PickHandlers {
    // The colour under the pointer while it moves, where the program reads
    // the screen itself: when the pick starts, and after every move of the
    // pointer wherever it is on the screen.
    std::function<void(Color)> moved;
    // The code of a colour, shown in the loupe beside the pointer.
    std::function<std::string(Color)> describe;
    // The end: the colour taken by a left click, Enter or Space; nothing
    // when given up by Esc or a right click, or when the desktop's own
    // picker was cancelled.
    std::function<void(std::optional<Color>)> ended;
};

// Starts a pick for the form and returns at once; false, and nothing
// happens, when a pick of the program's own runs already or none can work
// here.
//
// On a Wayland desktop whose portal offers its colour pick, the desktop's
// own picker takes the colour and the form stays free meanwhile; asked
// again while that picker waits, the first pick ends as given up and the
// desktop is asked anew. A desktop picker that goes away ends the pick with
// a beep and a sentence on standard error. On X11 the
// pointer is a crosshair with a loupe beside it until the pick ends, and
// the pointer and the keyboard are the pick's alone: no control of any
// window, and no shortcut, sees them. The arrow keys move the pointer by a
// pixel, by ten with Shift. The colour read is the screen's own pixel under
// the pointer, also where the windows are scaled. However a pick ends, the
// form's window is the active one again.
bool PickScreenColor(Form& form, PickHandlers handlers);

}  // namespace tk
