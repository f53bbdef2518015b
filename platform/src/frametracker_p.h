// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The frames around the program's windows as the system tells them
// (platform-internal). On X11 a window manager tells a window its frame in
// the window's _NET_FRAME_EXTENTS property; the X server says when that
// property changes, so nothing needs to ask again and again.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <map>
#include <optional>

#include <xcb/xcb.h>

namespace platform {

class FrameTracker final : public QAbstractNativeEventFilter {
public:
    using Told = std::function<void(const QMargins&)>;

    FrameTracker();
    ~FrameTracker() override;
    FrameTracker(const FrameTracker&) = delete;
    FrameTracker& operator=(const FrameTracker&) = delete;

    // The frame a window manager that tells frames has drawn last, or the
    // usual one of a common window manager's theme before any was told;
    // none where nothing draws a frame the program must allow for.
    QMargins Expected();

    void Watch(QWindow& window, Told told);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Watched {
        QPointer<QWindow> window;
        Told told;
        // Where the window manager keeps no _NET_FRAME_EXTENTS, the frame
        // is what Qt works out from the windows it has been put into.
        bool fromQt = false;
    };

    void Tell(xcb_window_t id, const QMargins& frame);
    // The frame the window manager told, or Qt's own where none is, once
    // Qt has taken in the event at hand.
    void TellAfterQt(xcb_window_t id, std::optional<QMargins> frame);

    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    bool m_filtering = false;
    QMargins m_lastTold{1, 20, 1, 1};
    std::map<xcb_window_t, Watched> m_watched;
};

}  // namespace platform
