// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// A form's outer geometry: its place is its frame's, its size the client
// area's and the frame's together.
#include <QMenuBar>

#include <algorithm>

#include "formcore_p.h"
#include "formwindow_p.h"
#include "qtbridge_p.h"

namespace tk::detail {
namespace {

// The frame the designs' outer sizes were drawn for: 3 pixels at the sides
// and the bottom, a 22-pixel title bar (the main window's 320 x 280 around
// its 314 x 255).
constexpr QMargins kDesignsFrame(3, 22, 3, 3);

}  // namespace

// Where nothing tells a frame (a compositor that decorates the window
// itself tells Qt nothing, as sway and KWin do, and neither does a display
// without a window manager), an outer size counts the designs' own frame,
// so that the client area stays the design's; that frame stands around the
// window only in the reckoning, places included.
QMargins FormCore::CountedFrame() const {
    return m_frame.isNull() ? kDesignsFrame : m_frame;
}

QMargins FormCore::ReckonedFrame() const {
    return m_frame.isNull() ? kDesignsFrame : QMargins();
}

int FormCore::Left() const {
    return m_window->frameGeometry().x() - ReckonedFrame().left();
}

int FormCore::Top() const {
    return m_window->frameGeometry().y() - ReckonedFrame().top();
}

int FormCore::OuterWidth() const {
    const QMargins frame = CountedFrame();
    return m_window->width() + frame.left() + frame.right();
}

int FormCore::OuterHeight() const {
    const QMargins frame = CountedFrame();
    return m_window->height() + frame.top() + frame.bottom();
}

void FormCore::MoveTo(int x, int y) {
    // A top-level widget's position is its frame's.
    m_window->move(x + ReckonedFrame().left(), y + ReckonedFrame().top());
}

void FormCore::SetOuterSize(int width, int height) {
    m_outerWritten = true;
    m_outer = {width, height};
    ApplyOuterSize();
    RaiseResizeIfChanged();
}

// The design was drawn for one frame; a window manager that draws a larger
// one would otherwise take the difference out of the controls. So an outer
// size gives the client area what is left inside the real frame, but never
// less than the design's client area: the outer size grows instead, and
// Width and Height read what it has become.
void FormCore::ApplyOuterSize() {
    const QSize design = DesignClientSize();
    const QMargins frame = CountedFrame();
    const QSize size(std::max(design.width(), m_outer.width() - frame.left() - frame.right()),
                     std::max(design.height(), m_outer.height() - frame.top() - frame.bottom()));
    if (m_fixed)
        m_window->setFixedSize(size);
    else
        m_window->resize(size);
    LayOut();
}

void FormCore::LayOut() {
    const int width = m_window->width();
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width, m_menuBarHeight);
    m_client->setGeometry(0, m_menuBarHeight, width, m_window->height() - m_menuBarHeight);
}

QSize FormCore::DesignClientSize() const {
    return {std::max(1, ToPixels(m_designWidth)),
            std::max(1, ToPixels(m_designHeight) + m_menuBarHeight)};
}

void FormCore::FrameTold(const QMargins& frame) {
    if (frame == m_frame)
        return;
    // A frame told in place of the reckoned one keeps the window's place.
    const bool wasReckoned = m_frame.isNull() && !frame.isNull();
    const int left = Left();
    const int top = Top();
    m_frame = frame;
    if (wasReckoned)
        MoveTo(left, top);
    if (m_outerWritten) {
        ApplyOuterSize();
    } else {
        // Until the program sets an outer size, the design's client area is
        // what stays.
        m_outer = {OuterWidth(), OuterHeight()};
    }
    // A new frame changes the outer size even where the client area stays.
    RaiseResizeIfChanged();
}

void FormCore::RaiseResizeIfChanged() {
    const QSize outer(OuterWidth(), OuterHeight());
    if (outer == m_reported)
        return;
    m_reported = outer;
    m_form.Resize.Raise();
}

}  // namespace tk::detail
