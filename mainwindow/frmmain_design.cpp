// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The main window's design: the window and every control, as laid out.
#include "frmmain.h"

namespace {

using tk::Align;
using tk::Border;
using tk::RGB;

constexpr tk::Color kSilver = RGB(192, 192, 192);

tk::FormDesign MainWindowDesign() {
    return {
        .caption = "Tintora... Made by Varnholt",
        .clientWidth = 4710,
        .clientHeight = 3825,
        .backColor = 0,
        .border = Border::FixedSingle,
        .minButton = false,
        .maxButton = false,
        .startUpPosition = tk::StartUpPosition::Manual,
        .icon = ":/mainwindow/tintora.ico",
        .drawWidth = 2,
    };
}

tk::VScrollBar::Design Slide(float left, int tabIndex) {
    return {.common = {.place = {left, 1800, 375, 1935}, .tabIndex = tabIndex},
            .topValue = 255,
            .bottomValue = 0,
            .value = 0};
}

tk::Label::Design ChannelLabel(const char* caption, float left, float top, int tabIndex,
                               tk::Color back) {
    return {.caption = caption,
            .common = {.place = {left, top, 495, 255}, .tabIndex = tabIndex},
            .backColor = back,
            .border = Border::FixedSingle,
            .alignment = Align::Center};
}

tk::Label::Design CaptionLabel(const char* caption, float left, float top, float width,
                               int tabIndex) {
    return {.caption = caption,
            .common = {.place = {left, top, width, 195}, .tabIndex = tabIndex},
            .foreColor = tk::RGB(255, 255, 255),
            .autoSize = true};
}

tk::ComboBox::Design Selector(const char* text, float left, int tabIndex) {
    return {.text = text,
            .common = {.place = {left, 0, 2360, 315}, .tabIndex = tabIndex},
            .backColor = kSilver};
}

tk::CommandButton::Design HiddenButton(const char* caption, float left, float top, float width,
                                       int tabIndex) {
    return {.caption = caption,
            .common = {.place = {left, top, width, 255}, .tabIndex = tabIndex, .visible = false}};
}

}  // namespace

frmMain::frmMain()
    : tk::Form(MainWindowDesign()),
      Red(*this, Slide(960, 0)),
      Grn(*this, Slide(2160, 1)),
      Blu(*this, Slide(3360, 2)),
      lblR(*this, {ChannelLabel("0", 900, 1440, 3, RGB(255, 128, 128)),
                   ChannelLabel("00", 900, 1080, 6, RGB(255, 128, 128))}),
      lblG(*this, {ChannelLabel("0", 2100, 1440, 4, RGB(128, 255, 128)),
                   ChannelLabel("00", 2100, 1080, 7, RGB(128, 255, 128))}),
      lblB(*this, {ChannelLabel("0", 3300, 1440, 5, RGB(128, 128, 255)),
                   ChannelLabel("00", 3300, 1080, 8, RGB(128, 128, 255))}),
      lblHex(*this,
             {CaptionLabel("HEX", 1560, 1140, 330, 12), CaptionLabel("HEX", 2760, 1140, 330, 13)}),
      lblRGB(*this,
             {CaptionLabel("RGB", 1560, 1500, 345, 14), CaptionLabel("RGB", 2760, 1500, 345, 15)}),
      cmbInc(*this, Selector("Change Slide Increments", 2340, 9)),
      cmbColorCode(*this, Selector("Change Color Code", 0, 17)),
      lblDesc(*this, {.caption = " HTML VALUE =",
                      .common = {.place = {1050, 360, 1350, 255},
                                 .tabIndex = 18,
                                 .toolTip = "Color Code Format"},
                      .backColor = RGB(255, 255, 255),
                      .alignment = Align::Left}),
      txtValue(*this, {.text = "#000000\r\n",
                       .common = {.place = {2400, 360, 1275, 255},
                                  .tabIndex = 19,
                                  .toolTip = "Color Code Value Box"},
                       .multiLine = true,
                       .verticalScrollBar = false,
                       .border = Border::None,
                       .alignment = Align::Right}),
      cmd(*this,
          {HiddenButton("Web Safe?", 30, 360, 975, 10), HiddenButton("Help", 3720, 360, 975, 11),
           HiddenButton("Copy Code Value", 2340, 660, 1395, 16),
           HiddenButton("Top Position", 1020, 660, 1335, 20)}),
      cmdHelp(
          *this,
          {.caption = "?",
           .common = {.place = {4440, 3540, 255, 255}, .tabIndex = 21, .toolTip = "Show Help"}}),
      frmHelp([this] {
          return std::make_unique<helpabout::frmHelp>(
              helpabout::MainWindowLink{*this, [this] { ResetTopPosition(); }, frmAbout});
      }) {
    // Where controls overlap, these lie in front.
    cmbColorCode.BringToFront();
    cmd(3).BringToFront();
    WireEvents();
    AddBeyondTheDesign();
}

void frmMain::WireEvents() {
    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    Unload = [this](int& Cancel) { Form_Unload(Cancel); };
    MouseMove = [this](std::int16_t Button, std::int16_t Shift, float x, float y) {
        Form_MouseMove(Button, Shift, x, y);
    };
    Red.Change = [this] { Red_Change(); };
    Red.Scroll = [this] { Red_Scroll(); };
    Grn.Change = [this] { Grn_Change(); };
    Grn.Scroll = [this] { Grn_Scroll(); };
    Blu.Change = [this] { Blu_Change(); };
    Blu.Scroll = [this] { Blu_Scroll(); };
    cmbColorCode.Click = [this] { cmbColorCode_Click(); };
    cmbInc.Click = [this] { cmbInc_Click(); };
    cmd.Route(&tk::CommandButton::Click, [this](std::int16_t Index) { cmd_Click(Index); });
    cmd.Route(&tk::CommandButton::MouseMove,
              [this](std::int16_t Index, std::int16_t Button, std::int16_t Shift, float x,
                     float y) { cmd_MouseMove(Index, Button, Shift, x, y); });
    cmdHelp.Click = [this] { cmdHelp_Click(); };
}
