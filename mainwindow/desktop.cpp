// What a desktop user expects beyond the design: keyboard shortcuts and
// names for screen readers. Nothing here changes what the window does.
#include "frmmain.h"
#include "system.h"

void frmMain::AddDesktopConveniences() {
    AddShortcut("F1", [this] { cmdHelp_Click(); });
    AddShortcut("Ctrl+C", [this] { CopyCodeValue(); });

    Red.SetAccessibleName("Red");
    Grn.SetAccessibleName("Green");
    Blu.SetAccessibleName("Blue");
    // A label's name is its caption, so the value itself is read; the
    // description says which value it is.
    lblR(0).SetAccessibleDescription("Red, decimal");
    lblR(1).SetAccessibleDescription("Red, hexadecimal");
    lblG(0).SetAccessibleDescription("Green, decimal");
    lblG(1).SetAccessibleDescription("Green, hexadecimal");
    lblB(0).SetAccessibleDescription("Blue, decimal");
    lblB(1).SetAccessibleDescription("Blue, hexadecimal");
    // On Linux a combo box's name is its text; what it is for goes in the
    // description.
    cmbColorCode.SetAccessibleDescription("Code format");
    cmbInc.SetAccessibleDescription("Slide step");
    txtValue.SetAccessibleName("Colour code");
    cmd(0).SetAccessibleDescription("Tells whether the colour is web safe");
    cmd(1).SetAccessibleDescription("Opens the Help window");
    cmd(2).SetAccessibleDescription("Copies the colour code to the clipboard (Ctrl+C)");
    cmd(3).SetAccessibleDescription("Keeps the window above all others, or not");
    cmdHelp.SetAccessibleName("Help");
    cmdHelp.SetAccessibleDescription("Opens the Help window (F1)");
}
