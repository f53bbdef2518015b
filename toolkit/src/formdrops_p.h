// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Drags in a form's terms (toolkit-internal): the form's DragOver and
// DragDrop events, and a control that is dragged out.

#include <QString>

#include <functional>
#include <optional>

#include "dragdrop.h"

class QColor;
class QObject;
class QWidget;

namespace tk {
class Form;
}

namespace tk::detail {

// A text and a colour handed over by another program, by a drag or through
// the clipboard, in the form's terms; an invalid colour is none.
DragData HandedOver(std::optional<QString> text, const QColor& color);

// Does nothing for a form that does not handle DragDrop.
void SetUpDrops(Form& form);

// Dragging with the left button in `area` drags what `data` gives, from
// `source`, while `active` says so; the watcher is owned by `owner`.
void MakeDragSource(QObject* owner, QWidget* area, QWidget* source, std::function<bool()> active,
                    std::function<DragData()> data);

}  // namespace tk::detail
