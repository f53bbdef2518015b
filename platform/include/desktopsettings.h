// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Whether Qt takes the desktop's settings through its GTK theme plugin.

#include <functional>
#include <span>
#include <string_view>

namespace platform {

// One environment variable's value; empty when it is not set.
using Environment = std::function<std::string_view(const char* name)>;

// True on a desktop for which Qt would load its GTK theme plugin, unless
// the user names a platform theme or a style of their own
// (QT_QPA_PLATFORMTHEME, QT_STYLE_OVERRIDE, or on the command line, as its
// reader has found): what they chose is kept.
bool SkipGtkTheme(const Environment& environment, bool themeOrStyleNamed);

// The desktops for which Qt 6 picks its GTK theme plugin, as Qt names them
// in XDG_CURRENT_DESKTOP, upper case. Copied from what Qt does: a test starts
// Qt on each and sees it load the plugin.
std::span<const std::string_view> GtkDesktops();

// Applies SkipGtkTheme to this process, before the QApplication is made.
void ChooseDesktopSettings(bool themeOrStyleNamed);

}  // namespace platform
