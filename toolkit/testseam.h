// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// For tests only: the Qt objects behind forms, controls and menus, so that
// a test can drive them with real input and read back what Qt shows, and
// stand-ins for the screen and the beep. The program itself never calls any
// of this.

#include <functional>
#include <optional>

#include "control.h"
#include "form.h"
#include "menu.h"
#include "system.h"

class QAction;
class QMenuBar;
class QMimeData;
class QWidget;

namespace tk::testseam {

QWidget* Window(const Form& form);
QWidget* ClientArea(const Form& form);
QMenuBar* MenuBar(Form& form);
QWidget* Widget(const Control& control);
QAction* Action(const Menu& menu);

// Whether the form asks to stay above other windows.
bool TopMost(const Form& form);
// Moves the form's frame to a place on the screen, in pixels.
void MovePixels(Form& form, int x, int y);
// Builds the rest of the form's design and raises its Load, as showing it
// while it is not loaded does.
void RaiseLoad(Form& form);

// Stands in another screen for Screen(); std::nullopt restores the real one.
void OverrideScreen(std::optional<ScreenSize> size);

// A window manager's frame, in pixels, as _NET_FRAME_EXTENTS gives it.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
// Stands in a frame for the one the platform reports around every form, and
// has every open form take it at once; std::nullopt restores the platform's.
void OverrideFrame(std::optional<FrameExtents> frame);

// Stands in a screen to pick colours from: the colour at a point of the
// screen in device-independent pixels. With one in place a pick works on
// any platform, offscreen too; an empty function restores the real screen.
void OverrideScreenPixels(std::function<Colour(int x, int y)> pixelAt);

// Stands in for the system's beep; an empty function restores it.
void OverrideBeep(std::function<void()> beep);

// Sees what each drag out of a control carries, just before the drag runs
// (which the offscreen platform ends at once); empty: no watch.
void WatchDrags(std::function<void(const QMimeData&)> watch);

}  // namespace tk::testseam
