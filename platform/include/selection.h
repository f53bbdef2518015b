// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Reading what another program holds on the clipboard or in the selection
// (X11's PRIMARY, what was selected last), without stopping the program:
// the program that holds it may be slow, hung or gone.

#include <functional>
#include <optional>

#include "integration.h"

class QDropEvent;
class QObject;
class QWidget;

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

// Reads what a drag over `target`, a window of the program, carries, as it
// enters (`entered`, its first event): the program dragging may stop
// answering later, and once its drop is over it may let go of what it
// dragged. `told` hears once: at once, before returning, where the drag's
// data is at hand (a drag out of the program itself; off X11, what Qt reads
// itself); otherwise later, unless `target` has gone by then, nothing where
// the program dragging did not hand its text over within
// kSelectionTimeoutMs. Nothing is said on standard error: a drag may pass
// over the window and never be dropped.
void ReadDragged(QWidget& target, const QDropEvent& entered,
                 std::function<void(std::optional<SelectionContents>)> told);

// Says, once a run, that a drop was given up since the program it came
// from did not hand it over in time.
void SayDragNotHandedOver();

}  // namespace platform
