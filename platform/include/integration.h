// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What Tintora asks of the system around its windows that no widget
// answers: the screen, the colour of a pixel on it, the beep, the frame a
// window manager puts around a window, and running a drag. It is the one
// place where the platform can be stood in for: the runtime owns one, the
// system's own unless it is handed another.

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;
class QPixmap;
class QWidget;
class QWindow;

namespace platform {

class Integration {
public:
    virtual ~Integration() = default;

    // The whole primary screen in device-independent pixels, task bars
    // included, where it stands among the screens of the desktop.
    virtual QRect PrimaryScreen() = 0;

    // Why the colours on the screen cannot be read here, in a sentence for
    // a tooltip; nothing when they can.
    virtual std::optional<QString> ScreenUnreadable() = 0;
    // The screen's own colour under the pointer, which Qt has at `at` in
    // device-independent pixels; nothing when it cannot be read.
    virtual std::optional<QColor> ColorUnderPointer(QPointF at) = 0;

    virtual void Beep() = 0;

    // The frame a window manager draws around the window before it has told
    // its real one: what the windows are placed and sized by at first.
    virtual QMargins ExpectedFrame() = 0;
    // Tells `told` the frame around the shown window: at once where it is
    // known, and again whenever it changes. The watch goes with the window.
    virtual void WatchFrame(QWindow& window, std::function<void(const QMargins&)> told) = 0;

    // Runs a drag of `data` out of `source`, the swatch under the pointer,
    // until it is dropped or given up.
    virtual void Drag(QWidget& source, std::unique_ptr<QMimeData> data, const QPixmap& swatch) = 0;
};

// The system's own integration, for what a stand-in leaves to it.
std::unique_ptr<Integration> SystemIntegration();

// The integration the running program uses: the runtime's.
Integration& CurrentIntegration();

}  // namespace platform
