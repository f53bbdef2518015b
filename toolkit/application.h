// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The running program: picks the display platform, names the application
// and runs the event loop until the last window has closed.

#include <memory>

class QApplication;

namespace tk {

class Application {
public:
    // Ends the process with a plain sentence on standard error and status 1
    // when there is no display to show windows on.
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int Run();

private:
    std::unique_ptr<QApplication> m_app;
};

// The application's title, which a message box without one shows.
inline constexpr const char* kApplicationTitle = "Tintora";

}  // namespace tk
