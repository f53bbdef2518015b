// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QPushButton>

#include "controls.h"
#include "form.h"
#include "formcore_p.h"
#include "mousemove_p.h"
#include "qtbridge_p.h"
#include "textfit_p.h"

namespace tk {
namespace {

class Button final : public QPushButton {
public:
    Button(const MouseMoveEvent& mouseMove, QWidget* parent)
        : QPushButton(parent),
          m_mouseMove(mouseMove) {
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        QPushButton::mouseMoveEvent(event);
        detail::RaiseMouseMove(m_mouseMove, *event);
    }

private:
    const MouseMoveEvent& m_mouseMove;
};

}  // namespace

CommandButton::CommandButton(Form& form, const Design& design)
    : Control(form, ControlKind::CommandButton,
              new Button(MouseMove, detail::CoreOf(form).clientArea()), design.common),
      m_button(static_cast<QPushButton*>(widget())) {
    m_button->setAutoDefault(false);
    QObject::connect(m_button, &QPushButton::clicked, receiver(), [this] { Click.Raise(); });
    SetCaption(design.caption);
}

void CommandButton::SetCaption(std::string_view caption) {
    m_caption = caption;
    // '&' would mark an access key in Qt; captions show it as it is.
    QString shown = detail::ToDisplayText(caption);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    m_button->setText(shown);
    detail::FitButton(m_button);
}

}  // namespace tk
