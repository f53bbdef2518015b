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

// Why the screen's colours cannot be read on this display, in a sentence
// for a tooltip; nothing when they can (X11, also through XWayland).
std::optional<QString> ScreenPickUnavailable();

struct PickHandlers {
    // The colour under the pointer: when the pick starts, and after every
    // move of the pointer wherever it is on the screen.
    std::function<void(const QColor&)> moved;
    // The end: the colour under the pointer taken by a left click, Enter or
    // Space; nothing when given up by Esc or a right click.
    std::function<void(std::optional<QColor>)> ended;
};

// Starts a pick for the window and returns at once. Until it ends the
// pointer is a crosshair, and the pointer and the keyboard are the pick's
// alone: no control of any window, and no shortcut, sees them. The arrow
// keys move the pointer by a pixel, by ten with Shift. The colour read is
// the screen's own pixel under the pointer, also where the windows are
// scaled. False, and nothing happens, when the screen cannot be read or a
// pick runs already. A window that goes away ends its pick without a word.
bool PickScreenColor(QWidget& window, PickHandlers handlers);

}  // namespace platform
