// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Drags out of a control and drops onto a form (toolkit-internal).

#include <functional>

#include "dragdrop.h"

class QObject;
class QWidget;

namespace tk {
class Form;
}

namespace tk::detail {

// Dragging with the left button in `area` (a widget or its viewport) drags
// what `data` gives, from `source`; while `active` says so, a press and move
// there drags instead of selecting. The watcher is owned by `owner`.
void MakeDragSource(QObject* owner, QWidget* area, QWidget* source, std::function<bool()> active,
                    std::function<DragData()> data);

// Does nothing for a form that does not handle DragDrop.
void SetUpDrops(Form& form);

}  // namespace tk::detail
