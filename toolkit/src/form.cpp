// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// What the windows call on a form, in twips, carried out by its core.
#include "form.h"

#include <QMenu>
#include <QWidget>

#include "formcore_p.h"
#include "formwindow_p.h"
#include "qtbridge_p.h"

namespace tk {

using detail::ToPixels;
using detail::ToTwips;

Form::Form(const FormDesign& design) : m_core(std::make_unique<detail::FormCore>(*this, design)) {
}

Form::~Form() = default;

std::string Form::Caption() const {
    return detail::FromQString(m_core->window()->windowTitle());
}

Twips Form::Left() const {
    return ToTwips(m_core->Left());
}

void Form::SetLeft(Twips left) {
    m_core->MoveTo(ToPixels(left), m_core->Top());
}

Twips Form::Top() const {
    return ToTwips(m_core->Top());
}

void Form::SetTop(Twips top) {
    m_core->MoveTo(m_core->Left(), ToPixels(top));
}

Twips Form::Width() const {
    return ToTwips(m_core->OuterWidth());
}

void Form::SetWidth(Twips width) {
    m_core->SetOuterSize(ToPixels(width), m_core->WrittenOuterSize().height());
}

Twips Form::Height() const {
    return ToTwips(m_core->OuterHeight());
}

void Form::SetHeight(Twips height) {
    m_core->SetOuterSize(m_core->WrittenOuterSize().width(), ToPixels(height));
}

bool Form::Minimized() const {
    return m_core->window()->isMinimized();
}

Color Form::BackColor() const {
    return m_core->BackColor();
}

void Form::SetBackColor(Color color) {
    m_core->SetBackColor(color);
}

void Form::Box(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Color> color) {
    m_core->Box(x1, y1, x2, y2, color);
}

std::int32_t Form::hWnd() const {
    return m_core->handle();
}

const std::vector<Control*>& Form::Controls() const {
    return m_core->controls();
}

void Form::PopupMenu(Menu& menu, Twips x, Twips y) {
    if (QMenu* popup = detail::PopupOf(menu))
        popup->popup(m_core->clientArea()->mapToGlobal(QPoint(ToPixels(x), ToPixels(y))));
}

}  // namespace tk
