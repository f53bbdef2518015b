// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The screen, the clipboard and the message box.

#include <optional>
#include <string>
#include <string_view>

#include "units.h"

namespace tk {

struct ScreenSize {
    Twips width;
    Twips height;
    // Where its top-left corner stands in the desktop that all the screens
    // make up together.
    Twips left = 0;
    Twips top = 0;
};

// The whole primary screen, task bars included.
ScreenSize Screen();

// Puts plain text on the clipboard.
void ClipboardSetText(std::string_view text);
std::string ClipboardGetText();

// The system's short warning sound.
void Beep();

// An OK-only message box without an icon, titled with the application's
// title unless given one; blocks until OK is pressed.
void MsgBox(std::string_view prompt, std::string_view title = {});

}  // namespace tk
