// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Start-up, centring, closing, the channel changes and the colour update.
#include "frmmain.h"

#include <charconv>
#include <string>

#include "colorcodes.h"
#include "system.h"

namespace {

// The decimal labels only ever hold texts written by the channel procedures.
std::int16_t FromDecimalText(const std::string& text) {
    std::int16_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string DecimalText(std::int16_t value) {
    return std::to_string(value);
}

}  // namespace

void frmMain::Form_Load() {
    SetWidth(4800);
    SetHeight(4200);
    for (const std::string_view entry : colorcodes::kIncrementTable)
        cmbInc.AddItem(entry);
    int position = 0;
    for (const colorcodes::FormatRow& row : colorcodes::kFormatTable)
        cmbColorCode.AddItem(row.entryText, position++);
    CodeFormat = "Web";
    Red.SetSmallChange(colorcodes::kWebSafeStep);
    Grn.SetSmallChange(colorcodes::kWebSafeStep);
    Blu.SetSmallChange(colorcodes::kWebSafeStep);
    Red.SetLargeChange(colorcodes::kWebSafeStep);
    Grn.SetLargeChange(colorcodes::kWebSafeStep);
    Blu.SetLargeChange(colorcodes::kWebSafeStep);
    LockTextBoxes();
    DrawBorders();
}

void frmMain::Form_Resize() {
    if (Minimized())
        return;
    const tk::ScreenSize screen = tk::Screen();
    // The screen's own place is added: without it a primary screen that
    // does not start at 0, 0 got the window centred on another screen.
    SetTop(screen.top + screen.height / 2 - Height() / 2);
    SetLeft(screen.left + screen.width / 2 - Width() / 2);
}

void frmMain::Form_Unload(int& /*Cancel*/) {
    frmHelp.Unload();
    frmAbout.Unload();
}

void frmMain::Red_Change() {
    ChangeRedValue();
}
void frmMain::Red_Scroll() {
    ChangeRedValue();
}
void frmMain::Grn_Change() {
    ChangeGreenValue();
}
void frmMain::Grn_Scroll() {
    ChangeGreenValue();
}
void frmMain::Blu_Change() {
    ChangeBlueValue();
}
void frmMain::Blu_Scroll() {
    ChangeBlueValue();
}

void frmMain::ChangeRedValue() {
    lblR(0).SetCaption(DecimalText(Red.Value()));
    lblR(1).SetCaption(colorcodes::MakeHexText(Red.Value()));
    ShowColorValue();
    DrawBorders();
}

void frmMain::ChangeGreenValue() {
    lblG(0).SetCaption(DecimalText(Grn.Value()));
    lblG(1).SetCaption(colorcodes::MakeHexText(Grn.Value()));
    ShowColorValue();
    DrawBorders();
}

void frmMain::ChangeBlueValue() {
    lblB(0).SetCaption(DecimalText(Blu.Value()));
    lblB(1).SetCaption(colorcodes::MakeHexText(Blu.Value()));
    ShowColorValue();
    DrawBorders();
}

void frmMain::ShowColorValue() {
    const std::int16_t R = FromDecimalText(lblR(0).Caption());
    const std::int16_t G = FromDecimalText(lblG(0).Caption());
    const std::int16_t B = FromDecimalText(lblB(0).Caption());
    SetBackColor(colorcodes::MakeColorValue(R, G, B));
    ColorValue = BackColor();
    if (const auto code = colorcodes::MakeColorCode(CodeFormat, R, G, B))
        txtValue.SetText(*code);
}

void frmMain::LockTextBoxes() {
    for (tk::Control* control : Controls()) {
        if (control->Kind() == tk::ControlKind::TextBox)
            static_cast<tk::TextBox*>(control)->SetLocked(true);
    }
}
