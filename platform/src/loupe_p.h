// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The loupe beside the pointer while a colour is picked from the screen
// (platform-internal): the pixels around the pointer magnified, the one to
// be taken framed, and its code below. It stands off the pointer, on the
// side with room, so that it never covers the pixels it shows, and a
// screen reader reads it as the code.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace platform {

class Loupe final : public QWidget {
public:
    // Each pixel shown as a square this many pixels a side.
    static constexpr int kMagnification = 8;
    // From the pointer to the loupe's nearest corner, across and down.
    static constexpr int kOffset = 16;

    Loupe();

    // The pixels around the pointer, which stands at `pointer` on the
    // screen `screen`, and the code of the one in their middle.
    void Show(const QImage& pixels, const QString& code, QPoint pointer, const QRect& screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize SizeFor(const QImage& pixels) const;
    int TextHeight() const;

    QImage m_pixels;
    QString m_code;
};

}  // namespace platform
