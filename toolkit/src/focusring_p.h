// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// A focus seen where the style draws none (toolkit-internal): Qt's styles
// show nothing on a scroll bar that has the keyboard focus, so a keyboard
// user could not tell which slide Up and Down move.

class QWidget;

namespace tk::detail {

// Rings the widget's edges, inside them, while it has the focus.
void ShowFocusRing(QWidget* widget);

}  // namespace tk::detail
