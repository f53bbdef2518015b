// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The screen, the clipboard and the message box.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dragdrop.h"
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

// The clipboard, or X11's selection: the text selected last anywhere.
enum class Selection { Clipboard, Primary };

// Whether the desktop has the selection at all (Wayland may have none).
bool HasSelection(Selection which);

// Asks for what it holds without waiting and returns at once; `told` gets
// it later, unless the form has gone by then, as a drop would carry it: the
// text (empty where there is none) and the colour where a colour program
// holds one beside it; or nothing where the program holding it did not hand
// it over within a second, which is then said on standard error.
void ClipboardRead(Form& form, Selection which,
                   std::function<void(const std::optional<DragData>&)> told);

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
