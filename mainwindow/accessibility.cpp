// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// What a desktop user expects beyond the design: names for screen readers,
// colour in (colorin.cpp) and the context menu with the keyboard shortcuts
// (contextmenu.cpp). Nothing here changes what the design's controls do.
#include <string>

#include "frmmain.h"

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
        // A label's name is its caption, so the value itself is read; the
        // description says which value it is.
        channel.labels(0).SetAccessibleDescription(channel.name + ", decimal");
        channel.labels(1).SetAccessibleDescription(channel.name + ", hexadecimal");
    }
    // On Linux a combo box's name is its text; what it is for goes in the
    // description.
    cmbColorCode.SetAccessibleDescription("Code format");
    cmbInc.SetAccessibleDescription("Slide step");
    txtValue.SetAccessibleName("Color code");
    cmd(0).SetAccessibleDescription("Tells whether the color is web safe");
    cmd(1).SetAccessibleDescription("Opens the Help window");
    cmd(2).SetAccessibleDescription("Copies the color code to the clipboard (Ctrl+C)");
    cmd(3).SetAccessibleDescription("Keeps the window above all others, or not");
    cmdHelp.SetAccessibleName("Help");
    cmdHelp.SetAccessibleDescription("Opens the Help window (F1)");
}
