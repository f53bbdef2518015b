// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "pickonce.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <memory>
#include <utility>

#include "desktopfacts_p.h"
#include "integration.h"
#include "say_p.h"
#include "screenpick.h"

namespace platform {
namespace {

std::int32_t ColorValue(const QColor& color) {
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

// A pick needs a window of its own: on X11 the one that holds the grab of
// the pointer and the keyboard, which the server gives only to a window on
// the screen, for the portal the one its picker belongs to. This one is a
// single pixel beyond the screen's edge that no window manager sees, so
// nothing of it shows.
std::unique_ptr<QWidget> MakePickWindow(bool showable) {
    auto window = std::make_unique<QWidget>(
        nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window->setWindowTitle(QStringLiteral("Pick a Color"));
    window->setAccessibleName(QStringLiteral("Pick a Color"));
    window->setGeometry(-10, -10, 1, 1);
    // On Wayland a window cannot stand beyond the screen: there it is only
    // made, for the portal to know the program by.
    if (showable)
        window->show();
    else
        window->winId();
    return window;
}

// The pick's window, until the pick has ended.
std::unique_ptr<QWidget> g_window;

void End(const std::function<void(std::optional<std::int32_t>)>& ended,
         std::optional<std::int32_t> taken) {
    // Deleted once its event is done, while the application still runs.
    if (g_window)
        g_window.release()->deleteLater();
    if (ended)
        ended(taken);
    QCoreApplication::quit();
}

}  // namespace

void PickOnce(PickOnceHandlers handlers) {
    CurrentIntegration().ProbeDesktop([handlers = std::move(handlers)](const DesktopFacts& facts) {
        if (const std::optional<QString> why = HowPickGoes(facts).whyNot) {
            SayOnce((QStringLiteral(": cannot pick a color. ") + *why + QLatin1Char('\n'))
                        .toStdString());
            End(handlers.ended, std::nullopt);
            return;
        }
        g_window = MakePickWindow(!facts.pureWayland);
        PickHandlers inQt;
        if (handlers.describe)
            inQt.describe = [describe = handlers.describe](const QColor& color) {
                return QString::fromStdString(describe(ColorValue(color)));
            };
        inQt.ended = [ended = handlers.ended](std::optional<QColor> taken) {
            End(ended, taken ? std::optional<std::int32_t>(ColorValue(*taken)) : std::nullopt);
        };
        if (!PickScreenColor(*g_window, std::move(inQt))) {
            SayOnce(": cannot pick a color: the screen cannot be read here.\n");
            End(handlers.ended, std::nullopt);
        }
    });
}

}  // namespace platform
