// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "testseam.h"

#include "access_p.h"

namespace tk::testseam {

QWidget* Window(const Form& form) {
    return detail::Access::Window(form);
}

QWidget* ClientArea(const Form& form) {
    return detail::Access::ClientArea(form);
}

QMenuBar* MenuBar(Form& form) {
    return detail::Access::MenuBar(form);
}

QWidget* Widget(const Control& control) {
    return detail::Access::Widget(control);
}

QAction* Action(const Menu& menu) {
    return detail::Access::Action(menu);
}

bool TopMost(const Form& form) {
    return detail::Access::TopMost(form);
}

void MovePixels(Form& form, int x, int y) {
    detail::Access::MovePixels(form, x, y);
}

void RaiseLoad(Form& form) {
    detail::Access::RaiseLoad(form);
}

}  // namespace tk::testseam
