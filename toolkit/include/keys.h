// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Keys a form takes beyond its controls' and menus' own, and closing a
// form as its close box does.

#include <functional>
#include <string_view>

namespace tk {

class Form;

enum class KeysWork {
    InTheForm,           // while the form is the active window
    InEveryFormOfTheRun  // while any window of the program is active
};

// Runs `run` on the keys ("Escape", "Ctrl+Q"); a control or an open menu
// that uses the keys itself keeps them.
void OnKeys(Form& form, std::string_view keys, KeysWork where, std::function<void()> run);

// Closes the form as the user does with its close box: Unload runs, and
// may cancel.
void CloseForm(Form& form);

}  // namespace tk
