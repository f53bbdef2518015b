// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Reading what another program holds on the clipboard or in the selection
// (X11's PRIMARY, what was selected last), without stopping the program:
// the program that holds it may be slow, hung or gone.

#include <functional>
#include <optional>

#include "integration.h"

class QObject;

namespace platform {

// Whether the session has a selection of its own beside the clipboard (X11
// has; Wayland only with its primary-selection protocol). Asked of the
// current integration, as the read is.
bool HasSelection(Selection which);

// How long the program holding a selection may take to hand it over
// before the read is given up.
constexpr int kSelectionTimeoutMs = 1000;

// Asks for its text, and its colour where it has one, and returns at once;
// `told` gets them later, never before returning, unless `context` has gone
// by then: nothing where the text could not be read (its holder did not
// answer in time), which is then said on standard error once. A colour not
// handed over in time is left out; the text is still told.
void ReadSelection(QObject* context, Selection which,
                   std::function<void(std::optional<SelectionContents>)> told);

}  // namespace platform
