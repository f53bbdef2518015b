// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Ctrl+C in a text widget (toolkit-internal): with a selection the widget
// copies it, as usual; with none the form's own copy shortcut runs, where
// the widget would copy nothing.

class QWidget;

namespace tk::detail {

void LetCopyPassWithoutSelection(QWidget* textWidget);

}  // namespace tk::detail
