// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The form's SelectionPaste: a middle click where X11 programs paste the
// selection (toolkit-internal).

namespace tk {
class Form;
}

namespace tk::detail {

// Does nothing for a form that does not handle SelectionPaste.
void SetUpSelectionPastes(Form& form);

}  // namespace tk::detail
