// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What Tintora asks of the system around its windows that no widget
// answers: the screen, the colour of a pixel on it, the beep, the frame a
// window manager puts around a window, running a drag and reading one
// dragged in, the selections. It is the one place where the platform can be
// stood in for: the runtime owns one, the system's own unless it is handed
// another.

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDropEvent;
class QMimeData;
class QObject;
class QPixmap;
class QWidget;
class QWindow;

namespace platform {

// What the desktop lets a program do, as found once the program runs.
struct DesktopFacts {
    // The desktop has not answered yet: only how the program reaches it
    // (waylandCompositor, pureWayland) is known, and the rest reads false.
    bool pending = false;
    // The screen is an X server's whose root window's pixels can be read.
    bool screenReadable = false;
    // The screen is a Wayland compositor's (WAYLAND_DISPLAY is set), whether
    // the program talks to it through XWayland or itself.
    bool waylandCompositor = false;
    // The program talks Wayland itself, with no X11 at all.
    bool pureWayland = false;
    // The desktop portal offers its colour pick (its Screenshot interface,
    // version 2 or later).
    bool portalPicksColors = false;
    // The window manager keeps a window above the others when asked
    // (_NET_WM_STATE_ABOVE), or nothing needs to.
    bool keepsWindowsAbove = false;
};

// The screen around the pointer: a square of 2 * radius + 1 pixels a side
// with the pointer's pixel in its middle, pixels beyond the screen's edge
// transparent; and that middle pixel's colour.
struct ScreenSample {
    QImage pixels;
    QColor center;
};

// The clipboard, or X11's selection: the text selected last anywhere.
enum class Selection { Clipboard, Primary };

// What a selection holds: its text (empty where it has none) and, where its
// holder offers one beside it, the colour as colour programs hand it over
// ("application/x-color", 16 bits a channel); invalid where none.
struct SelectionContents {
    QString text;
    QColor color;
};

// What the desktop portal's colour pick answered.
struct PortalAnswer {
    // Gone: the portal left the session bus (ended, crashed) or dropped the
    // request without answering it.
    enum class Response { Picked, Cancelled, Failed, Gone };
    Response response = Response::Failed;
    QColor color;  // when picked
};

class Integration {
public:
    virtual ~Integration() = default;

    // The whole primary screen in device-independent pixels, task bars
    // included, where it stands among the screens of the desktop.
    virtual QRect PrimaryScreen() = 0;
    // The whole screen a point of the desktop lies on, in the same pixels;
    // the primary one for a point on none.
    virtual QRect ScreenAt(QPoint point) = 0;

    // Finds what the desktop lets the program do, once for the process, and
    // tells it, always later, never before returning: asking must not hold
    // up the start. Asked again, it tells what it found, or will find.
    virtual void ProbeDesktop(std::function<void(const DesktopFacts&)> told) = 0;
    // What has been found so far: pending until the desktop has answered.
    // The integration is the one owner of these facts; nothing else reads
    // the environment for them.
    virtual DesktopFacts Desktop() = 0;

    // The screen's own pixels around the pointer, which Qt has at `at` in
    // device-independent pixels; nothing when the screen cannot be read.
    virtual std::optional<ScreenSample> SampleAroundPointer(QPointF at, int radius) = 0;

    // Asks the desktop portal to let the user pick a colour anywhere, for
    // the window; `answered` gets what it says, later. The function returned
    // withdraws the request: the portal closes its picker, and `answered`
    // hears nothing more.
    virtual std::function<void()> PickThroughPortal(
        QWindow& parent, std::function<void(const PortalAnswer&)> answered) = 0;

    virtual void Beep() = 0;

    // The frame a window manager draws around the window before it has told
    // its real one: what the windows are placed and sized by at first.
    virtual QMargins ExpectedFrame() = 0;
    // Tells `told` the frame around the shown window: at once where it is
    // known, and again whenever it changes. The watch goes with the window.
    virtual void WatchFrame(QWindow& window, std::function<void(const QMargins&)> told) = 0;

    // Runs a drag of `data` out of `source`, the swatch under the pointer,
    // until it is dropped or given up.
    virtual void Drag(QWidget& source, std::unique_ptr<QMimeData> data, const QPixmap& swatch) = 0;

    // Whether the session has the selection at all (selection.h).
    virtual bool HasSelection(Selection which) = 0;
    // What it holds, told later (selection.h's ReadSelection).
    virtual void ReadSelection(QObject* context, Selection which,
                               std::function<void(std::optional<SelectionContents>)> told) = 0;
    // What a drag over a window of the program carries, read as it enters
    // (selection.h's ReadDragged).
    virtual void ReadDragged(QWidget& target, const QDropEvent& entered,
                             std::function<void(std::optional<SelectionContents>)> told) = 0;
};

// The system's own integration, for what a stand-in leaves to it.
std::unique_ptr<Integration> SystemIntegration();

// The integration the running program uses: the runtime's.
Integration& CurrentIntegration();

}  // namespace platform
