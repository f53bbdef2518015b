// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The forms' side of the running program, made once the display is there:
// texts at the size the designs were drawn for, and the event loop that
// runs the forms until the last one has closed.

namespace tk {

class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int Run();
};

}  // namespace tk
