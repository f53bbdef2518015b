// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QCoreApplication>
#include <QTimer>

#include "frametracker_p.h"
#include "x11_p.h"

namespace platform {

FrameTracker::FrameTracker() = default;

FrameTracker::~FrameTracker() {
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

QMargins FrameTracker::Expected() {
    xcb_connection_t* connection = x11::Connection();
    if (!connection || !x11::WindowManagerSupports(connection, "_NET_FRAME_EXTENTS"))
        return {};
    return m_lastTold;
}

void FrameTracker::Watch(QWindow& window, Told told) {
    xcb_connection_t* connection = x11::Connection();
    if (!connection) {
        // Elsewhere the platform knows the frame as soon as the window is
        // shown, or there is none.
        QTimer::singleShot(0, &window, [window = QPointer<QWindow>(&window), told] {
            if (window)
                told(window->frameMargins());
        });
        return;
    }
    if (!m_filtering) {
        m_connection = connection;
        m_frameExtents = x11::Atom(connection, "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filtering = true;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const bool managerTells = x11::WindowManagerSupports(connection, "_NET_FRAME_EXTENTS");
    m_watched[id] = {&window, std::move(told), !managerTells};
    QObject::connect(&window, &QObject::destroyed, &window, [this, id] { m_watched.erase(id); });
    if (!managerTells) {
        TellAfterQt(id, std::nullopt);
        return;
    }
    // Told already, while the window was being made or before it was
    // shown again.
    if (const std::optional<QMargins> frame = x11::FrameExtents(connection, id))
        Tell(id, *frame);
}

bool FrameTracker::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->atom != m_frameExtents || !m_watched.contains(notify->window))
            break;
        if (const std::optional<QMargins> frame = x11::FrameExtents(m_connection, notify->window))
            TellAfterQt(notify->window, *frame);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* notify = static_cast<const xcb_reparent_notify_event_t*>(message);
        const auto found = m_watched.find(notify->window);
        if (found != m_watched.end() && found->second.fromQt)
            TellAfterQt(notify->window, std::nullopt);
        break;
    }
    default:
        break;
    }
    // Qt reads every event too.
    return false;
}

void FrameTracker::Tell(xcb_window_t id, const QMargins& frame) {
    const auto found = m_watched.find(id);
    if (found == m_watched.end() || !found->second.window)
        return;
    if (!found->second.fromQt)
        m_lastTold = frame;
    // A copy: what is told may end the watch.
    const Told told = found->second.told;
    told(frame);
}

// Qt reads the same event once this filter returns, and only then forgets
// the frame it knew: a window moved before that would be placed by the old
// frame (metacity, whose frame grows from none, showed it now and then).
// Without a frame told, Qt's own is told, as Qt then works it out.
void FrameTracker::TellAfterQt(xcb_window_t id, std::optional<QMargins> frame) {
    const auto found = m_watched.find(id);
    if (found == m_watched.end() || !found->second.window)
        return;
    QTimer::singleShot(0, found->second.window.data(), [this, id, frame] {
        const auto watched = m_watched.find(id);
        if (watched != m_watched.end() && watched->second.window)
            Tell(id, frame.value_or(watched->second.window->frameMargins()));
    });
}

}  // namespace platform
