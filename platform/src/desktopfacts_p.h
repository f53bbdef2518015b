// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What the desktop was found to let a window do (platform-internal): the
// window's screen pick goes the way it allows.

#include <optional>

#include "integration.h"

class QObject;

namespace platform {

// Nothing until the desktop has been asked for the window.
std::optional<DesktopFacts> DesktopFactsFor(const QObject* window);

}  // namespace platform
