// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "form.h"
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
    const int w = lineWidth;
    for (const DrawnBox& box : boxes) {
        const QRect& r = box.outer;
        if (!r.intersects(event->rect()))
            continue;
        painter.fillRect(r.x(), r.y(), r.width(), w, box.colour);
        painter.fillRect(r.x(), r.bottom() + 1 - w, r.width(), w, box.colour);
        painter.fillRect(r.x(), r.y(), w, r.height(), box.colour);
        painter.fillRect(r.right() + 1 - w, r.y(), w, r.height(), box.colour);
    }
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    RaiseMouseMove(m_form.MouseMove, *event);
}

FormWindow::FormWindow(Form& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), m_form(form) {
}

bool FormWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        m_form.HandleFirstShow();
        break;
    case QEvent::Move:
        m_form.SyncFrame();
        break;
    case QEvent::Resize:
        m_form.Layout();
        m_form.SyncFrame();
        m_form.RaiseResizeIfChanged();
        break;
    case QEvent::WindowStateChange:
        m_form.Resize.Raise();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (m_form.HandleClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace tk::detail
