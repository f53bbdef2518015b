// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Tintora: mix a color with three slides and copy its code.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "application.h"
#include "clipboardkeeper.h"
#include "colorcodes.h"
#include "commandline.h"
#include "forminstance.h"
#include "frmmain.h"
#include "pick.h"
#include "runtime.h"
#include "tintora_version.h"

int main(int argc, char** argv) {
    // Before the display is looked for: --help and --version need none.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const commandline::Decision decision = commandline::Read(args);
    switch (decision.outcome) {
    case commandline::Outcome::Help:
        std::fputs(commandline::Help().c_str(), stdout);
        return 0;
    case commandline::Outcome::Version:
        std::fputs(commandline::Version().c_str(), stdout);
        return 0;
    case commandline::Outcome::Refuse:
        std::fprintf(stderr, "%s\n", decision.refusal.c_str());
        return commandline::kStatusRefused;
    case commandline::Outcome::Convert:
        // Needs no display: Qt is never started. C++'s streams need not wait
        // for C's, which makes reading a long list several times faster.
        std::ios::sync_with_stdio(false);
        return commandline::Convert(decision, std::cin, std::cout, std::cerr);
    case commandline::Outcome::Pick:
    case commandline::Outcome::Start:
        break;
    }

    // Made while the program has one thread: it is a fork of it.
    std::optional<platform::ClipboardKeeper> keeper;
    if (decision.outcome == commandline::Outcome::Pick)
        keeper.emplace(X11DisplayOf(decision));
    // The pick shows no window, so a scaled Wayland screen has nothing to
    // show sharp: where there is an X server, the pick and its keeper are
    // both on X11, and the portal is given an X11 window it knows.
    const bool x11 = decision.displayGiven || (keeper && !X11DisplayOf(decision).empty());

    platform::Runtime runtime(argc, argv,
                              {.name = tintora::kName,
                               .version = tintora::kVersion,
                               .desktopFileName = tintora::kDesktopFileName},
                              {.platform = decision.platformGiven,
                               .x11Display = x11,
                               .themeOrStyle = decision.themeOrStyleGiven});
    if (keeper)
        return PickOneColor(decision, runtime, *keeper);
    tk::Application app;
    tk::FormInstance<frmMain> mainWindow;
    mainWindow.Show();
    // As a paste right after the start would leave it.
    if (decision.startColor)
        mainWindow->SetSlides(*decision.startColor);
    return app.Run();
}
