// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Ctrl+C and Ctrl+V in text widgets (toolkit-internal). With a selection a
// widget copies it, as usual; with none the form's own copy shortcut runs,
// where the widget would copy nothing. A selector's edit part leaves Ctrl+V
// to the form's own paste shortcut when there is one, since nothing is ever
// read from what is typed there; without one it pastes as usual.

class QWidget;

namespace tk::detail {

void LetCopyPassWithoutSelection(QWidget* textWidget);
void LetPastePass(QWidget* editPart);

}  // namespace tk::detail
