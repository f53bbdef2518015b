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

#include <utility>

#include "integration.h"

namespace platform {
namespace {

std::optional<QColor> ReadUnderPointer(QPointF at) {
    return CurrentIntegration().ColorUnderPointer(at);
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
        if (const std::optional<QColor> color = ReadUnderPointer(at); color && m_handlers.moved)
            m_handlers.moved(*color);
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

    void Finish(std::optional<QColor> taken) {
        Stop();
        const std::function<void(std::optional<QColor>)> ended = std::move(m_handlers.ended);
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

std::optional<QString> ScreenPickUnavailable() {
    return CurrentIntegration().ScreenUnreadable();
}

bool PickScreenColor(QWidget& window, PickHandlers handlers) {
    if (g_running || ScreenPickUnavailable())
        return false;
    new ScreenPick(&window, std::move(handlers));
    return true;
}

}  // namespace platform
