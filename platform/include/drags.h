// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Drags between programs: out of a widget, and onto a whole window. A
// colour travels as Qt and KDE programs drag colours
// ("application/x-color"), beside a text.

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace platform {

struct Dragged {
    std::optional<QString> text;
    std::optional<QColor> color;
};

// Dragging with the left button in `area` (a widget or its viewport) drags
// what `data` gives, from `source`; while `active` says so, a press and move
// there drags instead of selecting. The watcher is owned by `owner`.
void MakeDragSource(QObject* owner, QWidget* area, QWidget* source, std::function<bool()> active,
                    std::function<Dragged()> data);

// Makes the whole window, its widgets included, one place to drop on:
// `take` says whether what is dragged over it would be taken, `dropped`
// gets what is let go there. A drop copies: the other program keeps it.
void MakeDropTarget(QWidget* window, std::function<bool(const Dragged&)> take,
                    std::function<void(const Dragged&)> dropped);

}  // namespace platform
