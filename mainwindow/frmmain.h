// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// frmMain, Tintora's working window. Three slides mix a colour; the whole
// background takes it at once, the labels above each slide show its channel
// in decimal and hex, and the value box shows the colour's code in the
// chosen format. Four command buttons stay hidden until the pointer is over
// their place, so that nearly the whole window shows the colour.
//
//   frmmain_design.cpp  the design: the window and every control's settings
//   frmmain.cpp         load, centring, unload, channel changes, colour update
//   drawborders.cpp     the boxes around the slides and value area; caption colour
//   selectors.cpp       the format and increment selectors
//   hiddenbuttons.cpp   the hover reveal and the four commands
//   beyonddesign.cpp    the hook for what lies beyond the design: the
//                       screen-reader names, Ctrl+Q, and the two below:
//   colorin.cpp         colour in: a code pasted, a colour or code dropped,
//                       a colour picked from the screen; the value box dragged
//   contextmenu.cpp     the context menu, whose entries carry the shortcuts,
//                       Copy As, and what the desktop does not allow
//
// The channel values live in the controls: each slide is the source, its
// decimal label (index 0) is what the colour update reads back, its hex
// label (index 1) the second view. The stay-on-top state is cmd(3)'s caption.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "controlarray.h"
#include "controls.h"
#include "copyas.h"
#include "form.h"
#include "forminstance.h"
#include "frmabout.h"
#include "frmhelp.h"
#include "menu.h"
#include "system.h"

namespace colorcodes {
struct Channels;
}

class frmMain final : public tk::Form {
public:
    frmMain();

    // --- Controls, as designed -------------------------------------------
    tk::VScrollBar Red;
    tk::VScrollBar Grn;
    tk::VScrollBar Blu;
    tk::ControlArray<tk::Label> lblR;  // (0) decimal, (1) hex
    tk::ControlArray<tk::Label> lblG;
    tk::ControlArray<tk::Label> lblB;
    tk::ControlArray<tk::Label> lblHex;
    tk::ControlArray<tk::Label> lblRGB;
    tk::ComboBox cmbInc;
    tk::ComboBox cmbColorCode;
    tk::Label lblDesc;
    tk::TextBox txtValue;
    tk::ControlArray<tk::CommandButton> cmd;
    tk::CommandButton cmdHelp;

    // --- Window state ----------------------------------------------------
    std::string CodeFormat;
    std::int32_t ColorValue = 0;
    std::int32_t ChannelSum = 0;

    // --- The other windows, one of each for the whole run ----------------
    tk::FormInstance<helpabout::frmAbout> frmAbout;
    tk::FormInstance<helpabout::frmHelp> frmHelp;

    // --- Handlers and procedures -----------------------------------------
    void Form_Load();
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void Red_Change();
    void Red_Scroll();
    void Grn_Change();
    void Grn_Scroll();
    void Blu_Change();
    void Blu_Scroll();

    void ChangeRedValue();
    void ChangeGreenValue();
    void ChangeBlueValue();
    void ShowColorValue();
    void LockTextBoxes();
    void DrawBorders();

    void cmbColorCode_Click();
    void cmbInc_Click();

    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, float x, float y);
    void cmd_MouseMove(std::int16_t Index, std::int16_t Button, std::int16_t Shift, float x,
                       float y);
    void cmd_Click(std::int16_t Index);
    void CheckWebSafe();

    void cmdHelp_Click();

    // The value box's text onto the clipboard, unchanged.
    void CopyCodeValue();
    // The stay-on-top toggle of cmd(3), whose caption is the state.
    void ToggleTopPosition();
    // cmd(3) back to "Top Position", as the Help window's load leaves it.
    void ResetTopPosition();
    // Where the desktop keeps no window above the others, why: cmd(3) then
    // says so and its click only beeps.
    void TopPositionKnown(const std::optional<std::string>& why);

    // --- Beyond the design: the context menu (contextmenu.cpp) ------------
    // Its entries run the commands of the hidden buttons and the keys; the
    // keys are theirs, so the menu shows them.
    tk::Menu mnuContext{*this, {.caption = "Color commands", .visible = false}};
    tk::Menu mnuCopy{mnuContext, {.caption = "Copy Code Value", .shortcut = "Ctrl+C"}};
    // Each entry's caption is the code it copies, made as the menu opens.
    tk::Menu mnuCopyAs{mnuContext, {.caption = "Copy As"}};
    tk::ControlArray<tk::Menu> mnuCopyAsCode{mnuCopyAs, {{}, {}, {}, {}, {}, {}, {}, {}}};
    tk::Menu mnuPaste{mnuContext, {.caption = "Paste Color", .shortcut = "Ctrl+V"}};
    tk::Menu mnuPick{mnuContext, {.caption = "Pick Color from Screen", .shortcut = "Ctrl+Shift+P"}};
    tk::Menu mnuLine1{mnuContext, {.caption = "-"}};
    tk::Menu mnuWebSafe{mnuContext, {.caption = "Web Safe?"}};
    tk::Menu mnuTop{mnuContext, {.caption = "Top Position"}};
    tk::Menu mnuLine2{mnuContext, {.caption = "-"}};
    tk::Menu mnuHelp{mnuContext, {.caption = "Help", .shortcut = "F1"}};

    void Form_ContextMenu(float x, float y);
    // Disables, and says why, what the desktop does not allow.
    void Form_DesktopKnown(const tk::DesktopAbilities& abilities);
    void mnuCopy_Click();
    void mnuCopyAsCode_Click(std::int16_t Index);
    void mnuPaste_Click();
    void mnuPick_Click();
    void mnuWebSafe_Click();
    void mnuTop_Click();
    void mnuHelp_Click();
    // The stay-on-top entry's check follows cmd(3)'s caption.
    void ShowTopPositionChecked();

    // --- Beyond the design: colour in (colorin.cpp) ------------------------
    // Sets the three slides and refreshes each channel, as a slide move does.
    void SetSlides(const colorcodes::Channels& to);
    void PasteColor();
    // What the clipboard (or the selection) held, once handed over; nothing
    // where it was not handed over in time.
    void PasteHeld(const std::optional<tk::DragData>& Held);
    // The colour another program handed over, by a drop or a paste.
    static std::optional<colorcodes::Channels> ColorHandedOver(const tk::DragData& Data);
    // A middle click on the bare background, a label or the value box:
    // the selection pasted as Ctrl+V pastes the clipboard.
    void Form_SelectionPaste();
    void PickColorFromScreen();
    void Form_DragOver(const tk::DragData& Data, bool& Take);
    void Form_DragDrop(const tk::DragData& Data);
    void txtValue_StartDrag(tk::DragData& Data);

private:
    // Why the window cannot be kept above the others here, once known.
    std::optional<std::string> m_noStayOnTop;
    // What the Copy As entries copy, and the names of their formats, made
    // when the menu last opened.
    std::array<colorcodes::CopyAsCode, colorcodes::kCopyAsCount> m_copyAs;

    // The value box's code, without the line break of the design's text.
    std::string ShownCode() const;

    void WireEvents();
    void AddBeyondTheDesign();
    void AddColorIn();
    void AddContextMenu();
};
