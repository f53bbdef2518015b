// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What the desktop was found to let a window do (platform-internal): the
// window's screen pick goes the way it allows.

#include <QString>

#include <optional>

#include "integration.h"

class QObject;

namespace platform {

// Nothing until the desktop has been asked for the window.
std::optional<DesktopFacts> DesktopFactsFor(const QObject* window);

// Keeps what was found with the window, in place of what was before.
void KeepDesktopFacts(QObject& window, const DesktopFacts& facts);

// Why no screen pick can work here, in a sentence for a tooltip; nothing
// where one can.
std::optional<QString> WhyNoScreenPick(const DesktopFacts& facts);

}  // namespace platform
