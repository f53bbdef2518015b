// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "pick.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include <xcb/xcb.h>

#include "access_p.h"
#include "form.h"
#include "testseam.h"

namespace tk {
namespace {

std::function<Colour(int, int)>& PixelOverride() {
    static std::function<Colour(int, int)> pixelAt;
    return pixelAt;
}

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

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

// The screen's own pixel under the pointer. The server is asked where the
// pointer is, in device pixels, and for that one pixel: Qt's positions are
// scaled where its windows are, and a scaled grab would mix pixels.
std::optional<Colour> X11PixelUnderPointer(xcb_connection_t* connection) {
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
        const Reply<xcb_query_colors_reply_t> colours(xcb_query_colors_reply(
            connection, xcb_query_colors(connection, screen->default_colormap, 1, &*value),
            nullptr));
        if (!colours || xcb_query_colors_colors_length(colours.get()) < 1)
            return std::nullopt;
        const xcb_rgb_t rgb = xcb_query_colors_colors(colours.get())[0];
        return RGB(rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8);
    }
    return std::nullopt;
}

std::optional<Colour> ReadUnderPointer(QPointF at) {
    if (PixelOverride())
        return PixelOverride()(static_cast<int>(std::floor(at.x())),
                               static_cast<int>(std::floor(at.y())));
    if (xcb_connection_t* connection = X11Connection())
        return X11PixelUnderPointer(connection);
    return std::nullopt;
}

class ScreenPick;
ScreenPick* g_running = nullptr;

// The pick in progress. It watches every event of the application: a
// grab gives the window the pointer and keys also over other programs, and
// the watch keeps them from the window's controls and shortcuts.
class ScreenPick final : public QObject {
public:
    // A child of the window: a window that goes away ends the pick without
    // a word, since what the handlers would reach goes with it.
    ScreenPick(QWidget* window, PickHandlers handlers)
        : QObject(window),
          m_window(window),
          m_handlers(std::move(handlers)) {
        g_running = this;
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        window->grabMouse();
        window->grabKeyboard();
        qApp->installEventFilter(this);
        Sample(QCursor::pos());
    }

    ~ScreenPick() override {
        if (g_running == this)
            Stop();
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept();  // claimed, so that no shortcut runs
            return true;
        case QEvent::KeyPress:
            OnKey(*static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::MouseMove:
            Sample(static_cast<QMouseEvent*>(event)->globalPosition());
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_pressed.setFlag(static_cast<QMouseEvent*>(event)->button());
            return true;
        case QEvent::MouseButtonRelease:
            OnRelease(*static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

private:
    void OnKey(const QKeyEvent& key) {
        const int step = key.modifiers() & Qt::ShiftModifier ? 10 : 1;
        QPoint by;
        switch (key.key()) {
        case Qt::Key_Escape:
            Finish(std::nullopt);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Finish(ReadUnderPointer(QCursor::pos()));
            return;
        case Qt::Key_Left:
            by = {-step, 0};
            break;
        case Qt::Key_Right:
            by = {step, 0};
            break;
        case Qt::Key_Up:
            by = {0, -step};
            break;
        case Qt::Key_Down:
            by = {0, step};
            break;
        default:
            return;
        }
        QCursor::setPos(QCursor::pos() + by);
        Sample(QCursor::pos());
    }

    // A click ends the pick when its button comes up, so that no stray
    // release reaches a window afterwards.
    void OnRelease(const QMouseEvent& mouse) {
        if (!(m_pressed & mouse.button()))
            return;
        m_pressed.setFlag(mouse.button(), false);
        if (mouse.button() == Qt::LeftButton)
            Finish(ReadUnderPointer(mouse.globalPosition()));
        else if (mouse.button() == Qt::RightButton)
            Finish(std::nullopt);
    }

    void Sample(QPointF at) {
        if (const std::optional<Colour> colour = ReadUnderPointer(at); colour && m_handlers.moved)
            m_handlers.moved(*colour);
    }

    void Stop() {
        qApp->removeEventFilter(this);
        if (m_window) {
            m_window->releaseKeyboard();
            m_window->releaseMouse();
        }
        QGuiApplication::restoreOverrideCursor();
        g_running = nullptr;
    }

    void Finish(std::optional<Colour> taken) {
        Stop();
        const std::function<void(std::optional<Colour>)> ended = std::move(m_handlers.ended);
        m_handlers = {};
        deleteLater();
        if (ended)
            ended(taken);
    }

    QPointer<QWidget> m_window;
    PickHandlers m_handlers;
    Qt::MouseButtons m_pressed;
};

}  // namespace

std::optional<std::string> ScreenPickUnavailable() {
    if (PixelOverride() || X11Connection())
        return std::nullopt;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return "Not available on Wayland without X11: Wayland lets no program read the colors "
               "on the screen.";
    return "Not available on this display: it lets no program read the colors on the screen.";
}

bool PickScreenColour(Form& form, PickHandlers handlers) {
    if (g_running || ScreenPickUnavailable())
        return false;
    new ScreenPick(detail::Access::Window(form), std::move(handlers));
    return true;
}

void testseam::OverrideScreenPixels(std::function<Colour(int x, int y)> pixelAt) {
    PixelOverride() = std::move(pixelAt);
}

}  // namespace tk
