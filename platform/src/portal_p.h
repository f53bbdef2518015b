// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The desktop portal's colour pick, over the session bus (platform-internal).
// The portal shows a picker of its own, the compositor's, over every window,
// Wayland or X11; the program hears only the colour taken.

#include <QString>

#include <functional>

#include "integration.h"

namespace platform::portal {

// Whether the portal offers the pick: its Screenshot interface, version 2
// or later. `told` later, also when no portal answers at all.
void ProbeColorPick(std::function<void(bool offered)> told);

// `parentWindow` names the window the picker is for, as the portal reads it
// ("x11:" and the window's id in hex, or empty). A portal that leaves the
// bus, or drops the request without answering it, is told as gone. The
// function returned closes the request (the portal's own Close, as a cancel
// in its picker would) and `answered` then hears nothing more.
std::function<void()> PickColor(const QString& parentWindow,
                                std::function<void(const PortalAnswer&)> answered);

}  // namespace platform::portal
