// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What a screen reader is told beyond each control's own name: what kind
// of window a form is, and results said aloud without moving the focus.

#include <string_view>

namespace tk {

class Form;

enum class WindowRole {
    Main,    // a program's own window, read by its title
    Dialog,  // a window opened from another, whose texts are read as it opens
};

// Every form is a main window until told otherwise.
void SetWindowRole(Form& form, WindowRole role);

// Says a text once, as a notification of the form, wherever the focus is.
void Announce(Form& form, std::string_view text);

// For a text that follows something moving, the code under a pointer say:
// only the latest is said, and no sooner than a listener has heard the one
// before, so a quick run of changes is not read out one by one.
void AnnounceWhileMoving(Form& form, std::string_view text);

}  // namespace tk
