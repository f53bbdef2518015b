// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The context menu, beyond the design: a right click on bare background,
// the Menu key or Shift+F10 opens it. Each entry runs the command of its
// hidden button or key, and the keys are the entries' own.
#include <string>

#include "frmmain.h"
#include "pick.h"

void frmMain::AddContextMenu() {
    ContextMenu = [this](float x, float y) { Form_ContextMenu(x, y); };
    mnuCopy.Click = [this] { mnuCopy_Click(); };
    mnuPaste.Click = [this] { mnuPaste_Click(); };
    mnuPick.Click = [this] { mnuPick_Click(); };
    mnuWebSafe.Click = [this] { mnuWebSafe_Click(); };
    mnuTop.Click = [this] { mnuTop_Click(); };
    mnuHelp.Click = [this] { mnuHelp_Click(); };
    if (const std::optional<std::string> why = tk::ScreenPickUnavailable()) {
        mnuPick.SetEnabled(false);
        mnuPick.SetToolTipText(*why);
        // A tooltip is not read out; the menu's description is.
        mnuContext.SetAccessibleDescription("Pick Color from Screen: " + *why);
    }
}

void frmMain::Form_ContextMenu(float x, float y) {
    // The stay-on-top entry reads as cmd(3) does, which the Help window may
    // have reset since the menu was last open.
    mnuTop.SetCaption(cmd(3).Caption());
    PopupMenu(mnuContext, x, y);
}

void frmMain::mnuCopy_Click() {
    CopyCodeValue();
}

void frmMain::mnuPaste_Click() {
    PasteColor();
}

void frmMain::mnuPick_Click() {
    PickColorFromScreen();
}

void frmMain::mnuWebSafe_Click() {
    CheckWebSafe();
}

void frmMain::mnuTop_Click() {
    ToggleTopPosition();
}

void frmMain::mnuHelp_Click() {
    cmdHelp_Click();
}
