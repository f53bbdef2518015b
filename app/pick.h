// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// tintora --pick: one color picked from the screen, its code printed and
// left on the clipboard, and the end.

#include <string>

#include "commandline.h"

namespace platform {
class ClipboardKeeper;
class Runtime;
}  // namespace platform

// The X server the program is to show on: -display's, else DISPLAY's.
std::string X11DisplayOf(const commandline::Decision& decision);

// Runs the pick in the program's event loop and returns the exit status:
// 0 when a color was taken and its code printed and kept on the
// clipboard, else kStatusFailed.
int PickOneColor(const commandline::Decision& decision, platform::Runtime& runtime,
                 platform::ClipboardKeeper& keeper);
