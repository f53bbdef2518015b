// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "frmhelp.h"

#include "accessibility.h"
#include "helptopics.h"
#include "keys.h"
#include "modtop.h"

namespace helpabout {
namespace {

tk::FormDesign HelpDesign() {
    return {.caption = "Help",
            .clientWidth = 4095,
            .clientHeight = 2400,
            .border = tk::Border::FixedSingle,
            .startUpPosition = tk::StartUpPosition::WindowsDefault,
            .icon = ":/helpabout/helpabout.ico"};
}

void ShowTopic(tk::Label& title, tk::TextBox& text, const HelpTopic& topic) {
    title.SetCaption(topic.title);
    text.SetText(topic.text);
}

}  // namespace

frmHelp::frmHelp(const MainWindowLink& mainWindow)
    : tk::Form(HelpDesign()),
      txtHelp(*this, {.common = {.place = {120, 300, 3855, 1995}, .tabIndex = 0},
                      .multiLine = true,
                      .verticalScrollBar = true,
                      .locked = true}),
      lblTopic(*this, {.caption = "No Topic Selected",
                       .common = {.place = {780, 60, 2475, 255}, .tabIndex = 1},
                       .alignment = tk::Align::Center}),
      mnuHelp(*this, {.caption = "Select a Topic"}),
      mnuHelpCodes(mnuHelp, {.caption = "Color Code Formats"}),
      mnuHelpCopy(mnuHelp, {.caption = "Copying the Code"}),
      mnuHelpInc(mnuHelp, {.caption = "Slide Increments"}),
      mnuHelpTop(mnuHelp, {.caption = "Top/Normal Position?"}),
      mnuHelpWebSafe(mnuHelp, {.caption = "Web Safe Colors?"}),
      mnuAbout(*this, {.caption = "About"}),
      frmMain(mainWindow.window),
      m_resetPositionButton(mainWindow.resetPositionButton),
      frmAbout(mainWindow.aboutWindow) {
    Load = [this] { Form_Load(); };
    mnuHelpCodes.Click = [this] { mnuHelpCodes_Click(); };
    mnuHelpCopy.Click = [this] { mnuHelpCopy_Click(); };
    mnuHelpInc.Click = [this] { mnuHelpInc_Click(); };
    mnuHelpTop.Click = [this] { mnuHelpTop_Click(); };
    mnuHelpWebSafe.Click = [this] { mnuHelpWebSafe_Click(); };
    mnuAbout.Click = [this] { mnuAbout_Click(); };

    // Beyond the design: read as a dialog whose text box is named by the
    // topic's title, and closed by Escape as by its close box.
    tk::SetWindowRole(*this, tk::WindowRole::Dialog);
    lblTopic.SetLabelFor(txtHelp);
    tk::OnKeys(*this, "Escape", tk::KeysWork::InTheForm, [this] { tk::CloseForm(*this); });
}

void frmHelp::Form_Load() {
    modTop::SetWindowPos(frmMain.hWnd(), modTop::HWND_NOTOPMOST, 0, 0, 320, 280,
                         modTop::SWP_NOMOVE | modTop::SWP_NOACTIVATE | modTop::SWP_SHOWWINDOW);
    m_resetPositionButton();

    const double mainHeight = frmMain.Height();
    const double helpHeight = Height();
    const double mainTop = frmMain.Top();
    SetTop(static_cast<float>(mainHeight / 2.0 + mainTop - helpHeight / 2.0));

    const double mainWidth = frmMain.Width();
    const double helpWidth = Width();
    const double mainLeft = frmMain.Left();
    SetLeft(static_cast<float>(mainWidth / 2.0 + mainLeft - helpWidth / 2.0));

    IntroText();
}

void frmHelp::IntroText() {
    ShowTopic(lblTopic, txtHelp, kIntroTopic);
}
void frmHelp::mnuHelpCodes_Click() {
    ShowTopic(lblTopic, txtHelp, kCodesTopic);
}
void frmHelp::mnuHelpCopy_Click() {
    ShowTopic(lblTopic, txtHelp, kCopyTopic);
}
void frmHelp::mnuHelpInc_Click() {
    ShowTopic(lblTopic, txtHelp, kIncrementsTopic);
}
void frmHelp::mnuHelpTop_Click() {
    ShowTopic(lblTopic, txtHelp, kTopTopic);
}
void frmHelp::mnuHelpWebSafe_Click() {
    ShowTopic(lblTopic, txtHelp, kWebSafeTopic);
}

void frmHelp::mnuAbout_Click() {
    frmAbout.Show();
}

}  // namespace helpabout
