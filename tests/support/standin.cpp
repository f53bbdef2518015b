// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "standin.h"

#include <QCoreApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <utility>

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

QRect StandInIntegration::ScreenAt(QPoint point) {
    // The stand-in's screen is the only one.
    return m_screen ? *m_screen : m_system->ScreenAt(point);
}

void StandInIntegration::SetDesktop(std::optional<platform::DesktopFacts> facts) {
    m_facts = facts;
    m_answered.reset();
}

void StandInIntegration::ProbeDesktop(std::function<void(const platform::DesktopFacts&)> told) {
    if (m_facts && m_facts->pending)
        return;  // a desktop that has not answered yet
    platform::DesktopFacts facts;
    facts.screenReadable = static_cast<bool>(m_colorAt);
    facts.keepsWindowsAbove = true;
    if (m_facts)
        facts = *m_facts;
    // Later, as the system's answers.
    QTimer::singleShot(0, QCoreApplication::instance(), [this, told, facts] {
        ++m_desktopAnswers;
        if (!m_facts)
            m_answered = facts;
        told(facts);
    });
}

platform::DesktopFacts StandInIntegration::Desktop() {
    if (m_facts)
        return *m_facts;
    return m_answered.value_or(platform::DesktopFacts{.pending = true});
}

std::optional<platform::ScreenSample> StandInIntegration::SampleAroundPointer(QPointF at,
                                                                              int radius) {
    if (!m_colorAt)
        return std::nullopt;
    const int x0 = static_cast<int>(std::floor(at.x()));
    const int y0 = static_cast<int>(std::floor(at.y()));
    QImage pixels(2 * radius + 1, 2 * radius + 1, QImage::Format_ARGB32);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx)
            pixels.setPixelColor(dx + radius, dy + radius, m_colorAt(x0 + dx, y0 + dy));
    }
    return platform::ScreenSample{pixels, m_colorAt(x0, y0)};
}

std::function<void()> StandInIntegration::PickThroughPortal(
    QWindow& /*parent*/, std::function<void(const platform::PortalAnswer&)> answered) {
    const int request = ++m_portalRequests;
    m_portalAnswer = std::move(answered);
    // Closes only its own request, and only while it waits.
    return [this, request] {
        if (request == m_portalRequests && m_portalAnswer) {
            m_portalAnswer = {};
            ++m_portalCloses;
        }
    };
}

void StandInIntegration::AnswerPortal(const platform::PortalAnswer& answer) {
    const auto answered = std::move(m_portalAnswer);
    m_portalAnswer = {};
    if (answered)
        answered(answer);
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

bool StandInIntegration::HasSelection(platform::Selection which) {
    return which == platform::Selection::Clipboard || m_selection.has_value();
}

void StandInIntegration::ReadSelection(
    QObject* context, platform::Selection which,
    std::function<void(std::optional<platform::SelectionContents>)> told) {
    if (which == platform::Selection::Clipboard) {
        m_system->ReadSelection(context, which, std::move(told));
        return;
    }
    ++m_selectionReads;
    // Told later, as the system's read is; a session with no selection
    // holds no text.
    const platform::SelectionContents held{
        m_selection ? m_selection->value_or(QString()) : QString(), m_selectionColor};
    QTimer::singleShot(0, context, [held, told = std::move(told)] { told(held); });
}

void StandInIntegration::ReadDragged(
    QWidget& target, const QDropEvent& entered,
    std::function<void(std::optional<platform::SelectionContents>)> told) {
    ++m_dragReads;
    if (!m_holdDrags) {
        m_system->ReadDragged(target, entered, std::move(told));
        return;
    }
    m_dragAnswer = [target = QPointer<QWidget>(&target),
                    told = std::move(told)](std::optional<platform::SelectionContents> contents) {
        if (target)
            told(std::move(contents));
    };
}

void StandInIntegration::AnswerDrag(std::optional<platform::SelectionContents> contents) {
    const auto answer = std::exchange(m_dragAnswer, {});
    if (answer)
        answer(std::move(contents));
}

}  // namespace testsupport
