// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Mouse-move arguments in the program's terms (toolkit-internal).

#include <QMouseEvent>

#include "controls.h"
#include "qtbridge_p.h"

namespace tk::detail {

inline void RaiseMouseMove(const MouseMoveEvent& event, const QMouseEvent& mouse) {
    std::int16_t button = 0;
    if (mouse.buttons() & Qt::LeftButton)
        button |= 1;
    if (mouse.buttons() & Qt::RightButton)
        button |= 2;
    if (mouse.buttons() & Qt::MiddleButton)
        button |= 4;
    std::int16_t shift = 0;
    if (mouse.modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (mouse.modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (mouse.modifiers() & Qt::AltModifier)
        shift |= 4;
    event.Raise(button, shift, ToTwips(mouse.position().x()), ToTwips(mouse.position().y()));
}

}  // namespace tk::detail
