// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "standin.h"

#include <QMimeData>

#include <cmath>

namespace testsupport {
namespace {

StandInIntegration* g_standIn = nullptr;

}  // namespace

StandInIntegration::StandInIntegration() : m_system(platform::SystemIntegration()) {
    g_standIn = this;
}

StandInIntegration::~StandInIntegration() {
    if (g_standIn == this)
        g_standIn = nullptr;
}

StandInIntegration& StandIn() {
    Q_ASSERT(g_standIn);
    return *g_standIn;
}

void UseScreen(std::optional<tk::ScreenSize> screen) {
    if (!screen) {
        StandIn().SetScreen(std::nullopt);
        return;
    }
    const auto pixels = [](tk::Twips twips) {
        return static_cast<int>(std::lround(twips / tk::kTwipsPerPixel));
    };
    StandIn().SetScreen(QRect(pixels(screen->left), pixels(screen->top), pixels(screen->width),
                              pixels(screen->height)));
}

void PaintScreen(std::function<tk::Color(int x, int y)> colorAt) {
    if (!colorAt) {
        StandIn().SetScreenColors({});
        return;
    }
    StandIn().SetScreenColors([colorAt = std::move(colorAt)](int x, int y) {
        const tk::Color color = colorAt(x, y);
        return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    });
}

void StandInIntegration::SetFrame(const QMargins& frame) {
    m_frame = frame;
    // A copy: a window told may go, or show another.
    const std::vector<Watched> watched = m_watched;
    for (const Watched& each : watched) {
        if (each.window)
            each.told(frame);
    }
}

QRect StandInIntegration::PrimaryScreen() {
    return m_screen ? *m_screen : m_system->PrimaryScreen();
}

std::optional<QString> StandInIntegration::ScreenUnreadable() {
    if (m_colorAt)
        return std::nullopt;
    return m_system->ScreenUnreadable();
}

std::optional<QColor> StandInIntegration::ColorUnderPointer(QPointF at) {
    if (!m_colorAt)
        return m_system->ColorUnderPointer(at);
    return m_colorAt(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

void StandInIntegration::WatchFrame(QWindow& window, std::function<void(const QMargins&)> told) {
    std::erase_if(m_watched, [](const Watched& each) { return !each.window; });
    m_watched.push_back({&window, told});
    told(m_frame);
}

void StandInIntegration::Drag(QWidget& /*source*/, std::unique_ptr<QMimeData> data,
                              const QPixmap& /*swatch*/) {
    if (m_dragWatch)
        m_dragWatch(*data);
}

}  // namespace testsupport
