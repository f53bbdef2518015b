// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Drags in a form's terms (toolkit-internal): the form's DragOver and
// DragDrop events, and a control that is dragged out.

#include <functional>

#include "dragdrop.h"
#include "integration.h"

class QObject;
class QWidget;

namespace tk {
class Form;
}

namespace tk::detail {

// What another program handed over, by a drag or through the clipboard, in
// the form's terms: an empty text is none, and so is an invalid colour.
DragData HandedOver(const platform::SelectionContents& held);

// Does nothing for a form that does not handle DragDrop.
void SetUpDrops(Form& form);

// Dragging with the left button in `area` drags what `data` gives, from
// `source`, while `active` says so; the watcher is owned by `owner`.
void MakeDragSource(QObject* owner, QWidget* area, QWidget* source, std::function<bool()> active,
                    std::function<DragData()> data);

}  // namespace tk::detail
