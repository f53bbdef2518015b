// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QScrollBar>

#include <cstdlib>

#include "controls.h"
#include "form.h"
#include "formcore_p.h"
#include "slidebar_p.h"

namespace tk {
namespace {

QScrollBar* MakeSlideBar(VScrollBar& slide, QWidget* parent) {
    detail::InstallSlideAccessibility();
    return new detail::SlideBar(slide, parent);
}

}  // namespace

// Qt's vertical scroll bar counts from 0 at its top end; positions are
// mapped so that the top end holds topValue whichever way the range runs.
VScrollBar::VScrollBar(Form& form, const Design& design)
    : Control(form, ControlKind::VScrollBar, MakeSlideBar(*this, detail::CoreOf(form).clientArea()),
              design.common),
      m_bar(static_cast<QScrollBar*>(widget())),
      m_top(design.topValue),
      m_bottom(design.bottomValue) {
    m_bar->setRange(0, std::abs(m_bottom - m_top));
    m_bar->setFocusPolicy(Qt::StrongFocus);
    m_bar->setValue(ToQt(design.value));

    QObject::connect(m_bar, &QScrollBar::sliderPressed, receiver(),
                     [this] { m_valueAtPress = Value(); });
    QObject::connect(m_bar, &QScrollBar::valueChanged, receiver(), [this] {
        if (m_bar->isSliderDown())
            Scroll.Raise();
        else
            Change.Raise();
    });
    QObject::connect(m_bar, &QScrollBar::sliderReleased, receiver(), [this] {
        if (Value() != m_valueAtPress)
            Change.Raise();
    });
}

int VScrollBar::ToQt(std::int16_t value) const {
    return m_top <= m_bottom ? value - m_top : m_top - value;
}

std::int16_t VScrollBar::FromQt(int position) const {
    return static_cast<std::int16_t>(m_top <= m_bottom ? m_top + position : m_top - position);
}

std::int16_t VScrollBar::Value() const {
    return FromQt(m_bar->value());
}

void VScrollBar::SetValue(std::int16_t value) {
    m_bar->setValue(ToQt(value));
}

std::int16_t VScrollBar::SmallChange() const {
    return static_cast<std::int16_t>(m_bar->singleStep());
}

void VScrollBar::SetSmallChange(std::int16_t step) {
    m_bar->setSingleStep(step);
}

std::int16_t VScrollBar::LargeChange() const {
    return static_cast<std::int16_t>(m_bar->pageStep());
}

void VScrollBar::SetLargeChange(std::int16_t step) {
    m_bar->setPageStep(step);
}

}  // namespace tk
