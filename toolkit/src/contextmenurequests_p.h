// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Where a form's context menu is asked for (toolkit-internal): a right click
// on bare background, the Menu key and Shift+F10.

namespace tk {
class Form;
}

namespace tk::detail {

// Does nothing for a form that does not handle ContextMenu.
void SetUpContextMenuRequests(Form& form);

}  // namespace tk::detail
