// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QCloseEvent>
#include <QFocusFrame>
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

namespace {

// A box's outer edges in device pixels. What shows of a line is what lies
// outside the control it frames, whose edges Qt puts at whole device
// pixels of its own: each line is laid out from that edge (or, where no
// control's edge lies under the line, from the line's inside), the part
// that shows as wide on every side.
// A width in device pixels: the nearest, a half taken down, so that a line
// shown 1.5 device pixels wide at 1.5 is 1 on each side, not 2 on each.
int DeviceWidth(int logical, qreal ratio) {
    return static_cast<int>(std::ceil(logical * ratio - 0.5));
}

QRect DeviceOuter(const QWidget& area, const QRect& outer, int lineWidth, qreal ratio) {
    // Where Qt puts an edge.
    const auto device = [ratio](int logical) {
        return static_cast<int>(std::lround(logical * ratio));
    };
    const int left = outer.x();
    const int top = outer.y();
    const int right = outer.x() + outer.width();  // past the last pixel
    const int bottom = outer.y() + outer.height();
    int inLeft = left + lineWidth;
    int inTop = top + lineWidth;
    int inRight = right - lineWidth;
    int inBottom = bottom - lineWidth;
    for (const QWidget* child : area.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || qobject_cast<const QFocusFrame*>(child))
            continue;
        const QRect g = child->geometry();
        const int gRight = g.x() + g.width();
        const int gBottom = g.y() + g.height();
        const bool across = g.y() < bottom && gBottom > top;
        const bool down = g.x() < right && gRight > left;
        if (across && g.x() > left && g.x() < inLeft)
            inLeft = g.x();
        if (across && gRight < right && gRight > inRight)
            inRight = gRight;
        if (down && g.y() > top && g.y() < inTop)
            inTop = g.y();
        if (down && gBottom < bottom && gBottom > inBottom)
            inBottom = gBottom;
    }
    const int deviceLeft = device(inLeft) - DeviceWidth(inLeft - left, ratio);
    const int deviceTop = device(inTop) - DeviceWidth(inTop - top, ratio);
    const int deviceRight = device(inRight) + DeviceWidth(right - inRight, ratio);
    const int deviceBottom = device(inBottom) + DeviceWidth(bottom - inBottom, ratio);
    return QRect(QPoint(deviceLeft, deviceTop), QPoint(deviceRight - 1, deviceBottom - 1));
}

}  // namespace

ClientArea::ClientArea(Form& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setMouseTracking(true);
    // The whole area is painted here; Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(),
                     followsPalette ? palette().color(QPalette::Window) : background);
    // The lines are laid in whole device pixels, as wide on every side: at
    // a fractional scale a line 2 pixels wide would cover 2 device pixels
    // on one side and 3 on the other.
    const qreal ratio = devicePixelRatioF();
    const int w = std::max(1, DeviceWidth(lineWidth, ratio));
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const DrawnBox& box : boxes) {
        if (!box.outer.intersects(event->rect()))
            continue;
        const QRect r = DeviceOuter(*this, box.outer, lineWidth, ratio);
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
    InstallWindowAccessibility();
    InstallLabelAccessibility();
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
