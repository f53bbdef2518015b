// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The Qt bar under a slide (toolkit-internal), and what a screen reader is
// told of it (slideaccessibility.cpp).

#include <QScrollBar>

#include "controls.h"

namespace tk::detail {

class SlideBar final : public QScrollBar {
public:
    SlideBar(VScrollBar& slide, QWidget* parent)
        : QScrollBar(Qt::Vertical, parent),
          m_slide(slide) {}
    VScrollBar& slide() const { return m_slide; }

private:
    VScrollBar& m_slide;
};

// Makes screen readers read every slide bar as a slider.
void InstallSlideAccessibility();

}  // namespace tk::detail
