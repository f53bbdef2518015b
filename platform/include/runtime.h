// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The running program's hold on the desktop: it picks the display platform
// and the desktop settings Qt takes, connects to the display, says in one
// plain sentence why it cannot or why it has gone, and owns the
// integration everything else asks of the system.

#include <memory>
#include <string_view>

#include "integration.h"

class QApplication;

namespace platform {

// Who the program is, handed over by its main: the name is the title of a
// message box given none and the subject of the sentences said on its
// behalf.
struct Identity {
    std::string_view name;
    std::string_view version;
    // The desktop file's name without ".desktop", which desktops match the
    // windows to.
    std::string_view desktopFileName;
};

// What the command line has already chosen, as the program read it.
struct StartChoices {
    // A platform was named (-platform): Qt takes it, whatever the
    // environment says.
    bool platform = false;
    // An X server was named (-display): X11 is meant, also without DISPLAY.
    bool x11Display = false;
    // A platform theme or a style was named (-platformtheme, -style): what
    // the user chose is kept.
    bool themeOrStyle = false;
};

class Runtime {
public:
    // Ends the process with a plain sentence on standard error and status 1
    // when there is no display to show windows on. Without an integration
    // of its own, the system's is used.
    Runtime(int& argc, char** argv, const Identity& identity, const StartChoices& chosen = {},
            std::unique_ptr<Integration> integration = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Integration& integration() const { return *m_integration; }

    // Runs the event loop until the last window has closed.
    int Run();

private:
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<Integration> m_integration;
};

}  // namespace platform
