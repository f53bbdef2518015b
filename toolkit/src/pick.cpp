// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "pick.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

#include "formcore_p.h"
#include "qtbridge_p.h"
#include "screenpick.h"

namespace tk {
namespace {

// While the colours under the pointer are shown, the keys are the pick's
// and no control is used; a control kept focused would be read out by a
// screen reader at every move, as its value follows the pointer. The
// focus rests on the window meanwhile and goes back where it was.
struct ParkedFocus {
    QPointer<QWidget> window;
    QPointer<QWidget> control;
    bool parked = false;

    void Park() {
        if (parked || !window)
            return;
        parked = true;
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->window() == window) {
            control = focused;
            window->setFocus(Qt::OtherFocusReason);
        }
    }
    void GiveBack() {
        if (control)
            control->setFocus(Qt::OtherFocusReason);
    }
};

}  // namespace

bool PickScreenColor(Form& form, PickHandlers handlers) {
    auto focus = std::make_shared<ParkedFocus>();
    focus->window = detail::CoreOf(form).window();
    platform::PickHandlers inQt;
    inQt.moved = [focus, moved = std::move(handlers.moved)](const QColor& color) {
        focus->Park();
        if (moved)
            moved(detail::FromQColor(color));
    };
    if (handlers.describe)
        inQt.describe = [describe = std::move(handlers.describe)](const QColor& color) {
            return detail::ToQString(describe(detail::FromQColor(color)));
        };
    inQt.ended = [focus, ended = std::move(handlers.ended)](std::optional<QColor> taken) {
        focus->GiveBack();
        if (ended)
            ended(taken ? std::optional<Color>(detail::FromQColor(*taken)) : std::nullopt);
    };
    return platform::PickScreenColor(*detail::CoreOf(form).window(), std::move(inQt));
}

}  // namespace tk
