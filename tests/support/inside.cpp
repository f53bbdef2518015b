// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "inside.h"

#include <QCoreApplication>
#include <QEvent>

#include "formcore_p.h"
#include "formwindow_p.h"

namespace testsupport {

using tk::detail::CoreOf;

QWidget* Window(const tk::Form& form) {
    return CoreOf(form).window();
}

QWidget* ClientArea(const tk::Form& form) {
    return CoreOf(form).clientArea();
}

QMenuBar* MenuBar(const tk::Form& form) {
    return CoreOf(form).menuBar();
}

QWidget* Widget(const tk::Control& control) {
    return tk::detail::WidgetOf(control);
}

QAction* Action(const tk::Menu& menu) {
    return tk::detail::ActionOf(menu);
}

bool TopMost(const tk::Form& form) {
    return CoreOf(form).TopMost();
}

void MovePixels(tk::Form& form, int x, int y) {
    CoreOf(form).MoveTo(x, y);
}

void RaiseLoad(tk::Form& form) {
    CoreOf(form).RaiseLoad();
}

std::vector<KeptBox> KeptBoxes(const tk::Form& form) {
    std::vector<KeptBox> kept;
    for (const tk::detail::DrawnBox& box : CoreOf(form).layer()->boxes)
        kept.push_back({box.outer, box.color});
    return kept;
}

void DeleteUnloadedForms() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testsupport
