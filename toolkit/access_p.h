// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The toolkit's own way into the Qt objects behind forms, controls and
// menus (toolkit-internal): the windows' code never sees them.

#include <cstdint>

#include "control.h"
#include "form.h"
#include "menu.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tk::detail {

struct Access {
    static QWidget* Window(const Form& form) { return form.window(); }
    static QWidget* ClientArea(const Form& form) { return form.clientArea(); }
    static QMenuBar* MenuBar(Form& form) { return form.menuBar(); }
    static void AddControl(Form& form, Control& control) { form.AddControl(control); }
    static QWidget* Widget(const Control& control) { return control.widget(); }
    static QAction* Action(const Menu& menu) { return menu.m_action; }
    static QMenu* DropDown(const Menu& menu) { return menu.m_dropDown; }
    static Form* FromHandle(std::int32_t handle) { return Form::FromHandle(handle); }
    static void ResyncFrames() { Form::ResyncFrames(); }

    static bool TopMost(const Form& form) { return form.TopMost(); }
    static void SetTopMost(Form& form, bool topMost) { form.SetTopMost(topMost); }
    static void SetOuterSizePixels(Form& form, int width, int height) {
        form.SetOuterSizePixels(width, height);
    }
    static void MovePixels(Form& form, int x, int y) { form.MovePixels(x, y); }
    static void ShowWithoutActivating(Form& form) { form.ShowWithoutActivating(); }
    static void ShowForm(Form& form) { form.ShowForm(); }
    static void RaiseLoad(Form& form) { form.RaiseLoad(); }
};

}  // namespace tk::detail
