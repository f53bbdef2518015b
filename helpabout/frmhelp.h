// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// frmHelp: explains the program topic by topic. The menu bar picks a topic;
// the label names it and the read-only box holds its text. Loading the
// window takes the main window out of the top layer, resets the main
// window's stay-on-top button, and centres the Help window over it.
//
// It knows the main window only through what the main window hands it.

#include <functional>

#include "controls.h"
#include "form.h"
#include "forminstance.h"
#include "frmabout.h"
#include "menu.h"

namespace helpabout {

// What the Help window needs of the main window.
struct MainWindowLink {
    // Its place, size and handle.
    tk::Form& window;
    // Sets its stay-on-top button back to "Top Position".
    std::function<void()> resetPositionButton;
    tk::FormInstance<frmAbout>& aboutWindow;
};

class frmHelp final : public tk::Form {
public:
    explicit frmHelp(const MainWindowLink& mainWindow);

    tk::TextBox txtHelp;
    tk::Label lblTopic;
    tk::Menu mnuHelp;
    tk::Menu mnuHelpCodes;
    tk::Menu mnuHelpCopy;
    tk::Menu mnuHelpInc;
    tk::Menu mnuHelpTop;
    tk::Menu mnuHelpWebSafe;
    tk::Menu mnuAbout;

    void Form_Load();
    void IntroText();
    void mnuHelpCodes_Click();
    void mnuHelpCopy_Click();
    void mnuHelpInc_Click();
    void mnuHelpTop_Click();
    void mnuHelpWebSafe_Click();
    void mnuAbout_Click();

private:
    tk::Form& frmMain;
    std::function<void()> m_resetPositionButton;
    tk::FormInstance<helpabout::frmAbout>& frmAbout;
};

}  // namespace helpabout
