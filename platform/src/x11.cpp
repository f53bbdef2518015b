// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QGuiApplication>
#include <QRect>

#include <algorithm>
#include <cstring>
#include <vector>

#include "x11_p.h"

namespace platform::x11 {
namespace {

int BitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
    const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
    for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i) {
        if (formats[i].depth == depth)
            return formats[i].bits_per_pixel;
    }
    return 0;
}

// The pixel values of a Z-format image, row by row, as the server wrote
// them; nothing for a layout this does not read.
std::optional<std::vector<std::uint32_t>> PixelValues(const xcb_setup_t* setup,
                                                      xcb_get_image_reply_t* image, int width,
                                                      int height) {
    const int bits = BitsPerPixel(setup, image->depth);
    const int bytes = bits / 8;
    if (bits % 8 != 0 || bytes < 1 || bytes > 4)
        return std::nullopt;
    // Rows are padded to the server's scanline unit.
    const int pad = setup->bitmap_format_scanline_pad;
    const int stride = ((width * bits + pad - 1) / pad) * pad / 8;
    if (xcb_get_image_data_length(image) < stride * height)
        return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(image);
    std::vector<std::uint32_t> values;
    values.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = data + y * stride + x * bytes;
            std::uint32_t value = 0;
            for (int i = 0; i < bytes; ++i) {
                if (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST)
                    value |= static_cast<std::uint32_t>(pixel[i]) << (8 * i);
                else
                    value = value << 8 | pixel[i];
            }
            if (image->depth < 32)
                value &= (1u << image->depth) - 1;
            values.push_back(value);
        }
    }
    return values;
}

// A server that refuses the pixels (BadMatch, as a rootless XWayland does)
// answers with an error, which is taken here rather than left for Qt to
// report.
Reply<xcb_get_image_reply_t> GetImage(xcb_connection_t* connection, xcb_window_t window, int x,
                                      int y, int width, int height) {
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u),
        &error));
    std::free(error);
    return image;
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

std::optional<QImage> PixelsAroundPointer(xcb_connection_t* connection, int radius) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t* screen = it.data;
        const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(
            connection, xcb_query_pointer(connection, screen->root), nullptr));
        if (!pointer || !pointer->same_screen)
            continue;
        const int side = 2 * radius + 1;
        // Only what lies on the screen is asked for.
        const QRect wanted(pointer->root_x - radius, pointer->root_y - radius, side, side);
        const QRect asked =
            wanted.intersected(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
        QImage pixels(side, side, QImage::Format_ARGB32);
        pixels.fill(Qt::transparent);
        if (asked.isEmpty())
            return pixels;
        const Reply<xcb_get_image_reply_t> image =
            GetImage(connection, screen->root, asked.x(), asked.y(), asked.width(), asked.height());
        if (!image)
            return std::nullopt;
        const auto values = PixelValues(setup, image.get(), asked.width(), asked.height());
        if (!values)
            return std::nullopt;
        // The colour map turns the values into colours for every kind of
        // visual, true colour or not, in one request.
        const Reply<xcb_query_colors_reply_t> colors(xcb_query_colors_reply(
            connection,
            xcb_query_colors(connection, screen->default_colormap,
                             static_cast<std::uint32_t>(values->size()), values->data()),
            nullptr));
        if (!colors ||
            xcb_query_colors_colors_length(colors.get()) != static_cast<int>(values->size()))
            return std::nullopt;
        const xcb_rgb_t* rgb = xcb_query_colors_colors(colors.get());
        for (int y = 0; y < asked.height(); ++y) {
            for (int x = 0; x < asked.width(); ++x) {
                const xcb_rgb_t& c = rgb[y * asked.width() + x];
                pixels.setPixel(asked.x() - wanted.x() + x, asked.y() - wanted.y() + y,
                                qRgb(c.red >> 8, c.green >> 8, c.blue >> 8));
            }
        }
        return pixels;
    }
    return std::nullopt;
}

bool RootReadable(xcb_connection_t* connection) {
    return GetImage(connection, FirstRoot(connection), 0, 0, 1, 1) != nullptr;
}

bool WindowManagerSupports(xcb_connection_t* connection, const char* atom) {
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
    return std::find(supported.begin(), supported.end(), Atom(connection, atom)) != supported.end();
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
