// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What Tintora reads of the X server itself, beside Qt's own connection
// (platform-internal).

#include <QColor>
#include <QMargins>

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

// The screen's own colour under the pointer. The server is asked where the
// pointer is, in device pixels, and for that one pixel: Qt's positions are
// scaled where its windows are, and a scaled grab would mix pixels.
std::optional<QColor> ColorUnderPointer(xcb_connection_t* connection);

// Whether a window manager runs that tells each window its frame in
// _NET_FRAME_EXTENTS.
bool WindowManagerTellsFrames(xcb_connection_t* connection);

// The window's _NET_FRAME_EXTENTS, when the window manager has set it.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window);

}  // namespace platform::x11
