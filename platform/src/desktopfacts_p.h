// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// How a screen pick goes on the desktop the integration found
// (platform-internal): the one rule the pick, the pick of `tintora --pick`
// and the menu's reasons all follow, so that none can disagree.

#include <QString>

#include <optional>

#include "integration.h"

namespace platform {

struct PickPlan {
    // The desktop portal's picker; the program reading the screen itself
    // under the pointer; or no pick at all.
    enum class Way { Portal, Pointer, None };
    Way way = Way::None;
    // Where the program's own read of the screen is refused after all, the
    // portal is asked instead.
    bool portalIfRefused = false;
    // Why no pick can work here, in a sentence for a tooltip; only with None.
    std::optional<QString> whyNot;
};

PickPlan HowPickGoes(const DesktopFacts& facts);

}  // namespace platform
