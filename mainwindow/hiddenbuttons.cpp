// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The hidden buttons: each shows only while the pointer is over its place,
// and runs its command when clicked.
#include "accessibility.h"
#include "colorcodes.h"
#include "frmmain.h"
#include "modtop.h"
#include "system.h"

namespace {

constexpr std::int32_t kPlacementFlags =
    modTop::SWP_NOMOVE | modTop::SWP_NOACTIVATE | modTop::SWP_SHOWWINDOW;

}  // namespace

void frmMain::Form_MouseMove(std::int16_t /*Button*/, std::int16_t /*Shift*/, float x, float y) {
    const std::int16_t last = cmd.UBound();
    for (std::int16_t i = 0; i <= last; ++i) {
        tk::CommandButton& button = cmd(i);
        const float right = button.Left() + button.Width();
        bool inside = false;
        if (x >= button.Left() && x <= right) {
            const float bottom = button.Top() + button.Height();
            inside = y >= button.Top() && y <= bottom;
        }
        button.SetVisible(inside);
    }
}

void frmMain::cmd_MouseMove(std::int16_t Index, std::int16_t /*Button*/, std::int16_t /*Shift*/,
                            float /*x*/, float /*y*/) {
    const std::int16_t last = cmd.UBound();
    for (std::int16_t i = 0; i <= last; ++i) {
        if (i != Index)
            cmd(i).SetVisible(false);
    }
}

void frmMain::cmd_Click(std::int16_t Index) {
    switch (Index) {
    case 0:
        CheckWebSafe();
        break;
    case 1:
        frmHelp.Show();
        break;
    case 2:
        CopyCodeValue();
        break;
    case 3:
        ToggleTopPosition();
        break;
    default:
        break;
    }
    cmd(Index).SetVisible(false);
}

void frmMain::ToggleTopPosition() {
    // Where no window is kept above, a new caption would claim what the
    // window does not do: the caption, which is the state, stays.
    if (m_noStayOnTop) {
        tk::Beep();
        return;
    }
    if (cmd(3).Caption() == "Top Position") {
        cmd(3).SetCaption("Normal Position");
        modTop::SetWindowPos(hWnd(), modTop::HWND_TOPMOST, 0, 0, 320, 280, kPlacementFlags);
    } else if (cmd(3).Caption() == "Normal Position") {
        cmd(3).SetCaption("Top Position");
        modTop::SetWindowPos(hWnd(), modTop::HWND_NOTOPMOST, 0, 0, 320, 280, kPlacementFlags);
    }
}

void frmMain::TopPositionKnown(const std::optional<std::string>& why) {
    m_noStayOnTop = why;
    if (!why)
        return;
    // Said as the menu's entry says it.
    cmd(3).SetToolTipText(*why);
    cmd(3).SetAccessibleDescription(*why);
}

void frmMain::ResetTopPosition() {
    cmd(3).SetCaption("Top Position");
}

void frmMain::CopyCodeValue() {
    tk::ClipboardSetText(txtValue.Text());
    // Beyond the design: said, since nothing on the screen shows it.
    tk::Announce(*this, "Copied " + ShownCode());
}

void frmMain::CheckWebSafe() {
    if (colorcodes::TestWebSafe(ColorValue))
        tk::MsgBox("Displayed Color should be Web Safe for Most Platforms");
    else
        tk::MsgBox("Displayed Color is not Web Safe for Most Platforms");
}

void frmMain::cmdHelp_Click() {
    frmHelp.Show();
}
