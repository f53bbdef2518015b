// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Reading the text another program holds on the clipboard or in the
// selection (X11's PRIMARY, what was selected last), without stopping the
// program: the program that holds it may be slow, hung or gone.

#include <QString>

#include <functional>
#include <optional>

#include "integration.h"

class QObject;

namespace platform {

// Whether the session has a selection of its own beside the clipboard (X11
// has; Wayland only with its primary-selection protocol). Asked of the
// current integration, as the read is.
bool HasSelection(Selection which);

// How long the program holding a selection may take to hand its text over
// before the read is given up.
constexpr int kSelectionTimeoutMs = 1000;

// Asks for the text and returns at once; `told` gets it later, never before
// returning, unless `context` has gone by then: an empty text where there is
// none, nothing where it could not be read (its holder did not answer in
// time), which is then said on standard error once.
void ReadSelectionText(QObject* context, Selection which,
                       std::function<void(std::optional<QString>)> told);

}  // namespace platform
