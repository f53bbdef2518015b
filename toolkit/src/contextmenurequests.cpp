// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include "contextmenurequests_p.h"
#include "form.h"
#include "formcore_p.h"
#include "qtbridge_p.h"

namespace tk {
namespace detail {
namespace {

class ContextMenuRequests final : public QObject {
public:
    explicit ContextMenuRequests(Form& form)
        : QObject(CoreOf(form).clientArea()),
          m_form(form),
          m_window(CoreOf(form).window()),
          m_client(CoreOf(form).clientArea()) {
        // The keys are taken before any control sees them, so that the
        // form's menu comes wherever the focus is.
        for (const QKeySequence& keys :
             {QKeySequence(Qt::Key_Menu),
              QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key_F10))}) {
            auto* shortcut = new QShortcut(keys, m_window);
            QObject::connect(shortcut, &QShortcut::activated, this, [this] { FromKeyboard(); });
        }
        // A right click over a control stops at the control; only one on
        // bare background reaches the client area.
        m_client->installEventFilter(this);
        m_window->installEventFilter(this);
        WatchNativeWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            if (watched == m_window)
                WatchNativeWindow();
            return false;
        case QEvent::ContextMenu: {
            auto* request = static_cast<QContextMenuEvent*>(event);
            if (watched == m_client) {
                request->accept();
                Raise(request->pos());
                return true;
            }
            // X11 makes a request of its own out of the Menu key, before the
            // key itself, for the focused control; the key's shortcut asks
            // for the form's menu instead.
            if (watched == m_native && request->reason() != QContextMenuEvent::Mouse) {
                request->accept();
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    void WatchNativeWindow() {
        QWindow* native = m_window->windowHandle();
        if (!native || native == m_native)
            return;
        m_native = native;
        native->installEventFilter(this);
    }

    void FromKeyboard() {
        const QWidget* focus = QApplication::focusWidget();
        Raise(focus && m_client->isAncestorOf(focus)
                  ? focus->mapTo(m_client, focus->rect().center())
                  : m_client->rect().center());
    }

    void Raise(QPoint at) { m_form.ContextMenu.Raise(ToTwips(at.x()), ToTwips(at.y())); }

    Form& m_form;
    QWidget* m_window;
    QWidget* m_client;
    QPointer<QWindow> m_native;
};

}  // namespace

void SetUpContextMenuRequests(Form& form) {
    if (form.ContextMenu)
        new ContextMenuRequests(form);
}

}  // namespace detail
}  // namespace tk
