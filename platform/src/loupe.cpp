// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QPainter>

#include "loupe_p.h"

namespace platform {

Loupe::Loupe()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleDescription(QStringLiteral("Color under the pointer"));
}

int Loupe::TextHeight() const {
    return fontMetrics().height() + 4;
}

QSize Loupe::SizeFor(const QImage& pixels) const {
    return {pixels.width() * kMagnification + 2,
            pixels.height() * kMagnification + 2 + TextHeight()};
}

void Loupe::Show(const QImage& pixels, const QString& code, QPoint pointer, const QRect& room) {
    m_pixels = pixels;
    if (code != m_code) {
        m_code = code;
        setAccessibleName(code);
    }
    const QSize size = SizeFor(pixels);
    // Below and right of the pointer, or above and left of it where the
    // screen ends: never over the pixels shown, which lie within a few
    // pixels of the pointer.
    QPoint corner = pointer + QPoint(kOffset, kOffset);
    if (corner.x() + size.width() > room.right() + 1)
        corner.setX(pointer.x() - kOffset - size.width());
    if (corner.y() + size.height() > room.bottom() + 1)
        corner.setY(pointer.y() - kOffset - size.height());
    setGeometry(QRect(corner, size));
    if (!isVisible())
        show();
    update();
}

void Loupe::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
    const QRect view(1, 1, m_pixels.width() * kMagnification, m_pixels.height() * kMagnification);
    // Each pixel as a square, nothing smoothed: a pixel beyond the screen's
    // edge stays the loupe's own grey.
    painter.drawImage(view, m_pixels);
    // The pixel to be taken, framed black and white so that it shows on any
    // colour.
    const QRect middle(1 + (m_pixels.width() / 2) * kMagnification,
                       1 + (m_pixels.height() / 2) * kMagnification, kMagnification,
                       kMagnification);
    painter.setPen(Qt::black);
    painter.drawRect(middle.adjusted(-1, -1, 0, 0));
    painter.setPen(Qt::white);
    painter.drawRect(middle.adjusted(-2, -2, 1, 1));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, view.bottom() + 1, width(), TextHeight()), Qt::AlignCenter, m_code);
}

}  // namespace platform
