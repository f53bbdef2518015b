// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The Qt objects behind forms, controls and menus, so that a test can drive
// them with real input and read back what Qt shows, and the placements the
// toolkit carries out for SetWindowPos.

#include <QColor>
#include <QRect>

#include <vector>

#include "control.h"
#include "form.h"
#include "menu.h"

class QAction;
class QMenuBar;
class QWidget;

namespace testsupport {

QWidget* Window(const tk::Form& form);
QWidget* ClientArea(const tk::Form& form);
QMenuBar* MenuBar(const tk::Form& form);
QWidget* Widget(const tk::Control& control);
QAction* Action(const tk::Menu& menu);

// Whether the form asks to stay above other windows.
bool TopMost(const tk::Form& form);
// Moves the form's frame to a place on the screen, in pixels.
void MovePixels(tk::Form& form, int x, int y);
// Builds the rest of the form's design and raises its Load, as showing it
// while it is not loaded does.
void RaiseLoad(tk::Form& form);

// The boxes the drawing layer keeps, in the order drawn: each one's outer
// rectangle in pixels and its colour.
struct KeptBox {
    QRect outer;
    QColor color;
};
std::vector<KeptBox> KeptBoxes(const tk::Form& form);

// Deletes what was left for later, unloaded forms among it, as the event
// loop does after the event that unloaded them.
void DeleteUnloadedForms();

}  // namespace testsupport
