// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Picking a colour from anywhere on the screen: over the program's own
// windows, other programs' and the desktop alike.

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

struct PickHandlers {
    // The colour under the pointer while it moves: when the pick starts and
    // after every move of the pointer, wherever it is on the screen. Only
    // where the program reads the screen itself; the desktop portal's
    // picker shows its own.
    std::function<void(const QColor&)> moved;
    // The code of a colour, which the loupe beside the pointer shows.
    std::function<QString(const QColor&)> describe;
    // The end: the colour taken by a left click, Enter or Space; nothing
    // when given up by Esc, a right click, the grab being lost or the
    // portal's picker being cancelled.
    std::function<void(std::optional<QColor>)> ended;
};

// Starts a pick for the window and returns at once; false, and nothing
// happens, when a pick of the program's own runs already or none can work
// here.
//
// Where the screen is a Wayland compositor's and the desktop portal offers
// its colour pick, the portal's picker takes the colour, and the program
// stays free meanwhile. A pick asked for while the portal's still waits
// closes that request, ends the first pick as given up, and asks the portal
// again. A portal that goes away during the pick (leaves the session bus,
// or drops its request unanswered) ends it with a beep and a sentence, as a
// failed one. Elsewhere on X11 the program reads the screen
// itself: until the pick ends the pointer is a crosshair with a loupe
// beside it, and the pointer and the keyboard are the pick's alone, so
// that no control of any window and no shortcut sees them. The arrow keys
// move the pointer by a pixel, by ten with Shift. The colour read is the
// screen's own pixel under the pointer, also where the windows are
// scaled. Where the screen turns out unreadable, the pick ends at once
// with a beep and a sentence on standard error, and the portal is asked
// where there is one. However a pick ends, the window has the pointer and
// the keyboard back and is the active window. A window that goes away ends
// its pick without a word.
bool PickScreenColor(QWidget& window, PickHandlers handlers);

}  // namespace platform
