// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "control.h"

#include <QWidget>

#include "form.h"
#include "formcore_p.h"
#include "qtbridge_p.h"

namespace tk {

QWidget* detail::WidgetOf(const Control& control) {
    return control.m_widget;
}

Control::Control(Form& form, ControlKind kind, QWidget* widget, const Common& common)
    : m_kind(kind),
      m_widget(widget),
      m_receiver(new QObject(widget)),
      m_place(common.place),
      m_tabIndex(common.tabIndex) {
    // The form's mouse-move must come only over bare background: an event
    // a control leaves unhandled stops at the control.
    m_widget->setAttribute(Qt::WA_NoMousePropagation);
    if (!common.toolTip.empty())
        m_widget->setToolTip(detail::ToQString(common.toolTip));
    Move(common.place);
    m_widget->setVisible(common.visible);
    detail::CoreOf(form).AddControl(*this);
}

Control::~Control() {
    delete m_receiver;
}

void Control::Move(const Place& place) {
    m_place = place;
    m_widget->setGeometry(detail::ToPixels(place.left), detail::ToPixels(place.top),
                          detail::ToPixels(place.width), detail::ToPixels(place.height));
}

bool Control::Visible() const {
    return !m_widget->isHidden();
}

void Control::SetVisible(bool visible) {
    m_widget->setVisible(visible);
}

std::string Control::ToolTipText() const {
    return detail::FromQString(m_widget->toolTip());
}

void Control::SetToolTipText(std::string_view text) {
    m_widget->setToolTip(detail::ToQString(text));
}

void Control::BringToFront() {
    m_widget->raise();
}

void Control::SetAccessibleName(std::string_view name) {
    m_widget->setAccessibleName(detail::ToQString(name));
}

void Control::SetAccessibleDescription(std::string_view description) {
    m_widget->setAccessibleDescription(detail::ToQString(description));
}

void Control::SetSizeFromWidget() {
    m_widget->adjustSize();
    m_place.width = detail::ToTwips(m_widget->width());
    m_place.height = detail::ToTwips(m_widget->height());
}

}  // namespace tk
