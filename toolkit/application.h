// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The running program: picks the display platform, names the application
// and runs the event loop until the last window has closed.

#include <memory>
#include <string_view>

class QApplication;

namespace tk {

// Who the program is, handed over by its main: the name is the title of a
// message box given none and the subject of the sentences the toolkit says
// on its behalf.
struct Identity {
    std::string_view name;
    std::string_view version;
    // The desktop file's name without ".desktop", which desktops match the
    // windows to.
    std::string_view desktopFileName;
};

// What the command line has already chosen, as the program read it before
// the toolkit started.
struct DisplayChoice {
    // A platform was named (-platform): Qt takes it, whatever the
    // environment says.
    bool platform = false;
    // An X server was named (-display): X11 is meant, also without DISPLAY.
    bool x11Display = false;
};

class Application {
public:
    // Ends the process with a plain sentence on standard error and status 1
    // when there is no display to show windows on.
    Application(int& argc, char** argv, const Identity& identity, DisplayChoice chosen = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int Run();

private:
    std::unique_ptr<QApplication> m_app;
};

}  // namespace tk
