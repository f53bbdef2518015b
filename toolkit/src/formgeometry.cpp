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

int FormCore::Left() const {
    return m_window->frameGeometry().x();
}

int FormCore::Top() const {
    return m_window->frameGeometry().y();
}

int FormCore::OuterWidth() const {
    return m_window->width() + m_frame.left() + m_frame.right();
}

int FormCore::OuterHeight() const {
    return m_window->height() + m_frame.top() + m_frame.bottom();
}

void FormCore::MoveTo(int x, int y) {
    // A top-level widget's position is its frame's.
    m_window->move(x, y);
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
    const QSize size(
        std::max(design.width(), m_outer.width() - m_frame.left() - m_frame.right()),
        std::max(design.height(), m_outer.height() - m_frame.top() - m_frame.bottom()));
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
    m_frame = frame;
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
