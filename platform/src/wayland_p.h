// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What Tintora reads of a Wayland compositor itself, beside Qt's own use of
// the same connection (platform-internal).

#include <functional>
#include <optional>

#include "integration.h"

class QObject;

namespace platform::wayland {

// Reads the selection as selection.h's ReadSelection tells it, with the
// event loop running all the while, where the program runs on Wayland and
// the compositor lets it read the selection without a window of its own
// (the data-control protocol: sway's and KWin's). Elsewhere, and for the
// selection where the compositor has none, `otherwise` runs instead: at
// once, or once the compositor has said what it offers.
void Read(QObject* context, Selection which,
          std::function<void(std::optional<SelectionContents>)> told,
          std::function<void()> otherwise);

}  // namespace platform::wayland
