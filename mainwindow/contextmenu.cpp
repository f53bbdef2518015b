// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The context menu, beyond the design: a right click on bare background,
// the Menu key or Shift+F10 opens it. Each entry runs the command of its
// hidden button or key, and the keys are the entries' own; Copy As copies
// the colour shown as any of the codes web pages and picture editors take.
#include <cstddef>
#include <string>

#include "accessibility.h"
#include "colorcodes.h"
#include "copyas.h"
#include "frmmain.h"
#include "system.h"

void frmMain::AddContextMenu() {
    ContextMenu = [this](float x, float y) { Form_ContextMenu(x, y); };
    mnuCopy.Click = [this] { mnuCopy_Click(); };
    mnuCopyAsCode.Route(&tk::Menu::Click,
                        [this](std::int16_t Index) { mnuCopyAsCode_Click(Index); });
    mnuPaste.Click = [this] { mnuPaste_Click(); };
    mnuPick.Click = [this] { mnuPick_Click(); };
    mnuWebSafe.Click = [this] { mnuWebSafe_Click(); };
    mnuTop.Click = [this] { mnuTop_Click(); };
    mnuHelp.Click = [this] { mnuHelp_Click(); };
    // What the desktop does not allow is known a moment after the window
    // shows.
    tk::WhenDesktopKnown(
        *this, [this](const tk::DesktopAbilities& abilities) { Form_DesktopKnown(abilities); });
}

void frmMain::Form_DesktopKnown(const tk::DesktopAbilities& abilities) {
    // A tooltip is not read out; the menu's description is.
    std::string description;
    const auto disable = [&description](tk::Menu& entry, const std::string& name,
                                        const std::optional<std::string>& why) {
        entry.SetEnabled(!why);
        entry.SetToolTipText(why.value_or(""));
        if (why)
            description += (description.empty() ? "" : " ") + name + ": " + *why;
    };
    disable(mnuPick, "Pick Color from Screen", abilities.noScreenPick);
    disable(mnuTop, "Top Position", abilities.noStayOnTop);
    TopPositionKnown(abilities.noStayOnTop);
    mnuContext.SetAccessibleDescription(description);
}

void frmMain::Form_ContextMenu(float x, float y) {
    // The stay-on-top entry reads as cmd(3) does, which the Help window may
    // have reset since the menu was last open.
    mnuTop.SetCaption(cmd(3).Caption());
    ShowTopPositionChecked();
    // The codes of the colour shown now, each entry's caption the code it
    // copies; the entry is read out as its format.
    m_copyAs = colorcodes::MakeCopyAsCodes(Red.Value(), Grn.Value(), Blu.Value());
    for (std::int16_t i = 0; i <= mnuCopyAsCode.UBound(); ++i) {
        const colorcodes::CopyAsCode& code = m_copyAs.at(static_cast<std::size_t>(i));
        mnuCopyAsCode(i).SetCaption(code.exact ? code.code : code.code + " (nearest)");
        mnuCopyAsCode(i).SetAccessibleName(code.name);
        mnuCopyAsCode(i).SetAccessibleDescription(code.code);
    }
    PopupMenu(mnuContext, x, y);
}

void frmMain::mnuCopy_Click() {
    CopyCodeValue();
}

void frmMain::mnuCopyAsCode_Click(std::int16_t Index) {
    const colorcodes::CopyAsCode& code = m_copyAs.at(static_cast<std::size_t>(Index));
    tk::ClipboardSetText(code.code);
    tk::Announce(*this, "Copied " + code.name + " " + code.code);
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
    ShowTopPositionChecked();
}

void frmMain::ShowTopPositionChecked() {
    // Checked while the window is kept on top, which cmd(3)'s caption says.
    mnuTop.SetChecked(cmd(3).Caption() == "Normal Position");
}

void frmMain::mnuHelp_Click() {
    cmdHelp_Click();
}
