// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "frmabout.h"

#include "abouttexts.h"
#include "accessibility.h"
#include "keys.h"

namespace helpabout {
namespace {

using tk::Border;

tk::FormDesign AboutDesign() {
    return {.caption = "About Varnholt",
            .clientWidth = 4680,
            .clientHeight = 3195,
            .border = Border::FixedSingle,
            .startUpPosition = tk::StartUpPosition::CenterScreen,
            .icon = ":/helpabout/helpabout.ico"};
}

tk::Label::Design BoxLabel(int tabIndex) {
    return {.caption = "Label3",
            .common = {.place = {240, 1740, 4215, 975}, .tabIndex = tabIndex},
            .backColor = tk::RGB(255, 255, 255),
            .border = Border::FixedSingle,
            .wordWrap = true};
}

}  // namespace

frmAbout::frmAbout()
    : tk::Form(AboutDesign()),
      cmdAbout(*this, {.caption = "About Varnholt",
                       .common = {.place = {2880, 2880, 1695, 255}, .tabIndex = 2}}),
      lblVersion(*this, {.caption = "Label3",
                         .common = {.place = {660, 660, 3495, 735}, .tabIndex = 3},
                         .wordWrap = true}),
      Label2(*this, {.caption = std::string(kCopyrightHolder),
                     .common = {.place = {1200, 1440, 2955, 195}, .tabIndex = 1},
                     .autoSize = true}),
      Image1(*this,
             {.picture = ":/helpabout/copyright.gif", .common = {.place = {960, 1470, 150, 150}}}),
      Label1(*this, {.caption = std::string(kCopyrightWord),
                     .common = {.place = {240, 1440, 660, 195}, .tabIndex = 0},
                     .autoSize = true}),
      imgLogo(*this,
              {.picture = ":/helpabout/logo.gif", .common = {.place = {120, 120, 3885, 555}}}),
      lblCopyright(*this, BoxLabel(5)),
      lblAbout(*this, BoxLabel(4)) {
    // Later controls lie in front in Qt; the design stacks them the other way.
    const std::initializer_list<tk::Control*> bottomToTop{
        &lblCopyright, &imgLogo, &Label1, &Image1, &Label2, &lblVersion, &cmdAbout};
    for (tk::Control* control : bottomToTop)
        control->BringToFront();

    Load = [this] { Form_Load(); };
    cmdAbout.Click = [this] {
        cmdAbout_Click();
        // Beyond the design: the box's new text is said, which a screen
        // reader does not read by itself when a label shows.
        tk::Announce(*this, lblCopyright.Visible() ? lblCopyright.Caption() : lblAbout.Caption());
    };

    // Beyond the design: read as a dialog, and closed by Escape as by its
    // close box.
    tk::SetWindowRole(*this, tk::WindowRole::Dialog);
    tk::OnKeys(*this, "Escape", tk::KeysWork::InTheForm, [this] { tk::CloseForm(*this); });
}

void frmAbout::Form_Load() {
    lblVersion.SetCaption(kVersionText);
    lblCopyright.SetCaption(kLegalNotice);
    lblAbout.SetCaption(kContactLines);
}

void frmAbout::cmdAbout_Click() {
    if (cmdAbout.Caption() == "About Varnholt") {
        cmdAbout.SetCaption("Back");
        lblCopyright.SetVisible(false);
        lblAbout.SetVisible(true);
        return;
    }
    if (cmdAbout.Caption() == "Back") {
        cmdAbout.SetCaption("About Varnholt");
        lblAbout.SetVisible(false);
        lblCopyright.SetVisible(true);
    }
}

}  // namespace helpabout
