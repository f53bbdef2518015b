// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Ctrl+C and Ctrl+V in text widgets (toolkit-internal). With a selection
// the user made a widget copies it, as usual; with none, or with one that
// came by itself with the focus, the form's own copy shortcut runs. A
// selector's edit part leaves Ctrl+V to the form's own paste shortcut when
// there is one, since nothing is ever read from what is typed there;
// without one it pastes as usual.

class QWidget;

namespace tk::detail {

// A combo box and its edit part share one watch: the combo box takes the
// focus and the keys, the edit part holds the text.
void LetCopyPassWithoutSelection(QWidget* textWidget, QWidget* editPart = nullptr);
void LetPastePass(QWidget* editPart);

}  // namespace tk::detail
