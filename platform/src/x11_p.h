// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What Tintora reads of the X server itself, beside Qt's own connection
// (platform-internal).

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

namespace platform::x11 {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// Qt's connection to the X server; nothing on any other platform.
xcb_connection_t* Connection();

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The screen's own pixels around the pointer, a square of 2 * radius + 1
// a side, those beyond the screen's edge transparent. The server is asked
// where the pointer is, in device pixels, and for the pixels there: Qt's
// positions are scaled where its windows are, and a scaled grab would mix
// pixels. Nothing when the server will not give them (a rootless XWayland).
std::optional<QImage> PixelsAroundPointer(xcb_connection_t* connection, int radius);

// Whether the root window's pixels can be read at all.
bool RootReadable(xcb_connection_t* connection);

// Whether a window manager runs that follows the desktop conventions and
// lists this atom among what it supports (_NET_FRAME_EXTENTS,
// _NET_WM_STATE_ABOVE ...).
bool WindowManagerSupports(xcb_connection_t* connection, const char* atom);

// The window's _NET_FRAME_EXTENTS, when the window manager has set it.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window);

}  // namespace platform::x11
