// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The system's own integration: Qt's screen and beep, the X server's
// pixels and frames, and Qt's drag.
#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

#include "frametracker_p.h"
#include "integration.h"
#include "portal_p.h"
#include "selection_p.h"
#include "x11_p.h"

namespace platform {
namespace {

class SystemIntegrationImpl final : public Integration {
public:
    QRect PrimaryScreen() override { return QGuiApplication::primaryScreen()->geometry(); }

    QRect ScreenAt(QPoint point) override {
        const QScreen* screen = QGuiApplication::screenAt(point);
        return screen ? screen->geometry() : PrimaryScreen();
    }

    void ProbeDesktop(std::function<void(const DesktopFacts&)> told) override {
        if (!m_found.pending) {
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [told = std::move(told), facts = m_found] { told(facts); });
            return;
        }
        const bool asking = !m_waiting.empty();
        m_waiting.push_back(std::move(told));
        if (asking)
            return;
        // Once the event loop runs: what is asked here costs round trips to
        // the X server and the session bus.
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            DesktopFacts facts = Reached();
            facts.pending = false;
            if (xcb_connection_t* connection = x11::Connection()) {
                facts.screenReadable = x11::RootReadable(connection);
                facts.keepsWindowsAbove =
                    x11::WindowManagerSupports(connection, "_NET_WM_STATE_ABOVE");
            } else {
                facts.keepsWindowsAbove = !facts.pureWayland;
            }
            // The portal picks where the screen is a Wayland compositor's.
            if (!facts.waylandCompositor) {
                Found(facts);
                return;
            }
            portal::ProbeColorPick([this, facts](bool offered) mutable {
                facts.portalPicksColors = offered;
                Found(facts);
            });
        });
    }

    DesktopFacts Desktop() override { return m_found.pending ? Reached() : m_found; }

    std::optional<ScreenSample> SampleAroundPointer(QPointF /*at*/, int radius) override {
        // The server knows where the pointer is, in its own device pixels.
        xcb_connection_t* connection = x11::Connection();
        if (!connection)
            return std::nullopt;
        std::optional<QImage> pixels = x11::PixelsAroundPointer(connection, radius);
        if (!pixels)
            return std::nullopt;
        const QColor center = pixels->pixelColor(radius, radius);
        return ScreenSample{std::move(*pixels), center};
    }

    std::function<void()> PickThroughPortal(
        QWindow& parent, std::function<void(const PortalAnswer&)> answered) override {
        const QString name =
            x11::Connection() ? QStringLiteral("x11:%1").arg(parent.winId(), 0, 16) : QString();
        return portal::PickColor(name, std::move(answered));
    }

    void Beep() override { QApplication::beep(); }

    bool HasSelection(Selection which) override { return SystemHasSelection(which); }

    void ReadSelection(QObject* context, Selection which,
                       std::function<void(std::optional<SelectionContents>)> told) override {
        SystemReadSelection(context, which, std::move(told));
    }

    void ReadDragged(QWidget& target, const QDropEvent& entered,
                     std::function<void(std::optional<SelectionContents>)> told) override {
        SystemReadDragged(target, entered, std::move(told));
    }

    QMargins ExpectedFrame() override { return m_frames.Expected(); }

    void WatchFrame(QWindow& window, std::function<void(const QMargins&)> told) override {
        m_frames.Watch(window, std::move(told));
    }

    void Drag(QWidget& source, std::unique_ptr<QMimeData> data, const QPixmap& swatch) override {
        auto* drag = new QDrag(&source);  // Qt deletes it once the drag is over
        if (!swatch.isNull()) {
            drag->setPixmap(swatch);
            drag->setHotSpot(QPoint(-8, -8));
        }
        drag->setMimeData(data.release());
        drag->exec(Qt::CopyAction);
    }

private:
    // How the program reaches the desktop, which the environment and Qt's
    // platform tell before anything is asked.
    static DesktopFacts Reached() {
        DesktopFacts facts;
        facts.pending = true;
        facts.waylandCompositor = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        facts.pureWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        return facts;
    }

    void Found(const DesktopFacts& facts) {
        m_found = facts;
        for (const auto& told : std::exchange(m_waiting, {}))
            told(facts);
    }

    FrameTracker m_frames;
    DesktopFacts m_found = {.pending = true};
    std::vector<std::function<void(const DesktopFacts&)>> m_waiting;
};

}  // namespace

std::unique_ptr<Integration> SystemIntegration() {
    return std::make_unique<SystemIntegrationImpl>();
}

}  // namespace platform
