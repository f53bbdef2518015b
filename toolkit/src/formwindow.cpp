// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "form.h"
#include "formcore_p.h"
#include "formwindow_p.h"
#include "mousemove_p.h"

namespace tk::detail {

ClientArea::ClientArea(Form& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setMouseTracking(true);
    // The whole area is painted here; Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), background);
    // The lines are laid in whole device pixels: at a fractional scale a
    // line 2 pixels wide would cover 2 device pixels on one side and 3 on
    // the other. Each lies outward from the inside of its box, which meets
    // a framed control's edge where Qt puts that edge, in the same width
    // on every side.
    const qreal ratio = devicePixelRatioF();
    const auto device = [ratio](int logical) {
        return static_cast<int>(std::lround(logical * ratio));
    };
    const int w = std::max(1, device(lineWidth));
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const DrawnBox& box : boxes) {
        if (!box.outer.intersects(event->rect()))
            continue;
        const QRect inner = box.outer.adjusted(lineWidth, lineWidth, -lineWidth, -lineWidth);
        const QRect r = QRect(device(inner.x()), device(inner.y()), device(inner.width()),
                              device(inner.height()))
                            .adjusted(-w, -w, w, w);
        painter.fillRect(r.x(), r.y(), r.width(), w, box.color);
        painter.fillRect(r.x(), r.bottom() + 1 - w, r.width(), w, box.color);
        painter.fillRect(r.x(), r.y(), w, r.height(), box.color);
        painter.fillRect(r.right() + 1 - w, r.y(), w, r.height(), box.color);
    }
    CoreOf(m_form).FramePainted();
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    RaiseMouseMove(m_form.MouseMove, *event);
}

FormWindow::FormWindow(FormCore& core, Qt::WindowFlags flags)
    : QWidget(nullptr, flags),
      m_core(core) {
}

bool FormWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        m_core.WindowShown();
        break;
    case QEvent::Resize:
        m_core.LayOut();
        m_core.RaiseResizeIfChanged();
        break;
    case QEvent::WindowStateChange:
        m_core.form().Resize.Raise();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (m_core.WindowClosing())
        event->accept();
    else
        event->ignore();
}

}  // namespace tk::detail
