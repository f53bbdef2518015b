// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// frmAbout: the maker's logo, the version lines, the copyright line and one
// box that shows either the legal notice or the maker's contact lines. The
// box's state is the button's caption: "About Varnholt" while the notice
// shows, "Back" while the contact lines show.

#include "controls.h"
#include "form.h"

namespace helpabout {

class frmAbout final : public tk::Form {
public:
    frmAbout();

    // In stacking order, top first.
    tk::CommandButton cmdAbout;
    tk::Label lblVersion;
    tk::Label Label2;
    tk::Image Image1;
    tk::Label Label1;
    tk::Image imgLogo;
    tk::Label lblCopyright;
    tk::Label lblAbout;

    void Form_Load();
    void cmdAbout_Click();
};

}  // namespace helpabout
