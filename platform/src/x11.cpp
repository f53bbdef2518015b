// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <vector>

#include "x11_p.h"

namespace platform::x11 {
namespace {

// The pixel value of a one-pixel Z-format image, as the server wrote it.
std::optional<std::uint32_t> PixelValue(const xcb_setup_t* setup, xcb_get_image_reply_t* image) {
    int bitsPerPixel = 0;
    const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
    for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i) {
        if (formats[i].depth == image->depth)
            bitsPerPixel = formats[i].bits_per_pixel;
    }
    const int bytes = bitsPerPixel / 8;
    if (bitsPerPixel % 8 != 0 || bytes < 1 || bytes > 4 || xcb_get_image_data_length(image) < bytes)
        return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(image);
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        if (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST)
            value |= static_cast<std::uint32_t>(data[i]) << (8 * i);
        else
            value = value << 8 | data[i];
    }
    if (image->depth < 32)
        value &= (1u << image->depth) - 1;
    return value;
}

xcb_window_t FirstRoot(xcb_connection_t* connection) {
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return it.rem ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A window property's values of 32 bits, as many as it has.
template <class T>
std::vector<T> Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                          xcb_atom_t type) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const T*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<T>(values, values + count);
}

}  // namespace

xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<QColor> ColorUnderPointer(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t* screen = it.data;
        const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(
            connection, xcb_query_pointer(connection, screen->root), nullptr));
        if (!pointer || !pointer->same_screen)
            continue;
        const Reply<xcb_get_image_reply_t> image(
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                              pointer->root_x, pointer->root_y, 1, 1, ~0u),
                                nullptr));
        if (!image)
            return std::nullopt;
        const std::optional<std::uint32_t> value = PixelValue(setup, image.get());
        if (!value)
            return std::nullopt;
        // The colour map turns the value into a colour for every kind of
        // visual, true colour or not.
        const Reply<xcb_query_colors_reply_t> colors(xcb_query_colors_reply(
            connection, xcb_query_colors(connection, screen->default_colormap, 1, &*value),
            nullptr));
        if (!colors || xcb_query_colors_colors_length(colors.get()) < 1)
            return std::nullopt;
        const xcb_rgb_t rgb = xcb_query_colors_colors(colors.get())[0];
        return QColor(rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8);
    }
    return std::nullopt;
}

bool WindowManagerTellsFrames(xcb_connection_t* connection) {
    const xcb_window_t root = FirstRoot(connection);
    // A window manager that follows the desktop conventions names a window
    // of its own on the root, and that window names it back.
    const auto check = Property32<xcb_window_t>(
        connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.empty() || Property32<xcb_window_t>(connection, check.front(),
                                                  Atom(connection, "_NET_SUPPORTING_WM_CHECK"),
                                                  XCB_ATOM_WINDOW) != check)
        return false;
    const auto supported =
        Property32<xcb_atom_t>(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t frameExtents = Atom(connection, "_NET_FRAME_EXTENTS");
    return std::find(supported.begin(), supported.end(), frameExtents) != supported.end();
}

std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    // Left, right, top, bottom.
    const auto extents = Property32<std::uint32_t>(
        connection, window, Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

}  // namespace platform::x11
