// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// What a desktop user expects beyond the design: names for screen readers,
// results said to them, Ctrl+Q, colour in (colorin.cpp) and the context menu
// with the keyboard shortcuts (contextmenu.cpp). Nothing here changes what
// the design's controls do.
#include <string>

#include "accessibility.h"
#include "frmmain.h"
#include "keys.h"

void frmMain::AddBeyondTheDesign() {
    AddColorIn();
    AddContextMenu();

    struct Channel {
        tk::VScrollBar& slide;
        tk::ControlArray<tk::Label>& labels;
        std::string name;
    };
    for (const Channel& channel :
         {Channel{Red, lblR, "Red"}, Channel{Grn, lblG, "Green"}, Channel{Blu, lblB, "Blue"}}) {
        channel.slide.SetAccessibleName(channel.name);
        // Named for what they show; the value is their text, which a
        // screen reader reads after the name.
        channel.labels(0).SetAccessibleName(channel.name + ", decimal");
        channel.labels(1).SetAccessibleName(channel.name + ", hexadecimal");
    }
    // On Linux a combo box's name is its text; what it is for goes in the
    // description.
    cmbColorCode.SetAccessibleDescription("Code format");
    cmbInc.SetAccessibleDescription("Slide step");
    // The value box is read by the description label beside it, which says
    // the format ("HTML VALUE = #F8F800"); its tooltip stays its description.
    lblDesc.SetLabelFor(txtValue);
    cmd(0).SetAccessibleDescription("Tells whether the color is web safe");
    cmd(1).SetAccessibleDescription("Opens the Help window");
    cmd(2).SetAccessibleDescription("Copies the color code to the clipboard (Ctrl+C)");
    cmd(3).SetAccessibleDescription("Keeps the window above all others, or not");
    cmdHelp.SetAccessibleName("Help");
    cmdHelp.SetAccessibleDescription("Opens the Help window (F1)");

    // Closes the program as closing the main window does, from any of its
    // windows.
    tk::OnKeys(*this, "Ctrl+Q", tk::KeysWork::InEveryFormOfTheRun,
               [this] { tk::CloseForm(*this); });
}

std::string frmMain::ShownCode() const {
    // Only the design's text at start ends in a line break.
    std::string code = txtValue.Text();
    while (!code.empty() && (code.back() == '\n' || code.back() == '\r'))
        code.pop_back();
    return code;
}
