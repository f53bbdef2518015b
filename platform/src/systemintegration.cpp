// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The system's own integration: Qt's screen and beep, the X server's
// pixels and frames, and Qt's drag.
#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "frametracker_p.h"
#include "integration.h"
#include "x11_p.h"

namespace platform {
namespace {

class SystemIntegrationImpl final : public Integration {
public:
    QRect PrimaryScreen() override { return QGuiApplication::primaryScreen()->geometry(); }

    std::optional<QString> ScreenUnreadable() override {
        if (x11::Connection())
            return std::nullopt;
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return QStringLiteral(
                "Not available on Wayland without X11: Wayland lets no program "
                "read the colors on the screen.");
        return QStringLiteral(
            "Not available on this display: it lets no program read the colors on the screen.");
    }

    std::optional<QColor> ColorUnderPointer(QPointF /*at*/) override {
        // The server knows where the pointer is, in its own device pixels.
        if (xcb_connection_t* connection = x11::Connection())
            return x11::ColorUnderPointer(connection);
        return std::nullopt;
    }

    void Beep() override { QApplication::beep(); }

    QMargins ExpectedFrame() override { return m_frames.Expected(); }

    void WatchFrame(QWindow& window, std::function<void(const QMargins&)> told) override {
        m_frames.Watch(window, std::move(told));
    }

    void Drag(QWidget& source, std::unique_ptr<QMimeData> data, const QPixmap& swatch) override {
        auto* drag = new QDrag(&source);  // Qt deletes it once the drag is over
        if (!swatch.isNull()) {
            drag->setPixmap(swatch);
            drag->setHotSpot(QPoint(-8, -8));
        }
        drag->setMimeData(data.release());
        drag->exec(Qt::CopyAction);
    }

private:
    FrameTracker m_frames;
};

}  // namespace

std::unique_ptr<Integration> SystemIntegration() {
    return std::make_unique<SystemIntegrationImpl>();
}

}  // namespace platform
