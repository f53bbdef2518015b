// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The tests' stand-in for the system around the windows: a screen of the
// size a test gives, the colours on it a test paints, beeps counted, the
// frame a test's window manager would draw, and drags seen but not run.
// What a test leaves alone is the system's own.

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "integration.h"
#include "system.h"
#include "units.h"

class QDropEvent;
class QMimeData;

namespace testsupport {

class StandInIntegration final : public platform::Integration {
public:
    StandInIntegration();
    ~StandInIntegration() override;

    // --- What the tests set ------------------------------------------------
    // Another primary screen, in pixels; nothing gives back the system's.
    void SetScreen(std::optional<QRect> screen) { m_screen = screen; }
    // The colour at a point of the screen, in device-independent pixels;
    // with one set a pick works on any platform, offscreen too. An empty
    // function gives back the system's screen.
    void SetScreenColors(std::function<QColor(int x, int y)> colorAt) {
        m_colorAt = std::move(colorAt);
    }
    // What the desktop is found to let the program do, as if it had
    // answered already; facts still pending answer no probe. Without them,
    // nothing is known until a probe is answered, and then the screen is
    // readable exactly when its colours are set, there is no portal and
    // windows can be kept above.
    void SetDesktop(std::optional<platform::DesktopFacts> facts);
    // The portal's pick asked for and not yet answered; the test answers it.
    bool PortalAsked() const { return static_cast<bool>(m_portalAnswer); }
    void AnswerPortal(const platform::PortalAnswer& answer);
    int portalRequests() const { return m_portalRequests; }
    // Requests closed by the program while they waited.
    int portalCloses() const { return m_portalCloses; }
    // The frame a window manager puts around every window, told at once to
    // every window shown, as a window manager tells it.
    void SetFrame(const QMargins& frame);
    // Sees what each drag carries; the drag itself does not run.
    void SetDragWatch(std::function<void(const QMimeData&)> watch) {
        m_dragWatch = std::move(watch);
    }

    // X11's selection as the test sets it: a session that has one, holding
    // the text (or nothing where it holds none) and the colour a colour
    // program may hold beside it; without it, a session with none. The
    // clipboard stays the system's.
    void SetSelection(std::optional<std::optional<QString>> held, QColor color = {}) {
        m_selection = held;
        m_selectionColor = color;
    }
    // Selection reads asked for.
    int selectionReads() const { return m_selectionReads; }

    // Drags held back: what a drag over a window carries is told only when
    // the test answers, as a program slow to hand it over tells it; without,
    // the system's read (Qt's own data, at once).
    void HoldDrags(bool hold) { m_holdDrags = hold; }
    // A held drag's read asked for and not yet answered.
    bool DragAsked() const { return static_cast<bool>(m_dragAnswer); }
    // Answers it: what came, or nothing, as the system's read tells a
    // program that did not hand it over in time.
    void AnswerDrag(std::optional<platform::SelectionContents> contents);
    // Drag reads asked for.
    int dragReads() const { return m_dragReads; }

    int beeps() const { return m_beeps; }
    // How often the desktop has been asked and has answered.
    int desktopAnswers() const { return m_desktopAnswers; }

    // --- The integration ---------------------------------------------------
    QRect PrimaryScreen() override;
    QRect ScreenAt(QPoint point) override;
    void ProbeDesktop(std::function<void(const platform::DesktopFacts&)> told) override;
    platform::DesktopFacts Desktop() override;
    std::optional<platform::ScreenSample> SampleAroundPointer(QPointF at, int radius) override;
    std::function<void()> PickThroughPortal(
        QWindow& parent, std::function<void(const platform::PortalAnswer&)> answered) override;
    void Beep() override { ++m_beeps; }
    QMargins ExpectedFrame() override { return m_frame; }
    void WatchFrame(QWindow& window, std::function<void(const QMargins&)> told) override;
    void Drag(QWidget& source, std::unique_ptr<QMimeData> data, const QPixmap& swatch) override;
    bool HasSelection(platform::Selection which) override;
    void ReadSelection(
        QObject* context, platform::Selection which,
        std::function<void(std::optional<platform::SelectionContents>)> told) override;
    void ReadDragged(QWidget& target, const QDropEvent& entered,
                     std::function<void(std::optional<platform::SelectionContents>)> told) override;

private:
    struct Watched {
        QPointer<QWindow> window;
        std::function<void(const QMargins&)> told;
    };

    std::unique_ptr<platform::Integration> m_system;
    std::optional<QRect> m_screen;
    std::function<QColor(int, int)> m_colorAt;
    std::optional<platform::DesktopFacts> m_facts;
    // What the last probe answered where no facts are set.
    std::optional<platform::DesktopFacts> m_answered;
    std::function<void(const platform::PortalAnswer&)> m_portalAnswer;
    int m_portalRequests = 0;
    int m_portalCloses = 0;
    std::optional<std::optional<QString>> m_selection;
    QColor m_selectionColor;
    int m_selectionReads = 0;
    QMargins m_frame;
    std::vector<Watched> m_watched;
    std::function<void(const QMimeData&)> m_dragWatch;
    bool m_holdDrags = false;
    std::function<void(std::optional<platform::SelectionContents>)> m_dragAnswer;
    int m_dragReads = 0;
    int m_beeps = 0;
    int m_desktopAnswers = 0;
};

// A Wayland desktop, the program through XWayland, whose portal picks
// colours and whose compositor keeps windows above others: GNOME's, say.
inline platform::DesktopFacts WaylandDesktopWithPortal() {
    platform::DesktopFacts facts;
    facts.waylandCompositor = true;
    facts.portalPicksColors = true;
    facts.keepsWindowsAbove = true;
    return facts;
}

// The stand-in the running tests use: the one their main handed to the
// runtime.
StandInIntegration& StandIn();

// The same in the program's units: a screen in twips, nothing for the
// system's; the colour at a point of the screen, an empty function for the
// system's screen.
void UseScreen(std::optional<tk::ScreenSize> screen);
void PaintScreen(std::function<tk::Color(int x, int y)> colorAt);

}  // namespace testsupport
