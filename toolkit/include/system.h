// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The screen, the clipboard and the message box.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "units.h"

namespace tk {

class Form;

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

// What the desktop the program runs on lets it do; where a command cannot
// work, why, in a sentence for its tooltip and for screen readers.
struct DesktopAbilities {
    std::optional<std::string> noScreenPick;
    std::optional<std::string> noStayOnTop;
};

// Asks the desktop once the form's first frame is on the screen, so that
// asking costs the start nothing, and tells `told` what it found, unless
// the form has gone by then.
void WhenDesktopKnown(Form& form, std::function<void(const DesktopAbilities&)> told);

// An OK-only message box without an icon, titled with the application's
// title unless given one; blocks until OK is pressed.
void MsgBox(std::string_view prompt, std::string_view title = {});

}  // namespace tk
