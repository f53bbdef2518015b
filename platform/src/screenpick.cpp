// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "screenpick.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>

#include "desktopfacts_p.h"
#include "integration.h"
#include "loupe_p.h"
#include "say_p.h"
#include "x11_p.h"

namespace platform {
namespace {

// The loupe shows this many pixels on each side of the one under the
// pointer.
constexpr int kLoupeRadius = 7;

QObject* g_running = nullptr;

void StartPortalPick(QWidget& window, PickHandlers handlers);

// A pick through the desktop portal: its picker runs in the compositor,
// over every window, while the program goes on as ever.
class PortalPick final : public QObject {
public:
    PortalPick(QWidget& window, PickHandlers handlers)
        : QObject(&window),
          m_window(&window),
          m_handlers(std::move(handlers)) {
        g_running = this;
        Ask();
    }

    ~PortalPick() override {
        if (g_running == this)
            g_running = nullptr;
        if (m_close)
            m_close();
    }

    // Asked again while the portal's picker waits: the picker may be lost
    // behind other windows, or its portal stuck, so the old request is
    // closed and the portal asked anew. The first pick ends as given up.
    void AskAgain(PickHandlers handlers) {
        if (const auto close = std::exchange(m_close, {}))
            close();
        const auto ended = std::exchange(m_handlers, std::move(handlers)).ended;
        if (ended)
            ended(std::nullopt);
        Ask();
    }

private:
    void Ask() {
        QWindow* native = m_window ? m_window->windowHandle() : nullptr;
        if (!native) {
            Answered({});
            return;
        }
        m_close = CurrentIntegration().PickThroughPortal(
            *native, [self = QPointer<PortalPick>(this)](const PortalAnswer& answer) {
                if (self)
                    self->Answered(answer);
            });
    }

    void Answered(const PortalAnswer& answer) {
        g_running = nullptr;
        m_close = {};
        deleteLater();
        // Said, so that a pick that shows nothing is no silent no-op.
        if (answer.response == PortalAnswer::Response::Failed) {
            CurrentIntegration().Beep();
            SayOnce(": the desktop portal could not pick a color.\n");
        } else if (answer.response == PortalAnswer::Response::Gone) {
            CurrentIntegration().Beep();
            SayOnce(": the desktop portal went away during the pick.\n");
        }
        if (m_window) {
            m_window->activateWindow();
            m_window->raise();
        }
        if (m_handlers.ended)
            m_handlers.ended(answer.response == PortalAnswer::Response::Picked
                                 ? std::optional<QColor>(answer.color)
                                 : std::nullopt);
    }

    QPointer<QWidget> m_window;
    PickHandlers m_handlers;
    std::function<void()> m_close;
};

// The pick in progress where the program reads the screen itself. It
// watches every event of the application: a grab gives the window the
// pointer and keys also over other programs, and the watch keeps them from
// the window's controls and shortcuts.
class PointerPick final : public QObject {
public:
    // A child of the window: a window that goes away ends the pick without
    // a word, since what the handlers would reach goes with it.
    PointerPick(QWidget& window, PickHandlers handlers)
        : QObject(&window),
          m_window(&window),
          m_handlers(std::move(handlers)) {
        g_running = this;
    }

    ~PointerPick() override {
        if (g_running == this)
            Stop();
    }

    void Start() {
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        m_window->grabMouse();
        m_window->grabKeyboard();
        qApp->installEventFilter(this);
        // On X11 the server says whether the grabs were given; a pick whose
        // grab was refused would see no click and no Esc.
        QWindow* native = m_window->windowHandle();
        if (x11::Connection() && (!native || !native->setMouseGrabEnabled(true) ||
                                  !native->setKeyboardGrabEnabled(true))) {
            Refused(": the pointer could not be taken for the pick.\n");
            return;
        }
        if (!Sample(QCursor::pos())) {
            Refused(": the screen's colors cannot be read here.\n");
            return;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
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
        case QEvent::ApplicationStateChange:
            // The desktop gave the keyboard to another program (a compositor
            // moving the focus): the pick can see no more keys, so it is
            // given up as Esc gives it up.
            if (watched == qApp &&
                static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                    Qt::ApplicationActive)
                Finish(std::nullopt);
            return false;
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
            Finish(Read(QCursor::pos()));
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
            Finish(Read(mouse.globalPosition()));
        else if (mouse.button() == Qt::RightButton)
            Finish(std::nullopt);
    }

    static std::optional<QColor> Read(QPointF at) {
        const std::optional<ScreenSample> sample =
            CurrentIntegration().SampleAroundPointer(at, kLoupeRadius);
        return sample ? std::optional<QColor>(sample->center) : std::nullopt;
    }

    // One read of the screen serves the window's colour and the loupe.
    bool Sample(QPointF at) {
        const std::optional<ScreenSample> sample =
            CurrentIntegration().SampleAroundPointer(at, kLoupeRadius);
        if (!sample)
            return false;
        if (!m_loupe)
            m_loupe = std::make_unique<Loupe>();
        const QPoint pointer = at.toPoint();
        m_loupe->Show(sample->pixels,
                      m_handlers.describe ? m_handlers.describe(sample->center) : QString(),
                      pointer, CurrentIntegration().ScreenAt(pointer));
        if (m_handlers.moved)
            m_handlers.moved(sample->center);
        return true;
    }

    void Stop() {
        qApp->removeEventFilter(this);
        m_loupe.reset();
        if (m_window) {
            m_window->releaseKeyboard();
            m_window->releaseMouse();
        }
        QGuiApplication::restoreOverrideCursor();
        g_running = nullptr;
        // Given back whole: the window is the one that takes the next key.
        if (m_window) {
            m_window->activateWindow();
            m_window->raise();
        }
    }

    void Finish(std::optional<QColor> taken) {
        Stop();
        const std::function<void(std::optional<QColor>)> ended = std::move(m_handlers.ended);
        m_handlers = {};
        deleteLater();
        if (ended)
            ended(taken);
    }

    // The screen could not be read after all: said once, and where the
    // desktop portal may pick instead, it is asked.
    void Refused(const char* why) {
        CurrentIntegration().Beep();
        SayOnce(why);
        if (!HowPickGoes(CurrentIntegration().Desktop()).portalIfRefused || !m_window) {
            Finish(std::nullopt);
            return;
        }
        PickHandlers handlers = std::move(m_handlers);
        m_handlers = {};
        QWidget& window = *m_window;
        Stop();
        deleteLater();
        StartPortalPick(window, std::move(handlers));
    }

    QPointer<QWidget> m_window;
    PickHandlers m_handlers;
    Qt::MouseButtons m_pressed;
    std::unique_ptr<Loupe> m_loupe;
};

void StartPortalPick(QWidget& window, PickHandlers handlers) {
    // Nothing shows live while the portal's picker runs.
    handlers.moved = {};
    new PortalPick(window, std::move(handlers));
}

}  // namespace

bool PickScreenColor(QWidget& window, PickHandlers handlers) {
    if (auto* portal = dynamic_cast<PortalPick*>(g_running)) {
        // The portal's picker is the compositor's: the program's own window
        // stays free, and asking again must not be ignored.
        handlers.moved = {};
        portal->AskAgain(std::move(handlers));
        return true;
    }
    if (g_running)
        return false;
    switch (HowPickGoes(CurrentIntegration().Desktop()).way) {
    case PickPlan::Way::Portal:
        StartPortalPick(window, std::move(handlers));
        return true;
    case PickPlan::Way::None:
        return false;
    case PickPlan::Way::Pointer:
        break;
    }
    (new PointerPick(window, std::move(handlers)))->Start();
    return true;
}

}  // namespace platform
