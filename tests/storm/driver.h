// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The storm's driver and observer: one fresh main window on the offscreen
// platform, the model's actions carried out on it as real input where that
// is practical, and the same observables read back from the real windows.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "forminstance.h"
#include "frmmain.h"
#include "model.h"
#include "widgettest.h"

namespace storm {

class Session {
public:
    // Shows a new main window and puts the pointer and the clipboard where
    // every run starts from.
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ready() const { return m_ready; }
    frmMain& main() { return *m_main; }

    void Apply(const Action& action);
    State Observe();

    // The background as rendered, at two points of bare background, and
    // the left edge of each of the four boxes, or the background there.
    std::vector<Diff> CheckPixels(const State& expected);

    // How often an action could not be done by real input and was done the
    // way that input would have done it.
    int fallbacks() const { return m_fallbacks; }

private:
    void FocusMain();
    void KeepOtherWindowsAside();
    void FocusOn(int target);
    void PressInMain(int target, Qt::Key key, Qt::KeyboardModifiers modifiers);
    void UseContextMenu(const Action& action);
    void DropOnMain(const Action& action);
    void EndPick(int ending);

    tk::FormInstance<frmMain> m_main;
    widgettest::MessageBoxAnswerer m_answerer;
    bool m_ready = false;
    int m_fallbacks = 0;
    int m_beepsBefore = 0;
    std::string m_menuTopEntry;  // read while the context menu was last open
};

}  // namespace storm
